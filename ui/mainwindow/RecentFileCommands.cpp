// File > Open Recent: the solution files, box pictures and pieces files last
// opened or saved, newest first, each opened again with the command it was
// opened with (a pieces file free or one-sided as it was read), after the same
// questions as that command asks. A file that no longer exists is said so and
// taken off the list. The list is kept with the program's settings; it waits,
// as Open does, while a search runs.
#include "model/Polyomino.h"
#include "platform/CommandGuard.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/mainwindow/WindowSettings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

QString TForm1::MissingRecentFileMessage(const QString& path)
{
    return QStringLiteral("Cannot open %1: the file no longer exists.\nIt has been taken off File > Open Recent.")
        .arg(path);
}

void TForm1::CreateRecentMenu()
{
    OpenRecent1 = File1->addMenu(QStringLiteral("Open &Recent"));
    OpenRecent1->setToolTipsVisible(true);
}

// The old items go once the event loop is back: one of them may be the item whose
// command is running now.
void TForm1::FillRecentMenu()
{
    for (QAction* item : OpenRecent1->actions()) {
        OpenRecent1->removeAction(item);
        item->deleteLater();
    }
    int number = 1;
    for (const RecentFile& file : RecentFiles) {
        QAction* item = new QAction(RecentFileCaption(file, number++), OpenRecent1);
        item->setToolTip(file.path);
        connect(item, &QAction::triggered, this, [this, file] { RunGuarded([this, &file] { OpenRecentFile(file); }); });
        OpenRecent1->addAction(item);
    }
    OpenRecent1->addSeparator();
    ClearRecent1 = new QAction(QStringLiteral("&Clear Menu"), OpenRecent1);
    connect(ClearRecent1, &QAction::triggered, this, [this] {
        RecentFiles.clear();
        SaveRecentFiles(RecentFiles);
        FillRecentMenu();
    });
    OpenRecent1->addAction(ClearRecent1);
    OpenRecent1->menuAction()->setEnabled(Searching == 0 && !RecentFiles.empty());
}

void TForm1::RememberRecentFile(const QString& path, RecentKind kind)
{
    RecentFiles = WithRecentFile(std::move(RecentFiles), RecentFile{path, kind});
    SaveRecentFiles(RecentFiles);
    FillRecentMenu();
}

void TForm1::OpenRecentFile(const RecentFile& file)
{
    if (!QFileInfo(file.path).isFile()) {
        RecentFiles = WithoutRecentFile(std::move(RecentFiles), file.path);
        SaveRecentFiles(RecentFiles);
        FillRecentMenu();
        ShowMessage(MissingRecentFileMessage(file.path));
        return;
    }
    switch (file.kind) {
    case RecentKind::SolutionFile:
        if (KeepOrDiscardSolutions()) {
            OpenSolutionFile(file.path);
        }
        break;
    case RecentKind::BoxPicture:
        OpenBoxPictureFile(file.path);
        break;
    case RecentKind::PieceSet:
    case RecentKind::OneSidedPieceSet:
        if (Searching == 0 && KeepOrDiscardSolutions()) {
            ReadPieceSetFile(file.path,
                             file.kind == RecentKind::PieceSet ? Turning::TurnAndMirror : Turning::TurnOnly);
        }
        break;
    }
}
