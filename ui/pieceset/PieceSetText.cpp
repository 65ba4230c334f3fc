/*
 * Turns a piece set, its use counts and its square totals into the short phrases shown to the
 * user. CountedPieceSetText joins the set's name from PieceSetText to the wording from
 * PieceCountsText. SquaresOf works out a range from the same pieces and counts, and that range is
 * what SquaresText, SquaresInAllText and BoxCellsText put into words. The functions share no state
 * and can be called in any order.
 */
#include "ui/pieceset/PieceSetText.h"

#include "model/PackingProblem.h"
#include "model/Polyominoes.h"

#include <algorithm>
#include <array>
#include <vector>

QString PieceSetText(const Polyominoes& pieces)
{
    const std::int32_t count = pieces.GetCount();
    // Pieces files hold pieces of up to eight squares.
    static constexpr std::array<const char*, 9> kNames = {"",           "monomino",  "domino",
                                                          "tromino",    "tetromino", "pentomino",
                                                          "hexomino",   "heptomino", "octomino"};
    const std::int32_t size = pieces.GetPieceSize();
    // Slot 0 of the table is a filler, so the size serves directly as the index and 1 to 8 have
    // names. Any other size takes the wording by number of squares below.
    if (size > 0 && size < static_cast<std::int32_t>(kNames.size())) {
        const QString name = QString::fromLatin1(kNames[static_cast<std::size_t>(size)]);
        return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? name : name + QStringLiteral("es"));
    }
    // Starts from the largest size so that each piece can only lower it; with no pieces it stays
    // there.
    std::int32_t smallest = pieces.GetLargestPieceSize();
    for (std::int32_t j = 0; j < count; ++j) {
        smallest = std::min(smallest, pieces.GetPiece(j).GetSquareCount());
    }
    return QStringLiteral("%1 pieces of %2 to %3 squares").arg(count).arg(smallest).arg(pieces.GetLargestPieceSize());
}

namespace {

QString CountText(PieceCount count) { return QString::fromStdString(PieceCountText(count)); }

} // namespace

QString PieceCountsText(std::span<const PieceCount> counts)
{
    // Also true for an empty span, so counts.front() below has an element to read.
    if (std::all_of(counts.begin(), counts.end(), [](PieceCount count) { return count == kUsedOnce; })) {
        return {};
    }
    const PieceCount first = counts.front();
    if (std::all_of(counts.begin(), counts.end(), [first](PieceCount count) { return count == first; })) {
        return first == kAnyNumber ? QStringLiteral("any number of each")
                                   : QStringLiteral("%1 of each").arg(CountText(first));
    }
    // Equal counts were dealt with above, so at least two differ here. Of 0-2, 1-2 and 1-3, the
    // order by most and then least gives 0-2 as the smallest and 1-3 as the largest.
    const auto [smallest, largest] = std::minmax_element(counts.begin(), counts.end(), [](PieceCount a, PieceCount b) {
        return a.most != b.most ? a.most < b.most : a.least < b.least;
    });
    return QStringLiteral("counts %1 to %2").arg(CountText(*smallest), CountText(*largest));
}

QString CountedPieceSetText(const Polyominoes& pieces, std::span<const PieceCount> counts)
{
    const QString countsText = PieceCountsText(counts);
    return countsText.isEmpty() ? PieceSetText(pieces) : PieceSetText(pieces) + QStringLiteral(", ") + countsText;
}

SquareRange SquaresOf(const Polyominoes& pieces, std::span<const PieceCount> counts)
{
    PackingProblem problem;
    problem.pieces = &pieces;
    // Each piece once is the starting point; the given counts replace it only when there is
    // exactly one per piece, so an empty span keeps it.
    problem.counts.assign(static_cast<std::size_t>(pieces.GetCount()), kUsedOnce);
    if (counts.size() == problem.counts.size()) {
        problem.counts.assign(counts.begin(), counts.end());
    }
    return {LeastSquares(problem), MostSquares(problem)};
}

namespace {

QString Squares(std::int64_t number, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(number).arg(number == 1 ? one : many);
}

} // namespace

QString SquaresText(SquareRange squares)
{
    const QString square = QStringLiteral("square");
    const QString plural = QStringLiteral("squares");
    // Tested before the other cases so that the no-bound marker is not printed as a number.
    if (squares.most == PieceCount::kNoBound) {
        return squares.least == 0 ? QStringLiteral("any number of squares")
                                  : Squares(squares.least, square, plural) + QStringLiteral(" or more");
    }
    if (squares.least == squares.most) {
        return Squares(squares.least, square, plural);
    }
    return QStringLiteral("%1 to %2 squares").arg(squares.least).arg(squares.most);
}

QString SquaresInAllText(SquareRange squares)
{
    // A range already reads as a total, so only a single number gets the addition.
    return squares.least == squares.most ? SquaresText(squares) + QStringLiteral(" in all") : SquaresText(squares);
}

QString BoxCellsText(SquareRange squares)
{
    const QString cell = QStringLiteral("cell");
    const QString plural = QStringLiteral("cells");
    if (squares.most == PieceCount::kNoBound) {
        return squares.least == 0 ? QStringLiteral("any size") : Squares(squares.least, cell, plural) + QStringLiteral(" or more");
    }
    if (squares.least == squares.most) {
        return Squares(squares.least, cell, plural);
    }
    return QStringLiteral("%1 to %2 cells").arg(squares.least).arg(squares.most);
}
