// How long a count too long to finish is likely to run, for a user deciding
// whether to wait or how many parts to count it in. The size of the count's
// tree comes from random paths from its root (PackingSearch::EstimateTree),
// the time from the rate at which the count has entered nodes so far, on all
// its threads. The paths see neither the dead-end table nor the table of
// counts, so they overrate a count whose states come back.
#pragma once

#include "engine/progress/EstimateSchedule.h"

#include <cstdint>
#include <memory>

class PackingLayout;
class PackingSearch;

class CountEstimate {
public:
    // `layout`: the layout the count searches, which must outlive the
    // estimate; `treeShare`: the share of its tree that the count covers (1 for
    // a whole count, less for a part).
    CountEstimate(const PackingLayout& layout, double treeShare);
    CountEstimate(const CountEstimate&) = delete;
    CountEstimate& operator=(const CountEstimate&) = delete;
    ~CountEstimate();

    // The seconds a count that has run `seconds`, counted `share` of its tree
    // (from 0 to 1) and entered `nodes` on all its threads is estimated still
    // to need, the tree's nodes from `paths` random paths chosen by `seed`;
    // from the share done alone once the count has entered more nodes than
    // the paths see.
    double SecondsLeft(double seconds, double share, std::uint64_t nodes, int paths, std::uint64_t seed);

    // Called as the count goes on: the whole count's seconds, estimated, while
    // an estimate is to be shown beside the progress (EstimateSchedule.h),
    // else a negative number.
    double Update(double seconds, double share, std::uint64_t nodes);

private:
    const PackingLayout& Layout;
    double TreeShare;
    std::unique_ptr<PackingSearch> Paths; // made at the first estimate, for its random paths
    EstimateSchedule Schedule;
    double Shown = -1;
    std::uint64_t NodesAtLast = 0;
    std::uint64_t Seed = 1;
};
