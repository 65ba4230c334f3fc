// Testing each piece's orientation list against each turn and mirror image, on
// shapes held as bit masks so that nothing is allocated.
#include "engine/symmetry/PieceSetSymmetry.h"

#include "model/Polyominoes.h"

#include <algorithm>
#include <array>
#include <bit>

// Finds which pieces of a set are copies and which grid transforms map the set onto itself, then
// uses the copies to bring a packing's labels into one standard order. SymmetriesOfSet drives
// this: ShapesOf reduces a piece to a sorted list of distinct masks, so that equal lists mean
// copies, and a transform is tried by moving those masks and looking the result up among the
// lists. The chains in firstCopy and nextCopy must be complete before that, since they rank the
// copies. The SetSymmetries methods only read the finished result.
ShapeMask OrientationMask(const Polyominoes& pieces, int j, int k)
{
    ShapeMask mask = 0;
    const int squares = pieces.GetPiece(j).GetSquareCount();
    int left = 8;
    for (int m = 0; m < squares; ++m) {
        left = std::min(left, static_cast<int>(pieces.GetColumn(j, k, m)));
    }
    for (int m = 0; m < squares; ++m) {
        // Only the column is shifted, so the piece's rows must already start at 0. With left 2, a
        // square at row 1, column 3 sets bit 9.
        mask |= ShapeMask{1} << (pieces.GetRow(j, k, m) * 8 + pieces.GetColumn(j, k, m) - left);
    }
    return mask;
}

ShapeMask TransformedMask(GridTransform transform, ShapeMask shape)
{
    // One slot per set bit, so the shape may have at most 8.
    std::array<GridCellPosition, 8> cells{};
    int count = 0;
    std::int64_t top = 8;
    std::int64_t left = 8;
    for (ShapeMask rest = shape; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        const GridCellPosition cell = Transformed(transform, {bit / 8, bit % 8});
        // The first cell sets both minimums outright, so they hold even if every moved coordinate
        // is above 8.
        top = count == 0 ? cell.first : std::min(top, cell.first);
        left = count == 0 ? cell.second : std::min(left, cell.second);
        cells[static_cast<std::size_t>(count++)] = cell;
    }
    ShapeMask moved = 0;
    for (int i = 0; i < count; ++i) {
        const auto [row, column] = cells[static_cast<std::size_t>(i)];
        moved |= ShapeMask{1} << ((row - top) * 8 + (column - left));
    }
    return moved;
}

std::vector<ShapeMask> ShapesOf(const Polyominoes& pieces, int j)
{
    std::vector<ShapeMask> shapes;
    for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
        shapes.push_back(OrientationMask(pieces, j, k));
    }
    std::sort(shapes.begin(), shapes.end());
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    return shapes;
}

bool SetSymmetries::HasCopies() const
{
    return std::any_of(nextCopy.begin(), nextCopy.end(), [](std::int32_t next) { return next >= 0; });
}

bool SetSymmetries::KeepsEveryPiece(GridTransform t) const
{
    // A refused transform has an empty image list, which the loop below would pass as keeping
    // every piece.
    if ((transforms & TransformBit(t)) == 0) {
        return false;
    }
    const std::vector<std::int32_t>& image = pieceImage[static_cast<std::size_t>(t)];
    for (std::size_t j = 0; j < image.size(); ++j) {
        if (image[j] != static_cast<std::int32_t>(j)) {
            return false;
        }
    }
    return true;
}

void SetSymmetries::PutCopiesInOrder(std::span<std::int32_t> labels) const
{
    if (!HasCopies()) {
        return;
    }
    // The label each piece gets, given the first time the piece is met; per
    // kind of piece, the copy to give next.
    std::array<std::int32_t, 64> relabel{};
    // Both arrays are indexed by piece, so labels must lie in 0 to 63.
    std::array<std::int32_t, 64> next{};
    relabel.fill(-1);
    next.fill(-1);
    for (std::int32_t& label : labels) {
        const auto piece = static_cast<std::size_t>(label);
        if (relabel[piece] < 0) {
            const auto kind = static_cast<std::size_t>(firstCopy[piece]);
            // With pieces 1 and 4 as copies, labels 4 4 1 become 1 1 4: piece 4 is met first and
            // takes 1, then piece 1 takes the next copy, 4.
            const std::int32_t copy = next[kind] < 0 ? static_cast<std::int32_t>(kind) : next[kind];
            relabel[piece] = copy;
            next[kind] = nextCopy[static_cast<std::size_t>(copy)];
        }
        label = relabel[piece];
    }
}

SetSymmetries SymmetriesOfSet(const Polyominoes& pieces)
{
    SetSymmetries set;
    const auto count = static_cast<std::size_t>(pieces.GetCount());
    std::vector<std::vector<ShapeMask>> shapes;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        shapes.push_back(ShapesOf(pieces, j));
    }
    set.firstCopy.assign(count, -1);
    set.nextCopy.assign(count, -1);
    std::vector<std::int32_t> copies(count, 0); // per first copy: how many
    for (std::size_t j = 0; j < count; ++j) {
        // The range includes j itself, so firstCopy[j] is always set.
        for (std::size_t i = 0; i <= j; ++i) {
            if (shapes[i] == shapes[j]) {
                set.firstCopy[j] = static_cast<std::int32_t>(i);
                break;
            }
        }
        ++copies[static_cast<std::size_t>(set.firstCopy[j])];
        // Linking from the nearest earlier copy chains copies 0, 2 and 5 as 0 to 2 to 5.
        for (std::size_t i = j; i-- > 0;) {
            if (set.firstCopy[i] == set.firstCopy[j]) {
                set.nextCopy[i] = static_cast<std::int32_t>(j);
                break;
            }
        }
    }
    set.transforms = 0;
    for (int t = 0; t < kGridTransforms; ++t) {
        const GridTransform transform = static_cast<GridTransform>(t);
        std::vector<std::int32_t> image(count, -1);
        bool kept = true;
        for (std::size_t j = 0; j < count && kept; ++j) {
            std::vector<ShapeMask> moved;
            for (const ShapeMask shape : shapes[j]) {
                moved.push_back(TransformedMask(transform, shape));
            }
            // Moving the masks can change their order, and the lists compared with are sorted.
            std::sort(moved.begin(), moved.end());
            const auto found = std::find(shapes.begin(), shapes.end(), moved);
            // The find stops at a kind's first copy, the one place where its count is kept.
            kept = found != shapes.end()
                && copies[static_cast<std::size_t>(found - shapes.begin())]
                       == copies[static_cast<std::size_t>(set.firstCopy[j])];
            if (kept) {
                // The copy of the same rank among its kind, so that the map is one
                // to one.
                std::int32_t target = static_cast<std::int32_t>(found - shapes.begin());
                // Both chains advance together, and equal counts keep target from running off its
                // end. If copies 0 and 2 go to copies 1 and 3, piece 2 takes one step and gets 3.
                for (std::int32_t copy = set.firstCopy[j]; copy != static_cast<std::int32_t>(j);
                     copy = set.nextCopy[static_cast<std::size_t>(copy)]) {
                    target = set.nextCopy[static_cast<std::size_t>(target)];
                }
                image[j] = target;
            }
        }
        if (kept) {
            set.transforms = static_cast<GridTransformSet>(set.transforms | TransformBit(transform));
            set.pieceImage[static_cast<std::size_t>(t)] = std::move(image);
        }
    }
    return set;
}
