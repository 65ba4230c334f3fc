// engine/search: the packing search, which lays out the box's placements as bit
// sets and covers the first free cell first (in the box's quickest image, up to
// its symmetries, or counting), and the packer that runs it in slices and
// stores the packings it finds.
//
// The packing search: a depth-first backtracking that always covers the first free
// cell of the board, trying the unused pieces in set order and each piece's
// orientations in stored order, and cutting only branches that hold no packing.
// It runs in budgeted slices (Step) so that a window can advance it from idle
// time, and it stores up to MAX_SOLUTIONS packings as records of (placement
// index, anchor board index) pairs in the order the pieces were placed.
//
// The search itself runs on bit sets (PackingSearch); the packer keeps the board
// that the window draws in step with it, and the solution store.
//
// Stored solutions are shown on a board of their own, so browsing, printing and
// previewing during a search never disturb the search's state.
#pragma once

#include "engine/board/QuiloBox.h"
#include "engine/search/ImageEnumeration.h"
#include "engine/search/ImageOracle.h"
#include "engine/search/PackingLayout.h"
#include "engine/search/PackingSearch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Canvas;
class FileStream;
class Polyominoes;
class QuiloPattern;

// How the first phase of a wide or symmetric box shares its turns between the
// box's own search and the image's (QuiloPacker.cpp): runs of `turnNodes`
// nodes; forecasts read once the image's search has `forecastAfter` nodes;
// the image's search abandoned when forecast to need more than `abandonAbove`
// times the nodes the own search still needs (or more than those, once it has
// taken what the own search needs in all); once it has a packing, the own
// search takes one node in `ownShare` of the image's. The first runs are
// shorter, from `firstTurnNodes` up.
struct FirstPhaseTurns {
    std::uint64_t turnNodes = 16'384;
    std::uint64_t forecastAfter = 100'000;
    double abandonAbove = 4;
    std::uint64_t ownShare = 32;
    std::uint64_t firstTurnNodes = 2'048;
};

class QuiloPacker {
public:
    static constexpr std::int32_t MAX_SOLUTIONS = 10000;

    // Copies what the search needs from the pattern (at least one cell) and the set;
    // keeps no reference to either. A box with as many cells as the set has squares
    // may hold at most PackingLayout::kMaxBits cells, and the set at most
    // PackingLayout::kMaxPlacements orientations (what a solution file allows);
    // larger ones throw std::invalid_argument.
    // `turns` are for tests, which make them short.
    QuiloPacker(const QuiloPattern& pattern, const Polyominoes& pieces, FirstPhaseTurns turns = {});

    QuiloPacker(const QuiloPacker&) = delete;
    QuiloPacker& operator=(const QuiloPacker&) = delete;

    // Advances the search by at most `budget` steps (a placement, a backtrack, or
    // storing a solution) and stores at most one solution. Returns the number of
    // stored solutions, or -1 once the search is over: exhausted, or
    // MAX_SOLUTIONS stored. After -1 every further call returns -1 and changes nothing.
    std::int32_t Step(std::int32_t budget);

