// The levels of the search tree that a count is split at, for threads and for
// the parts of a count run in separate processes.
#include "engine/counting/SearchSplit.h"

#include "engine/search/PackingSearch.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
// Enough subtrees per thread that threads finishing early find more work.
constexpr std::size_t kSubtreesPerThread = 32;
constexpr int kMaxThreadSplitDepth = 6;

std::vector<std::int32_t> PathOf(const PackingSearch& search)
{
    std::vector<std::int32_t> path;
    for (int i = 0; i < search.PathLength(); ++i) {
        path.push_back(search.PathPlacement(i));
    }
    return path;
}

// The deepest level a split may use: above the packings themselves.
int DeepestSplit(const PackingLayout& layout, int limit)
{
    return std::min(limit, layout.PieceCount() - 1);
}

// The nodes one level below `nodes` (all at `depth`), in search order, each
// with its share of its parent's share.
std::vector<SearchSubtree> ChildrenOf(const PackingLayout& layout, const std::vector<SearchSubtree>& nodes, int depth)
{
    const std::unique_ptr<PackingSearch> search = MakePackingSearch(layout);
    search->SetDepthLimit(depth + 1);
    std::vector<SearchSubtree> children;
    for (const SearchSubtree& node : nodes) {
        if (!search->Restart(node.prefix)) {
            throw std::logic_error("a subtree of the split search is not a node of the search");
        }
        const std::size_t first = children.size();
        while (search->Advance(kUnlimited) == PackingSearch::Outcome::Found) {
            children.push_back({PathOf(*search), 0});
        }
        const double share = node.share / static_cast<double>(std::max<std::size_t>(children.size() - first, 1));
        for (std::size_t k = first; k < children.size(); ++k) {
            children[k].share = share;
        }
    }
    return children;
}

// `nodes` (all at `depth`) split level by level until there are `wanted`.
std::vector<SearchSubtree> SplitDeeper(const PackingLayout& layout, std::vector<SearchSubtree> nodes, int depth,
                                       std::size_t wanted)
{
    for (; !nodes.empty() && nodes.size() < wanted && depth < DeepestSplit(layout, kMaxThreadSplitDepth); ++depth) {
        nodes = ChildrenOf(layout, nodes, depth);
    }
    return nodes;
}

std::size_t WantedFor(int threads)
{
    return kSubtreesPerThread * static_cast<std::size_t>(std::max(threads, 1));
}

// The level of the plain tree that the parts share out, and the nodes of it
// that go to part `part` (when `part` is above 0).
struct PlainLevel {
    int depth = 0;
    std::int64_t size = 1;
    std::vector<SearchSubtree> mine;
};

PlainLevel PartLevel(const PackingLayout& layout, std::int64_t part, std::int64_t parts)
{
    PlainLevel level;
    if (part == 1) {
        level.mine.push_back(SearchSubtree{}); // the root alone is node 0
    }
    // Deeper while the level has fewer nodes than the parts need, or fewer
    // than they could use while it is still quick to walk.
    const auto deeper = [&](std::int64_t size) {
        return size < kFewestSubtreesPerPart * parts || (size < kSubtreesPerPart * parts && size <= kQuickLevel);
    };
    for (int depth = 1; depth <= DeepestSplit(layout, kMaxPartSplitDepth) && deeper(level.size); ++depth) {
        const std::unique_ptr<PackingSearch> search = MakePackingSearch(layout);
        search->DisablePruning();
        search->SetDepthLimit(depth);
        level = PlainLevel{depth, 0, {}};
        while (search->Advance(kUnlimited) == PackingSearch::Outcome::Found) {
            if (level.size % parts == part - 1) {
                level.mine.push_back({PathOf(*search), search->PathShare()});
            }
            ++level.size;
        }
        if (level.size == 0) {
            break; // nothing fits: the deeper levels are empty too
        }
    }
    return level;
}

} // namespace

std::vector<SearchSubtree> SplitForThreads(const PackingLayout& layout, int threads)
{
    return SplitDeeper(layout, {SearchSubtree{}}, 0, WantedFor(threads));
}

std::vector<SearchSubtree> SplitFurther(const PackingLayout& layout, std::vector<SearchSubtree> nodes, int threads)
{
    const std::size_t wanted = WantedFor(threads);
    const auto depthOf = [](const SearchSubtree& node) { return static_cast<int>(node.prefix.size()); };
    while (!nodes.empty() && nodes.size() < wanted) {
        // The shallowest nodes hold the largest shares of the tree.
        int depth = std::numeric_limits<int>::max();
        for (const SearchSubtree& node : nodes) {
            depth = std::min(depth, depthOf(node));
        }
        if (depth >= DeepestSplit(layout, kMaxThreadSplitDepth)) {
            break;
        }
        std::vector<SearchSubtree> shallow;
        for (const SearchSubtree& node : nodes) {
            if (depthOf(node) == depth) {
                shallow.push_back(node);
            }
        }
        std::vector<SearchSubtree> children = ChildrenOf(layout, shallow, depth);
        // Each node gives way to its children, in their places.
        std::vector<SearchSubtree> split;
        std::size_t next = 0;
        for (SearchSubtree& node : nodes) {
            if (depthOf(node) != depth) {
                split.push_back(std::move(node));
                continue;
            }
            for (; next < children.size() && children[next].prefix.size() == node.prefix.size() + 1
                 && std::equal(node.prefix.begin(), node.prefix.end(), children[next].prefix.begin());
                 ++next) {
                split.push_back(std::move(children[next]));
            }
        }
        nodes = std::move(split);
    }
    return nodes;
}

std::vector<SearchSubtree> SplitForPart(const PackingLayout& layout, std::int64_t part, std::int64_t parts,
                                        int threads)
{
    if (parts < 1 || part < 1 || part > parts) {
        throw std::invalid_argument("a part of a count is numbered from 1 to the number of parts");
    }
    PlainLevel level = PartLevel(layout, part, parts);
    // The pruned search enters only some of the plain tree's nodes; the others
    // hold no packing.
    const std::unique_ptr<PackingSearch> search = MakePackingSearch(layout);
    search->SetDepthLimit(level.depth);
    std::erase_if(level.mine, [&](const SearchSubtree& node) { return !search->Restart(node.prefix); });
    return SplitDeeper(layout, std::move(level.mine), level.depth, WantedFor(threads));
}

std::int64_t PartSplitSize(const PackingLayout& layout, std::int64_t parts)
{
    return PartLevel(layout, 0, parts).size;
}
