// The packer: the placement table, the solution store, and the search board kept
// in step with the bit-set search that QuiloPacker drives.
#include "engine/search/QuiloPacker.h"

#include "engine/proofs/PackingProofs.h"
#include "engine/search/ImageOracle.h"
#include "engine/search/SearchOrientation.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

QuiloPacker::QuiloPacker(const QuiloPattern& pattern, const Polyominoes& pieces, FirstPhaseTurns turns)
    : Box(pattern, pieces.GetLargestPieceSize())
    , DisplayBox(pattern, pieces.GetLargestPieceSize())
    , Turns(turns)
    , OrientationTotal(pieces.GetOrientationTotal())
    , PieceCount(pieces.GetCount())
    , PieceSize(pieces.GetLargestPieceSize())
{
    const std::int32_t columns = Box.GetBoxColumns();
    Placements.reserve(static_cast<std::size_t>(OrientationTotal) * PieceSize);
    // The store is only ever read where it has been written: the first half holds
    // the stored records, the second the records a first phase gathers.
    Solutions = std::make_unique_for_overwrite<std::int32_t[]>(2 * RecordOffset(MAX_SOLUTIONS));
    BoardPlacements.assign(static_cast<std::size_t>(PieceCount), 0);
    BoardAnchors.assign(static_cast<std::size_t>(PieceCount), 0);

    // Entry of (piece j, orientation k): j, then for each later square its board
    // offset from the anchor square, which is the leftmost square of the top row.
    // In a set of several sizes the entries of smaller pieces are filled up with
    // the anchor's own offset 0, which laying and taking off a piece allow.
    for (std::int32_t j = 0; j < PieceCount; ++j) {
        const std::int32_t squares = pieces.GetPiece(j).GetSquareCount();
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Placements.push_back(j);
            const std::int32_t anchorColumn = pieces.GetColumn(j, k, 0);
            for (std::int32_t m = 1; m < PieceSize; ++m) {
                Placements.push_back(m < squares ? pieces.GetRow(j, k, m) * columns + pieces.GetColumn(j, k, m) - anchorColumn
                                                 : 0);
            }
        }
    }
    // A box that cannot be packed is over before it starts; among others, one
    // without exactly as many cells as the pieces have squares (so the search
    // never meets a full board with pieces left over).
    if (std::optional<NoPackingProof> proof = FindNoPackingProof(pattern, pieces)) {
        NoPackingReason = std::move(proof->reason);
        Finished = true;
        return;
    }
    Layout = MakePackingLayout(Box, pieces);
    if (!Layout) {
        throw std::invalid_argument("the box or the piece set is too large to search");
    }
    Search = MakePackingSearch(*Layout);
    // A wide box is first searched in its narrowest image, and a symmetric one
    // for its packings up to its symmetries, if the set allows it.
    if (ImageEnumeration::Suits(pattern, pieces)) {
        auto gathering = std::make_unique<ImageEnumeration>(pattern, Box, pieces, FastestOrientation(pattern, pieces),
                                                            MAX_SOLUTIONS, Solutions.get() + RecordOffset(MAX_SOLUTIONS));
        if (gathering->Narrows()) {
            Gathering = std::move(gathering);
            Stage = Phase::Gathering;
        }
    }
    // A box searched in a turned or mirrored image asks that image about the
    // states of its own search (ImageOracle.h).
    if (Gathering && Gathering->Searched().transform != GridTransform::Identity) {
        const SetSymmetries set = SymmetriesOfSet(pieces);
        Oracle = std::make_unique<ImageOracle>(
            *Layout, Box, Gathering->Searched(),
            set.pieceImage[static_cast<std::size_t>(Gathering->Searched().transform)]);
        Search->SetOracle(Oracle.get());
    }
}

void QuiloPacker::SetPenWidth(std::int32_t width)
{
    Box.SetPenWidth(width);
    DisplayBox.SetPenWidth(width);
}

void QuiloPacker::DisableHoleCheck()
{
    if (Search) {
        Search->DisablePruning();
    }
    if (Gathering) {
        Gathering->DisablePruning();
    }
}

std::uint64_t QuiloPacker::GetNodeCount() const
{
    return OwnNodes() + (Gathering ? Gathering->Nodes() : 0);
}

std::uint64_t QuiloPacker::OwnNodes() const
{
    return (Search ? Search->NodesEntered() : 0) + (Oracle ? Oracle->Nodes() : 0);
}

double QuiloPacker::EstimateNodesLeft(int paths, std::uint64_t seed)
{
    if (Finished || !Search || Stage == Phase::Serving) {
        return 0;
    }
    const TreeEstimate own = Search->EstimateTree(paths, seed);
    const double share = own.packings > MAX_SOLUTIONS ? MAX_SOLUTIONS / own.packings : 1.0;
    const double ownLeft = std::max(0.0, own.nodes * share - static_cast<double>(Search->NodesEntered()));
    if (Stage == Phase::Searching) {
        return ownLeft;
    }
    // The image's tree is searched to its end, whatever it holds, unless it
    // turns out larger than the box's own search and is abandoned.
    const TreeEstimate image = Gathering->EstimateTree(paths, seed);
    return std::min(ownLeft, std::max(0.0, image.nodes - static_cast<double>(Gathering->Nodes())));
}

