// Numbering the box cells as bits and tabulating every placement that fits.
#include "engine/search/PackingLayout.h"

#include "engine/board/QuiloBox.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"

#include <algorithm>

namespace {

// The box's rectangle with every run of empty rows or columns squeezed to one:
// the squeezed index of each board row and column, and the squeezed size.
struct Squeezed {
    // A line without box cells keeps index -1, so only the line of a box cell may be looked up
    // here.
    std::vector<int> row;
    std::vector<int> column;
    int rows = 0;
    int columns = 0;
};

// With used = no, yes, yes, no, no, yes, no the result is -1, 0, 1, -1, -1, 3, -1.
std::vector<int> SqueezeLines(const std::vector<bool>& used)
{
    std::vector<int> index(used.size(), -1);
    int next = 0;
    bool inGap = false;
    // The first and the last line of the bounding rectangle hold box cells, so a
    // gap always lies between two used lines; the border lines stay at -1.
    for (std::size_t i = 1; i + 1 < used.size(); ++i) {
        if (used[i]) {
            index[i] = next++;
            inGap = false;
        } else if (!inGap) {
            // The whole gap takes one number, given to no line, so the used lines on either side
            // of it differ by 2 and their cells do not become neighbours.
            ++next;
            inGap = true;
        }
    }
    return index;
}

// A box without cells leaves every index at -1 and so comes out as 0 rows by 0 columns.
Squeezed Squeeze(const QuiloBox& box)
{
    const int columns = box.GetBoxColumns();
    const int rows = box.GetBoxRows();
    std::vector<bool> rowUsed(static_cast<std::size_t>(rows), false);
    std::vector<bool> columnUsed(static_cast<std::size_t>(columns), false);
    for (int i = 0; i <= box.GetLastCell(); ++i) {
        if (box.GetCell(i) != CELL_OUTSIDE) {
            rowUsed[static_cast<std::size_t>(i / columns)] = true;
            columnUsed[static_cast<std::size_t>(i % columns)] = true;
        }
    }
    Squeezed s;
    s.row = SqueezeLines(rowUsed);
    s.column = SqueezeLines(columnUsed);
    // The largest index belongs to the last used line. The last entry cannot be taken instead, as
    // the border line there is -1.
    s.rows = 1 + *std::max_element(s.row.begin(), s.row.end());
    s.columns = 1 + *std::max_element(s.column.begin(), s.column.end());
    return s;
}

// The grid numbering needs the squeezed rectangle to fit the largest bit set,
// and a row to be shorter than a word so that a row step is a shift within words.
bool UseGrid(const Squeezed& s)
{
    // The product is formed in 64 bits so that a large rectangle cannot overflow before it is
    // compared. With 63 columns, 8 rows make 504 bits and fit, while 9 rows make 567 and do not.
    return s.columns < 64 && std::int64_t{s.rows} * s.columns <= PackingLayout::kMaxBits;
}

int CountCells(const QuiloBox& box)
{
    int count = 0;
    for (int i = 0; i <= box.GetLastCell(); ++i) {
        count += box.GetCell(i) != CELL_OUTSIDE ? 1 : 0;
    }
    return count;
}

int WordsFor(int bits)
{
    // Rounds up: 64 bits take one word, 65 take two, and 0 take none.
    return (bits + 63) / 64;
}

} // namespace

bool PackingLayout::Fits(const QuiloBox& box, const Polyominoes& pieces)
{
    // Counts cells rather than the squeezed rectangle, since a box whose rectangle is too large
    // can still be numbered compactly.
    return CountCells(box) <= kMaxBits && pieces.GetOrientationTotal() <= kMaxPlacements;
}

bool PackingLayout::UsesGrid(const QuiloBox& box)
{
    return UseGrid(Squeeze(box));
}

int PackingLayout::CellWordsNeeded(const QuiloBox& box, const Polyominoes&)
{
    const Squeezed s = Squeeze(box);
    // The grid also spends bits on rectangle cells outside the box: 60 cells in a 10 by 8
    // rectangle need 80 bits and so two words, not one. The choice must match the one Number makes
    // for Bits.
    return WordsFor(UseGrid(s) ? s.rows * s.columns : CountCells(box));
}

int PackingLayout::PlacementWordsNeeded(const Polyominoes& pieces)
{
    return WordsFor(pieces.GetOrientationTotal());
}

