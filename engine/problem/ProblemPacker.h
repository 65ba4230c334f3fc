// The stored search of a problem of the square grid, as the packer runs the
// search of the plain problem: advanced in budgeted slices, storing up to
// MAX_SOLUTIONS packings, each laid on a board of its own for drawing.
//
// The packings are stored in the order of the cover search on the box as
// drawn (CoverSearch.h): at each step the first undecided cell in reading
// order (the cells of fixed pieces are decided before the search) is covered
// by the kinds of piece in set order, each kind's orientations in stored
// order, with the orientation's first square (the leftmost of its top row) on
// the cell, and then, if the cell may stay empty, left empty. A packing lists
// its pieces in the order laid; the fixed pieces are not among them.
//
// The board: every cell of the design (those to cover, those that may stay
// empty and the fixed pieces') in a QuiloBox, each piece of a packing
// labelled with a number of its own, the fixed pieces first (0 to
// GetFixedCount() - 1), the cells left empty free, so that the outline
// drawing draws what the packing holds.
#pragma once

#include "engine/board/QuiloBox.h"
#include "model/PackingProblem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Canvas;
class CoverSearch;
class GridProblem;
class QuiloPattern;

class ProblemPacker {
public:
    static constexpr std::int32_t MAX_SOLUTIONS = 10000;

    // Copies what it needs from the problem and its set. Throws ProblemError
    // for a problem the search cannot state.
    explicit ProblemPacker(const PackingProblem& problem);
    ~ProblemPacker();
    ProblemPacker(const ProblemPacker&) = delete;
    ProblemPacker& operator=(const ProblemPacker&) = delete;

    // Advances the search by at most `budget` steps and stores at most one
    // packing. Returns the number stored, or -1 once the search is over
    // (exhausted, or MAX_SOLUTIONS stored); after -1 it changes nothing.
    std::int32_t Step(std::int32_t budget);

    std::int32_t GetSolutionCount() const { return static_cast<std::int32_t>(Solutions.size()); }
    const ProblemPacking& GetSolution(std::int32_t k) const { return Solutions[static_cast<std::size_t>(k)]; }
    bool IsFinished() const { return Finished; }
    // Why the problem has no packing, when a proof showed it before the search.
    const std::string& GetNoPackingProof() const { return NoPackingReason; }
    // The share of the search done, from 0 to 1, never decreasing.
    double GetProgress() const;
    std::uint64_t GetNodeCount() const;
    // The nodes the search is estimated still to enter, from random paths.
    double EstimateNodesLeft(int paths, std::uint64_t seed);
    // Stores packings read from a file instead of searching (each one valid
    // for the problem, as the problem file's reader checks); the search is
    // then over.
    void SetSolutions(std::vector<ProblemPacking> packings);

    // Lays stored packing k on the board on view; -1 lays the fixed pieces alone.
    void ShowSolution(std::int32_t k);
    std::int32_t GetShownSolution() const { return Shown; }
    const QuiloBox& GetBoardOnView() const { return Board; }
    // The labels of the fixed pieces on the board: 0 to GetFixedCount() - 1.
    std::int32_t GetFixedCount() const { return static_cast<std::int32_t>(Fixed.size()); }
    // The labels in use on the board on view: the fixed pieces and the packing's.
    std::int32_t GetLabelCount() const { return Labels; }
    void SetPenWidth(std::int32_t width) { Board.SetPenWidth(width); }
    void Draw(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const;

    // The board index of a grid cell of the design.
    std::int32_t BoardIndexOf(GridCell cell) const { return Board.IndexOf(cell.x, cell.y); }
    // The grid cells a piece of a packing covers.
    std::vector<GridCell> CellsOf(const PlacedPiece& piece) const;

private:
    static std::unique_ptr<QuiloPattern> DesignPattern(const PackingProblem& problem);
    void LayPiece(const PlacedPiece& piece, std::int32_t label);

    std::unique_ptr<GridProblem> Grid;
    std::unique_ptr<CoverSearch> Search;
    std::unique_ptr<QuiloPattern> Pattern;
    QuiloBox Board;
    // Per piece and orientation of the set: the squares' offsets from the anchor.
    std::vector<std::vector<std::vector<GridCell>>> Offsets;
    std::vector<FixedPiece> Fixed;
    std::vector<ProblemPacking> Solutions;
    std::vector<std::int32_t> Path;
    bool Finished = false;
    std::string NoPackingReason;
    std::int32_t Shown = -1;
    std::int32_t Labels = 0;
    mutable double ShownProgress = 0;
};
