// Reading the box picture, running the search as the window runs it, and saving
// exactly what the window's Save writes after the same search.
#include "SolveCommand.h"

#include "BoxFile.h"
#include "CommandLine.h"
#include "PieceSetChoice.h"
#include "Progress.h"
#include "UserError.h"

#include "engine/QuiloPacker.h"
#include "engine/SolutionFile.h"
#include "model/FileErrors.h"
#include "model/FileReplacement.h"
#include "model/MixedSizeSets.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <memory>

namespace {

// Refuses an --out that cannot be written before a long search, not after. Nothing
// is created or changed at the name: an existing file stays as it is until the
// search is over and the save replaces it whole.
void CheckOutputName(const std::string& path)
{
    const ReplaceCheck check = CheckReplaceable(path);
    const std::string start = "cannot save to " + path + ": ";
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
        throw UserError(start + "the file is read-only");
    case ReplaceProblem::FolderReadOnly:
        throw UserError(start + "no file can be created in the folder " + folder);
    }
}

} // namespace

int RunSolve(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress)
{
    const std::unique_ptr<Polyominoes> chosen = ChosenPieceSet(line);
    const Polyominoes& pieces = *chosen;
    if (!line.outFile.empty() && !pieces.HasOneSize()) {
        throw UserError(kMixedSizesCannotBeSaved);
    }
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
