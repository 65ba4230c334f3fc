// engine/progress: how far a search or a count has got, and how long a search is
// still likely to take, in the words the window and tilmera-solve show.
//
// How long a search too long to finish is likely to run, for a user deciding
// whether to wait. The size of what is left of the search comes from random
// paths from the root of its tree (PackingSearch::EstimateTree), the time from
// the rate at which the search has entered nodes so far.
//
// Shown only once the share done has stayed under 0.1 % for 10 s, when the
// progress alone tells nothing, and then refreshed every 10 s
// (EstimateSchedule.h); the paths it walks take about one node in 100 of the
// search's, so the estimate costs the search almost nothing.
#pragma once

#include "engine/progress/EstimateSchedule.h"

#include <cstdint>
#include <optional>
#include <string>

class QuiloPacker;

// "estimated to need about 3 hours", "estimated to need far more than a year".
std::string EstimateText(double seconds);

// The seconds a search that has run `seconds` is estimated still to need, to its
// end or to the last record the store holds, the least of three: the nodes left
// (from `paths` random paths) at the rate so far; where records come one by
// one, the time the records so far took for each; and four times the time so
// far for each share of the tree behind the search (its progress, which runs
// ahead of the work where the first subtrees end at once). Random paths
// overrate trees that the dead-end table cuts, and their count of packings is
// far less certain than that of nodes, so the other two bound them.
double EstimateSecondsLeft(QuiloPacker& packer, double seconds, int paths, std::uint64_t seed);

class SearchEstimate {
public:
    // Called as the search goes on with the seconds it has run and the share
    // done; returns the text to show beside the progress, or nothing yet.
    std::optional<std::string> Update(QuiloPacker& packer, double seconds, double share);

private:
    EstimateSchedule Schedule;
    std::uint64_t NodesAtLast = 0;
    std::uint64_t Seed = 1;
    std::string Shown;
};
