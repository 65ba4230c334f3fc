/*
 * Gives two search engines the same set of calls, so that a caller can step a search, browse its
 * solutions and read an estimate without knowing which engine runs. PlainSearch forwards to a
 * QuiloPacker held by its creator, while ProblemSearch builds and owns a ProblemPacker for a
 * stated problem. Both can lay solution k, counted from 0, on a board the caller supplies, and can
 * tell which piece covers a grid cell, with its orientation and anchor. Boards carry a border of
 * one cell, so board and grid coordinates have to be converted.
 */
#include "ui/mainwindow/HeldSearch.h"

#include "engine/board/BoardPattern.h"
#include "engine/board/QuiloBox.h"
#include "engine/problem/ProblemClasses.h"
#include "engine/problem/ProblemPacker.h"
#include "engine/progress/SearchEstimate.h"
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <span>

// A const unique_ptr cannot be copied, so Packer refers to the caller's own pointer. That pointer
// must outlive this object, and Identity changes as soon as the caller puts another packer into
// it.
PlainSearch::PlainSearch(const std::unique_ptr<QuiloPacker>& packer, const std::vector<std::int32_t>& pieceOf)
    : Packer(packer)
    , PieceOf(pieceOf)
    , Estimator(std::make_unique<SearchEstimate>())
{
}

PlainSearch::~PlainSearch() = default;

const void* PlainSearch::Identity() const { return Packer.get(); }
std::int32_t PlainSearch::Step(std::int32_t budget) { return Packer->Step(budget); }
std::int32_t PlainSearch::SolutionCount() const { return Packer->GetSolutionCount(); }
bool PlainSearch::IsFinished() const { return Packer->IsFinished(); }
const std::string& PlainSearch::NoPackingProof() const { return Packer->GetNoPackingProof(); }
double PlainSearch::Progress() const { return Packer->GetProgress(); }
void PlainSearch::StartEstimate() { *Estimator = SearchEstimate(); }

std::optional<std::string> PlainSearch::Estimate(double seconds, double share)
{
    return Estimator->Update(*Packer, seconds, share);
}

void PlainSearch::ShowSolution(std::int32_t k) { Packer->ShowSolution(k); }
std::int32_t PlainSearch::ShownSolution() const { return Packer->GetShownSolution(); }
void PlainSearch::ShowSearchBoard() { Packer->ShowSearchBoard(); }
const QuiloBox& PlainSearch::BoardOnView() const { return Packer->GetBoardOnView(); }
std::int32_t PlainSearch::LabelCount() const { return Packer->GetPieceCount(); }
void PlainSearch::SetPenWidth(std::int32_t width) { Packer->SetPenWidth(width); }

std::unique_ptr<QuiloBox> PlainSearch::NewBoard() const
{
    return std::make_unique<QuiloBox>(*PatternOfBoard(Packer->GetSearchBoard()), Packer->GetPieceSize());
}

std::int32_t PlainSearch::LaySolution(QuiloBox& board, std::int32_t k) const
{
    Packer->LaySolution(board, k);
    return Packer->GetPieceCount();
}

