#include "ui/BoxEditCommand.h"

#include <utility>

namespace {

// Every box edit shares one id, so that the stack offers each new one to the step
// on top for merging; mergeWith takes it only from the same gesture.
constexpr int kBoxEditId = 0x426f78; // "Box"

} // namespace

BoxEditCommand::BoxEditCommand(const QString& text, std::vector<CellChange> changes, std::int32_t gesture, Replay replay)
    : QUndoCommand(text)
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
