// One step of the box's edit history, as the undo stack keeps it: the cells an
// action added to or removed from the box, in the order it changed them. Undo
// takes them back in the opposite order and Redo makes them again, so every state
// in between is one the box had, and a box that was full is never asked to take
// a cell more than it holds. The cells of one drag are gathered into one step.
// A cell that changes between one to cover and one that may stay empty is
// taken out as the one and put in as the other.
//
// Keeping a piece in place, and releasing it, is a step of its own
// (KeptPieceStep): the piece with the cells it takes from the box or gives back.
#pragma once

#include "ui/mainwindow/BoxExtras.h"

#include <QUndoCommand>

#include <cstdint>
#include <functional>
#include <vector>

struct CellChange {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool added = false; // true for a cell added to the box, false for one removed
    bool mayStayEmpty = false; // a cell that may stay empty, else one to cover
};

class BoxEditCommand : public QUndoCommand {
public:
    // Lays `changes` onto the box when `forward` is true, takes them back in the
    // opposite order when it is false, and brings the window up to date.
    using Replay = std::function<void(const std::vector<CellChange>& changes, bool forward)>;

    // The changes have already been made when the command is pushed, so its first
    // redo does nothing. Commands of the same `gesture` (one press of a mouse
    // button and the moves that follow) merge into one step.
    BoxEditCommand(const QString& text, std::vector<CellChange> changes, std::int32_t gesture, Replay replay,
                   QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const std::vector<CellChange>& Changes() const { return CellChanges; }

private:
    std::vector<CellChange> CellChanges;
    std::int32_t Gesture;
    Replay ReplayChanges;
    bool Done = true;
};

class KeptPieceStep : public QUndoCommand {
public:
    // Keeps the piece (`keep`) or releases it when `forward` is true, the other
    // way round when false; `movesCells` when its cells leave the box as it is
    // kept and come back as it is released (a piece kept from a packing), not
    // when the piece comes with its cells (a box picture's).
    using Replay = std::function<void(const KeptPiece& piece, bool keep, bool movesCells)>;

    // Made once done, as a box edit is; within a parent step (QUndoCommand's
    // children) it is done and undone with the others.
    KeptPieceStep(const QString& text, KeptPiece piece, bool keep, bool movesCells, Replay replay,
                  QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    KeptPiece Piece;
    bool Keep;
    bool MovesCells;
    Replay ReplayPiece;
    bool Done = true;
};
