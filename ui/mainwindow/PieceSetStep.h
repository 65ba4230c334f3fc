// One step of the box's edit history for a new piece set: the set with its
// pieces' counts and the box that the window does not have now, with the names
// the status bar gives them.
// A choice of set replaces both whole; Undo puts the earlier set and box back,
// with the edits made before the choice still in the history below it, and
// Redo makes the choice again. A step takes nothing else: the search of either
// set is dropped when the step is undone or made again, as by the choice itself.
#pragma once

#include "model/PieceCount.h"
#include "ui/mainwindow/BoxExtras.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <vector>

class Polyominoes;
class QuiloPattern;

// A set with its box, as the window holds them.
struct PieceSetState {
    std::unique_ptr<QuiloPattern> pattern;
    std::unique_ptr<Polyominoes> pieces;
    std::vector<PieceCount> counts; // one per piece
    QString description; // the set as the status bar names it
    QString fileInUse;   // the solution file last opened or saved, or empty
    QString name;        // the set as the tool bar's drop-down names it, empty for a built-in set
    BoxExtras extras;    // the box's cells that may stay empty and kept pieces
};

class PieceSetStep : public QUndoCommand {
public:
    // Swaps `other` with the window's set and box and brings the window up to
    // date; `note` is what the status bar says of the set now in use, or empty.
    using Exchange = std::function<void(PieceSetState& other, const QString& note)>;

    // `chosen` is the new set; the first redo, when the step is pushed, puts it in
    // the window and keeps the one it replaces.
    PieceSetStep(const QString& text, PieceSetState chosen, QString note, Exchange exchange);
    ~PieceSetStep() override;

    void undo() override;
    void redo() override;

private:
    PieceSetState Other;
    QString Note; // said when the chosen set comes (back) into use
    Exchange ExchangeSets;
};
