/*
 * Turns a packing problem on a grid into a cover problem of numbered cells, kinds and placements,
 * and turns the cover's decisions back into placed pieces. Construction numbers the cells of the
 * box's image, then fills Problem in steps: UseNumbering builds Lookup, through which
 * AddPlacements and AddNeighbours find cell numbers, and AddSymmetries compares the finished
 * placements with their images. Numbers follow the transformed image, while Lookup, CellsOnGrid
 * and Placements hold the box's own coordinates. PackingOf therefore needs no transform to report
 * a result.
 */
#include "engine/problem/GridProblem.h"

#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Row first, so that comparing positions gives reading order.
GridCellPosition Position(GridCell cell) { return {cell.y, cell.x}; }

GridCell CellOf(GridCellPosition position)
{
    return {static_cast<std::int32_t>(position.second), static_cast<std::int32_t>(position.first)};
}

// The cover problem's kinds: each kind's count less its fixed pieces.
std::vector<CoverProblem::Kind> CoverKinds(const PackingProblem& problem, const std::vector<PieceKind>& kinds)
{
    std::vector<CoverProblem::Kind> cover;
    for (const PieceKind& kind : kinds) {
        CoverProblem::Kind k;
        // A count of 2 to 5 with 3 pieces fixed leaves 0 to 2 to place. An open upper bound is
        // passed on as such, since subtracting from it would turn it into an ordinary number.
        k.least = std::max(kind.count.least - kind.fixed, 0);
        k.most = kind.count.most == PieceCount::kNoBound ? CoverProblem::kNoBound : kind.count.most - kind.fixed;
        k.squares = problem.pieces->GetPiece(kind.piece).GetSquareCount();
        if (k.most < 0) {
            throw ProblemError("more fixed pieces of piece " + std::to_string(kind.piece + 1)
                               + "'s shape than its count allows");
        }
        cover.push_back(k);
    }
    return cover;
}

// The cells of a shape moved by `t` so that the smallest row and column of
// the images of `frame` are those of `frame` itself: a transform that keeps
// the frame's shape then maps it onto itself.
struct FrameMove {
    GridTransform transform = GridTransform::Identity;
    std::int64_t rowShift = 0;
    std::int64_t columnShift = 0;

    // The frame must not be empty. If a transform negates columns, a frame over columns 2 to 5
    // lands on -5 to -2; columnShift is then 2 - (-5) = 7, which takes column 2 to 5 and column 5
    // to 2.
    FrameMove(GridTransform t, const std::vector<GridCellPosition>& frame)
        : transform(t)
    {
        std::int64_t top = frame.front().first;
        std::int64_t left = frame.front().second;
        std::int64_t movedTop = Transformed(t, frame.front()).first;
        std::int64_t movedLeft = Transformed(t, frame.front()).second;
        for (const GridCellPosition& c : frame) {
            top = std::min(top, c.first);
            left = std::min(left, c.second);
            const GridCellPosition moved = Transformed(t, c);
            movedTop = std::min(movedTop, moved.first);
            movedLeft = std::min(movedLeft, moved.second);
        }
        rowShift = top - movedTop;
        columnShift = left - movedLeft;
    }

    GridCellPosition operator()(GridCellPosition c) const
    {
        const GridCellPosition moved = Transformed(transform, c);
        return {moved.first + rowShift, moved.second + columnShift};
    }
};

