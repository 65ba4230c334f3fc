/*
 * Turns the options of a command line into pieces with one count each. FileSet picks the source in
 * a fixed order: a pieces file first, then the built-in set of the given size if no set file is
 * named, then a problem file or a solution file. Errors of the pieces and problem file readers are
 * rethrown as UserError with their text unchanged. ChosenPieceSet lays --each over the result
 * last, so FileSet must already have refused it for files with counts of their own.
 */
#include "PieceSetChoice.h"

#include "SolutionFileReading.h"
#include "UserError.h"

#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/SavedFileKind.h"
#include "engine/search/QuiloPacker.h"
#include "model/PieceSetName.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <system_error>

namespace {

// "octominoes" is more likely a mistyped set name than a missing file.
bool LooksLikeASetName(const std::string& value)
{
    // With an error code, exists does not throw; a path that cannot be examined counts as missing.
    std::error_code error;
    return value.find_first_of("/.") == std::string::npos && !std::filesystem::exists(value, error);
}

ChosenSet EachOnce(std::unique_ptr<Polyominoes> pieces, std::string setName)
{
    ChosenSet set;
    // The counts are sized from the pieces before the pointer is moved away.
    set.counts.assign(static_cast<std::size_t>(pieces->GetCount()), kUsedOnce);
    set.pieces = std::move(pieces);
    set.setName = std::move(setName);
    return set;
}

ChosenSet FileSet(const PieceSetOptions& options)
{
    if (!options.piecesFile.empty()) {
        try {
            CountedPieces read = ReadCountedPiecesFile(
                options.piecesFile, options.oneSided ? Turning::TurnOnly : Turning::TurnAndMirror);
            // Two counts for one piece would leave one of them unused, unsaid.
            if (read.saysCounts && options.each) {
                throw UserError("--each does not go with " + options.piecesFile
                                + ", whose count lines give its pieces counts of their own");
            }
            // Only the file's name, without its folders, becomes the set's name.
            return ChosenSet{std::move(read.pieces), std::move(read.counts),
                             std::filesystem::path(options.piecesFile).filename().string()};
        } catch (const PiecesFileError& error) {
            throw UserError(error.what());
        }
    }
    if (options.pieceSetFile.empty()) {
        auto pieces = std::make_unique<Polyominoes>(options.pieceSize);
        std::string name = BuiltInSetName(*pieces);
        return EachOnce(std::move(pieces), std::move(name));
    }
    if (LooksLikeASetName(options.pieceSetFile)) {
        throw UserError("unknown piece set '" + options.pieceSetFile
                        + "'; choose tetrominoes, pentominoes or hexominoes, or name a solution file");
    }
    if (SavedFileKindOf(options.pieceSetFile) == SavedFileKind::ProblemFile) {
        if (options.each) {
            throw UserError("--each does not go with " + options.pieceSetFile
                            + ", a problem file whose pieces have counts of their own");
        }
        try {
            ProblemFileContents file = ReadProblemFile(options.pieceSetFile);
            return ChosenSet{std::move(file.pieces), std::move(file.problem.counts), std::move(file.setName)};
        } catch (const ProblemFileError& error) {
            throw UserError(error.what());
        }
    }
    // A solution file gives the set no name here, so it stays empty.
    return EachOnce(std::move(OpenSolutionFile(options.pieceSetFile).pieces), "");
}

} // namespace

ChosenSet ChosenPieceSet(const PieceSetOptions& options)
{
    ChosenSet set = FileSet(options);
    if (options.each) {
        // Replaces the values but keeps the length, so there is still one count per piece.
        set.counts.assign(set.counts.size(), *options.each);
    }
    return set;
}
