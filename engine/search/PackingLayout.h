// The box and the piece set as the bit-parallel search sees them: box cells
// numbered in reading order as bits, every placement that fits the box at all
// listed at its anchor cell, and the tables that turn the free cells after a
// cell into the set of placements fitting there. Built once per search and only
// read afterwards, so several searches (threads) can share one layout.
//
// Two numberings exist. Grid: the box's rectangle, with every run of empty rows
// or columns squeezed to one (a piece cannot cross an empty row or column, so
// this changes neither the fitting placements nor which cells touch), cell
// (row, column) being bit row * GridColumns + column; a placement is then one
// shape shifted to its anchor. Compact: for boxes whose squeezed rectangle is
// still too large, bit k is the k-th box cell, and placements and neighbours are
// listed per cell.
#pragma once

#include <cstdint>
#include <vector>

class Polyominoes;
class QuiloBox;

class PackingLayout {
public:
    // The most cells and placements a search handles: the largest box and set a
    // solution file may hold.
    static constexpr int kMaxBits = 512;
    static constexpr int kMaxPlacements = 512;

    // True when the box (its free cells) and the set are small enough.
    static bool Fits(const QuiloBox& box, const Polyominoes& pieces);

    // The box's free cells are the box; `cellWords` and `placementWords` are the
    // word counts of the bit sets the search uses (at least what the box and the
    // set need).
    PackingLayout(const QuiloBox& box, const Polyominoes& pieces, int cellWords, int placementWords);

    // True when the box gets the grid numbering.
    static bool UsesGrid(const QuiloBox& box);
    // Words needed for the cells and for the placements of this box and set.
    static int CellWordsNeeded(const QuiloBox& box, const Polyominoes& pieces);
    static int PlacementWordsNeeded(const Polyominoes& pieces);

    int CellWords() const { return CellStride; }
    int PlacementWords() const { return PlacementStride; }
    bool IsGrid() const { return Grid; }
    int GridColumns() const { return Columns; }
    int GridRows() const { return Rows; }
    // Grid: true when the box is its own mirror image left to right and every
    // piece's orientations include the mirror image of each.
    bool IsMirrorSymmetric() const { return MirrorSymmetric; }
    int BitCount() const { return Bits; }
    int PieceCount() const { return Pieces; }
    // The squares of every piece, or 0 when they differ; the largest piece's.
    int PieceSize() const { return Size; }
    int LargestPieceSize() const { return Stride; }
    int SquaresOfPlacement(int placement) const { return SquaresOf[static_cast<std::size_t>(placement)]; }
    // Copies of a piece (PieceSetSymmetry.h): the next copy of a piece after it,
    // or -1. Copies are laid in order, so a copy is only available once the one
    // before it lies on the board.
    int NextCopy(int piece) const { return NextCopyOf[static_cast<std::size_t>(piece)]; }
    bool IsFirstCopy(int piece) const { return FirstCopyOf[static_cast<std::size_t>(piece)] == piece; }
    int PlacementCount() const { return Placements; }
    int PieceOf(int placement) const { return PieceOfPlacement[static_cast<std::size_t>(placement)]; }

    // The bit of box cell i, the box cells counted in reading order.
    int BitOf(int cell) const { return BitOfCell[static_cast<std::size_t>(cell)]; }

    // Leaves out one placement at one anchor, as if it did not fit there; a
    // search that should find only some of the packings (SymmetryReduction.h)
    // is built on a layout restricted so. Its states are then no longer alike
    // with their mirror images.
    void ForbidPlacement(int bit, int placement);

    // Board index of the cell with this bit (-1 for a grid bit outside the box).
    std::int32_t BoardIndexOf(int bit) const { return BoardOfBit[static_cast<std::size_t>(bit)]; }

    // Cell sets, CellWords() words each.
    const std::uint64_t* BoxCells() const { return Box.data(); }
    const std::uint64_t* NotFirstColumn() const { return NotFirst.data(); }
    const std::uint64_t* NotLastColumn() const { return NotLast.data(); }
    // Grid: the placement's cells with its anchor on bit 0.
    const std::uint64_t* Shape(int placement) const { return &Shapes[Index(placement, CellStride)]; }
    // Compact: the placement's cells with its anchor on `bit`; only for a placement
    // that fits there.
    const std::uint64_t* Mask(int bit, int placement) const
    {
        return &Masks[Index(MaskSlot[static_cast<std::size_t>(bit) * static_cast<std::size_t>(Placements)
                                     + static_cast<std::size_t>(placement)],
                            CellStride)];
    }
    // Compact: the box cells next to the cell with this bit.
    const std::uint64_t* Neighbours(int bit) const { return &Adjacent[Index(bit, CellStride)]; }