// The order of the steps matters: the piece tables come first, Number then settles Grid and Bits,
// and the remaining tables are sized and filled from both. The word counts passed in must be at
// least the needed ones, because SetBit checks no range.
PackingLayout::PackingLayout(const QuiloBox& box, const Polyominoes& pieces, int cellWords, int placementWords)
    : CellStride(cellWords)
    , PlacementStride(placementWords)
    , Pieces(pieces.GetCount())
    , Size(pieces.GetPieceSize())
    , Stride(pieces.GetLargestPieceSize())
    , Placements(pieces.GetOrientationTotal())
{
    // Placement indexes run through the pieces in order and through each piece's orientations
    // within it. QuiloPacker fills its own placement table in the same nesting, so a change of
    // order here has to be made there too.
    for (int j = 0; j < Pieces; ++j) {
        for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
            PieceOfPlacement.push_back(j);
            const int squares = pieces.GetPiece(j).GetSquareCount();
            SquaresOf.push_back(squares);
            // Each placement takes Stride entries; a smaller piece's are left at 0.
            for (int m = 0; m < Stride; ++m) {
                ShapeRows.push_back(m < squares ? pieces.GetRow(j, k, m) : 0);
                // Columns are taken relative to square 0, the anchor, and can be negative: squares
                // in columns 1, 0, 1 are stored as 0, -1, 0.
                ShapeColumns.push_back(m < squares ? pieces.GetColumn(j, k, m) - pieces.GetColumn(j, k, 0) : 0);
            }
        }
    }
    OfPiece.assign(Index(Pieces, PlacementStride), 0);
    for (int p = 0; p < Placements; ++p) {
        SetBit(OfPiece, PieceOf(p), PlacementStride, p);
    }

    Number(box);
    const SetSymmetries set = SymmetriesOfSet(pieces);
    NextCopyOf = set.nextCopy;
    FirstCopyOf = set.firstCopy;
    // A state and its mirror image are alike only when every piece can be laid
    // mirrored: a set read from a file may lack some mirror images.
    MirrorSymmetric = MirrorSymmetric && set.KeepsEveryPiece(GridTransform::MirrorLeftRight);
    // Starts with nothing fitting; whichever builder runs next sets a bit for each anchor and
    // placement it finds to fit.
    Fitting.assign(Index(Bits, PlacementStride), 0);
    if (Grid) {
        BuildGrid();
    } else {
        BuildCompact(box);
    }
    BuildRegionSizes();
}

void PackingLayout::ForbidPlacement(int bit, int placement)
{
    // The set for an anchor spans several words: placement 70 is bit 6 of word 1.
    Fitting[Index(bit, PlacementStride) + static_cast<std::size_t>(placement >> 6)] &= ~(std::uint64_t{1} << (placement & 63));
    if (!Grid) {
        std::vector<std::int32_t>& listed = Listed[static_cast<std::size_t>(bit)];
        // The list has to lose the placement along with the bit set, or the two would disagree.
        // Removing this way keeps the others in ascending order and does nothing if the placement
        // was not listed.
        listed.erase(std::remove(listed.begin(), listed.end(), placement), listed.end());
    }
    MirrorSymmetric = false;
}

// The sets lie end to end, `stride` words each: bit 70 of set 2 with stride 3 is bit 6 of word 7.
// A bit of stride * 64 or more would land in the following set.
void PackingLayout::SetBit(std::vector<std::uint64_t>& sets, int set, int stride, int bit) const
{
    sets[Index(set, stride) + static_cast<std::size_t>(bit >> 6)] |= std::uint64_t{1} << (bit & 63);
}

