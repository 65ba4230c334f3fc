#include "engine/progress/SearchEstimate.h"

#include "engine/search/QuiloPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Unit {
    const char* name;
    double seconds;
};

} // namespace

std::string EstimateText(double seconds)
{
    constexpr Unit units[] = {{"year", 365.25 * 86400}, {"day", 86400}, {"hour", 3600}, {"minute", 60},
                              {"second", 1}};
    if (seconds > 10 * units[0].seconds) {
        return "estimated to need far more than a year";
    }
    for (const Unit& unit : units) {
        // The largest unit that fits is rounded: 5400 s is 1.5 hours, shown as 2 hours. Below half
        // a second the count is raised to 1.
        if (seconds >= unit.seconds || unit.seconds == 1) {
            const long count = std::max(1L, std::lround(seconds / unit.seconds));
            char text[64];
            std::snprintf(text, sizeof text, "estimated to need about %ld %s%s", count, unit.name,
                          count == 1 ? "" : "s");
            return text;
        }
    }
    return "";
}

double EstimateSecondsLeft(QuiloPacker& packer, double seconds, int paths, std::uint64_t seed)
{
    seconds = std::max(seconds, 1e-3);
    const double rate = static_cast<double>(packer.GetNodeCount()) / seconds;
    double left = packer.EstimateNodesLeft(paths, seed) / std::max(rate, 1.0);
    const std::int32_t stored = packer.GetSolutionCount();
    if (!packer.IsGathering() && stored > 0) {
        left = std::min(left, seconds * (QuiloPacker::MAX_SOLUTIONS - stored) / stored);
    }
    // The share of the tree behind the search, where it has moved at all; it
    // runs ahead of the work where the first subtrees end at once, by several
    // times (the 16 hexominoes in 12 x 8: a fifth of the tree in their first
    // second, under a twentieth of their nodes), so it bounds the paths only
    // where they make the search far longer.
    constexpr double kShareLead = 4;
    if (const double share = packer.GetProgress(); share > 0) {
        left = std::min(left, kShareLead * seconds * (1 - share) / share);
    }
    return left;
}

std::optional<std::string> SearchEstimate::Update(QuiloPacker& packer, double seconds, double share)
{
    if (Schedule.Due(seconds, share, packer.IsFinished())) {
        const std::uint64_t nodes = packer.GetNodeCount();
        const int paths = EstimateSchedule::PathsFor(nodes - std::min(nodes, NodesAtLast), packer.GetPieceCount());
        Shown = EstimateText(seconds + EstimateSecondsLeft(packer, seconds, paths, Seed++));
        NodesAtLast = nodes;
    }
    if (!Schedule.Showing()) {
        return std::nullopt;
    }
    return Shown;
}