    // Placement sets, PlacementWords() words each.
    // The placements whose cells all lie in the box with the anchor on this bit.
    const std::uint64_t* FitsAt(int bit) const { return &Fitting[Index(bit, PlacementStride)]; }
    // Whether the placement is among them.
    bool PlacementFits(int bit, int placement) const
    {
        return (FitsAt(bit)[placement >> 6] >> (placement & 63) & 1) != 0;
    }
    const std::uint64_t* PieceOrientations(int piece) const { return &OfPiece[Index(piece, PlacementStride)]; }
    // Grid: the placements that need a cell whose bit is clear in byte `byte` of
    // the free cells counted from the anchor.
    const std::uint64_t* BlockedBy(int byte, unsigned value) const
    {
        return &Blocked[Index(byte * 256 + static_cast<int>(value), PlacementStride)];
    }
    int WindowBytes() const { return Bytes; }
    // Grid: the farthest any square of a placement lies from its anchor, in bits.
    int Reach() const { return MaxOffset; }
    // Compact: the placements fitting at this bit, ascending.
    const std::vector<std::int32_t>& ListedAt(int bit) const { return Listed[static_cast<std::size_t>(bit)]; }

    // The sizes of free regions that unused pieces can fill, for the search's
    // test of the regions a piece closes off. A set of one size needs only the
    // multiples of it. For a set of several sizes, a node's unused pieces are
    // counted by size, as one number in mixed radix, and each count has its
    // table of reachable totals; a set with too many such counts uses the totals
    // of the whole set at every node, a weaker but sound test. Tabled once here,
    // for every search on the layout.
    struct RegionSizes {
        std::vector<std::uint8_t> multipleOfSize; // one size: per region size, 1 for a multiple of it
        int words = 1;                            // several sizes: words per count in `reachable`
        std::vector<std::uint64_t> reachable;     // per count of unused pieces by size: the totals they make up
        std::vector<int> step;                    // per placement: what laying it takes from a node's count
        int all = 0;                              // the count of every piece
    };
    const RegionSizes& Regions() const { return RegionTables; }

private:
    static std::size_t Index(int i, int stride)
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(stride);
    }
    void Number(const QuiloBox& box);
    void BuildGrid();
    void BuildCompact(const QuiloBox& box);
    void SetBit(std::vector<std::uint64_t>& sets, int set, int stride, int bit) const;
    void BuildRegionSizes();

    // Counts of unused pieces by size past this many are not tracked one by one.
    static constexpr std::int64_t kMaxSizeStates = 4096;

    bool Grid = true;
    bool MirrorSymmetric = false;
    int Columns = 0;
    int Rows = 0;
    int Bits = 0;
    int CellStride = 1;
    int PlacementStride = 1;
    int Pieces = 0;
    int Size = 0;
    int Stride = 0;
    int Placements = 0;
    int Bytes = 0;
    int MaxOffset = 0;
    std::vector<std::int32_t> PieceOfPlacement;
    std::vector<int> SquaresOf; // per placement
    std::vector<std::int32_t> NextCopyOf;  // per piece
    std::vector<std::int32_t> FirstCopyOf; // per piece
    std::vector<std::int32_t> BoardOfBit;
    std::vector<std::int32_t> BitOfCell; // per box cell in reading order
    std::vector<std::int32_t> ShapeRows;    // per placement and square: row below the anchor
    std::vector<std::int32_t> ShapeColumns; // per placement and square: column right of the anchor
    std::vector<std::uint64_t> Box;
    std::vector<std::uint64_t> NotFirst;
    std::vector<std::uint64_t> NotLast;
    std::vector<std::uint64_t> Shapes;
    std::vector<std::uint64_t> Fitting;
    std::vector<std::uint64_t> OfPiece;
    std::vector<std::uint64_t> Blocked;
    std::vector<std::int32_t> MaskSlot;
    std::vector<std::uint64_t> Masks;
    std::vector<std::uint64_t> Adjacent;
    std::vector<std::vector<std::int32_t>> Listed;
    RegionSizes RegionTables;
};
