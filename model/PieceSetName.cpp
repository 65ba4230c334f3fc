#include "model/PieceSetName.h"

#include "model/Polyominoes.h"

namespace {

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
    static const char* const names[] = {"tetrominoes", "pentominoes", "hexominoes"};
    for (std::int32_t size = 4; size <= 6; ++size) {
        if (pieces.GetPieceSize() == size && SameShapes(pieces, Polyominoes(size))) {
            return names[size - 4];
        }
    }
    return {};
}
