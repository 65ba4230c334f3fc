#include "ProblemSearch.h"

#include "ProblemChoice.h"
#include "ProblemSaving.h"
#include "SearchWithProgress.h"
#include "SolveCommand.h"
#include "StandardOutput.h"
#include "UserError.h"

#include "engine/problem/ProblemPacker.h"
#include "engine/progress/EstimateSchedule.h"
#include "engine/progress/EstimateTrial.h"
#include "engine/progress/SearchEstimate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The seconds a search that has run `seconds` is estimated still to need: the
// least of the nodes left (from `paths` random paths) at the rate so far, the
// time so far for each packing still to be stored, and the time so far for
// each share of the tree behind the search, as for the plain search.
double SecondsLeft(ProblemPacker& packer, double seconds, int paths, std::uint64_t seed)
{
    seconds = std::max(seconds, 1e-3);
    const double rate = static_cast<double>(packer.GetNodeCount()) / seconds;
    double left = packer.EstimateNodesLeft(paths, seed) / std::max(rate, 1.0);
    if (const std::int32_t stored = packer.GetSolutionCount(); stored > 0) {
        left = std::min(left, seconds * (ProblemPacker::MAX_SOLUTIONS - stored) / stored);
    }
    if (const double share = packer.GetProgress(); share > 0) {
        left = std::min(left, seconds * (1 - share) / share);
    }
    return left;
}

// The most decisions on a path, one per piece laid or cell left empty, which
// is at most one per cell: what a random path costs at most.
int PathDepth(const ChosenProblem& chosen) { return static_cast<int>(DesignCellCount(chosen.problem)); }

// The estimate beside the progress, on the plain search's schedule.
class ProblemEstimate {
public:
    explicit ProblemEstimate(int depth)
        : Depth(depth)
    {
    }

    std::optional<std::string> Update(ProblemPacker& packer, double seconds, double share)
    {
        if (Schedule.Due(seconds, share, packer.IsFinished())) {
            const std::uint64_t nodes = packer.GetNodeCount();
            const int paths = EstimateSchedule::PathsFor(nodes - std::min(nodes, NodesAtLast), Depth);
            Shown = EstimateText(seconds + SecondsLeft(packer, seconds, paths, Seed++));
            NodesAtLast = nodes;
        }
        if (!Schedule.Showing()) {
            return std::nullopt;
        }
        return Shown;
    }

private:
    int Depth;
    EstimateSchedule Schedule;
    std::uint64_t NodesAtLast = 0;
    std::uint64_t Seed = 1;
    std::string Shown;
};

// Searches for about a second and at least kLeastTrialNodes nodes, then
// estimates the rest, as the plain search's --estimate does.
std::string EstimateOfWholeSearch(ProblemPacker& packer, std::int32_t budget, int depth)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kTrial{1000};
    const Clock::time_point start = Clock::now();
    while (packer.Step(budget) != -1
           && (Clock::now() - start < kTrial || packer.GetNodeCount() < kLeastTrialNodes)) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (packer.IsFinished()) {
        char text[96];
        std::snprintf(text, sizeof text, "searched to its end in %.2f s: %d solutions", seconds,
                      static_cast<int>(packer.GetSolutionCount()));
        return text;
    }
    const int paths = EstimateSchedule::PathsFor(packer.GetNodeCount(), depth);
    return EstimateText(seconds + SecondsLeft(packer, seconds, paths, 1));
}

std::unique_ptr<ProblemPacker> MakePacker(const ChosenProblem& chosen)
{
    try {
        return std::make_unique<ProblemPacker>(chosen.problem);
    } catch (const ProblemError& error) {
        throw UserError(chosen.box.name + ": " + error.what());
    }
}

} // namespace

int SolveProblem(const SolveOptions& options, const ChosenProblem& chosen, std::ostream& out, std::ostream& err,
                 bool showProgress)
{
    const std::unique_ptr<ProblemPacker> made = MakePacker(chosen);
    ProblemPacker& packer = *made;
    if (!packer.GetNoPackingProof().empty()) {
        err << packer.GetNoPackingProof() << "\n";
    }
    const int depth = PathDepth(chosen);
    if (options.estimateOnly) {
        out << EstimateOfWholeSearch(packer, options.budget, depth) << "\n";
        return 0;
    }
    ProblemEstimate estimate(depth);
    SearchWithProgress(packer, estimate, options.maxSolutions, options.budget, err, showProgress);
    std::vector<ProblemPacking> packings;
    for (std::int32_t k = 0; k < packer.GetSolutionCount(); ++k) {
        packings.push_back(packer.GetSolution(k));
    }
    if (!options.outFile.empty()) {
        SaveProblem(chosen, packings, options.outFile, out);
    }
    (options.outFile == kStandardOutput ? err : out) << packer.GetSolutionCount() << " solutions\n";
    return 0;
}
