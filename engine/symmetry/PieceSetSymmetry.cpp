// Testing each piece's orientation list against each turn and mirror image, on
// shapes held as bit masks so that nothing is allocated.
#include "engine/symmetry/PieceSetSymmetry.h"

#include "model/Polyominoes.h"

#include <algorithm>
#include <array>
#include <bit>

// Only the columns are shifted; rows are used as given, so an orientation must already start in
// row 0 for equal shapes to get equal masks.
ShapeMask OrientationMask(const Polyominoes& pieces, int j, int k)
{
    ShapeMask mask = 0;
    const int squares = pieces.GetPiece(j).GetSquareCount();
    int left = 8;
    for (int m = 0; m < squares; ++m) {
        left = std::min(left, static_cast<int>(pieces.GetColumn(j, k, m)));
    }
    for (int m = 0; m < squares; ++m) {
        // Squares (0,0), (0,1), (1,-1), (1,0) give left = -1 and so set bits 1, 2, 8 and 9.
        mask |= ShapeMask{1} << (pieces.GetRow(j, k, m) * 8 + pieces.GetColumn(j, k, m) - left);
    }
    return mask;
}

namespace {

// The 8 x 8 square mirrored top to bottom, left to right, and on its main
// diagonal (row and column swapped), as bit-board moves.
ShapeMask MirroredTopBottom(ShapeMask x)
{
    // Each byte is a row, so reversing the bytes sends row r to row 7 - r and leaves columns
    // alone.
    return __builtin_bswap64(x);
}

ShapeMask MirroredLeftRight(ShapeMask x)
{
    // Swapping neighbouring bits, then pairs, then halves reverses every byte: column 1 goes to 0,
    // then 2, then 6, which is 7 - 1.
    x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
    x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
    return ((x >> 4) & 0x0f0f0f0f0f0f0f0fu) | ((x & 0x0f0f0f0f0f0f0f0fu) << 4);
}

ShapeMask Transposed(ShapeMask x)
{
    // Swaps the two off-diagonal 4 x 4 blocks, then 2 x 2 blocks, then single squares. Partners
    // lie 32 - 4 = 28, 16 - 2 = 14 and 8 - 1 = 7 bits apart; t holds where they differ, and
    // flipping both by t exchanges them. Bit 1 (row 0, column 1) moves in the last step to bit 8.
    ShapeMask t = 0x0f0f0f0f00000000u & (x ^ (x << 28));
    x ^= t ^ (t >> 28);
    t = 0x3333000033330000u & (x ^ (x << 14));
    x ^= t ^ (t >> 14);
    t = 0x5500550055005500u & (x ^ (x << 7));
    return x ^ t ^ (t >> 7);
}

} // namespace

ShapeMask TransformedMask(GridTransform transform, ShapeMask shape)
{
    // An empty mask has 64 trailing zeros, and a shift by 64 below would be undefined.
    if (shape == 0) {
        return 0;
    }
    // A turn is the diagonal mirror followed by one of the others.
    ShapeMask moved = SwapsRowsAndColumns(transform) ? Transposed(shape) : shape;
    switch (transform) {
    case GridTransform::Identity:
    case GridTransform::Transpose: break;
    case GridTransform::MirrorLeftRight:
    case GridTransform::QuarterTurn: moved = MirroredLeftRight(moved); break;
    case GridTransform::MirrorTopBottom:
    case GridTransform::QuarterTurnBack: moved = MirroredTopBottom(moved); break;
    case GridTransform::HalfTurn:
    case GridTransform::AntiTranspose: moved = MirroredTopBottom(MirroredLeftRight(moved)); break;
    }
    // Moved back to touch row 0 and column 0: every byte is a row.
    moved >>= std::countr_zero(moved) / 8 * 8;
    // Folds all rows into the low byte, whose lowest set bit is the leftmost column in use. Rows
    // 0x0c and 0x02 fold to 0x0e, so the shape moves left by 1, and no square crosses into another
    // row.
    ShapeMask columns = moved | moved >> 32;
    columns |= columns >> 16;
    columns |= columns >> 8;
    return moved >> std::countr_zero(columns & 0xff);
}

std::vector<ShapeMask> ShapesOf(const Polyominoes& pieces, int j)
{
    std::vector<ShapeMask> shapes;
    for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
        shapes.push_back(OrientationMask(pieces, j, k));
    }
    std::sort(shapes.begin(), shapes.end());
    // unique drops only neighbouring duplicates, so it relies on the sort.
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    return shapes;
}

bool SetSymmetries::HasCopies() const
{
    return std::any_of(nextCopy.begin(), nextCopy.end(), [](std::int32_t next) { return next >= 0; });
}

