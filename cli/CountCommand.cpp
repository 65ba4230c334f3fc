// Counting the packings of a box picture with the engine's threaded counter.
#include "CountCommand.h"

#include "BoxFile.h"
#include "BoxSetFingerprint.h"
#include "CommandLine.h"
#include "PartOutput.h"
#include "PieceSetChoice.h"
#include "Progress.h"

#include "engine/PackingCount.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

namespace {

int ThreadsToUse(const CommandLine& line)
{
    if (line.threads > 0) {
        return line.threads;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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

} // namespace

int RunCount(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress)
{
    const std::unique_ptr<Polyominoes> chosen = ChosenPieceSet(line);
    const Polyominoes& pieces = *chosen;
    const std::unique_ptr<QuiloPattern> pattern = ReadBoxFile(line.boxFile, pieces);
    PackingCount count;
    {
        Progress progress(err, showProgress);
        const auto report = [&](const CountProgress& now) { progress.UpdateCount(now.packings, now.share); };
        count = line.parts > 0 ? CountPackingsPart(*pattern, pieces, {line.part, line.parts}, ThreadsToUse(line), report)
                               : CountPackings(*pattern, pieces, ThreadsToUse(line), report);
    }
    if (!count.noPackingProof.empty()) {
        err << count.noPackingProof << "\n";
    }
    out << CountLines(count.packings, count.distinct, SymmetryWords(count));
    if (line.parts > 0) {
        out << PartLine(line.part, line.parts, BoxSetFingerprint(*pattern, pieces));
    }
    return 0;
}
