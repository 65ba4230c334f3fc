/*
 * Turns the names of the built-in sets into piece sizes and back through one table, and describes
 * a set by such a name only when it matches the built-in set exactly.
 */
#include "PieceSetNames.h"

#include "model/Polyominoes.h"

namespace {

const char* NameForSize(std::int32_t size)
{
    switch (size) {
    case 4: return "tetrominoes";
    case 5: return "pentominoes";
    case 6: return "hexominoes";
    default: return nullptr;
    }
}

// Pieces, orientations and squares are compared index by index, so the same pieces listed in
// another order do not match.
bool SameAsBuiltIn(const Polyominoes& pieces)
{
    const Polyominoes builtIn(pieces.GetPieceSize());
    if (pieces.GetCount() != builtIn.GetCount()) {
        return false;
    }
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const Polyomino& a = pieces.GetPiece(j);
        const Polyomino& b = builtIn.GetPiece(j);
        if (a.GetOrientationCount() != b.GetOrientationCount()) {
            return false;
        }
        for (std::int32_t k = 0; k < a.GetOrientationCount(); ++k) {
            for (std::int32_t m = 0; m < a.GetSquareCount(); ++m) {
                if (a.GetCode(k, m) != b.GetCode(k, m)) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

std::int32_t PieceSizeForSetName(const std::string& name)
{
    // The loop must stay within the sizes NameForSize knows: for others it returns null, which a
    // std::string cannot be compared with.
    for (std::int32_t size = 4; size <= 6; ++size) {
        if (name == NameForSize(size)) {
            return size;
        }
    }
    return 0;
}

std::string DescribePieceSet(const Polyominoes& pieces)
{
    const std::string counts =
        std::to_string(pieces.GetCount()) + " pieces of " + std::to_string(pieces.GetPieceSize()) + " squares";
    const char* name = NameForSize(pieces.GetPieceSize());
    // The null test comes first, so no built-in set is built for a size without a name.
    if (name != nullptr && SameAsBuiltIn(pieces)) {
        return std::string(name) + " (" + counts + ")";
    }
    return counts;
}
