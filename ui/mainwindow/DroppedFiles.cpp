// Files dropped on the window, opened through the same routines as the menu's
// commands: a solution file (.tlm) or a problem file (.tlmx) as File > Open does, a text file as a box
// picture or as a piece set, free or one-sided, as the user chooses. Only what
// the window can open now is taken: one local file, and a text file not while a
// search runs, when the box and the set stay as they are. A command that would
// discard solutions in no file asks first, as it does from the menu.
#include "model/PiecesFile.h"
#include "ui/mainwindow/Unit1.h"
#include "platform/ChoiceBox.h"
#include "platform/CommandGuard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <optional>

const QStringList TForm1::DroppedTextChoices = {
    QStringLiteral("Open as Box Picture"),
    QStringLiteral("Open as Piece Set"),
    QStringLiteral("Open as One-Sided Piece Set"),
};

QString TForm1::DroppedTextQuestion(const QString& fileName)
{
    return QStringLiteral("How should %1 be opened?").arg(QFileInfo(fileName).fileName());
}

namespace {

// The one local file a drag carries, if that is what it carries.
std::optional<QString> DraggedFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    return data->urls().front().toLocalFile();
}

// A solution file or a problem file, which File > Open opens alike.
bool IsSolutionFile(const QString& name)
{
    return name.endsWith(QStringLiteral(".tlm"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".tlmx"), Qt::CaseInsensitive);
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const std::optional<QString> name = DraggedFile(event->mimeData());
    if (name && (IsSolutionFile(*name) || Searching == 0)) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::optional<QString> name = DraggedFile(event->mimeData());
    if (!name) {
        return;
    }
    event->acceptProposedAction();
    RunGuarded([this, &name] {
        if (IsSolutionFile(*name)) {
            if (KeepOrDiscardSolutions()) {
                OpenSolutionFile(*name);
            }
            return;
        }
        if (Searching != 0) {
            return;
        }
        switch (AskChoice(DroppedTextQuestion(*name), DroppedTextChoices)) {
        case 0:
            OpenBoxPictureFile(*name);
            break;
        case 1:
            if (KeepOrDiscardSolutions()) {
                ReadPieceSetFile(*name, Turning::TurnAndMirror);
            }
            break;
        case 2:
            if (KeepOrDiscardSolutions()) {
                ReadPieceSetFile(*name, Turning::TurnOnly);
            }
            break;
        default:
            break;
        }
    });
}
