#include "ui/mainwindow/BoxEditCommand.h"

#include <utility>

namespace {

// Every box edit shares one id, so that the stack offers each new one to the step
// on top for merging; mergeWith takes it only from the same gesture.
constexpr int kBoxEditId = 0x426f78; // "Box"

} // namespace

BoxEditCommand::BoxEditCommand(const QString& text, std::vector<CellChange> changes, std::int32_t gesture, Replay replay,
                               QUndoCommand* parent)
    : QUndoCommand(text, parent)
    , CellChanges(std::move(changes))
    , Gesture(gesture)
    , ReplayChanges(std::move(replay))
{
}

void BoxEditCommand::undo()
{
    ReplayChanges(CellChanges, false);
    Done = false;
}

void BoxEditCommand::redo()
{
    if (Done) {
        return;
    }
    ReplayChanges(CellChanges, true);
    Done = true;
}

int BoxEditCommand::id() const { return kBoxEditId; }

bool BoxEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* edit = static_cast<const BoxEditCommand*>(other);
    if (edit->Gesture != Gesture) {
        return false;
    }
    CellChanges.insert(CellChanges.end(), edit->CellChanges.begin(), edit->CellChanges.end());
    return true;
}

KeptPieceStep::KeptPieceStep(const QString& text, KeptPiece piece, bool keep, bool movesCells, Replay replay,
                             QUndoCommand* parent)
    : QUndoCommand(text, parent)
    , Piece(std::move(piece))
    , Keep(keep)
    , MovesCells(movesCells)
    , ReplayPiece(std::move(replay))
{
}

void KeptPieceStep::undo()
{
    ReplayPiece(Piece, !Keep, MovesCells);
    Done = false;
}

void KeptPieceStep::redo()
{
    if (Done) {
        return;
    }
    ReplayPiece(Piece, Keep, MovesCells);
    Done = true;
}