void PackingLayout::Number(const QuiloBox& box)
{
    const Squeezed s = Squeeze(box);
    Grid = UseGrid(s);
    Rows = s.rows;
    Columns = s.columns;
    Bits = Grid ? Rows * Columns : CountCells(box);
    // Grid bits that no box cell claims below keep -1, which is how the builders recognise a bit
    // outside the box.
    BoardOfBit.assign(static_cast<std::size_t>(Bits), -1);
    const int boardColumns = box.GetBoxColumns();
    for (int i = 0; i <= box.GetLastCell(); ++i) {
        if (box.GetCell(i) == CELL_OUTSIDE) {
            continue;
        }
        // In a grid of 10 columns, squeezed row 2 and column 3 give bit 23. In the compact
        // numbering the bit is the number of box cells met so far, so it must be read before this
        // cell is pushed.
        const int bit = Grid ? s.row[static_cast<std::size_t>(i / boardColumns)] * Columns
                + s.column[static_cast<std::size_t>(i % boardColumns)]
                             : static_cast<int>(BitOfCell.size());
        BoardOfBit[static_cast<std::size_t>(bit)] = i;
        BitOfCell.push_back(bit);
    }
    // The stride may be wider than the bits need; the spare words stay zero.
    Box.assign(static_cast<std::size_t>(CellStride), 0);
    NotFirst.assign(static_cast<std::size_t>(CellStride), 0);
    NotLast.assign(static_cast<std::size_t>(CellStride), 0);
    for (int bit : BitOfCell) {
        SetBit(Box, 0, CellStride, bit);
    }
    if (Grid) {
        // Mirroring is one to one, so if every box cell's image is a box cell, the box equals its
        // image and the reverse need not be tested. The test uses squeezed columns, so gaps of
        // unequal width do not spoil it.
        MirrorSymmetric = std::all_of(BitOfCell.begin(), BitOfCell.end(), [&](int bit) {
            // The start of the row plus the mirrored column: with 10 columns, bit 23 becomes 20 +
            // 9 - 3 = 26.
            const int image = bit - bit % Columns + Columns - 1 - bit % Columns;
            return BoardOfBit[static_cast<std::size_t>(image)] >= 0;
        });
        // Shifting a cell set by one bit carries the end of a row into the next row; these two
        // sets allow such bits to be masked off. They cover the whole rectangle, including bits
        // outside the box.
        for (int bit = 0; bit < Bits; ++bit) {
            if (bit % Columns != 0) {
                SetBit(NotFirst, 0, CellStride, bit);
            }
            if (bit % Columns != Columns - 1) {
                SetBit(NotLast, 0, CellStride, bit);
            }
        }
    }
}

// Tries each placement at each box cell, records the shapes of those that fit somewhere, then
// derives the Blocked table from the shapes.
void PackingLayout::BuildGrid()
{
    Shapes.assign(Index(Placements, CellStride), 0);
    int maxOffset = 0;
    for (int p = 0; p < Placements; ++p) {
        const std::size_t first = static_cast<std::size_t>(p) * static_cast<std::size_t>(Stride);
        const int squares = SquaresOf[static_cast<std::size_t>(p)];
        bool fitsSomewhere = false;
        for (int anchor = 0; anchor < Bits; ++anchor) {
            if (BoardOfBit[static_cast<std::size_t>(anchor)] < 0) {
                continue;
            }
            const int anchorRow = anchor / Columns;
            const int anchorColumn = anchor % Columns;
            bool fits = true;
            for (int m = 0; m < squares && fits; ++m) {
                const int row = anchorRow + ShapeRows[first + static_cast<std::size_t>(m)];
                const int column = anchorColumn + ShapeColumns[first + static_cast<std::size_t>(m)];
                // The column has to be checked before the bit is formed: with 10 columns, one step
                // right of bit 19 would otherwise pass as bit 20, the first cell of the next row.
                fits = row < Rows && column >= 0 && column < Columns
                    && BoardOfBit[static_cast<std::size_t>(row * Columns + column)] >= 0;
            }
            if (fits) {
                SetBit(Fitting, anchor, PlacementStride, p);
                fitsSomewhere = true;
            }
        }
        // A placement that fits nowhere is never tried, and its shape (which may
        // not even be expressible in this grid) is never needed.
        if (!fitsSomewhere) {
            continue;
        }
        for (int m = 0; m < squares; ++m) {
            // A negative column still gives a positive offset, because such a square lies in a
            // lower row: with 10 columns, row 1 and column -1 give 9.
            const int offset = ShapeRows[first + static_cast<std::size_t>(m)] * Columns
                + ShapeColumns[first + static_cast<std::size_t>(m)];
            SetBit(Shapes, p, CellStride, offset);
            maxOffset = std::max(maxOffset, offset);
        }
    }

    MaxOffset = maxOffset;
    // Offsets run from 0 to maxOffset, so a largest offset of 7 needs one byte and 8 needs two.
    Bytes = maxOffset / 8 + 1;
    // Per window byte: first, in entry 255 - 2^b, the placements with a square on
    // bit b of the byte; then every value's entry as the union over its clear
    // bits, built from the entry of the value with its lowest clear bit set.
    Blocked.assign(Index(Bytes * 256, PlacementStride), 0);
    // A placement that fits nowhere has an empty shape and enters no entry here; only its absence
    // from Fitting rules it out.
    for (int p = 0; p < Placements; ++p) {
        const std::uint64_t* shape = Shape(p);
        for (int offset = 0; offset <= MaxOffset; ++offset) {
            if ((shape[offset >> 6] >> (offset & 63) & 1) != 0) {
                // Offset 13 is bit 5 of byte 1 and goes to entry 256 + 223.
                SetBit(Blocked, (offset >> 3) * 256 + (255 - (1 << (offset & 7))), PlacementStride, p);
            }
        }
    }
    for (int byte = 0; byte < Bytes; ++byte) {
        // Counting down guarantees that both entries read below are complete, as each belongs to a
        // larger value. Value 255 has no clear bit and keeps its empty set.
        for (int value = 254; value >= 0; --value) {
            // For value 250, whose bits 0 and 2 are clear, this gives 1 and `rest` becomes 251, so
            // the entry is the union of entries 254 and 251.
            const int lowestClear = (value + 1) & ~value;
            const int rest = value | lowestClear;
            if (rest == 255) {
                continue; // a single clear bit: filled above
            }
            std::uint64_t* entry = &Blocked[Index(byte * 256 + value, PlacementStride)];
            const std::uint64_t* single = &Blocked[Index(byte * 256 + (255 - lowestClear), PlacementStride)];
            const std::uint64_t* others = &Blocked[Index(byte * 256 + rest, PlacementStride)];
            for (int w = 0; w < PlacementStride; ++w) {
                entry[w] = single[w] | others[w];
            }
        }
    }
}

