// The search the main window holds, as its commands see it: the plain search
// (QuiloPacker, the window's Packer) of a set whose pieces are each used
// exactly, in a box covered whole, or the search of any other problem
// (ProblemPacker): pieces used any number of times or within a range, cells
// that may stay empty, pieces kept in place. The driver, the status bar,
// browsing, the gallery, pictures and printing go through this one face, so
// that no command is written twice; what only one of the two can do (the
// solution file, the first phase's total of packings) stays with the
// commands that need it.
//
// Boards: each search has a board on view (the stored packing shown, or the
// plain search's own board), drawn in the window's grid; a board of one's own
// for pictures and tiles is laid with LaySolution. On a problem's boards the
// kept pieces carry the first labels, 0 to FixedCount() - 1.
#pragma once

#include "engine/progress/EstimateSchedule.h"
#include "model/PackingProblem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProblemClassIndex;
class ProblemPacker;
class QuiloBox;
class QuiloPacker;
class SearchEstimate;
class SolutionClassIndex;

// The classes of the stored packings, as browsing one of each class and the
// gallery need them, whichever search sorted them.
class ClassList {
public:
    virtual ~ClassList() = default;
    virtual std::int32_t SolutionCount() const = 0;
    virtual std::int32_t ClassCount() const = 0;
    virtual std::int32_t FirstOf(std::int32_t c) const = 0;
    virtual std::int32_t SizeOf(std::int32_t c) const = 0;
    virtual std::int32_t ClassOf(std::int32_t k) const = 0;
    virtual int Symmetries() const = 0;
};

// The class list of a class index (SolutionClassIndex, ProblemClassIndex),
// which is set before each use.
template <typename Index>
class ClassListOf : public ClassList {
public:
    const Index* Of = nullptr;

    std::int32_t SolutionCount() const override { return Of->SolutionCount(); }
    std::int32_t ClassCount() const override { return Of->ClassCount(); }
    std::int32_t FirstOf(std::int32_t c) const override { return Of->FirstOf(c); }
    std::int32_t SizeOf(std::int32_t c) const override { return Of->SizeOf(c); }
    std::int32_t ClassOf(std::int32_t k) const override { return Of->ClassOf(k); }
    int Symmetries() const override { return Of->Symmetries(); }
};

class HeldSearch {
public:
    virtual ~HeldSearch() = default;

    // The packer behind it: two searches are the same one when these are.
    virtual const void* Identity() const = 0;
    // As the packers' Step: the number stored, or -1 once the search is over.
    virtual std::int32_t Step(std::int32_t budget) = 0;
    virtual std::int32_t SolutionCount() const = 0;
    virtual bool IsFinished() const = 0;
    virtual const std::string& NoPackingProof() const = 0;
    virtual double Progress() const = 0;
    // The estimate of the time a slow search still needs (SearchEstimate.h),
    // started afresh with each search.
    virtual void StartEstimate() = 0;
    virtual std::optional<std::string> Estimate(double seconds, double share) = 0;

    virtual void ShowSolution(std::int32_t k) = 0;
    // The stored packing on view, or -1 for the search's own board (the plain
    // search) or the kept pieces alone (a problem's).
    virtual std::int32_t ShownSolution() const = 0;
    virtual void ShowSearchBoard() = 0;
    virtual const QuiloBox& BoardOnView() const = 0;
    // The labels of the pieces on the board on view, and of the kept pieces among them.
    virtual std::int32_t LabelCount() const = 0;
    virtual std::int32_t FixedCount() const = 0;
    virtual void SetPenWidth(std::int32_t width) = 0;

    // An empty board of the box searched, and stored packing k laid on it;
    // LaySolution returns the labels it used.
    virtual std::unique_ptr<QuiloBox> NewBoard() const = 0;
    virtual std::int32_t LaySolution(QuiloBox& board, std::int32_t k) const = 0;
    // The piece of stored packing k on grid cell `cell`, as a piece of the
    // window's set laid in place; nothing where no piece of the packing lies
    // (a kept piece of a problem's packing is none of them).
    virtual std::optional<FixedPiece> PieceAt(std::int32_t k, GridCell cell) const = 0;
};

// The plain search: the window's Packer, whose set may be the window's set
// with its pieces repeated as their counts say (`pieceOf` gives each piece of
// the searched set its piece in the window's set; empty, the same piece).
class PlainSearch : public HeldSearch {
public:
    PlainSearch(const std::unique_ptr<QuiloPacker>& packer, const std::vector<std::int32_t>& pieceOf);
    ~PlainSearch() override;

    const void* Identity() const override;
    std::int32_t Step(std::int32_t budget) override;
    std::int32_t SolutionCount() const override;
    bool IsFinished() const override;
    const std::string& NoPackingProof() const override;
    double Progress() const override;
    void StartEstimate() override;
    std::optional<std::string> Estimate(double seconds, double share) override;
    void ShowSolution(std::int32_t k) override;
    std::int32_t ShownSolution() const override;
    void ShowSearchBoard() override;
    const QuiloBox& BoardOnView() const override;
    std::int32_t LabelCount() const override;
    std::int32_t FixedCount() const override { return 0; }
    void SetPenWidth(std::int32_t width) override;
    std::unique_ptr<QuiloBox> NewBoard() const override;
    std::int32_t LaySolution(QuiloBox& board, std::int32_t k) const override;
    std::optional<FixedPiece> PieceAt(std::int32_t k, GridCell cell) const override;

private:
    const std::unique_ptr<QuiloPacker>& Packer;
    const std::vector<std::int32_t>& PieceOf;
    std::unique_ptr<SearchEstimate> Estimator;
};

// A problem's search with the problem it was built from, its classes and its
// estimate. The problem's set is the window's, which outlives it: a new set
// drops the search.
class ProblemSearch : public HeldSearch {
public:
    // Throws ProblemError for a problem the search cannot state.
    explicit ProblemSearch(const PackingProblem& problem);
    ~ProblemSearch() override;

    const PackingProblem& Problem() const { return Stated; }
    ProblemPacker& Packer() { return *Search; }
    const ProblemPacker& Packer() const { return *Search; }
    // The stored packings, in the order found.
    std::vector<ProblemPacking> Packings() const;
    // The classes of the packings stored so far.
    const ProblemClassIndex& Classes();

    const void* Identity() const override;
    std::int32_t Step(std::int32_t budget) override;
    std::int32_t SolutionCount() const override;
    bool IsFinished() const override;
    const std::string& NoPackingProof() const override;
    double Progress() const override;
    void StartEstimate() override;
    std::optional<std::string> Estimate(double seconds, double share) override;
    void ShowSolution(std::int32_t k) override;
    std::int32_t ShownSolution() const override;
    void ShowSearchBoard() override;
    const QuiloBox& BoardOnView() const override;
    std::int32_t LabelCount() const override;
    std::int32_t FixedCount() const override;
    void SetPenWidth(std::int32_t width) override;
    std::unique_ptr<QuiloBox> NewBoard() const override;
    std::int32_t LaySolution(QuiloBox& board, std::int32_t k) const override;
    std::optional<FixedPiece> PieceAt(std::int32_t k, GridCell cell) const override;

private:
    PackingProblem Stated;
    std::unique_ptr<ProblemPacker> Search;
    std::unique_ptr<ProblemClassIndex> ClassIndex;
    EstimateSchedule Schedule;
    std::uint64_t NodesAtLast = 0;
    std::uint64_t Seed = 1;
    std::string Shown;
    std::int32_t MostPieces = 1; // the most pieces a packing can hold, for the estimate's paths
};
