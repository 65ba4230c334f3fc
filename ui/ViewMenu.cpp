// The View menu: how the stored packings are looked at. "Different Packings
// Only" browses one packing of each class (DifferentPackings.cpp), and "Gallery"
// opens the window that shows them all as small pictures (Gallery.h). The menu
// is made here unless it exists already, so that other View items can be added
// to it from elsewhere in either order.
#include "platform/CommandGuard.h"
#include "ui/Gallery.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TForm1::CreateViewMenu()
{
    if (View1 == nullptr) {
        View1 = MainMenu1->addMenu(QStringLiteral("&View"));
    } else {
        View1->addSeparator();
    }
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
