// Options > Edit Piece Set... of the main window, as a test drives it: the
// piece set window runs modally, so what the test does in it runs from the
// event loop that the window starts.
#pragma once

#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetEditor.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Opens the window from the menu and runs `inside` in it, with `shown` set to
// it; the window is shut afterwards if `inside` left it open, so that a
// failure cannot hang the test.
inline void EditPieceSetFromMenu(TForm1& main, PieceSetEditor*& shown,
                                 const std::function<void(PieceSetEditor&)>& inside)
{
    bool ran = false;
    QTimer::singleShot(0, [&shown, &inside, &ran] {
        auto* window = qobject_cast<PieceSetEditor*>(QApplication::activeModalWidget());
        if (window == nullptr) {
            return;
        }
        shown = window;
        inside(*window);
        ran = true;
        if (window->isVisible()) {
            window->done(QDialog::Rejected);
        }
    });
    main.EditPieceSet1->trigger();
    EXPECT_TRUE(ran) << "the piece set window was not shown modally";
}
