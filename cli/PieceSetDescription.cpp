#include "PieceSetDescription.h"

#include "model/PieceSetName.h"
#include "model/Polyominoes.h"

#include <map>

namespace {

bool SameAsBuiltIn(const Polyominoes& pieces)
{
    const Polyominoes builtIn(pieces.GetPieceSize());
    if (pieces.GetCount() != builtIn.GetCount()) {
        return false;
    }
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        if (!SameOrientations(pieces.GetPiece(j), builtIn.GetPiece(j))) {
            return false;
        }
    }
    return true;
}

std::string Pieces(std::int32_t count) { return std::to_string(count) + (count == 1 ? " piece" : " pieces"); }

// "12 pieces of 5 squares"; for pieces of several sizes, how many there are of
// each: "13 pieces (1 of 4 squares, 12 of 5 squares)".
std::string PieceCounts(const Polyominoes& pieces)
{
    if (pieces.HasOneSize()) {
        return Pieces(pieces.GetCount()) + " of " + std::to_string(pieces.GetPieceSize()) + " squares";
    }
    std::map<std::int32_t, std::int32_t> bySize;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        ++bySize[pieces.GetPiece(j).GetSquareCount()];
    }
    std::string sizes;
    for (const auto& [size, count] : bySize) {
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(count) + " of " + std::to_string(size) + " squares";
    }
    return Pieces(pieces.GetCount()) + " (" + sizes + ")";
}

} // namespace

std::string DescribePieceSet(const Polyominoes& pieces)
{
    const std::string counts = PieceCounts(pieces);
    const std::string name = BuiltInSetName(pieces);
    if (name.empty()) {
        return counts;
    }
    if (SameAsBuiltIn(pieces)) {
        return name + " (" + counts + ")";
    }
    // The built-in pieces in their order, with orientation lists that a file cut
    // short, or that a one-sided set keeps to the turns.
    const std::int32_t builtInTotal = Polyominoes(pieces.GetPieceSize()).GetOrientationTotal();
    if (pieces.GetOrientationTotal() != builtInTotal) {
        return name + " with " + std::to_string(pieces.GetOrientationTotal()) + " of their "
            + std::to_string(builtInTotal) + " orientations (" + counts + ")";
    }
    return name + " with their orientations in another order (" + counts + ")";
}