bool SetSymmetries::KeepsEveryPiece(GridTransform t) const
{
    // This test must come first: a transform that is not allowed has an empty image list, which
    // the loop would pass as keeping every piece.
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

// Each label must be a piece index below 64, since it indexes the arrays directly. With pieces 2
// and 5 as copies, the labels 5 5 2 become 2 2 5.
void SetSymmetries::PutCopiesInOrder(std::span<std::int32_t> labels) const
{
    if (!HasCopies()) {
        return;
    }
    // The label each piece gets, given the first time the piece is met; per
    // kind of piece, the copy to give next.
    std::array<std::int32_t, 64> relabel{};
    std::array<std::int32_t, 64> next{};
    relabel.fill(-1);
    next.fill(-1);
    for (std::int32_t& label : labels) {
        const auto piece = static_cast<std::size_t>(label);
        if (relabel[piece] < 0) {
            const auto kind = static_cast<std::size_t>(firstCopy[piece]);
            const std::int32_t copy = next[kind] < 0 ? static_cast<std::int32_t>(kind) : next[kind];
            relabel[piece] = copy;
            // After the last copy this is -1 again, but by then every piece of the kind has its
            // label, so the chain is not restarted.
            next[kind] = nextCopy[static_cast<std::size_t>(copy)];
        }
        label = relabel[piece];
    }
}

namespace {

// A piece's shapes, sorted, each once: a piece has at most 8.
struct ShapeList {
    std::array<ShapeMask, 8> shape{};
    int count = 0;

    bool operator==(const ShapeList& other) const
    {
        return count == other.count && std::equal(shape.begin(), shape.begin() + count, other.shape.begin());
    }
};

ShapeList ShapeListOf(const Polyominoes& pieces, int j)
{
    ShapeList list;
    for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
        const ShapeMask mask = OrientationMask(pieces, j, k);
        ShapeMask* end = list.shape.begin() + list.count;
        ShapeMask* at = std::lower_bound(list.shape.begin(), end, mask);
        // Skips a shape already listed; the count check leaves room for the shift by one place
        // below.
        if ((at == end || *at != mask) && list.count < static_cast<int>(list.shape.size())) {
            std::copy_backward(at, end, end + 1);
            *at = mask;
            ++list.count;
        }
    }
    return list;
}

} // namespace

// Builds a sorted shape list per piece, links equal lists into chains of copies, then tests each
// transform against those lists. The chains must be complete first, because the transform test
// compares their lengths and walks them.
SetSymmetries SymmetriesOfSet(const Polyominoes& pieces)
{
    SetSymmetries set;
    const auto count = static_cast<std::size_t>(pieces.GetCount());
    std::vector<ShapeList> shapes;
    shapes.reserve(count);
    for (int j = 0; j < pieces.GetCount(); ++j) {
        shapes.push_back(ShapeListOf(pieces, j));
    }
    set.firstCopy.assign(count, -1);
    set.nextCopy.assign(count, -1);
    std::vector<std::int32_t> copies(count, 0); // per first copy: how many
    for (std::size_t j = 0; j < count; ++j) {
        // Runs up to j itself, which always matches, so firstCopy[j] is a valid index afterwards.
        for (std::size_t i = 0; i <= j; ++i) {
            if (shapes[i] == shapes[j]) {
                set.firstCopy[j] = static_cast<std::int32_t>(i);
                break;
            }
        }
        ++copies[static_cast<std::size_t>(set.firstCopy[j])];
        // Searches backwards for the nearest earlier copy, so that links skip none: alike pieces
        // 1, 4 and 6 get 1 -> 4 -> 6.
        for (std::size_t i = j; i-- > 0;) {
            if (set.firstCopy[i] == set.firstCopy[j]) {
                set.nextCopy[i] = static_cast<std::int32_t>(j);
                break;
            }
        }
    }
    // Clears the default, so the identity is tested like the others.
    set.transforms = 0;
    std::vector<std::int32_t> image(count, -1);
    for (int t = 0; t < kGridTransforms; ++t) {
        const GridTransform transform = static_cast<GridTransform>(t);
        bool kept = true;
        for (std::size_t j = 0; j < count && kept; ++j) {
            ShapeList moved;
            moved.count = shapes[j].count;
            for (int k = 0; k < moved.count; ++k) {
                moved.shape[static_cast<std::size_t>(k)] = TransformedMask(transform, shapes[j].shape[static_cast<std::size_t>(k)]);
            }
            // Moving the shapes can change the order of their masks, and lists compare equal only
            // when sorted.
            std::sort(moved.shape.begin(), moved.shape.begin() + moved.count);
            const auto found = std::find(shapes.begin(), shapes.end(), moved);
            // The first match is always a first copy, the one place where the number of copies is
            // held. Two L pieces cannot map onto a single mirrored L, so unequal numbers refuse
            // the transform.
            kept = found != shapes.end()
                && copies[static_cast<std::size_t>(found - shapes.begin())]
                       == copies[static_cast<std::size_t>(set.firstCopy[j])];
            if (kept) {
                // The copy of the same rank among its kind, so that the map is one
                // to one.
                std::int32_t target = static_cast<std::int32_t>(found - shapes.begin());
                // Walks both chains in step. If pieces 0 and 3 map onto the kind of 1 and 2, piece
                // 3 is one step along, so its target moves from 1 to 2. Equal chain lengths keep
                // the target from running off the end.
                for (std::int32_t copy = set.firstCopy[j]; copy != static_cast<std::int32_t>(j);
                     copy = set.nextCopy[static_cast<std::size_t>(copy)]) {
                    target = set.nextCopy[static_cast<std::size_t>(target)];
                }
                image[j] = target;
            }
        }
        // A failed transform leaves image half overwritten, so it is stored only here; a kept one
        // has rewritten every element.
        if (kept) {
            set.transforms = static_cast<GridTransformSet>(set.transforms | TransformBit(transform));
            set.pieceImage[static_cast<std::size_t>(t)] = image;
        }
    }
    return set;
}
