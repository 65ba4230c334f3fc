// Reading and checking the box picture of a command line.
#include "BoxFile.h"

#include "PieceSetNames.h"
#include "UserError.h"

#include "engine/SolutionFileCheck.h"
#include "model/BoxPicture.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

} // namespace

std::unique_ptr<QuiloPattern> ReadBoxFile(const std::string& path, const Polyominoes& pieces)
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