// Works on its own copy. Sorting lets two lists of cells be compared as sets, whatever order they
// were gathered in.
std::vector<GridCellPosition> Sorted(std::vector<GridCellPosition> cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace

// The cover cells of a problem in an image of its box: where the image's
// bounding rectangle is small enough, numbered on the rectangle row by row,
// the cells outside the box left out as holes, so that neighbours are shifts;
// else the box cells alone, in reading order.
struct GridProblem::Numbering {
    int cells = 0;
    int columns = 0; // 0: the box cells alone
    struct Cell {
        GridCellPosition image;
        GridCell cell;
        bool mayStayEmpty = false;
        std::int32_t index = 0;
    };
    std::vector<Cell> boxCells; // in reading order of the image
};

// Refuses an empty box, a box with too many cells and a cell given twice, so the later steps can
// rely on at least one cell and on distinct positions.
GridProblem::Numbering GridProblem::NumberCells(const PackingProblem& problem, GridTransform image)
{
    Numbering numbering;
    const std::size_t total = problem.cells.size() + problem.mayStayEmpty.size();
    if (total == 0) {
        throw ProblemError("the box has no cell to pack");
    }
    if (total > static_cast<std::size_t>(CoverProblem::kMaxCells)) {
        throw ProblemError("the box has " + std::to_string(total) + " cells to pack, more than the "
                           + std::to_string(CoverProblem::kMaxCells) + " a search handles");
    }
    for (const GridCell& c : problem.cells) {
        numbering.boxCells.push_back({Transformed(image, Position(c)), c, false, 0});
    }
    for (const GridCell& c : problem.mayStayEmpty) {
        numbering.boxCells.push_back({Transformed(image, Position(c)), c, true, 0});
    }
    // Sorting by image puts a repeated cell next to its twin, even when one is in `cells` and the
    // other in `mayStayEmpty`. It also leaves the top row at the front and the bottom row at the
    // back, so only the columns need a scan.
    std::sort(numbering.boxCells.begin(), numbering.boxCells.end(),
              [](const GridProblem::Numbering::Cell& a, const GridProblem::Numbering::Cell& b) { return a.image < b.image; });
    std::int64_t top = numbering.boxCells.front().image.first;
    std::int64_t bottom = numbering.boxCells.back().image.first;
    std::int64_t left = numbering.boxCells.front().image.second;
    std::int64_t right = left;
    for (std::size_t i = 0; i < numbering.boxCells.size(); ++i) {
        const GridProblem::Numbering::Cell& c = numbering.boxCells[i];
        if (i > 0 && c.image == numbering.boxCells[i - 1].image) {
            throw ProblemError("the cell in row " + std::to_string(c.cell.y + 1) + ", column "
                               + std::to_string(c.cell.x + 1) + " is given twice");
        }
        left = std::min(left, c.image.second);
        right = std::max(right, c.image.second);
    }
    const std::int64_t columns = right - left + 1;
    const std::int64_t area = (bottom - top + 1) * columns;
    // The limit applies to the whole rectangle here, holes included, so a sparse box can pass the
    // check on its cells and still get the plain numbering.
    if (area <= CoverProblem::kMaxCells) {
        numbering.cells = static_cast<int>(area);
        numbering.columns = static_cast<int>(columns);
        for (GridProblem::Numbering::Cell& c : numbering.boxCells) {
            // For an image over rows 2 to 5 and columns 3 to 7, there are 5 columns and 20
            // numbers, and the cell in row 4, column 6 gets (4 - 2) * 5 + 3 = 13.
            c.index = static_cast<std::int32_t>((c.image.first - top) * columns + (c.image.second - left));
        }
    } else {
        numbering.cells = static_cast<int>(numbering.boxCells.size());
        for (std::size_t i = 0; i < numbering.boxCells.size(); ++i) {
            numbering.boxCells[i].index = static_cast<std::int32_t>(i);
        }
    }
    return numbering;
}


// Delegates so that the numbering is worked out once, before Problem, which needs the number of
// cells when it is constructed.
GridProblem::GridProblem(const PackingProblem& problem, GridTransform image)
    : GridProblem(problem, image, NumberCells(problem, image))
{
}

// Problem's kinds and KindList both come from KindsOf in the same order, so one index k serves for
// both. Lookup must be filled before placements and neighbours are added, and the placements must
// all be there before symmetries are looked for.
GridProblem::GridProblem(const PackingProblem& problem, GridTransform image, const Numbering& numbering)
    : Problem(numbering.cells, CoverKinds(problem, KindsOf(problem)))
    , ImageTransform(image)
    , KindList(KindsOf(problem))
{
    UseNumbering(numbering);
    AddPlacements(problem);
    AddNeighbours();
    Problem.Finish();
    AddSymmetries(problem);
}

// Holes keep the cell {-1, -1}, and later code knows them by x < 0, so a box cell must have an x
// of 0 or more.
void GridProblem::UseNumbering(const Numbering& numbering)
{
    CellsOnGrid.assign(static_cast<std::size_t>(numbering.cells), GridCell{-1, -1});
    std::vector<std::uint8_t> inBox(static_cast<std::size_t>(numbering.cells), 0);
    for (const Numbering::Cell& c : numbering.boxCells) {
        CellsOnGrid[static_cast<std::size_t>(c.index)] = c.cell;
        inBox[static_cast<std::size_t>(c.index)] = 1;
        Lookup.emplace_back(c.cell, c.index);
        if (c.mayStayEmpty) {
            Problem.SetMayStayEmpty(c.index);
        }
    }
    for (int i = 0; i < numbering.cells; ++i) {
        if (inBox[static_cast<std::size_t>(i)] == 0) {
            Problem.SetOutside(i);
        }
    }
    // Sorted by place in the box, not by number: under a transformed image the two orders differ,
    // and CellAt's binary search needs this one.
    std::sort(Lookup.begin(), Lookup.end(), [](const auto& a, const auto& b) {
        return Position(a.first) < Position(b.first);
    });
    Columns = numbering.columns;
}

// Returns -1 for a place that is not among the box's cells; callers use that as the test for
// leaving the box.
std::int32_t GridProblem::CellAt(GridCell cell) const
{
    const auto at = std::lower_bound(Lookup.begin(), Lookup.end(), cell, [](const auto& entry, GridCell c) {
        return Position(entry.first) < Position(c);
    });
    return at != Lookup.end() && at->first == cell ? at->second : -1;
}

// Tries each orientation with its square 0 on each box cell, and keeps the placement if all
// squares fall on box cells. Placements grows in step with Problem's placements, so that a
// placement's number in one is its index in the other; PackingOf depends on this.
void GridProblem::AddPlacements(const PackingProblem& problem)
{
    const Polyominoes& pieces = *problem.pieces;
    std::vector<std::int32_t> cells;
    std::int32_t shape = 0;
    for (std::size_t k = 0; k < KindList.size(); ++k) {
        // Fixed pieces have used up such a kind. It keeps its index k but gets no placements, and
        // no shape numbers are spent on it.
        if (Problem.KindAt(static_cast<int>(k)).most == 0) {
            continue;
        }
        const std::int32_t j = KindList[k].piece;
        const Polyomino& piece = pieces.GetPiece(j);
        const std::int32_t n = piece.GetSquareCount();
        for (std::int32_t o = 0; o < piece.GetOrientationCount(); ++o, ++shape) {
            // Columns are taken relative to square 0: where that square is in column 2 of the
            // orientation, a square in column 1 lands one cell left of the anchor. Rows are added
            // to the anchor's as they are.
            const std::int32_t column0 = piece.GetColumn(o, 0);
            for (const auto& [anchor, index] : Lookup) {
                cells.clear();
                for (std::int32_t m = 0; m < n; ++m) {
                    const std::int32_t cell = CellAt({anchor.x + piece.GetColumn(o, m) - column0,
                                                      anchor.y + piece.GetRow(o, m)});
                    if (cell < 0) {
                        break;
                    }
                    cells.push_back(cell);
                }
                // The loop above stops at the first square off the box, leaving the list short, so
                // a full list means the piece fits.
                if (static_cast<std::int32_t>(cells.size()) == n) {
                    // On the rectangle, the orientation's placements are one
                    // another moved: one shape.
                    Problem.AddPlacement(static_cast<std::int32_t>(k), cells, Columns > 0 ? shape : -1);
                    Placements.push_back({j, o, anchor});
                }
            }
        }
    }
}

// Gives the neighbours twice over: as pairs of box cells, and on the rectangle also as shifts,
// each with a mask of the cells it may start from.
void GridProblem::AddNeighbours()
{
    const int cells = Problem.CellCount();
    for (const auto& [c, i] : Lookup) {
        // Looking only right and down reports each adjacent pair once. The box's own coordinates
        // will do, since the transforms keep neighbours neighbours.
        for (const GridCell next : {GridCell{c.x + 1, c.y}, GridCell{c.x, c.y + 1}}) {
            const std::int32_t j = CellAt(next);
            if (j >= 0) {
                Problem.AddNeighbours(i, j);
            }
        }
    }
    if (Columns == 0) {
        return;
    }
    // On the rectangle: the cells before and after a cell in its row, and
    // those above and below it.
    std::vector<std::uint8_t> notLast(static_cast<std::size_t>(cells));
    std::vector<std::uint8_t> notFirst(static_cast<std::size_t>(cells));
    std::vector<std::uint8_t> notBottom(static_cast<std::size_t>(cells));
    std::vector<std::uint8_t> notTop(static_cast<std::size_t>(cells));
    // With 5 columns and 20 cells, cell 4 ends its row, so notLast is 0 there and the shift by 1
    // does not run on to cell 5 in the next row; cell 15 is in the bottom row, as 15 + 5 is not
    // below 20. Holes are not masked out here.
    for (int i = 0; i < cells; ++i) {
        notLast[static_cast<std::size_t>(i)] = i % Columns != Columns - 1;
        notFirst[static_cast<std::size_t>(i)] = i % Columns != 0;
        notBottom[static_cast<std::size_t>(i)] = i + Columns < cells;
        notTop[static_cast<std::size_t>(i)] = i >= Columns;
    }
    Problem.AddNeighbourShift(1, std::move(notLast));
    Problem.AddNeighbourShift(-1, std::move(notFirst));
    Problem.AddNeighbourShift(Columns, std::move(notBottom));
    Problem.AddNeighbourShift(-Columns, std::move(notTop));
}

// A transform becomes a symmetry only if it keeps, in turn, the box's cells, the kinds with their
// counts, the fixed pieces and the placements. The cheaper tests come first, and each later one
// relies on those before it having passed.
void GridProblem::AddSymmetries(const PackingProblem& problem)
{
    const Polyominoes& pieces = *problem.pieces;
    std::vector<GridCellPosition> must;
    std::vector<GridCellPosition> may;
    for (const GridCell& c : problem.cells) {
        must.push_back(Position(c));
    }
    for (const GridCell& c : problem.mayStayEmpty) {
        may.push_back(Position(c));
    }
    // Each kind's shapes, to find the kind a transform takes it to, and the
    // kind of each piece: copies have the same shapes.
    std::vector<std::vector<ShapeMask>> shapes;
    for (const PieceKind& kind : KindList) {
        shapes.push_back(ShapesOf(pieces, kind.piece));
    }
    std::vector<std::int32_t> kindOfPiece(static_cast<std::size_t>(pieces.GetCount()), -1);
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        // Pieces with equal lists of shapes resolve to the same kind, so fixed copies of a piece
        // are interchangeable in the comparison below.
        const auto kind = std::find(shapes.begin(), shapes.end(), ShapesOf(pieces, j));
        kindOfPiece[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(kind - shapes.begin());
    }
    // The fixed pieces' cells, each with its kind.
    std::vector<std::pair<std::vector<GridCellPosition>, std::int32_t>> fixed;
    std::vector<GridCellPosition> fixedCells;
    for (const FixedPiece& f : problem.fixed) {
        std::vector<GridCellPosition> cells;
        for (const GridCell& c : FixedPieceCells(f, pieces)) {
            cells.push_back(Position(c));
            fixedCells.push_back(Position(c));
        }
        fixed.emplace_back(Sorted(cells), kindOfPiece[static_cast<std::size_t>(f.piece)]);
    }
    // Both the cells within each fixed piece and the list itself are sorted, as the binary search
    // for a piece's image needs.
    std::sort(fixed.begin(), fixed.end());
    // One frame covers all three sets of cells, so a single move has to fit them together.
    // Aligning each set by itself could accept a transform that needs a different shift for each.
    std::vector<GridCellPosition> frame = must;
    frame.insert(frame.end(), may.begin(), may.end());
    frame.insert(frame.end(), fixedCells.begin(), fixedCells.end());
    must = Sorted(must);
    may = Sorted(may);
    fixedCells = Sorted(fixedCells);

    for (int t = 1; t < kGridTransforms; ++t) {
        const FrameMove move(static_cast<GridTransform>(t), frame);
        const auto moved = [&](const std::vector<GridCellPosition>& cells) {
            std::vector<GridCellPosition> images;
            for (const GridCellPosition& c : cells) {
                images.push_back(move(c));
            }
            return Sorted(images);
        };
        if (moved(must) != must || moved(may) != may || moved(fixedCells) != fixedCells) {
            continue;
        }
        // Counts the transforms that keep the cells, including those dropped further down because
        // of the kinds, fixed pieces or placements.
        ++BoxSymmetries;
        // The kinds: each onto the kind with its shapes turned so, of the same
        // count and fixed pieces.
        CoverProblem::Symmetry symmetry;
        symmetry.name = t;
        bool keeps = true;
        // Where a kind's shapes lack their mirror images, a reflection has to find another kind
        // with the mirrored shapes, and of equal count. If none is found, `to` is one past the
        // last kind, but `keeps` is then false and the index goes unused.
        for (std::size_t k = 0; k < KindList.size() && keeps; ++k) {
            std::vector<ShapeMask> images;
            for (const ShapeMask shape : shapes[k]) {
                images.push_back(TransformedMask(static_cast<GridTransform>(t), shape));
            }
            // The images come in the order of the shapes they were made from, so they are sorted
            // before whole lists are compared.
            std::sort(images.begin(), images.end());
            const auto image = std::find(shapes.begin(), shapes.end(), images);
            const auto to = static_cast<std::size_t>(image - shapes.begin());
            keeps = image != shapes.end() && KindList[to].count == KindList[k].count
                && KindList[to].fixed == KindList[k].fixed;
            symmetry.kind.push_back(static_cast<std::int32_t>(to));
        }
        // The fixed pieces: each onto a fixed piece of its kind's image.
        for (const auto& [cells, kind] : fixed) {
            // Must come before the lookup in symmetry.kind, which is incomplete or holds an
            // invalid index once a kind has failed.
            if (!keeps) {
                break;
            }
            const std::pair<std::vector<GridCellPosition>, std::int32_t> image{
                moved(cells), symmetry.kind[static_cast<std::size_t>(kind)]};
            keeps = std::binary_search(fixed.begin(), fixed.end(), image);
        }
        if (!keeps) {
            continue;
        }
        // A hole maps to itself, the size so far being its own number. For a box cell CellAt
        // cannot give -1, because both sets of box cells were found to map onto themselves.
        for (const GridCell& c : CellsOnGrid) {
            symmetry.cell.push_back(c.x < 0 ? static_cast<std::int32_t>(symmetry.cell.size())
                                            : CellAt(CellOf(move(Position(c)))));
        }
        std::vector<std::int32_t> cells;
        for (int p = 0; p < Problem.PlacementCount() && keeps; ++p) {
            cells.clear();
            for (const std::int32_t c : Problem.CellsOf(p)) {
                cells.push_back(symmetry.cell[static_cast<std::size_t>(c)]);
            }
            std::sort(cells.begin(), cells.end());
            const std::int32_t kind = symmetry.kind[static_cast<std::size_t>(Problem.KindOfPlacement(p))];
            std::int32_t found = -1;
            // A placement equal to the image must cover the image's smallest cell, so only the
            // placements at that cell are searched. The comparison is in order, so it needs
            // CellsOf to list cells in ascending order, as the image was sorted.
            for (const std::int32_t q : Problem.PlacementsAt(cells.front())) {
                const std::span<const std::int32_t> qc = Problem.CellsOf(q);
                if (Problem.KindOfPlacement(q) == kind && std::equal(qc.begin(), qc.end(), cells.begin(), cells.end())) {
                    found = q;
                    break;
                }
            }
            // One placement without an image is enough to drop the symmetry; the -1 pushed here is
            // then never passed on.
            keeps = found >= 0;
            symmetry.placement.push_back(found);
        }
        if (keeps) {
            Problem.AddSymmetry(std::move(symmetry));
        }
    }
}

// Each decision of 0 or more is an index into Placements; negative ones stand for no piece and are
// skipped. The fixed pieces are not added to the result.
ProblemPacking GridProblem::PackingOf(std::span<const std::int32_t> decisions) const
{
    ProblemPacking packing;
    for (const std::int32_t d : decisions) {
        if (d >= 0) {
            const GridPlacement& p = Placements[static_cast<std::size_t>(d)];
            packing.push_back({p.piece, p.orientation, p.anchor});
        }
    }
    return packing;
}

// Gives each cell a sign in three patterns: a checkerboard, stripes by column and stripes by row.
// The cell x = 2, y = 1 gets -1, 1 and -1. On the checkerboard a domino always covers one cell of
// each sign, so its sum is 0 wherever it lies.
std::vector<std::vector<std::int8_t>> GridProblem::Colourings() const
{
    std::vector<std::vector<std::int8_t>> colourings(3);
    for (const GridCell& c : CellsOnGrid) {
        // Holes get a 0 in each pattern, so that the lists stay indexed by cell number and holes
        // add nothing to a sum.
        if (c.x < 0) {
            for (auto& colouring : colourings) {
                colouring.push_back(0);
            }
            continue;
        }
        colourings[0].push_back(((c.x + c.y) & 1) != 0 ? -1 : 1);
        colourings[1].push_back((c.x & 1) != 0 ? -1 : 1);
        colourings[2].push_back((c.y & 1) != 0 ? -1 : 1);
    }
    return colourings;
}
