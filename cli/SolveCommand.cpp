// Reading the box picture, running the search as the window runs it, and saving
// exactly what the window's Save writes after the same search.
#include "SolveCommand.h"

#include "BoxFile.h"
#include "CommandLine.h"
#include "Progress.h"
#include "UserError.h"

#include "engine/QuiloPacker.h"
#include "engine/SolutionFile.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <memory>

namespace {

// Refuses an --out name whose folder is missing before a long search, not after.
void CheckOutputName(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        throw UserError("cannot save to " + path + ": there is no folder " + folder.string());
    }
    if (std::filesystem::is_directory(path, error)) {
        throw UserError("cannot save to " + path + ": it is a folder");
    }
}

} // namespace

int RunSolve(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress)
{
    const Polyominoes pieces(line.pieceSize);
    const std::unique_ptr<QuiloPattern> pattern = ReadBoxFile(line.boxFile, pieces);
    if (!line.outFile.empty()) {
        CheckOutputName(line.outFile);
    }

    QuiloPacker packer(*pattern, pieces);
    if (!packer.GetNoPackingProof().empty()) {
        err << packer.GetNoPackingProof() << "\n";
    }
    {
        Progress progress(err, showProgress);
        for (std::int32_t count = 0; count != -1 && count < line.maxSolutions;) {
            count = packer.Step(line.budget);
            progress.Update(packer.GetSolutionCount(), packer.GetProgress());
        }
    }

    if (!line.outFile.empty()) {
        try {
            SaveSolutionFile(line.outFile, *pattern, pieces, packer);
        } catch (const StreamError& error) {
            const std::string text = error.what();
            throw UserError(text.find(line.outFile) != std::string::npos ? text
                                                                         : "cannot save " + line.outFile + ": " + text);
        }
    }
    out << packer.GetSolutionCount() << " solutions\n";
    return 0;
}