void PackingLayout::BuildCompact(const QuiloBox& box)
{
    const int boardColumns = box.GetBoxColumns();
    const int boardRows = box.GetBoxRows();
    // Number visits the cells by rising board index, so this list is sorted and a cell's position
    // in it is its bit. The binary search below depends on that.
    std::vector<std::int32_t> boardOfCell(BoardOfBit);
    const auto bitAt = [&](int row, int column) {
        // Without this test, column -1 would be taken for the last column of the row above.
        if (row < 0 || row >= boardRows || column < 0 || column >= boardColumns) {
            return -1;
        }
        const std::int32_t index = row * boardColumns + column;
        const auto at = std::lower_bound(boardOfCell.begin(), boardOfCell.end(), index);
        return at != boardOfCell.end() && *at == index ? static_cast<int>(at - boardOfCell.begin()) : -1;
    };

    Adjacent.assign(Index(Bits, CellStride), 0);
    // Masks are stored only for pairs that fit, in the order found; -1 marks a pair that has none.
    MaskSlot.assign(Index(Bits, Placements), -1);
    Listed.assign(static_cast<std::size_t>(Bits), {});
    int slots = 0;
    for (int bit = 0; bit < Bits; ++bit) {
        const int row = BoardOfBit[static_cast<std::size_t>(bit)] / boardColumns;
        const int column = BoardOfBit[static_cast<std::size_t>(bit)] % boardColumns;
        for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            if (const int next = bitAt(row + dr, column + dc); next >= 0) {
                SetBit(Adjacent, bit, CellStride, next);
            }
        }
        for (int p = 0; p < Placements; ++p) {
            const std::size_t first = static_cast<std::size_t>(p) * static_cast<std::size_t>(Stride);
            const int squares = SquaresOf[static_cast<std::size_t>(p)];
            std::vector<int> cells;
            for (int m = 0; m < squares; ++m) {
                const int cell = bitAt(row + ShapeRows[first + static_cast<std::size_t>(m)],
                                       column + ShapeColumns[first + static_cast<std::size_t>(m)]);
                // Stopping early leaves `cells` shorter than `squares`, which the size check after
                // the loop takes as not fitting.
                if (cell < 0) {
                    break;
                }
                cells.push_back(cell);
            }
            if (static_cast<int>(cells.size()) != squares) {
                continue;
            }
            MaskSlot[Index(bit, Placements) + static_cast<std::size_t>(p)] = slots;
            // Adds one zeroed mask behind the earlier ones. Growing may move the storage, so
            // pointers into it hold only once building is over.
            Masks.resize(Index(slots + 1, CellStride), 0);
            for (int cell : cells) {
                SetBit(Masks, slots, CellStride, cell);
            }
            ++slots;
            SetBit(Fitting, bit, PlacementStride, p);
            // Placements are tried in rising order, which keeps each list ascending.
            Listed[static_cast<std::size_t>(bit)].push_back(p);
        }
    }
}

