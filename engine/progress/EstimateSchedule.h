// When an estimate of the time left is shown beside the progress of a search
// or a count: once the share done has stayed under 0.1 % for 10 s, when the
// progress alone tells nothing, and then made anew every 10 s. The random
// paths behind an estimate take about one node in 100 of those entered since
// the last one.
#pragma once

#include <algorithm>
#include <cstdint>

class EstimateSchedule {
public:
    // Called as the work goes on with the seconds it has run and the share
    // done; true when a new estimate is due now.
    bool Due(double seconds, double share, bool finished)
    {
        if (share >= kSlowShare || finished) {
            SlowSince = -1;
            LastMade = -1;
            return false;
        }
        if (SlowSince < 0) {
            SlowSince = seconds;
        }
        if (seconds - SlowSince < kWaitSeconds || (LastMade >= 0 && seconds - LastMade < kWaitSeconds)) {
            return false;
        }
        LastMade = seconds;
        return true;
    }

    // Whether an estimate is to be shown at all (one has been due since the
    // share done last reached 0.1 %).
    bool Showing() const { return LastMade >= 0; }

    // The random paths to walk for `newNodes` entered since the last estimate,
    // each path entering at most `pieces` + 1 nodes.
    static int PathsFor(std::uint64_t newNodes, int pieces)
    {
        return static_cast<int>(std::clamp<std::uint64_t>(
            newNodes / kPathShare / static_cast<std::uint64_t>(std::max(pieces, 0) + 1), kMinPaths, kMaxPaths));
    }

private:
    static constexpr double kSlowShare = 0.001;
    static constexpr double kWaitSeconds = 10;
    static constexpr std::uint64_t kPathShare = 100;
    static constexpr std::uint64_t kMinPaths = 16;
    static constexpr std::uint64_t kMaxPaths = 100'000;

    double SlowSince = -1; // when the share done was first seen under 0.1 % in a row, else -1
    double LastMade = -1;  // when the last estimate was made, else -1
};
