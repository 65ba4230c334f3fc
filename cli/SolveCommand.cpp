// Reading the box picture, running the search as the window runs it, and saving
// exactly what the window's Save writes after the same search; the problems
// beyond the plain one go to the cover search (ProblemSearch.h).
#include "SolveCommand.h"

#include "OutputFile.h"
#include "PieceSetChoice.h"
#include "ProblemChoice.h"
#include "ProblemSaving.h"
#include "ProblemSearch.h"
#include "SearchWithProgress.h"
#include "StandardOutput.h"
#include "UserError.h"

#include "engine/progress/EstimateTrial.h"
#include "engine/progress/SearchEstimate.h"
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFile.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Searches for about a second and at least kLeastTrialNodes nodes
// (EstimateTrial.h), then estimates the rest of the search from the
// nodes it is estimated still to enter and the rate it entered them at.
std::string EstimateOfWholeSearch(QuiloPacker& packer, std::int32_t budget)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kTrial{1000};
    // The random paths take about one node in this many of the trial's: a
    // mean over few paths mostly underrates a tree, whose few large subtrees
    // they seldom reach.
    constexpr std::uint64_t kPathShare = 8;
    const Clock::time_point start = Clock::now();
    while (packer.Step(budget) != -1
           && (Clock::now() - start < kTrial || packer.GetNodeCount() < kLeastTrialNodes)) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (packer.IsFinished() || packer.GetSolutionCount() >= QuiloPacker::MAX_SOLUTIONS) {
        char text[96];
        std::snprintf(text, sizeof text, "searched to its end in %.2f s: %d solutions", seconds,
                      static_cast<int>(packer.GetSolutionCount()));
        return text;
    }
    const auto paths = static_cast<int>(std::clamp<std::uint64_t>(
        packer.GetNodeCount() / kPathShare / static_cast<std::uint64_t>(packer.GetPieceCount() + 1), 1000, 1'000'000));
    return EstimateText(seconds + EstimateSecondsLeft(packer, seconds, paths, 1));
}

// The plain problem, searched and saved exactly as it always was: the packing
// search on the set of copies, and a solution file, or a problem file for a set
// whose pieces differ in size.
int SolvePlain(const SolveOptions& options, const ChosenProblem& chosen, std::ostream& out, std::ostream& err,
               bool showProgress)
{
    const Polyominoes& pieces = *chosen.plainSet;
    const QuiloPattern& pattern = *chosen.plainPattern;
    const bool toStandardOutput = options.outFile == kStandardOutput;
    const bool toFile = !options.outFile.empty() && !toStandardOutput;
    const bool solutionFile = chosen.SavedAsSolutionFile();

    QuiloPacker packer(pattern, pieces);
    if (!packer.GetNoPackingProof().empty()) {
        err << packer.GetNoPackingProof() << "\n";
    }
    if (options.estimateOnly) {
        out << EstimateOfWholeSearch(packer, options.budget) << "\n";
        return 0;
    }
    SearchEstimate estimate;
    SearchWithProgress(packer, estimate, options.maxSolutions, options.budget, err, showProgress);

    if (!options.outFile.empty() && !solutionFile) {
        SaveProblem(chosen, PlainSearchPackings(packer, pieces, chosen.pieceOfCopy), options.outFile, out);
    } else if (toStandardOutput) {
        const std::vector<std::uint8_t> bytes = SolutionFileBytes(pattern, pieces, packer);
        WriteStandardOutput(out, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } else if (toFile) {
        try {
            SaveSolutionFile(options.outFile, pattern, pieces, packer);
        } catch (const StreamError& error) {
            const std::string text = TextWithReason(error);
            throw UserError(text.find(options.outFile) != std::string::npos
                                ? text
                                : "cannot save " + options.outFile + ": " + text);
        }
    }
    // A file on standard output takes it; the count goes where messages go.
    (toStandardOutput ? err : out) << packer.GetSolutionCount() << " solutions\n";
    return 0;
}

} // namespace

int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err, bool showProgress,
             bool outIsTerminal)
{
    ChosenSet set = ChosenPieceSet(options.set);
    const bool toStandardOutput = options.outFile == kStandardOutput;
    const bool toFile = !options.outFile.empty() && !toStandardOutput;
    // A set that no box makes a problem of a solution file is known to go into
    // a problem file before the box is read.
    if (toFile && !SetMayFitSolutionFile(set)) {
        const PackingProblem alone{set.pieces.get(), set.counts, {}, {}, {}};
        CheckOutputExtension(options.outFile, false, WhyProblemFile(alone));
    }
    if (toFile) {
        CheckOutputIsNoInput(options.outFile, options.boxFile, options.set);
    }
    ChosenProblem chosen = ChooseProblem(std::move(set), options.boxFile);
    const bool solutionFile = chosen.SavedAsSolutionFile();
    if (toStandardOutput && outIsTerminal) {
        throw UserError(solutionFile ? "--out - writes a binary solution file to standard output, which is a terminal; "
                                       "send it to a file or a pipe"
                                     : "--out - writes a problem file to standard output, which is a terminal; "
                                       "send it to a file or a pipe");
    }
    if (toFile) {
        CheckOutputExtension(options.outFile, solutionFile, WhyProblemFile(chosen.problem));
        CheckOutputName(options.outFile);
    }
    if (!options.outFile.empty() && !solutionFile) {
        CheckProblemCanBeSaved(chosen, options.outFile);
    }
    if (chosen.IsPlain()) {
        return SolvePlain(options, chosen, out, err, showProgress);
    }
    return SolveProblem(options, chosen, out, err, showProgress);
}