double QuiloPacker::GetProgress() const
{
    double now = 1;
    if (Finished || !Search || Stage == Phase::Serving) {
        now = 1;
    } else if (Stage == Phase::Gathering) {
        now = std::max(Gathering->Progress(), Search->Progress());
    } else {
        now = Search->Progress();
    }
    // The estimate may fall back by a rounding error when a subtree is left, or
    // start again when a first phase is abandoned; what was shown once stays
    // until the search passes it.
    ShownProgress = std::max(ShownProgress, now);
    return ShownProgress;
}

std::int64_t QuiloPacker::GetPackingTotal() const
{
    return Stage == Phase::Serving ? static_cast<std::int64_t>(Gathering->PackingCount()) : -1;
}

std::int64_t QuiloPacker::GetClassTotal() const { return Stage == Phase::Serving ? Gathering->ClassCount() : -1; }

void QuiloPacker::StoreSolution()
{
    std::int32_t* record = Solutions.get() + RecordOffset(SolutionCount);
    for (std::int32_t k = 0; k < PieceCount; ++k) {
        record[2 * k] = Search->PathPlacement(k);
        record[2 * k + 1] = Search->PathAnchor(k);
    }
    ++SolutionCount;
    // The search's board holds the new solution; that is what is drawn next.
    ShownSolution = -1;
}

void QuiloPacker::LayPathOnBoard()
{
    const std::int32_t length = Search->PathLength();
    std::int32_t same = 0;
    while (same < BoardPieces && same < length && BoardPlacements[same] == Search->PathPlacement(same)
           && BoardAnchors[same] == Search->PathAnchor(same)) {
        ++same;
    }
    for (std::int32_t i = BoardPieces - 1; i >= same; --i) {
        Box.RemovePlacement(BoardAnchors[i], GetPlacement(BoardPlacements[i]));
    }
    for (std::int32_t i = same; i < length; ++i) {
        BoardPlacements[i] = Search->PathPlacement(i);
        BoardAnchors[i] = Search->PathAnchor(i);
        Box.TryPlace(BoardAnchors[i], GetPlacement(BoardPlacements[i]));
    }
    BoardPieces = length;
}

// Lays stored solution k on `board`, emptied first.
void QuiloPacker::LayRecord(QuiloBox& board, std::int32_t k) const
{
    board.ClearBoard();
    const std::int32_t* record = GetSolution(k);
    for (std::int32_t i = 0; i < PieceCount; ++i) {
        board.TryPlace(record[2 * i + 1], GetPlacement(record[2 * i]));
    }
}

