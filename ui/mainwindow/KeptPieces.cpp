// Keeping a piece where it lies: a designer narrows a puzzle step by step by
// keeping pieces of a packing on view in place and searching again. A click
// of the middle button on a piece of the packing on view keeps it, and on a
// kept piece releases it; Edit > Keep Piece Here (Ctrl+K) does the same for
// the piece under the pointer's last position over the grid, for a mouse
// without a middle button. The middle button is free on the grid (the left
// button draws, the right deletes, both with their drags), and needs no key
// held: Alt with a click, the other obvious choice, is taken by many desktops
// for moving the window.
//
// A kept piece takes its cells out of the box (those to cover and those that
// may stay empty, which it remembers), and is kept by the next Find in its
// place (PackingProblem::fixed); releasing it gives the cells back as they
// were. Each is a step of the box's undo history. The packing on view stays
// on view: it holds the piece where it is now kept, so further pieces of it
// can be kept in turn.
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/BoxEditCommand.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QUndoStack>

#include <algorithm>

namespace {

std::int32_t CellOf(int pixel, std::int32_t cellSize)
{
    return pixel >= 0 ? pixel / cellSize : -((cellSize - 1 - pixel) / cellSize);
}

} // namespace

void TForm1::GridMiddleClick(int x, int y)
{
    PointedAt = QPoint(x, y);
    HasPointedAt = true;
    KeepOrReleasePieceAt({CellOf(x, CellSize), CellOf(y, CellSize)});
}

void TForm1::KeepPiece1Click()
{
    if (!HasPointedAt) {
        ShowBoxNotice(NoPieceHereNotice);
        return;
    }
    KeepOrReleasePieceAt({CellOf(PointedAt.x(), CellSize), CellOf(PointedAt.y(), CellSize)});
}

void TForm1::KeepOrReleasePieceAt(GridCell cell)
{
    if (Searching != 0) {
        ShowBoxNotice(EditDuringSearchNotice);
        return;
    }
    if (const std::int32_t kept = KeptPieceAt(cell.x, cell.y); kept >= 0) {
        const KeptPiece piece = Extras.kept[static_cast<std::size_t>(kept)];
        ReplayKeptPiece(piece, false, true);
        RecordKeptPiece(piece, false, true, QStringLiteral("Release Piece"));
        return;
    }
    const std::int32_t shown = SolutionOnView();
    const std::optional<FixedPiece> fixed = shown >= 0 ? Result()->PieceAt(shown, cell) : std::nullopt;
    if (!fixed) {
        ShowBoxNotice(NoPieceHereNotice);
        return;
    }
    KeptPiece piece{*fixed, FixedPieceCells(*fixed, *Pieces), {}};
    // The box may have been edited since the search: the piece is kept only on
    // cells the box still has, and no kept piece's.
    for (const GridCell& c : piece.cells) {
        if (IsMayStayEmpty(c.x, c.y)) {
            piece.wereEmpty.push_back(c);
        } else if (!IsCoverCell(c.x, c.y)) {
            ShowBoxNotice(PieceNotOnBoxNotice);
            return;
        }
    }
    PackingProblem problem = CurrentProblem();
    problem.fixed.push_back(piece.piece);
    for (const PieceKind& kind : KindsOf(problem)) {
        if (kind.count.IsBounded() && kind.fixed > kind.count.most) {
            ShowBoxNotice(KeptTooOftenNotice(piece.piece.piece + 1, kind.count.most));
            return;
        }
    }
    ReplayKeptPiece(piece, true, true);
    RecordKeptPiece(piece, true, true, QStringLiteral("Keep Piece Here"));
}

void TForm1::RecordKeptPiece(const KeptPiece& piece, bool keep, bool movesCells, const QString& text)
{
    ++Gesture;
    BoxHistory->push(new KeptPieceStep(text, piece, keep, movesCells,
                                       [this](const KeptPiece& p, bool k, bool moves) { ReplayKeptPiece(p, k, moves); }));
}

void TForm1::ReplayKeptPiece(const KeptPiece& piece, bool keep, bool movesCells)
{
    const auto wasEmpty = [&piece](const GridCell& c) {
        return std::find(piece.wereEmpty.begin(), piece.wereEmpty.end(), c) != piece.wereEmpty.end();
    };
    if (keep) {
        if (movesCells) {
            for (const GridCell& c : piece.cells) {
                if (wasEmpty(c)) {
                    RemoveMayStayEmpty(c.x, c.y);
                } else {
                    Pattern->RemoveCell(c.x, c.y);
                }
            }
        }
        Extras.kept.push_back(piece);
    } else {
        const auto at = std::find(Extras.kept.begin(), Extras.kept.end(), piece);
        if (at != Extras.kept.end()) {
            Extras.kept.erase(at);
        }
        if (movesCells) {
            for (const GridCell& c : piece.cells) {
                if (wasEmpty(c)) {
                    AddMayStayEmpty(c.x, c.y);
                } else {
                    PutCoverCell(c.x, c.y);
                }
            }
        }
    }
    FitPatternCapacity();
    ClearSearchStatus();
    UpdateBoxStatus();
    FitGridToBox();
    RepaintWindow();
}
