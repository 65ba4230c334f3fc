// Counting the packings of a box picture with the engine's threaded counter,
// and the problems beyond the plain one with the cover search's
// (ProblemCountCommand.h).
#include "CountCommand.h"

#include "BoxSetFingerprint.h"
#include "PartOutput.h"
#include "PieceSetChoice.h"
#include "ProblemChoice.h"
#include "ProblemCountCommand.h"
#include "Progress.h"
#include "UserError.h"

#include "TilmeraVersion.h"

#include "engine/counting/FixedPackings.h"
#include "engine/counting/PackingCount.h"
#include "engine/progress/SearchEstimate.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

int ThreadsToUse(const CountOptions& options)
{
    if (options.threads > 0) {
        return options.threads;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// ParsePartOutput reads these words back: it takes the number after "up to ", or 1 for words that
// start otherwise, and holds it against the kept list. New wording here must be matched in
// SymmetriesNamed.
std::string SymmetryWords(const PackingCount& count)
{
    const std::string kept = std::to_string(count.symmetries);
    if (count.symmetries == count.boxSymmetries) {
        return count.symmetries == 1 ? "the box has no symmetry but the identity"
                                     : "up to the box's " + kept + " symmetries";
    }
    // A set without some mirror images or turns does not allow every symmetry.
    return "up to " + kept + " of the box's " + std::to_string(count.boxSymmetries)
        + " symmetries, those that keep the piece set";
}

// Counts for about a second, then says how long the whole count would take on
// `threads` threads, or what it counted if it ended.
std::string CountEstimateLine(const QuiloPattern& pattern, const Polyominoes& pieces, int threads, std::ostream& err)
{
    constexpr double kTrialSeconds = 1;
    CountTrial trial;
    try {
        trial = TryCount(pattern, pieces, threads, kTrialSeconds);
    } catch (const std::overflow_error&) {
        throw UserError("the box has more than " + CountText(kMaxCountNumber)
                        + " packings, more than this program counts");
    }
    if (!trial.noPackingProof.empty()) {
        err << trial.noPackingProof << "\n";
    }
    if (trial.counted) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", trial.seconds);
        return std::string("counted to its end in ") + seconds + " s: " + CountText(trial.packings) + " packings";
    }
    return EstimateText(trial.estimatedSeconds) + " on " + std::to_string(threads)
        + (threads == 1 ? " thread" : " threads");
}

// The lines of a part: the counts, the part line naming the counting scheme
// and the fingerprint, and the check line.
std::string PartOutputText(CountPart part, const PackingCount& count, const std::string& boxSet,
                           std::string_view scheme)
{
    std::vector<std::pair<std::string, CountNumber>> kept;
    for (const FixedPackings& symmetry : count.fixed) {
        kept.emplace_back(TransformName(symmetry.transform), symmetry.packings);
    }
    const std::string lines = PartCountLines(count.packings, kept, SymmetryWords(count))
        + PartLine(part.part, part.parts, boxSet, scheme);
    return lines + CheckLine(lines, kTilmeraVersion);
}

int CountOrEstimate(const CountOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
{
    const ChosenProblem chosen = ChooseProblem(ChosenPieceSet(options.set), options.boxFile);
    if (options.estimateOnly) {
        out << (chosen.IsPlain()
                    ? CountEstimateLine(*chosen.plainPattern, *chosen.plainSet, ThreadsToUse(options), err)
                    : ProblemCountEstimateLine(chosen, ThreadsToUse(options), err))
            << "\n";
        return 0;
    }
    // Worked out before a part's long count, which a fingerprint that cannot
    // be made would waste.
    std::string boxSet;
    if (options.part.parts > 0) {
        boxSet = chosen.IsPlain() ? BoxSetFingerprint(*chosen.plainPattern, *chosen.plainSet)
                                  : ProblemFingerprint(chosen);
    }
    PackingCount count;
    {
        Progress progress(err, showProgress);
        // The progress line shows a count past 2^64 as 2^64 - 1; the result is exact.
        const auto report = [&](const CountProgress& now) {
            progress.UpdateCount(static_cast<std::uint64_t>(
                                     std::min<CountNumber>(now.packings, std::numeric_limits<std::uint64_t>::max())),
                                 now.share, now.estimatedSeconds >= 0 ? EstimateText(now.estimatedSeconds) : "");
        };
        try {
            if (!chosen.IsPlain()) {
                count = CountChosenProblem(chosen, ThreadsToUse(options), options.part, report);
            } else if (options.part.parts > 0) {
                count = CountPackingsPart(*chosen.plainPattern, *chosen.plainSet, options.part,
                                          ThreadsToUse(options), report);
            } else {
                count = CountPackings(*chosen.plainPattern, *chosen.plainSet, ThreadsToUse(options), report);
            }
        } catch (const std::overflow_error&) {
            throw UserError("the box has more than " + CountText(kMaxCountNumber)
                            + " packings, more than this program counts");
        }
    }
    if (!count.noPackingProof.empty()) {
        err << count.noPackingProof << "\n";
    }
    if (options.part.parts > 0) {
        const std::string_view scheme = !chosen.IsPlain()                         ? kCoverScheme
                                   : count.scheme == CountScheme::Frontiers ? kFrontierScheme
                                                                            : kKeptPackingsScheme;
        out << PartOutputText(options.part, count, boxSet, scheme);
    } else {
        out << CountLines(count.packings, count.distinct, SymmetryWords(count));
    }
    return 0;
}

} // namespace

int RunCount(const CountOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
{
    // The threads and the memory the system would not give are the machine's
    // limits, not the program's fault: said in a line, as the user's mistakes are.
    try {
        return CountOrEstimate(options, out, err, showProgress);
    } catch (const CountResourceError& error) {
        throw UserError(std::string("cannot count: ") + error.what());
    } catch (const std::bad_alloc&) {
        throw UserError("cannot count: not enough memory");
    } catch (const std::system_error& error) {
        // The cover search's count starts its threads with std::thread.
        throw UserError(std::string("cannot count: the system would not start a thread: ") + error.what());
    }
}