namespace {

// The nodes a search still needs, forecast from the nodes it took to do the
// share `done` of its work; infinite before any share is done.
double NodesLeft(std::uint64_t nodes, double done)
{
    if (done <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(nodes) * (1 - std::min(done, 1.0)) / done;
}

} // namespace

// The box's own search and the image's share the first phase: whichever ends
// first gives the records. The own search needs its whole tree or the store's
// worth of records; the image's its whole tree. The two take turns in runs of
// at least Turns.turnNodes nodes each, so that each keeps its tables in the
// caches for a while, but for the first runs: those grow from
// Turns.firstTurnNodes with the nodes either search has taken. Until its first
// packing the own search takes turns node for node; from then on one node in
// Turns.ownShare of the image's, as the image's search is the quicker on most
// wide and symmetric boxes and the own search's turns are then lost. Once the
// image's search has Turns.forecastAfter nodes, the nodes each still needs are
// forecast from the share of its work done (for the own search, the share of
// its tree or of the store filled, whichever is larger), and the image's search
// is abandoned when it is forecast to need more than Turns.abandonAbove times
// the own search's, or more than the own search's once it has taken more nodes
// than the own search is forecast to need in all. Once it has searched half its
// tree and is forecast to need fewer nodes than the own search, the image's
// search keeps the turn; should its forecast grow past the own search's, the
// turns resume. The forecasts from the share of the tree done are rough (a
// factor of 2 off on the 9 x 7 box of docs/PERFORMANCE.md), so only a clear difference
// counts.
bool QuiloPacker::OwnSearchTurn()
{
    const std::uint64_t own = OwnNodes();
    const std::uint64_t gathered = Gathering->Nodes();
    // After its first packing the own search's share counts from there: the
    // nodes it took node for node until then are not held against it.
    const std::uint64_t allowance
        = SolutionCount == 0 ? gathered : OwnAtFirst + (gathered - GatheredAtFirst) / Turns.ownShare;
    if (SolutionCount > 0 && own >= Turns.forecastAfter / Turns.ownShare && gathered >= Turns.forecastAfter) {
        const double ownDone = std::max(Search->Progress(), static_cast<double>(SolutionCount) / MAX_SOLUTIONS);
        const double ownLeft = NodesLeft(own, ownDone);
        const double imageLeft = NodesLeft(gathered, Gathering->Progress());
        if (imageLeft > Turns.abandonAbove * ownLeft
            || (imageLeft > ownLeft && static_cast<double>(gathered) > static_cast<double>(own) + ownLeft)) {
            Gathering->Abandon();
            return false;
        }
        // Past half its tree and forecast to end first, the image's search
        // keeps the turn: the own search's nodes would then be lost.
        if (Gathering->Progress() > 0.5 && imageLeft < ownLeft) {
            OwnRunning = false;
            return false;
        }
    }
    // The runs start short, so that a first packing or a whole image that
    // takes few nodes is not held back by a long run of the other search.
    const std::uint64_t run = std::clamp(std::min(own, gathered), Turns.firstTurnNodes, Turns.turnNodes);
    if (OwnRunning) {
        OwnRunning = own < allowance + run;
    } else {
        OwnRunning = own + run <= allowance;
    }
    return OwnRunning;
}

// The first phase: the image's search, with the box's own search beside it
// until one of them is done, then the image's records handed out one a step.
// The box's own search finds the records in their order, so its first packing
// is the first record: until it finds it, the own search takes turns with the
// image's node for node, so the first packing comes after at most about twice
// the nodes the plain search takes to it. From then on the own search keeps
// its turns while it may end first, and the image's search is abandoned once
// it is forecast to end far later (OwnSearchTurn). A box whose image is far
// quicker (the 16 hexominoes in 12 x 8, searched as 8 x 12) is then not held
// back by a fixed bound on the image's search, and one whose own search is
// quicker loses little to the image's. The own search of a wide box asks the
// image about its states (ImageOracle.h), and its nodes count the answers'
// nodes too: it is the quicker where the image holds far more packings than
// the store (the 18 one-sided pentominoes in 18 x 5 and 15 x 6).
std::int32_t QuiloPacker::StepGathered(std::int32_t budget)
{
    if (Stage == Phase::Gathering) {
        if (OwnSearchTurn()) {
            switch (Search->Advance(budget)) {
            case PackingSearch::Outcome::Found:
                if (SolutionCount == 0) {
                    OwnAtFirst = OwnNodes();
                    GatheredAtFirst = Gathering->Nodes();
                }
                StoreSolution();
                LayPathOnBoard();
                if (SolutionCount == MAX_SOLUTIONS) {
                    // The own search has filled the store first.
                    Gathering->Abandon();
                    Stage = Phase::Searching;
                }
                // The image's search has the next turn: the own search's share
                // is smaller once it has a packing.
                OwnRunning = false;
                return SolutionCount;
            case PackingSearch::Outcome::Exhausted:
                // The box's own search has seen its whole tree and stored
                // every packing there is.
                Finished = true;
                LayPathOnBoard();
                return -1;
            case PackingSearch::Outcome::BudgetUsed: return SolutionCount;
            }
        }
        const ImageEnumeration::State state = Gathering->Advance(budget);
        switch (state) {
        case ImageEnumeration::State::Running: return SolutionCount;
        case ImageEnumeration::State::Done: {
            // The records the own search stored are the first of the gathered.
            const std::int32_t* gathered = Solutions.get() + RecordOffset(MAX_SOLUTIONS);
            std::copy(gathered + RecordOffset(SolutionCount),
                      gathered + RecordOffset(std::max(SolutionCount, Gathering->Count())),
                      Solutions.get() + RecordOffset(SolutionCount));
            Stage = Phase::Serving;
            return SolutionCount;
        }
        case ImageEnumeration::State::Abandoned: Stage = Phase::Searching; return SolutionCount;
        }
    }
    if (SolutionCount < Gathering->Count()) {
        LayRecord(Box, SolutionCount++);
        ShownSolution = -1;
        return SolutionCount;
    }
    Finished = true;
    Box.ClearBoard();
    return -1;
}

std::int32_t QuiloPacker::Step(std::int32_t budget)
{
    if (Finished || SolutionCount >= MAX_SOLUTIONS) {
        return -1;
    }
    if (Stage != Phase::Searching) {
        return StepGathered(budget);
    }
    const PackingSearch::Outcome outcome = Search->Advance(budget);
    if (outcome == PackingSearch::Outcome::Found) {
        StoreSolution();
    } else if (outcome == PackingSearch::Outcome::Exhausted) {
        Finished = true;
    }
    LayPathOnBoard();
    return Finished ? -1 : SolutionCount;
}

void QuiloPacker::ShowSolution(std::int32_t k)
{
    LayRecord(DisplayBox, k);
    ShownSolution = k;
}

void QuiloPacker::Draw(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const
{
    GetBoardOnView().DrawOutlines(canvas, cellSize, x0, y0);
}
