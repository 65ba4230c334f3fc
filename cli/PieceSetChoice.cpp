/*
 * Picks the piece set to search: a drawn pieces file wins over a solution file, and with neither
 * the built-in set of the given piece size is built.
 */
#include "PieceSetChoice.h"

#include "CommandLine.h"
#include "SolutionFileReading.h"
#include "UserError.h"

#include "engine/search/QuiloPacker.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <system_error>

namespace {

// "octominoes" is more likely a mistyped set name than a missing file.
bool LooksLikeASetName(const std::string& value)
{
    // The error_code overload keeps exists from throwing on a file system error; a path it cannot
    // check counts as missing.
    std::error_code error;
    return value.find_first_of("/.") == std::string::npos && !std::filesystem::exists(value, error);
}

} // namespace

std::unique_ptr<Polyominoes> ChosenPieceSet(const CommandLine& line)
{
    if (!line.piecesFile.empty()) {
        try {
            return ReadPiecesFile(line.piecesFile, line.oneSided ? Turning::TurnOnly : Turning::TurnAndMirror);
        } catch (const PiecesFileError& error) {
            throw UserError(error.what());
        }
    }
    if (line.pieceSetFile.empty()) {
        return std::make_unique<Polyominoes>(line.pieceSize);
    }
    if (LooksLikeASetName(line.pieceSetFile)) {
        throw UserError("unknown piece set '" + line.pieceSetFile
                        + "'; choose tetrominoes, pentominoes or hexominoes, or name a solution file");
    }
    // Only the pieces are moved out; the rest of the temporary SolutionFile is destroyed when the
    // statement ends.
    return std::move(OpenSolutionFile(line.pieceSetFile).pieces);
}
