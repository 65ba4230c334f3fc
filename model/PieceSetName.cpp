#include "model/PieceSetName.h"

#include "model/Polyominoes.h"

namespace {

// The built-in sets by piece size, from 4 squares.
constexpr std::int32_t kSmallestBuiltIn = 4;
constexpr const char* kBuiltInNames[] = {"tetrominoes", "pentominoes", "hexominoes"};
constexpr std::int32_t kBuiltInCount = sizeof kBuiltInNames / sizeof kBuiltInNames[0];

// The first orientation of each piece is its template as drawn, whatever else a
// file keeps of the list.
bool SameShapes(const Polyominoes& a, const Polyominoes& b)
{
    if (a.GetPieceSize() != b.GetPieceSize() || a.GetCount() != b.GetCount()) {
        return false;
    }
    for (std::int32_t j = 0; j < a.GetCount(); ++j) {
        if (a.GetPiece(j).GetSquareCount() != b.GetPiece(j).GetSquareCount()) {
            return false;
        }
        for (std::int32_t m = 0; m < a.GetPiece(j).GetSquareCount(); ++m) {
            if (a.GetPiece(j).GetCode(0, m) != b.GetPiece(j).GetCode(0, m)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string BuiltInSetName(const Polyominoes& pieces)
{
    const std::int32_t k = pieces.GetPieceSize() - kSmallestBuiltIn;
    if (k >= 0 && k < kBuiltInCount && SameShapes(pieces, Polyominoes(pieces.GetPieceSize()))) {
        return kBuiltInNames[k];
    }
    return {};
}

std::int32_t PieceSizeForSetName(const std::string& name)
{
    for (std::int32_t k = 0; k < kBuiltInCount; ++k) {
        if (name == kBuiltInNames[k]) {
            return kSmallestBuiltIn + k;
        }
    }
    return 0;
}
