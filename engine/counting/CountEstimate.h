// How long a count too long to finish is likely to run, for a user deciding
// whether to wait or how many parts to count it in. The size of the count's
// tree comes from random paths from its root (PackingSearch::EstimateTree),
// the time from the rate at which the count has entered nodes so far, on all
// its threads. The paths see neither the dead-end table nor the table of
// counts, so they may overrate a count whose states come back; but a tree's
// few large subtrees are seldom on a path, so that a mean over few paths
// mostly underrates it (the 16 hexominoes in 12 x 8: 2.7 to 43 million nodes
// from 100 paths, 75 to 96 million from 100 thousand, for 74 million entered).
// So the paths are many, and every estimate of one count adds its paths to
// those of the estimates before it.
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
    // to need, the tree's nodes from `paths` random paths chosen by `seed`
    // and those of the estimates before; from the share done alone once the
    // count has entered more nodes than the paths see.
    double SecondsLeft(double seconds, double share, std::uint64_t nodes, int paths, std::uint64_t seed);

    // Called as the count goes on: the whole count's seconds, estimated, while
    // an estimate is to be shown beside the progress (EstimateSchedule.h),
    // else a negative number.
    double Update(double seconds, double share, std::uint64_t nodes);

    // The paths for an estimate made once, after a trial that entered `nodes`
    // (tilmera-solve --estimate): about one node in 8 of the trial's, a path
    // entering at most `pieces` + 1, and at least 1000 paths, however few
    // nodes the trial entered.
    static int TrialPaths(std::uint64_t nodes, int pieces);

private:
    const PackingLayout& Layout;
    double TreeShare;
    std::unique_ptr<PackingSearch> Paths; // made at the first estimate, for its random paths
    EstimateSchedule Schedule;
    double Shown = -1;
    std::uint64_t NodesAtLast = 0;
    std::uint64_t Seed = 1;
    double PathNodes = 0; // the tree's nodes times the paths, over every estimate so far
    double PathsWalked = 0;
};