// The record's pairs name a placement (an orientation counted over the whole
// set) and the board index of its first square.
std::optional<FixedPiece> PlainSearch::PieceAt(std::int32_t k, GridCell cell) const
{
    const QuiloBox& board = Packer->GetSearchBoard();
    // Column 0 is the border, so with the box's left at 3 the cell x = 3 is column 1. The
    // arithmetic is in 64 bits so that a far-off cell cannot overflow before the range check
    // below.
    const std::int64_t column = std::int64_t{cell.x} - board.GetBoxLeft() + 1;
    const std::int64_t row = std::int64_t{cell.y} - board.GetBoxTop() + 1;
    if (k < 0 || k >= Packer->GetSolutionCount() || column < 1 || row < 1 || column > board.GetBoxColumns() - 2
        || row > board.GetBoxRows() - 2) {
        return std::nullopt;
    }
    // Board indexes count the border too: in a box 10 wide the board is 12 wide, and row 2, column
    // 3 is 2 * 12 + 3 = 27.
    const auto index = static_cast<std::int32_t>(row * board.GetBoxColumns() + column);
    // The record does not list covered cells, so the solution is laid on a temporary board to
    // learn which piece lies on the cell; the record is then searched for that piece.
    QuiloBox laid(*PatternOfBoard(board), Packer->GetPieceSize());
    Packer->LaySolution(laid, k);
    const std::int32_t piece = laid.GetCell(index);
    if (piece < 0) {
        return std::nullopt;
    }
    const std::int32_t* record = Packer->GetSolution(k);
    for (std::int32_t i = 0; i < Packer->GetPieceCount(); ++i) {
        const std::int32_t placement = record[2 * i];
        if (Packer->GetPlacement(placement)[0] != piece) {
            continue;
        }
        // The piece's first placement index: its orientations follow one another.
        std::int32_t first = placement;
        // If a piece owns placements 8 to 15 and the record names 10, this walks back to 8 and the
        // orientation within the piece is 2.
        while (first > 0 && Packer->GetPlacement(first - 1)[0] == piece) {
            --first;
        }
        const std::int32_t anchor = record[2 * i + 1];
        const std::int32_t columns = board.GetBoxColumns();
        // The reverse of the index above: 27 on a board 12 wide is column 3, row 2, which is grid
        // cell (2, 1) for a box at the origin.
        const GridCell at{anchor % columns - 1 + board.GetBoxLeft(), anchor / columns - 1 + board.GetBoxTop()};
        // An empty PieceOf means the packer's piece numbers are used as they are; otherwise it
        // translates them.
        const std::int32_t own = PieceOf.empty() ? piece : PieceOf[static_cast<std::size_t>(piece)];
        return FixedPiece{own, placement - first, at};
    }
    return std::nullopt;
}

namespace {

// The stored search's boards hold every cell of the design.
std::unique_ptr<QuiloPattern> DesignOf(const QuiloBox& board) { return PatternOfBoard(board); }

// An upper bound on the pieces in a packing, reached if all were of the smallest size: 60 cells
// with a smallest piece of 5 give 12. The inner max prevents a division by zero, the outer one
// keeps the result at least 1.
std::int32_t MostPiecesOf(const PackingProblem& problem)
{
    std::int32_t smallest = problem.pieces->GetLargestPieceSize();
    for (std::int32_t j = 0; j < problem.pieces->GetCount(); ++j) {
        smallest = std::min(smallest, problem.pieces->GetPiece(j).GetSquareCount());
    }
    const auto cells = static_cast<std::int32_t>(problem.cells.size() + problem.mayStayEmpty.size());
    return std::max(1, cells / std::max(1, smallest));
}

} // namespace

ProblemSearch::ProblemSearch(const PackingProblem& problem)
    : Stated(problem)
    , Search(std::make_unique<ProblemPacker>(problem))
    , MostPieces(MostPiecesOf(problem))
{
}

ProblemSearch::~ProblemSearch() = default;

std::vector<ProblemPacking> ProblemSearch::Packings() const
{
    std::vector<ProblemPacking> packings;
    packings.reserve(static_cast<std::size_t>(Search->GetSolutionCount()));
    for (std::int32_t k = 0; k < Search->GetSolutionCount(); ++k) {
        packings.push_back(Search->GetSolution(k));
    }
    return packings;
}

// The index is made on the first call and caught up on each later one: with 100 solutions indexed
// and 130 stored, only 100 to 129 are added. This relies on stored solutions keeping their
// numbers.
const ProblemClassIndex& ProblemSearch::Classes()
{
    if (!ClassIndex) {
        ClassIndex = std::make_unique<ProblemClassIndex>(Stated);
    }
    for (std::int32_t k = ClassIndex->SolutionCount(); k < Search->GetSolutionCount(); ++k) {
        ClassIndex->Add(Search->GetSolution(k));
    }
    return *ClassIndex;
}

const void* ProblemSearch::Identity() const { return Search.get(); }
std::int32_t ProblemSearch::Step(std::int32_t budget) { return Search->Step(budget); }
std::int32_t ProblemSearch::SolutionCount() const { return Search->GetSolutionCount(); }
bool ProblemSearch::IsFinished() const { return Search->IsFinished(); }
const std::string& ProblemSearch::NoPackingProof() const { return Search->GetNoPackingProof(); }
double ProblemSearch::Progress() const { return Search->GetProgress(); }

void ProblemSearch::StartEstimate()
{
    // Seed is not reset, so an estimate started again does not repeat the earlier random paths'
    // seeds.
    Schedule = EstimateSchedule();
    NodesAtLast = 0;
    Shown.clear();
}

