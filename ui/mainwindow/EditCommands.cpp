// The Edit menu: Undo and Redo of the box's edits, and Clear Box. Every change of
// the box's cells (a click or a drag, a Shift+drag rectangle, a box picture
// opened, Clear Box, a piece kept or released) is one step on the window's undo
// stack; a step records the cells it changed, so Undo puts the box back cell
// for cell. A new piece set is
// a step too (PieceSetStep.h), which puts the set and its box back whole. An
// opened solution file replaces the box, and the history of the old one goes.
// The search is kept through Undo and Redo of an edit: it belongs to the box it
// was built from, wherever the box has moved since. A step of a new set drops
// it, as the choice did, after asking about solutions in no file.
#include "model/QuiloPattern.h"
#include "platform/CommandGuard.h"
#include "ui/mainwindow/BoxEditCommand.h"
#include "ui/mainwindow/PieceSetStep.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include <utility>

void TForm1::CreateEditMenu()
{
    BoxHistory = new QUndoStack(this);
    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    // The stack's actions keep their captions and enabled state; their triggers
    // go through the window, which may ask first.
    Undo1 = BoxHistory->createUndoAction(this, QStringLiteral("&Undo"));
    disconnect(Undo1, &QAction::triggered, BoxHistory, &QUndoStack::undo);
    connect(Undo1, &QAction::triggered, this, [this] { RunGuarded([this] { UndoClick(); }); });
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Edit1->addAction(Undo1);
    Redo1 = BoxHistory->createRedoAction(this, QStringLiteral("&Redo"));
    disconnect(Redo1, &QAction::triggered, BoxHistory, &QUndoStack::redo);
    connect(Redo1, &QAction::triggered, this, [this] { RunGuarded([this] { RedoClick(); }); });
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Edit1->addAction(Redo1);
    Edit1->addSeparator();
    ClearBox1 = Edit1->addAction(QStringLiteral("C&lear Box"));
    connect(ClearBox1, &QAction::triggered, this, [this] { RunGuarded([this] { ClearBox1Click(); }); });
}

namespace {

// A step that replaces the set, and with it drops the search.
bool ChangesTheSet(const QUndoCommand* step) { return dynamic_cast<const PieceSetStep*>(step) != nullptr; }

} // namespace

// The box does not change while a search runs; the menu items wait for it too.
void TForm1::UndoClick()
{
    if (Searching != 0 || !BoxHistory->canUndo()) {
        return;
    }
    if (ChangesTheSet(BoxHistory->command(BoxHistory->index() - 1)) && !KeepOrDiscardSolutions()) {
        return;
    }
    BoxHistory->undo();
}

void TForm1::RedoClick()
{
    if (Searching != 0 || !BoxHistory->canRedo()) {
        return;
    }
    if (ChangesTheSet(BoxHistory->command(BoxHistory->index())) && !KeepOrDiscardSolutions()) {
        return;
    }
    BoxHistory->redo();
}

void TForm1::RecordBoxEdit(std::vector<CellChange> changes, const QString& text)
{
    if (changes.empty()) {
        return;
    }
    BoxHistory->push(new BoxEditCommand(text, std::move(changes), Gesture,
                                        [this](const std::vector<CellChange>& cells, bool forward) {
                                            ReplayBoxChanges(cells, forward);
                                        }));
}

void TForm1::ReplayBoxChanges(const std::vector<CellChange>& changes, bool forward)
{
    const auto apply = [this](const CellChange& change, bool add) {
        if (change.mayStayEmpty) {
            if (add) {
                AddMayStayEmpty(change.x, change.y);
            } else {
                RemoveMayStayEmpty(change.x, change.y);
            }
        } else if (add) {
            PutCoverCell(change.x, change.y);
        } else {
            Pattern->RemoveCell(change.x, change.y);
        }
    };
    if (forward) {
        for (const CellChange& change : changes) {
            apply(change, change.added);
        }
    } else {
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            apply(*change, !change->added);
        }
    }
    FitPatternCapacity();
    ShowEditedBox();
}

// The old cells go first and the new ones follow, so the box never holds more
// than its capacity on the way, forward or back; kept pieces go before the old
// cells and come after the new, each a child step of the one step.
void TForm1::ReplaceBox(const std::vector<GridCell>& cells, const std::vector<GridCell>& mayStayEmpty,
                        const std::vector<KeptPiece>& kept, const QString& text)
{
    ++Gesture;
    std::vector<CellChange> changes;
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        changes.push_back({Pattern->GetX(i), Pattern->GetY(i), false});
    }
    for (const GridCell& c : Extras.mayStayEmpty) {
        changes.push_back({c.x, c.y, false, true});
    }
    for (const GridCell& c : cells) {
        changes.push_back({c.x, c.y, true});
    }
    for (const GridCell& c : mayStayEmpty) {
        changes.push_back({c.x, c.y, true, true});
    }
    const std::vector<KeptPiece> before = Extras.kept;
    Extras.kept.clear();
    for (const CellChange& change : changes) {
        if (change.mayStayEmpty) {
            if (change.added) {
                AddMayStayEmpty(change.x, change.y);
            } else {
                RemoveMayStayEmpty(change.x, change.y);
            }
        } else if (change.added) {
            PutCoverCell(change.x, change.y);
        } else {
            Pattern->RemoveCell(change.x, change.y);
        }
    }
    Extras.kept = kept;
    FitPatternCapacity();
    if (before.empty() && kept.empty()) {
        RecordBoxEdit(std::move(changes), text);
        return;
    }
    const auto replayPiece = [this](const KeptPiece& p, bool keep, bool moves) { ReplayKeptPiece(p, keep, moves); };
    auto* step = new QUndoCommand(text);
    for (auto piece = before.rbegin(); piece != before.rend(); ++piece) {
        new KeptPieceStep(text, *piece, false, false, replayPiece, step);
    }
    if (!changes.empty()) {
        new BoxEditCommand(text, std::move(changes), Gesture,
                           [this](const std::vector<CellChange>& c, bool forward) { ReplayBoxChanges(c, forward); },
                           step);
    }
    for (const KeptPiece& piece : kept) {
        new KeptPieceStep(text, piece, true, false, replayPiece, step);
    }
    BoxHistory->push(step);
}

void TForm1::ForgetBoxHistory()
{
    BoxHistory->clear();
    RectangleDrag = false;
    PaintBox1->SetSelection({}, false);
}

void TForm1::ShowEditedBox()
{
    ClearSearchStatus();
    UpdateBoxStatus();
    FitGridToBox();
    SolutionShown = 0;
    RepaintWindow();
}

// Clearing the box also drops the search, which would otherwise stay to be
// browsed over an empty grid; so it asks first about solutions in no file. The
// cells come back with Undo, the search does not.
void TForm1::ClearBox1Click()
{
    if (Searching != 0) {
        ShowBoxNotice(EditDuringSearchNotice);
        return;
    }
    if (BoxCellTotal() == 0 && !Result()) {
        return;
    }
    if (!KeepOrDiscardSolutions()) {
        return;
    }
    ReplaceBox({}, {}, {}, QStringLiteral("Clear Box"));
    DropSearch();
    SavedCount = 0;
    SetScrollBar(1, 1);
    ShowCount(1);
    UpdateCommandStates();
    ShowEditedBox();
}
