// Reading the box picture, running the search as the window runs it, and saving
// exactly what the window's Save writes after the same search.
#include "SolveCommand.h"

#include "CommandLine.h"
#include "PieceSetNames.h"
#include "Progress.h"
#include "UserError.h"

#include "engine/QuiloPacker.h"
#include "engine/SolutionFile.h"
#include "engine/SolutionFileCheck.h"
#include "model/BoxPicture.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Box pictures are a few lines; anything much larger is not one.
constexpr std::uintmax_t kMaxPictureBytes = 1 << 20;

std::string ReadPicture(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw UserError("cannot read box file " + path
                        + (std::filesystem::exists(path, error) ? ": not a file" : ": no such file"));
    }
    if (std::filesystem::file_size(path, error) > kMaxPictureBytes) {
        throw UserError("box file " + path + " is too large for a box picture");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        throw UserError("cannot read box file " + path);
    }
    return text;
}

std::unique_ptr<QuiloPattern> BoxFromPicture(const std::string& path, const Polyominoes& pieces)
{
    const std::string picture = ReadPicture(path);
    const std::int32_t needed = pieces.GetCount() * pieces.GetPieceSize();
    try {
        const std::size_t cells = ParseBoxPicture(picture).size();
        if (cells != static_cast<std::size_t>(needed)) {
            throw UserError(path + " has " + std::to_string(cells) + " box cells, but the "
                            + DescribePieceSet(pieces) + " need " + std::to_string(needed));
        }
        std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(picture, needed);
        // The box must be one that a solution file can hold.
        CheckBoxRecord(*pattern);
        return pattern;
    } catch (const std::invalid_argument& error) {
        throw UserError(path + ": " + error.what());
    } catch (const FileFormatError& error) {
        throw UserError(path + ": " + error.what());
    }
}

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
    const std::unique_ptr<QuiloPattern> pattern = BoxFromPicture(line.boxFile, pieces);
    if (!line.outFile.empty()) {
        CheckOutputName(line.outFile);
    }

    QuiloPacker packer(*pattern, pieces);
    {
        Progress progress(err, showProgress);
        for (std::int32_t count = 0; count != -1 && count < line.maxSolutions;) {
            count = packer.Step(line.budget);
            progress.Update(packer.GetSolutionCount());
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
