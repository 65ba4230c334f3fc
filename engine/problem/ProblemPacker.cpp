/*
 * Runs the cover search in slices, stores the packings it finds and lays one at a time on a board
 * for drawing. The constructor tries a proof first; if there is one, no search is made and the
 * packer starts out finished. Step moves the search on and turns a found path into a packing,
 * while SetSolutions fills the store from outside and drops the search. ShowSolution rebuilds the
 * board from the fixed pieces and one stored packing, and Draw shows what was laid last.
 */
#include "engine/problem/ProblemPacker.h"

#include "engine/cover/CoverSearch.h"
#include "engine/problem/GridProblem.h"
#include "engine/problem/ProblemCount.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>

namespace {

// The dead-end table of a stored search: small, as the dead-end tables of the
// plain search are.
constexpr std::size_t kDeadEndTableBytes = std::size_t{8} << 20;

} // namespace

std::unique_ptr<QuiloPattern> ProblemPacker::DesignPattern(const PackingProblem& problem)
{
    const std::vector<GridCell> cells = DesignCells(problem);
    if (cells.empty()) {
        throw ProblemError("the box has no cell to pack");
    }
    auto pattern = std::make_unique<QuiloPattern>(static_cast<std::int32_t>(cells.size()));
    for (const GridCell& c : cells) {
        pattern->AddCell(c.x, c.y);
    }
    return pattern;
}

// Members are made in the order the class declares them, and Board is built from *Pattern, so
// Pattern must stay declared before Board.
ProblemPacker::ProblemPacker(const PackingProblem& problem)
    : Grid(std::make_unique<GridProblem>(problem))
    , Pattern(DesignPattern(problem))
    , Board(*Pattern, problem.pieces->GetLargestPieceSize())
    , Fixed(problem.fixed)
{
    const Polyominoes& pieces = *problem.pieces;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        Offsets.push_back(OrientationOffsets(pieces.GetPiece(j)));
    }
    // Done before the proof is tried, because the early return would otherwise leave the fixed
    // pieces off the board.
    ShowSolution(-1);
    if (const std::optional<std::string> proof = ProblemProof(*Grid)) {
        NoPackingReason = *proof;
        Finished = true;
        return;
    }
    CoverSearchOptions options;
    options.tableBytes = kDeadEndTableBytes;
    Search = MakeCoverSearch(Grid->Cover(), options);
}

ProblemPacker::~ProblemPacker() = default;

std::int32_t ProblemPacker::Step(std::int32_t budget)
{
    // Wherever Search is left null or reset, Finished is set too, so this test also guards the use
    // of Search below.
    if (Finished) {
        return -1;
    }
    const CoverSearch::Outcome outcome = Search->Advance(budget);
    if (outcome == CoverSearch::Outcome::Exhausted) {
        Finished = true;
        return -1;
    }
    if (outcome == CoverSearch::Outcome::Found) {
        Path.clear();
        for (int i = 0; i < Search->PathLength(); ++i) {
            Path.push_back(Search->PathDecision(i));
        }
        Solutions.push_back(Grid->PackingOf(Path));
        // The step that stores the last packing still returns the count, 10000; the call after it
        // returns -1.
        if (GetSolutionCount() == MAX_SOLUTIONS) {
            Finished = true;
        }
    }
    return GetSolutionCount();
}

double ProblemPacker::GetProgress() const
{
    if (Finished || !Search) {
        return 1;
    }
    // The largest value given so far is kept: if the search's own figure went from 0.40 to 0.35,
    // the caller would still get 0.40.
    ShownProgress = std::max(ShownProgress, Search->Progress());
    return ShownProgress;
}

std::uint64_t ProblemPacker::GetNodeCount() const { return Search ? Search->NodesEntered() : 0; }

double ProblemPacker::EstimateNodesLeft(int paths, std::uint64_t seed)
{
    if (Finished || !Search) {
        return 0;
    }
    const CoverTreeEstimate tree = Search->EstimateTree(paths, seed);
    // The estimate is for the whole tree and is scaled by the share not yet done: 1,000,000 nodes
    // at a progress of 0.25 leave 750,000.
    return std::max(tree.nodes * (1 - Search->Progress()), 0.0);
}

void ProblemPacker::SetSolutions(std::vector<ProblemPacking> packings)
{
    Solutions = std::move(packings);
    // Packings past the limit are dropped without an error; the first MAX_SOLUTIONS stay.
    if (Solutions.size() > static_cast<std::size_t>(MAX_SOLUTIONS)) {
        Solutions.resize(static_cast<std::size_t>(MAX_SOLUTIONS));
    }
    Search.reset();
    Finished = true;
}

std::vector<GridCell> ProblemPacker::CellsOf(const PlacedPiece& piece) const
{
    std::vector<GridCell> cells;
    for (const GridCell& offset :
         Offsets[static_cast<std::size_t>(piece.piece)][static_cast<std::size_t>(piece.orientation)]) {
        cells.push_back({piece.anchor.x + offset.x, piece.anchor.y + offset.y});
    }
    return cells;
}

void ProblemPacker::LayPiece(const PlacedPiece& piece, std::int32_t label)
{
    for (const GridCell& c : CellsOf(piece)) {
        // The cell gets the label of its piece, looked up by the board's own index, which differs
        // from the grid coordinates.
        Board.SetCell(Board.IndexOf(c.x, c.y), label);
    }
}

void ProblemPacker::ShowSolution(std::int32_t k)
{
    Board.ClearBoard();
    std::int32_t label = 0;
    for (const FixedPiece& f : Fixed) {
        LayPiece({f.piece, f.orientation, f.anchor}, label++);
    }
    // For -1, or any other index out of range, the fixed pieces are laid alone. Otherwise labels
    // run on from theirs: with 2 fixed pieces, the packing's first piece gets label 2.
    if (k >= 0 && k < GetSolutionCount()) {
        for (const PlacedPiece& piece : Solutions[static_cast<std::size_t>(k)]) {
            LayPiece(piece, label++);
        }
    }
    Labels = label;
    Shown = k;
}

void ProblemPacker::Draw(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const
{
    Board.DrawOutlines(canvas, cellSize, x0, y0);
}