    // Lays stored solution k (0 <= k < GetSolutionCount()) onto the display board;
    // it is what Draw draws until the search stores its next solution.
    void ShowSolution(std::int32_t k);
    // The stored solution on view, or -1 when Draw draws the search's own board.
    std::int32_t GetShownSolution() const { return ShownSolution; }
    // Puts the search's own board back on view.
    void ShowSearchBoard() { ShownSolution = -1; }
    // Lays stored solution k on a board of one's own, built from the same box with
    // the set's largest piece size (emptied first); the board on view stays as it is.
    void LaySolution(QuiloBox& board, std::int32_t k) const { LayRecord(board, k); }
    // Draws the board on view: the last solution shown, or else the search's board.
    void Draw(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const;

    std::int32_t GetSolutionCount() const { return SolutionCount; }
    // Record k: PieceCount pairs (placement index, anchor board index).
    const std::int32_t* GetSolution(std::int32_t k) const { return Solutions.get() + RecordOffset(k); }
    bool IsFinished() const { return Finished; }
    // Why the box has no packing, when that was known before the search (see
    // PackingProofs.h); the search is then over at once. Empty otherwise.
    const std::string& GetNoPackingProof() const { return NoPackingReason; }

    // The solution record of a file: the count, then the stored records, in order.
    void WriteSolutions(FileStream& stream) const;
    // Reads a solution record into a packer that has just been built. A count
    // outside 0 to MAX_SOLUTIONS raises FileFormatError and one the stream cannot
    // fill raises StreamError, before anything is stored. The pairs are taken as
    // stored: check them (CheckSolutionRecord) before showing any. A packer that
    // has read solutions is over; Step returns -1.
    void ReadSolutions(FileStream& stream);

    std::int32_t GetPieceCount() const { return PieceCount; }
    std::int32_t GetPieceSize() const { return PieceSize; }
    std::int32_t GetOrientationTotal() const { return OrientationTotal; }
    // Placement entry i: the piece index, then the board offsets of squares 1 to n - 1.
    const std::int32_t* GetPlacement(std::int32_t i) const { return &Placements[i * PieceSize]; }

    std::int32_t GetBoxColumns() const { return Box.GetBoxColumns(); }
    std::int32_t GetBoxRows() const { return Box.GetBoxRows(); }
    std::int32_t GetBoxLeft() const { return Box.GetBoxLeft(); }
    std::int32_t GetBoxTop() const { return Box.GetBoxTop(); }
    void SetPenWidth(std::int32_t width);

    // The search's own board, and the board that Draw draws.
    const QuiloBox& GetSearchBoard() const { return Box; }
    const QuiloBox& GetBoardOnView() const { return ShownSolution >= 0 ? DisplayBox : Box; }

    // Turns off every pruning (the hole check and the rest): the stored solutions
    // stay the same; only the search gets slower. Used to verify the pruning; call
    // before the first Step.
    void DisableHoleCheck();
    // Nodes of the search tree entered so far.
    std::uint64_t GetNodeCount() const;
    // The nodes the search is estimated still to enter, to its end or to the
    // last record the store holds, from `paths` random paths (SearchEstimate.h).
    // The search goes on afterwards as it was.
    double EstimateNodesLeft(int paths, std::uint64_t seed);
    // True while a first phase searches the box's image (ImageEnumeration.h):
    // the records then come all at once when it ends, not one by one.
    bool IsGathering() const { return Stage == Phase::Gathering; }
    // Every packing of the box, stored or not, once a first phase has searched
    // the box's image to its end (it meets them all, past MAX_SOLUTIONS too); -1
    // while that is not known: before then, or when the box's own search gives
    // the records.
    std::int64_t GetPackingTotal() const;
    // The classes of all those packings under the box's turns and mirror images
    // that keep the set (SolutionClasses.h); -1 where GetPackingTotal is, or
    // where the first phase does not tell them.
    std::int64_t GetClassTotal() const;
    // The share of the search done, from 0 to 1, estimated from the position in
    // the search tree (PackingSearch::Progress); 1 once the search is exhausted
    // or was over before it started. It never decreases.
    double GetProgress() const;

private:
    enum class Phase { Gathering, Serving, Searching };


    void StoreSolution();
    void LayRecord(QuiloBox& board, std::int32_t k) const;
    std::int32_t StepGathered(std::int32_t budget);
    bool OwnSearchTurn();
    // The own search's work: its nodes and those of the answers it was given.
    std::uint64_t OwnNodes() const;
    // Makes the search board hold the pieces of the search's current path.
    void LayPathOnBoard();
    std::size_t RecordOffset(std::int32_t k) const { return static_cast<std::size_t>(k) * 2 * PieceCount; }

    QuiloBox Box;
    QuiloBox DisplayBox;
    std::vector<std::int32_t> Placements;
    std::unique_ptr<std::int32_t[]> Solutions;
    // The pieces lying on Box: placement index and anchor, in the order placed.
    std::vector<std::int32_t> BoardPlacements;
    std::vector<std::int32_t> BoardAnchors;
    std::int32_t BoardPieces = 0;
    std::unique_ptr<PackingLayout> Layout;
    std::unique_ptr<PackingSearch> Search;
    // A wide box's first phase (ImageEnumeration.h); none for other boxes.
    std::unique_ptr<ImageEnumeration> Gathering;
    // What the own search asks about its states, in the first phase's image
    // (ImageOracle.h); none where that image is the box itself.
    std::unique_ptr<ImageOracle> Oracle;
    Phase Stage = Phase::Searching;
    bool OwnRunning = false; // the box's own search has the turn in the first phase
    // The own search's nodes and the image's when the own search found its
    // first packing in the first phase.
    std::uint64_t OwnAtFirst = 0;
    std::uint64_t GatheredAtFirst = 0;
    FirstPhaseTurns Turns;
    std::int32_t OrientationTotal = 0;
    std::int32_t PieceCount = 0;
    std::int32_t PieceSize = 0;
    std::int32_t SolutionCount = 0;
    bool Finished = false;
    std::int32_t ShownSolution = -1;
    std::string NoPackingReason;
    mutable double ShownProgress = 0;
};
