// Reading the box picture, running the search as the window runs it, and saving
// exactly what the window's Save writes after the same search.
#include "SolveCommand.h"

#include "BoxFile.h"
#include "CommandLine.h"
#include "PieceSetChoice.h"
#include "Progress.h"
#include "UserError.h"

#include "engine/progress/EstimateTrial.h"
#include "engine/progress/SearchEstimate.h"
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFile.h"
#include "model/FileErrors.h"
#include "model/FileReplacement.h"
#include "model/MixedSizeSets.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Refuses an --out that cannot be written before a long search, not after. Nothing
// is created or changed at the name: an existing file stays as it is until the
// search is over and the save replaces it whole. Where the words cannot tell the
// system's reason (a folder or a file that may not be written, for want of
// permission, on a read-only disk, or with no inode left), they end with it.
void CheckOutputName(const std::string& path)
{
    const ReplaceCheck check = CheckReplaceable(path);
    const std::string start = "cannot save to " + path + ": ";
    const std::string reason = ": " + ReplaceProblemReason(check);
    const std::string folder = check.target.parent_path().empty() ? "." : check.target.parent_path().string();
    switch (check.problem) {
    case ReplaceProblem::None:
        return;
    case ReplaceProblem::LinkLoop:
        throw UserError(start + "its symbolic links go round in a circle or too far");
    case ReplaceProblem::NoFolder:
        throw UserError(start + "there is no folder " + folder);
    case ReplaceProblem::Folder:
        throw UserError(start + "it is a folder");
    case ReplaceProblem::NotAFile:
        throw UserError(start + "it is not a plain file");
    case ReplaceProblem::ReadOnly:
        throw UserError(start + "the file is read-only" + reason);
    case ReplaceProblem::FolderReadOnly:
        throw UserError(start + "no file can be created in the folder " + folder + reason);
    case ReplaceProblem::StickyFolder:
        throw UserError(start + "the file belongs to another user, and the folder " + folder
                        + " lets only a file's owner replace it");
    case ReplaceProblem::MountPoint:
        throw UserError(start + "another file system is mounted on it" + reason);
    case ReplaceProblem::SystemError:
        throw UserError(start + ReplaceProblemReason(check));
    }
}

// Saving over a file the search reads would lose it: a box picture or a pieces
// file replaced by a solution file. Compared by device and inode, so a link or
// another spelling of the same name is caught too.
void CheckOutputIsNoInput(const CommandLine& line)
{
    struct stat output {};
    if (::stat(line.outFile.c_str(), &output) != 0) {
        return; // nothing there yet to lose
    }
    const std::pair<const std::string*, const char*> inputs[] = {
        {&line.boxFile, "the box file"},
        {&line.piecesFile, "the pieces file"},
        {&line.pieceSetFile, "the solution file whose set is searched"},
    };
    for (const auto& [input, role] : inputs) {
        struct stat read {};
        if (!input->empty() && *input != kStandardInput && ::stat(input->c_str(), &read) == 0
            && read.st_dev == output.st_dev && read.st_ino == output.st_ino) {
            throw UserError("cannot save to " + line.outFile + ": it is " + role + " " + *input);
        }
    }
}

// Searches for about a second and at least kLeastTrialNodes nodes
// (EstimateTrial.h), then estimates the rest of the search from the
// nodes it is estimated still to enter and the rate it entered them at.
std::string EstimateOfWholeSearch(QuiloPacker& packer, std::int32_t budget)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kTrial{1000};
    // The random paths take about one node in this many of the trial's.
    constexpr std::uint64_t kPathShare = 100;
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
        packer.GetNodeCount() / kPathShare / static_cast<std::uint64_t>(packer.GetPieceCount() + 1), 100, 100'000));
    return EstimateText(seconds + EstimateSecondsLeft(packer, seconds, paths, 1));
}

} // namespace

int RunSolve(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress, bool outIsTerminal)
{
    const std::unique_ptr<Polyominoes> chosen = ChosenPieceSet(line);
    const Polyominoes& pieces = *chosen;
    if (!line.outFile.empty() && !pieces.HasOneSize()) {
        throw UserError(kMixedSizesCannotBeSaved);
    }
    const bool toStandardOutput = line.outFile == kStandardOutput;
    if (toStandardOutput && outIsTerminal) {
        throw UserError("--out - writes a binary solution file to standard output, which is a terminal; "
                        "send it to a file or a pipe");
    }
    const bool toFile = !line.outFile.empty() && !toStandardOutput;
    if (toFile) {
        CheckOutputIsNoInput(line);
    }
    const std::unique_ptr<QuiloPattern> pattern = ReadBoxFile(line.boxFile, pieces);
    if (toFile) {
        CheckOutputName(line.outFile);
    }

    QuiloPacker packer(*pattern, pieces);
    if (!packer.GetNoPackingProof().empty()) {
        err << packer.GetNoPackingProof() << "\n";
    }
    if (line.estimateOnly) {
        out << EstimateOfWholeSearch(packer, line.budget) << "\n";
        return 0;
    }
    {
        Progress progress(err, showProgress);
        SearchEstimate estimate;
        for (std::int32_t count = 0; count != -1 && count < line.maxSolutions;) {
            count = packer.Step(line.budget);
            if (progress.Enabled()) {
                const double share = packer.GetProgress();
                progress.Update(packer.GetSolutionCount(), share,
                                estimate.Update(packer, progress.Seconds(), share).value_or(""));
            }
        }
    }

    if (toStandardOutput) {
        const std::vector<std::uint8_t> bytes = SolutionFileBytes(*pattern, pieces, packer);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The file takes standard output; the count goes where messages go.
        err << packer.GetSolutionCount() << " solutions\n";
        return 0;
    }
    if (toFile) {
        try {
            SaveSolutionFile(line.outFile, *pattern, pieces, packer);
        } catch (const StreamError& error) {
            const std::string text = TextWithReason(error);
            throw UserError(text.find(line.outFile) != std::string::npos ? text
                                                                         : "cannot save " + line.outFile + ": " + text);
        }
    }
    out << packer.GetSolutionCount() << " solutions\n";
    return 0;
}
