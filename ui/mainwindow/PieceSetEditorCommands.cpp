// Options > Edit Piece Set...: the piece set window, started from the set in use
// with its counts, its squares weighed against the box's cells.
// Its Use makes the drawn set the one in use as "Piece Set from File..." does: the
// box emptied to the set's squares and the search dropped, once the solutions
// that are in no file have been saved or given up; Undo brings the set and box
// before it back.
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetEditor.h"
#include "ui/pieceset/PieceSetText.h"

void TForm1::EditPieceSet1Click()
{
    PieceSetEditor editor(
        *Pieces, PieceCounts, Pattern->GetCount(),
        [this](std::unique_ptr<Polyominoes> pieces, std::vector<PieceCount> counts, bool oneSided) {
            return UseDrawnPieceSet(std::move(pieces), std::move(counts), oneSided);
        },
        this);
    editor.exec();
}

bool TForm1::UseDrawnPieceSet(std::unique_ptr<Polyominoes> pieces, std::vector<PieceCount> counts, bool oneSided)
{
    if (!KeepOrDiscardSolutions()) {
        return false;
    }
    const SquareRange squares = SquaresOf(*pieces, counts);
    const std::int32_t count = pieces->GetCount();
    const QString countsText = PieceCountsText(counts);
    const QString description = PieceSetText(*pieces) + (oneSided ? QStringLiteral(" (one-sided)") : QString())
                                + QStringLiteral(" drawn")
                                + (countsText.isEmpty() ? QString() : QStringLiteral(", ") + countsText);
    const QString note = QStringLiteral("%1 %2 drawn, %3: draw a box of %4")
                             .arg(QString::number(count), count == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"),
                                  SquaresInAllText(squares), BoxCellsText(squares));
    ReplacePieceSet(std::move(pieces), description, QStringLiteral("Use Drawn Piece Set"), note,
                    oneSided ? QStringLiteral("Edited set (one-sided)") : QStringLiteral("Edited set"),
                    std::move(counts));
    return true;
}
