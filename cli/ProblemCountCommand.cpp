/*
 * Counts the packings of a chosen problem, estimates how long that count would take, and
 * fingerprints the problem for matching parts. The count goes straight to the engine; the estimate
 * builds the grid itself and drives one cover search in slices until the tree ends or the trial is
 * long enough. Engine errors about the problem are turned into user errors that begin with the
 * box's name.
 */
#include "ProblemCountCommand.h"

#include "BoxSetFingerprint.h"
#include "ProblemChoice.h"
#include "UserError.h"

#include "engine/cover/CoverSearch.h"
#include "engine/problem/GridProblem.h"
#include "engine/problem/ProblemCount.h"
#include "engine/problemfile/ProblemFile.h"
#include "engine/progress/EstimateTrial.h"
#include "engine/progress/SearchEstimate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

PackingCount CountChosenProblem(const ChosenProblem& chosen, int threads, CountPart part,
                                const std::function<void(const CountProgress&)>& report)
{
    try {
        return CountProblem(chosen.problem, threads, report, part);
    } catch (const ProblemError& error) {
        throw UserError(chosen.box.name + ": " + error.what());
    }
}

std::string ProblemCountEstimateLine(const ChosenProblem& chosen, int threads, std::ostream& err)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kTrial{1000};
    constexpr std::int64_t kSlice = 10000;
    const Clock::time_point start = Clock::now();
    std::unique_ptr<GridProblem> grid;
    try {
        grid = std::make_unique<GridProblem>(chosen.problem, CountImage(chosen.problem));
    } catch (const ProblemError& error) {
        throw UserError(chosen.box.name + ": " + error.what());
    }
    // The clock started before the grid was built, so the setup is part of the time reported and
    // of the estimate.
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const auto counted = [&](CountNumber packings) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", seconds());
        return std::string("counted to its end in ") + text + " s: " + CountText(packings) + " packings";
    };
    // A proof settles the count at zero, so no search is made.
    if (const std::optional<std::string> proof = ProblemProof(*grid)) {
        err << *proof << "\n";
        return counted(0);
    }
    // The count of one thread, whose share done and rate stand for the whole.
    CoverSearchOptions options;
    options.counting = true;
    const std::unique_ptr<CoverSearch> search = MakeCoverSearch(grid->Cover(), options);
    CoverSearch::Outcome outcome = CoverSearch::Outcome::BudgetUsed;
    // Advance comes first, so even a tiny problem gets one slice and may end here. Otherwise the
    // trial stops only when both the time and the node minimum are reached.
    while ((outcome = search->Advance(kSlice)) != CoverSearch::Outcome::Exhausted
           && (Clock::now() - start < kTrial || search->NodesEntered() < kLeastTrialNodes)) {
    }
    if (outcome == CoverSearch::Outcome::Exhausted) {
        CountNumber packings = 0;
        if (!search->Counted(packings)) {
            throw UserError("the box has more than " + CountText(kMaxCountNumber)
                            + " packings, more than this program counts");
        }
        return counted(packings);
    }
    // The floors here and on the rate keep the divisions below finite after a very short trial.
    const double spent = std::max(seconds(), 1e-3);
    const double share = search->Progress();
    const double rate = static_cast<double>(search->NodesEntered()) / spent;
    const CoverTreeEstimate tree = search->EstimateTree(1000, 1);
    // With 1,000,000 nodes estimated, a share of 0.25 and 50,000 nodes a second, 750,000 / 50,000
    // gives 15 s left.
    double left = tree.nodes * (1 - share) / std::max(rate, 1.0);
    if (share > 0) {
        // The share gives a second estimate: 2 s spent for 0.25 leaves 2 * 0.75 / 0.25 = 6 s, and
        // the smaller one is kept. A share of zero would divide by zero.
        left = std::min(left, spent * (1 - share) / share);
    }
    // The work is taken to split evenly: 2 s spent and 6 s left make 2 s on 4 threads.
    return EstimateText((spent + left) / std::max(threads, 1)) + " on " + std::to_string(threads)
        + (threads == 1 ? " thread" : " threads");
}

std::string ProblemFingerprint(const ChosenProblem& chosen)
{
    std::string text;
    try {
        text = ProblemFileText(chosen.problem, {}, "");
    } catch (const ProblemFileError& error) {
        throw UserError(chosen.box.name + ": " + error.what());
    }
    // Sixteen digits and the closing null; leading zeros are kept, so a hash of 255 ends in ff
    // after fourteen zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(
                      Fnv1a64({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})));
    return hex;
}
