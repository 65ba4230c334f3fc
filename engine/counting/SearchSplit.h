// Splitting the packing search into subtrees that are counted independently.
//
// Every packing lies under exactly one node of each level of the search tree,
// so the nodes of one level, each searched to its end, find every packing once:
// a node is given by the placements on the path to it (a prefix that
// PackingSearch::Restart replays). Two splits use this.
//
// Among the threads of one process (SplitForThreads): the nodes of the
// shallowest level that gives every thread enough subtrees to keep it busy.
//
// Among the processes of a count run in parts (SplitForPart), for part K of N:
// every process must find the same subtrees, whatever its threads, and so the
// split is taken from the plain search tree (no pruning beyond placements that
// do not fit, so no change to the pruning moves a subtree to another part):
// the shallowest level that holds at least kFewestSubtreesPerPart * N nodes
// and also either kSubtreesPerPart * N or more than kQuickLevel (a level that
// large is slow to walk in every part, and the next one more so), never
// deeper than kMaxPartSplitDepth. Its nodes
// are dealt out in turn in search order, node i (from 0) to part i mod N + 1,
// so that slow and quick regions of the tree spread over all parts. A part
// then drops the nodes that the pruned search cuts (they hold no packing) and
// splits the rest further among its own threads; that deeper split only sorts
// the part's own packings among threads.
//
// A part is as slow as its largest subtrees allow, so more parts need a finer
// split; but each process learns its dead ends from its own subtrees only, and
// every process walks the whole level. Measured in nodes entered (each part in
// a search of its own) on 16 hexominoes in 12 x 8, whose whole search enters
// 74.5 million: in 8 parts, level 2 (1438 nodes) gives a largest part of 1.16
// times the mean and 4 % more work in all, level 3 (16405) 1.13 times and 9 %
// more, the same largest part; in 64 parts, level 3 gives 1.94 times the mean
// and level 4 (66866) 1.37 times, a largest part 27 % smaller.
#pragma once

#include <cstdint>
#include <vector>

class PackingLayout;

// A node of the search tree whose subtree is counted on its own, with the
// share of the whole tree the progress estimate gives it.
struct SearchSubtree {
    std::vector<std::int32_t> prefix;
    double share = 1;
};

inline constexpr std::int64_t kSubtreesPerPart = 1024;
inline constexpr std::int64_t kFewestSubtreesPerPart = 64;
inline constexpr std::int64_t kQuickLevel = std::int64_t{1} << 20;
inline constexpr int kMaxPartSplitDepth = 8;

// The subtrees for counting the whole tree on `threads` threads.
std::vector<SearchSubtree> SplitForThreads(const PackingLayout& layout, int threads);

// Nodes of any depths, each with its share, split further where the fewer
// are than `threads` threads need: the shallowest ones first, each giving way
// to its children in its place, down to the deepest level a split uses. The
// same packings lie below them.
std::vector<SearchSubtree> SplitFurther(const PackingLayout& layout, std::vector<SearchSubtree> nodes, int threads);

// The subtrees of part `part` (from 1) of `parts`, split further for `threads`
// threads; the same packings whatever the threads.
std::vector<SearchSubtree> SplitForPart(const PackingLayout& layout, std::int64_t part, std::int64_t parts,
                                        int threads);

// How many subtrees of the plain tree the parts of a count in `parts` parts
// share out.
std::int64_t PartSplitSize(const PackingLayout& layout, std::int64_t parts);
