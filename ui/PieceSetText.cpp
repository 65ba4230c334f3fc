/*
 * Tries the pieces' common size first and measures the pieces one by one only when that size gives
 * no name.
 */
#include "ui/PieceSetText.h"

#include "model/Polyominoes.h"

#include <algorithm>
#include <array>

QString PieceSetText(const Polyominoes& pieces)
{
    const std::int32_t count = pieces.GetCount();
    // Pieces files hold pieces of up to eight squares.
    static constexpr std::array<const char*, 9> kNames = {"",           "monomino",  "domino",
                                                          "tromino",    "tetromino", "pentomino",
                                                          "hexomino",   "heptomino", "octomino"};
    const std::int32_t size = pieces.GetPieceSize();
    // A size outside 1 to 8 has no name here and falls through to the range wording: two pieces of
    // 9 squares give "2 pieces of 9 to 9 squares".
    if (size > 0 && size < static_cast<std::int32_t>(kNames.size())) {
        const QString name = QString::fromLatin1(kNames[static_cast<std::size_t>(size)]);
        return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? name : name + QStringLiteral("es"));
    }
    // Starting from the largest size, the minimum can only go down.
    std::int32_t smallest = pieces.GetLargestPieceSize();
    for (std::int32_t j = 0; j < count; ++j) {
        smallest = std::min(smallest, pieces.GetPiece(j).GetSquareCount());
    }
    return QStringLiteral("%1 pieces of %2 to %3 squares").arg(count).arg(smallest).arg(pieces.GetLargestPieceSize());
}
