// The first-free-cell packing search over a PackingLayout, as the packer and the
// counter drive it. It visits the packings in the fixed order of the program's
// search (by the placement indexes chosen at successive first free cells,
// smallest first) and cuts only branches that hold no packing.
//
// A step is one placement, one backtrack or one packing met, as in the packer's
// Step; the search allocates nothing once it is built.
#pragma once

#include "engine/search/PackingLayout.h"

#include <cstdint>
#include <memory>
#include <span>

// The size of a search tree estimated from random paths (Knuth's estimator):
// on each path from the root, a node at depth d stands for the product of the
// numbers of children of the nodes above it, and so does a packing at its end;
// the mean over many paths is an unbiased estimate of the tree's nodes and
// packings.
struct TreeEstimate {
    double nodes = 0;
    double packings = 0;
    std::uint64_t work = 0; // the nodes the paths entered
};

// Told of the states the stored search is about to enter, it may say that one
// holds no packing, and must never say so of one that holds a packing; the
// search then leaves the state out as a dead end (ImageOracle.h).
class DeadStateOracle {
public:
    virtual ~DeadStateOracle() = default;
    // `free`: the state's free cells, in cell words of the search's layout;
    // `unused`: bit j for each piece j still to lay; `depth`: the pieces laid.
    // `work` is set to the nodes the answer took, which the search counts
    // among its steps.
    virtual bool HoldsNoPacking(std::span<const std::uint64_t> free, std::uint64_t unused, int depth,
                                std::int64_t& work) = 0;
};

class PackingSearch {
public:
    enum class Outcome {
        BudgetUsed, // the steps ran out; the next call goes on from here
        Found,      // the path is a packing (or a node at the depth limit)
        Exhausted,  // every branch has been tried; the path is empty (or the restart path)
    };

    virtual ~PackingSearch() = default;

    // Advances by at most `budget` steps and stops at once on a packing; the next
    // call goes on after it.
    virtual Outcome Advance(std::int64_t budget) = 0;

    // The pieces on the board, in the order they were placed: placement index and
    // the board index of the anchor square. After Found it is the whole packing.
    virtual int PathLength() const = 0;
    virtual std::int32_t PathPlacement(int i) const = 0;
    virtual std::int32_t PathAnchor(int i) const = 0;

    // Cuts nothing but what does not fit: the plain search tree, for checking
    // that the pruning changes no result. Call before the first Advance.
    virtual void DisablePruning() = 0;
    // The nodes of the search tree entered so far, a measure of the work done.
    virtual std::uint64_t NodesEntered() const = 0;

    // An estimate of the share of the search tree (below the restart node, if
    // any) already searched, from 0 to 1: from the position in the tree, each
    // level's finished children counting as their share of their parent's. It
    // never decreases as the search goes on, and is 1 once it is exhausted.
    virtual double Progress() const = 0;
    // The share of the whole tree that the subtree under the current path
    // holds, by the same estimate: the product of one over the number of
    // children at each node along the path.
    virtual double PathShare() const = 0;

    // Used to split the search into independent parts. With a depth limit every
    // node at that depth is reported as Found and not searched below. Restart
    // replaces the state by the node reached through `prefix` (placement indexes
    // as reported on a path) and limits the search to the tree below it; false
    // when the prefix is not a path of this search.
    virtual void SetDepthLimit(int depth) = 0;
    virtual bool Restart(std::span<const std::int32_t> prefix) = 0;
    // Replaces the state by the node whose free cells are `free` (cell words of
    // the layout's numbering, at least one cell) with the pieces of `unused`
    // (bit j for piece j) still to lay, and limits the search to the tree
    // below it, as Restart does. Of copies, the unused ones must be the last
    // of their kind, as the search leaves them. The node need not be one the
    // search would reach from its root (a state of the same box in another
    // image), so only a search made with SearchStart::AnyState may be started
    // so; any other throws std::logic_error, and a state without a free cell
    // std::invalid_argument.
    virtual void StartAt(std::span<const std::uint64_t> free, std::uint64_t unused) = 0;
    // The stored search asks `oracle` (which must outlive it, or be taken
    // back with null) about every state it is about to enter past the
    // dead-end table; the count mode never asks. Null: no oracle.
    virtual void SetOracle(DeadStateOracle* oracle) = 0;

    // Estimates the whole tree from `paths` random paths, chosen from `seed`
    // alone, so the same search gives the same estimate. May be called at any
    // time: the search goes on afterwards where it was, and NodesEntered does not
    // count the paths' nodes (`work` does). Allocates nothing.
    virtual TreeEstimate EstimateTree(int paths, std::uint64_t seed) = 0;
};

// Where a search starts: at its root (and at the nodes below it that Restart
// names), or also at any state (StartAt). The dead-end table of the first
// keys a state by the first free cell and the few cells after it, which name
// the states the search reaches from its root exactly; the second keys each
// state by all its free cells.
enum class SearchStart { Root, AnyState };

// The search for a layout built with MakePackingLayout; the layout must outlive it.
std::unique_ptr<PackingSearch> MakePackingSearch(const PackingLayout& layout, SearchStart start = SearchStart::Root);

// A layout whose bit sets have a width that MakePackingSearch provides, or null
// when the box or the set is larger than any search handles.
std::unique_ptr<PackingLayout> MakePackingLayout(const QuiloBox& box, const Polyominoes& pieces);
