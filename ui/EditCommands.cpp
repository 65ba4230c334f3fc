// The Edit menu: Undo and Redo of the box's edits, and Clear Box. Every change of
// the box's cells (a click or a drag, a Shift+drag rectangle, a box picture
// opened, Clear Box) is one step on the window's undo stack; a step records the
// cells it changed, so Undo puts the box back cell for cell. A new piece set is
// a step too (PieceSetStep.h), which puts the set and its box back whole. An
// opened solution file replaces the box, and the history of the old one goes.
// The search is kept through Undo and Redo of an edit: it belongs to the box it
// was built from, wherever the box has moved since. A step of a new set drops
// it, as the choice did, after asking about solutions in no file.
#include "engine/search/QuiloPacker.h"
#include "model/QuiloPattern.h"
#include "platform/CommandGuard.h"
#include "ui/BoxEditCommand.h"
#include "ui/PaintBox.h"
#include "ui/PieceSetStep.h"
#include "ui/Unit1.h"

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
        if (add) {
            Pattern->AddCell(change.x, change.y);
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
    ShowEditedBox();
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
    if (Pattern->GetCount() == 0 && !Packer) {
        return;
    }
    if (!KeepOrDiscardSolutions()) {
        return;
    }
    std::vector<CellChange> changes;
    changes.reserve(static_cast<std::size_t>(Pattern->GetCount()));
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        changes.push_back({Pattern->GetX(i), Pattern->GetY(i), false});
    }
    for (const CellChange& change : changes) {
        Pattern->RemoveCell(change.x, change.y);
    }
    ++Gesture;
    RecordBoxEdit(std::move(changes), QStringLiteral("Clear Box"));
    Packer.reset();
    SavedCount = 0;
    SetScrollBar(1, 1);
    ShowCount(1);
    UpdateCommandStates();
    ShowEditedBox();
}
