// Counting the packings of a box picture with the engine's threaded counter.
#include "CountCommand.h"

#include "BoxFile.h"
#include "CommandLine.h"
#include "Progress.h"

#include "engine/PackingCount.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace {

int ThreadsToUse(const CommandLine& line)
{
    if (line.threads > 0) {
        return line.threads;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

const char* SymmetryWords(int symmetries)
{
    switch (symmetries) {
    case 1: return "the box has no symmetry but the identity";
    case 2: return "up to the box's 2 symmetries";
    case 4: return "up to the box's 4 symmetries";
    default: return "up to the box's 8 symmetries";
    }
}

} // namespace

int RunCount(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress)
{
    const Polyominoes pieces(line.pieceSize);
    const std::unique_ptr<QuiloPattern> pattern = ReadBoxFile(line.boxFile, pieces);
    PackingCount count;
    {
        Progress progress(err, showProgress);
        count = CountPackings(*pattern, pieces, ThreadsToUse(line), [&](const CountProgress& now) {
            progress.UpdateCount(now.packings, now.partsDone, now.parts);
        });
    }
    out << count.packings << " solutions\n";
    out << count.distinct << " distinct (" << SymmetryWords(count.symmetries) << ")\n";
    return 0;
}