// As SearchEstimate does for the plain search: the nodes left from random
// paths at the rate so far, bounded by the time each stored packing took and
// by the time each share of the tree behind the search took.
std::optional<std::string> ProblemSearch::Estimate(double seconds, double share)
{
    if (Schedule.Due(seconds, share, Search->IsFinished())) {
        const std::uint64_t nodes = Search->GetNodeCount();
        // Taking the smaller value keeps the unsigned difference from wrapping; it is 0 if the
        // node count is below the one remembered.
        const int paths = EstimateSchedule::PathsFor(nodes - std::min(nodes, NodesAtLast), MostPieces);
        // The lower limits here and on the rate keep the divisions finite when hardly any time has
        // passed or no node has been counted.
        const double elapsed = std::max(seconds, 1e-3);
        const double rate = std::max(static_cast<double>(nodes) / elapsed, 1.0);
        double left = Search->EstimateNodesLeft(paths, Seed++) / rate;
        const std::int32_t stored = Search->GetSolutionCount();
        if (stored > 0) {
            // If 100 packings took 20 seconds and 400 more may be stored, at most 80 seconds are
            // left at that pace.
            left = std::min(left, elapsed * (ProblemPacker::MAX_SOLUTIONS - stored) / stored);
        }
        if (share > 0) {
            // A quarter of the tree done in 30 seconds bounds the rest at 30 * 0.75 / 0.25 = 90
            // seconds.
            left = std::min(left, elapsed * (1 - share) / share);
        }
        // The text is made from the total time, elapsed plus left, and is kept in Shown for the
        // calls until the next estimate is due.
        Shown = EstimateText(seconds + left);
        NodesAtLast = nodes;
    }
    if (!Schedule.Showing()) {
        return std::nullopt;
    }
    return Shown;
}

void ProblemSearch::ShowSolution(std::int32_t k) { Search->ShowSolution(k); }
std::int32_t ProblemSearch::ShownSolution() const { return Search->GetShownSolution(); }
void ProblemSearch::ShowSearchBoard() { Search->ShowSolution(-1); }
const QuiloBox& ProblemSearch::BoardOnView() const { return Search->GetBoardOnView(); }
std::int32_t ProblemSearch::LabelCount() const { return Search->GetLabelCount(); }
std::int32_t ProblemSearch::FixedCount() const { return Search->GetFixedCount(); }
void ProblemSearch::SetPenWidth(std::int32_t width) { Search->SetPenWidth(width); }

std::unique_ptr<QuiloBox> ProblemSearch::NewBoard() const
{
    return std::make_unique<QuiloBox>(*DesignOf(Search->GetBoardOnView()), Stated.pieces->GetLargestPieceSize());
}

// Fixed pieces take the lowest labels, so a count is enough to tell them from the rest. With 2
// fixed pieces and 10 found ones, the labels are 0 to 1 and 2 to 11, and 12 is returned. A k out
// of range lays the fixed pieces alone.
std::int32_t ProblemSearch::LaySolution(QuiloBox& board, std::int32_t k) const
{
    // Callers reuse a board for one solution after another, so the last packing has to go first.
    board.ClearBoard();
    std::int32_t label = 0;
    const auto lay = [&](const PlacedPiece& piece) {
        for (const GridCell& c : Search->CellsOf(piece)) {
            board.SetCell(board.IndexOf(c.x, c.y), label);
        }
        ++label;
    };
    for (const FixedPiece& f : Stated.fixed) {
        lay({f.piece, f.orientation, f.anchor});
    }
    if (k >= 0 && k < Search->GetSolutionCount()) {
        for (const PlacedPiece& piece : Search->GetSolution(k)) {
            lay(piece);
        }
    }
    return label;
}

std::optional<FixedPiece> ProblemSearch::PieceAt(std::int32_t k, GridCell cell) const
{
    if (k < 0 || k >= Search->GetSolutionCount()) {
        return std::nullopt;
    }
    // A solution holds just the pieces the search placed, so a cell under a fixed piece gives no
    // result, and neither does an empty one. CellsOf answers in grid cells, so no board is needed
    // here.
    for (const PlacedPiece& piece : Search->GetSolution(k)) {
        const std::vector<GridCell> cells = Search->CellsOf(piece);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
            return FixedPiece{piece.piece, piece.orientation, piece.anchor};
        }
    }
    return std::nullopt;
}
