#include "engine/counting/CountEstimate.h"

#include "engine/search/PackingLayout.h"
#include "engine/search/PackingSearch.h"

#include <algorithm>

CountEstimate::CountEstimate(const PackingLayout& layout, double treeShare)
    : Layout(layout)
    , TreeShare(treeShare)
{
}

CountEstimate::~CountEstimate() = default;

double CountEstimate::SecondsLeft(double seconds, double share, std::uint64_t nodes, int paths, std::uint64_t seed)
{
    if (!Paths) {
        Paths = MakePackingSearch(Layout);
    }
    seconds = std::max(seconds, 1e-3);
    const double rate = std::max(static_cast<double>(nodes) / seconds, 1.0);
    PathNodes += Paths->EstimateTree(paths, seed).nodes * paths;
    PathsWalked += paths;
    const double treeNodes = PathNodes / PathsWalked * TreeShare;
    // The paths walk the tree without the count's tables, so they may overrate
    // a count whose states come back, and they seldom reach its largest
    // subtrees; where the count has already entered more nodes than they see
    // in all, the share done tells.
    // It is not their bound otherwise: a count's first subtrees may end at
    // once and put its share far ahead of its work (a third of the 16
    // hexominoes' tree in their first second, a tenth of their count).
    if (treeNodes > static_cast<double>(nodes)) {
        return (treeNodes - static_cast<double>(nodes)) / rate;
    }
    return share > 0 ? seconds * (1 - share) / share : 0.0;
}

double CountEstimate::Update(double seconds, double share, std::uint64_t nodes)
{
    if (Schedule.Due(seconds, share, share >= 1)) {
        const int paths = EstimateSchedule::PathsFor(nodes - std::min(nodes, NodesAtLast), Layout.PieceCount());
        Shown = seconds + SecondsLeft(seconds, share, nodes, paths, Seed++);
        NodesAtLast = nodes;
    }
    return Schedule.Showing() ? Shown : -1;
}

int CountEstimate::TrialPaths(std::uint64_t nodes, int pieces)
{
    constexpr std::uint64_t kTrialPathShare = 8;
    return static_cast<int>(std::clamp<std::uint64_t>(
        nodes / kTrialPathShare / static_cast<std::uint64_t>(std::max(pieces, 0) + 1), 1000, 1'000'000));
}
