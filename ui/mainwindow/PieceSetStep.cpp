/*
 * Undo and redo are the same swap through the single held state, so they must alternate; redo
 * alone passes the note, undo an empty one.
 */
#include "ui/mainwindow/PieceSetStep.h"

#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <utility>

PieceSetStep::PieceSetStep(const QString& text, PieceSetState chosen, QString note, Exchange exchange)
    : QUndoCommand(text)
    , Other(std::move(chosen))
    , Note(std::move(note))
    , ExchangeSets(std::move(exchange))
{
}

PieceSetStep::~PieceSetStep() = default;

void PieceSetStep::undo() { ExchangeSets(Other, QString()); }

void PieceSetStep::redo() { ExchangeSets(Other, Note); }
