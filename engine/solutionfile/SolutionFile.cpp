// Whole-or-nothing opening of solution files, and whole-or-nothing saving.
#include "engine/solutionfile/SolutionFile.h"

#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/FileReplacement.h"
#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

namespace {

// Compares three totals: the pieces, the squares in each, and the orientations of the whole set,
// which bound the placement indexes in a solution.
bool PiecesMatchSearch(const Polyominoes& pieces, const QuiloPacker& packer)
{
    return pieces.GetCount() == packer.GetPieceCount() && pieces.GetPieceSize() == packer.GetPieceSize()
        && pieces.GetOrientationTotal() == packer.GetOrientationTotal();
}

} // namespace

SolutionFile ReadSolutionFile(FileStream& stream, const std::string& name)
{
    // Moves on with each record read, so that the StreamError handler can say which one was cut
    // short; declared outside the try because a handler cannot see the names inside it.
    const char* record = "box record";
    try {
        auto pattern = std::make_unique<QuiloPattern>(stream);
        // The box passes before the set is read, and both pass before a packer is built from them.
        CheckBoxRecord(*pattern);
        record = "piece-set record";
        auto pieces = std::make_unique<Polyominoes>(stream);
        CheckPieceSet(*pieces, *pattern);
        record = "solution record";
        auto packer = std::make_unique<QuiloPacker>(*pattern, *pieces);
        packer->ReadSolutions(stream);
        CheckSolutionRecord(*pieces, *packer);
        // Only the pointers move: the three objects keep their addresses. After a throw further
        // up, the same pointers free whatever had been read.
        return {std::move(pattern), std::move(pieces), std::move(packer)};
    } catch (const StreamError& error) {
        // A read that the system failed says why; any other ended at the file's end.
        throw SolutionFileError(name + ": " + error.what() + ": "
                                + (error.Reason().empty() ? "the file ends" : error.Reason() + ",") + " inside its "
                                + record);
    } catch (const FileFormatError& error) {
        // Refusals by the checks come out with the file's name in front; exceptions of other types
        // pass through unchanged.
        throw SolutionFileError(name + ": not a valid solution file: " + error.what());
    }
}

SolutionFile LoadSolutionFile(const std::string& path)
{
    // Opened outside the try in ReadSolutionFile, so a failure to open reaches the caller as the
    // stream's own error.
    FileStream stream = FileStream::Open(path);
    return ReadSolutionFile(stream, path);
}

void WriteSolutionFile(FileStream& stream, const QuiloPattern& pattern, const Polyominoes& pieces,
                       const QuiloPacker& packer)
{
    // The order must stay the one in which ReadSolutionFile reads the records.
    pattern.Write(stream);
    pieces.Write(stream);
    packer.WriteSolutions(stream);
}

std::vector<std::uint8_t> SolutionFileBytes(const QuiloPattern& pattern, const Polyominoes& pieces,
                                            const QuiloPacker& packer)
{
    // Both checks come before the first byte is written.
    if (!PiecesMatchSearch(pieces, packer)) {
        throw SolutionFileError("The piece set is not the one the solutions were found with");
    }
    if (!BoxMatchesSearch(pattern, packer)) {
        throw SolutionFileError("The box was changed after its solutions were found; find them again before saving");
    }

    FileStream stream = FileStream::InMemory();
    WriteSolutionFile(stream, pattern, pieces, packer);
    return stream.Bytes();
}

void SaveSolutionFile(const std::string& path, const QuiloPattern& pattern, const Polyominoes& pieces,
                      const QuiloPacker& packer)
{
    // The bytes are complete before ReplaceFileContents is entered, so a refused box or set leaves
    // the path untouched.
    ReplaceFileContents(path, SolutionFileBytes(pattern, pieces, packer));
}