void PackingLayout::BuildRegionSizes()
{
    RegionSizes& r = RegionTables;
    r.multipleOfSize.assign(static_cast<std::size_t>(Bits) + 1, 0);
    r.step.assign(static_cast<std::size_t>(Placements), 0);
    // A size of 0 means the sizes differ; it must not reach the loop below, which would never
    // advance.
    if (Size > 0) {
        for (int size = 0; size <= Bits; size += Size) {
            r.multipleOfSize[static_cast<std::size_t>(size)] = 1;
        }
        return;
    }
    // Each placement of a piece writes the same entry, so a piece is counted once however many
    // orientations it has.
    std::vector<int> pieceSize(static_cast<std::size_t>(Pieces), 0);
    for (int p = 0; p < Placements; ++p) {
        pieceSize[static_cast<std::size_t>(PieceOf(p))] = SquaresOfPlacement(p);
    }
    std::vector<int> sizeCount(static_cast<std::size_t>(Stride) + 1, 0);
    for (const int size : pieceSize) {
        ++sizeCount[static_cast<std::size_t>(size)];
    }
    // Each size gets a digit running from 0 to its count. Two pieces of 4 squares and three of 5
    // give radix 1 and 3 and 3 * 4 = 12 states; sizes that do not occur multiply by 1.
    std::vector<int> radix(sizeCount.size(), 0);
    std::int64_t states = 1;
    for (std::size_t size = 1; size < sizeCount.size(); ++size) {
        radix[size] = static_cast<int>(states);
        states *= sizeCount[size] + 1;
    }
    const bool tracked = states <= kMaxSizeStates;
    // With a single state, `step` and `all` stay 0, so every node's count is 0 and selects the
    // table of the whole set.
    if (!tracked) {
        states = 1;
    }
    // Totals from 0 to Bits are Bits + 1 values, so 64 bits already need two words.
    r.words = (Bits + 64) / 64;
    r.reachable.assign(static_cast<std::size_t>(states) * static_cast<std::size_t>(r.words), 0);
    for (std::int64_t state = 0; state < states; ++state) {
        // The counts of this state (or of the whole set), then their totals.
        std::vector<char> reach(static_cast<std::size_t>(Bits) + 1, 0);
        reach[0] = 1;
        for (std::size_t size = 1; size < sizeCount.size(); ++size) {
            // Reads back the digit of this size: in the example above, state 7 means one piece of
            // 4 and two of 5, which can make 0, 4, 5, 9, 10 or 14.
            const int count = tracked ? static_cast<int>(state / radix[size] % (sizeCount[size] + 1)) : sizeCount[size];
            for (int c = 0; c < count; ++c) {
                // Going down uses each piece at most once; going up, a single piece of 4 would
                // also mark 8.
                for (int total = Bits - static_cast<int>(size); total >= 0; --total) {
                    reach[static_cast<std::size_t>(total) + size] |= reach[static_cast<std::size_t>(total)];
                }
            }
        }
        for (int total = 0; total <= Bits; ++total) {
            if (reach[static_cast<std::size_t>(total)] != 0) {
                const std::size_t bit = static_cast<std::size_t>(state) * static_cast<std::size_t>(r.words * 64)
                    + static_cast<std::size_t>(total);
                r.reachable[bit >> 6] |= std::uint64_t{1} << (bit & 63);
            }
        }
    }
    if (tracked) {
        // The highest state has every digit at its full count, 11 in the example above. Laying a
        // piece of 5 squares then takes off 3 and lowers only that digit.
        r.all = static_cast<int>(states - 1);
        for (int p = 0; p < Placements; ++p) {
            r.step[static_cast<std::size_t>(p)] = radix[static_cast<std::size_t>(SquaresOfPlacement(p))];
        }
    }
}
