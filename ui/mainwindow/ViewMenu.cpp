// The View menu's ways of looking at the stored packings, after its zoom
// (ViewCommands.cpp): "Different Packings Only" browses one packing of each
// class (DifferentPackings.cpp), and "Gallery" opens the window that shows them
// all as small pictures (Gallery.h).
#include "platform/CommandGuard.h"
#include "ui/mainwindow/Gallery.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TForm1::AddBrowsingViews()
{
    View1->addSeparator();
    DifferentOnly1 = View1->addAction(QStringLiteral("&Different Packings Only"));
    DifferentOnly1->setCheckable(true);
    DifferentOnly1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(DifferentOnly1, &QAction::triggered, this, [this] { RunGuarded([this] { DifferentOnly1Click(); }); });
    Gallery1 = View1->addAction(QStringLiteral("&Gallery"));
    Gallery1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(Gallery1, &QAction::triggered, this, [this] { RunGuarded([this] { Gallery1Click(); }); });
}

// The gallery is a window of its own beside the main window, made once and
// shown again on later calls.
void TForm1::Gallery1Click()
{
    if (Gallery == nullptr) {
        Gallery = new GalleryWindow(*this);
    }
    Gallery->Refresh();
    Gallery->show();
    Gallery->raise();
    Gallery->activateWindow();
}
