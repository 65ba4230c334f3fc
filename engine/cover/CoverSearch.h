// The search of a cover problem (CoverProblem.h): a depth-first backtracking
// that always decides the first undecided cell, the lowest-numbered free one.
// It covers that cell with each placement whose lowest cell it is, of a kind
// not yet used its most times, in the order the placements were added, and
// then, if the cell may stay empty, leaves it empty. A path ends in a packing
// when every cell is decided and every kind is used at least its least times.
//
// Every test cuts only branches without a packing: a placement must lie on
// free cells; the squares the kinds still owe (their least times, less what is
// used) must fit in the free cells; where every kind has a most, the cells
// still to cover must fit in what the kinds may still cover; a kind that still
// owes pieces must have a placement whose lowest cell lies at or after the
// first free cell; and a free region a new piece closes off (grown through the
// cells' neighbours a few steps), if none of its cells may stay empty, must
// have a size that some pieces make up and, if smaller than two of the
// smallest, be the shape of a placement.
//
// A state is the free cells with the numbers of pieces used of the kinds
// whose number still matters (all of those with a most, and up to its least
// of each other kind), and its packings depend on nothing else. So the count
// mode adds up each node's packings as its subtree ends, keeps them in a table
// of states (StateTable.h) and adds a state met again from the table; the
// stored search keeps its dead ends there. With any number of each piece, the
// states are the free cells alone, which come back far more often than the
// paths to them.
//
// The count may also count the packings that a symmetry of the problem maps
// onto themselves, for the classes of packings (Burnside's lemma): it then
// lays each placement together with its images under the symmetry, which
// must lie on free cells and meet one another only where an image is the
// placement itself, and leaves a cell empty with all its images.
#pragma once

#include "engine/cover/CoverProblem.h"
#include "engine/tables/CountNumber.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class StateTable;

// The decision that leaves the first free cell empty.
inline constexpr std::int32_t kLeftEmpty = -1;

// The size of a search tree estimated from random paths (Knuth's estimator).
struct CoverTreeEstimate {
    double nodes = 0;
    double packings = 0;
    std::uint64_t work = 0; // the nodes the paths entered
};

class CoverSearch {
public:
    enum class Outcome {
        BudgetUsed, // the steps ran out; the next call goes on from here
        Found,      // the path is a packing (or a node at the depth limit)
        Exhausted,  // every branch has been tried (below the restart node)
    };

    virtual ~CoverSearch() = default;

    // Advances by at most `budget` steps (a node entered or left, a packing
    // met); the stored search stops at each packing, the count mode at none.
    virtual Outcome Advance(std::int64_t budget) = 0;
    // The decisions on the path, from the root: placements, and kLeftEmpty
    // for each cell left empty. After Found it is the whole packing.
    virtual int PathLength() const = 0;
    virtual std::int32_t PathDecision(int i) const = 0;
    // After Found: whether the path is a packing (else a node at the depth limit).
    virtual bool AtPacking() const = 0;
    virtual std::uint64_t NodesEntered() const = 0;
    // The share of the tree (below the restart node) searched, from 0 to 1,
    // never decreasing; and the share the subtree under the path holds.
    virtual double Progress() const = 0;
    virtual double PathShare() const = 0;
    // With a depth limit every node at that depth is reported as Found and not
    // searched below; Restart limits the search to the tree below the node its
    // decisions reach (false when they are no path of the search).
    virtual void SetDepthLimit(int depth) = 0;
    virtual bool Restart(std::span<const std::int32_t> prefix) = 0;
    // Cuts nothing but what does not fit: the plain tree. Call before Advance.
    virtual void DisablePruning() = 0;
    // An estimate of the tree below the root from `paths` random paths chosen
    // by `seed` alone; the search goes on afterwards as it was.
    virtual CoverTreeEstimate EstimateTree(int paths, std::uint64_t seed) = 0;
    // Count mode, once Advance has returned Exhausted: the packings below the
    // restart node (or the root); false when they pass kMaxCountNumber.
    virtual bool Counted(CountNumber& count) const = 0;
    // The words of the keys of its states, for a table shared among searches.
    virtual int KeyWords() const = 0;
};

struct CoverSearchOptions {
    bool counting = false;
    // Count mode: the index of the problem's symmetry whose kept packings are
    // counted, or -1 for all packings.
    int symmetry = -1;
    // The table of states, which may be shared among the searches of one
    // problem and mode (its key words must be KeyWords()); null: the search
    // makes its own of `tableBytes`.
    StateTable* table = nullptr;
    std::size_t tableBytes = std::size_t{1} << 24;
};

// The search of a finished problem (CoverProblem::Finish), which must outlive it.
std::unique_ptr<CoverSearch> MakeCoverSearch(const CoverProblem& problem, const CoverSearchOptions& options = {});

// The key words the searches of `problem` in this mode use.
int CoverKeyWords(const CoverProblem& problem, const CoverSearchOptions& options);
