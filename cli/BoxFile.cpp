// Reading and checking the box picture of a command line.
#include "BoxFile.h"

#include "PieceSetDescription.h"
#include "UserError.h"

#include "engine/SolutionFileCheck.h"
#include "model/BoxPicture.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace {

// Box pictures are a few lines; anything much larger is not one.
constexpr std::uintmax_t kMaxPictureBytes = 1 << 20;

// Some editors start a UTF-8 text with one; it is no part of the picture.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ReadStandardInput()
{
    std::string text;
    char block[4096];
    while (std::cin.read(block, sizeof block) || std::cin.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(std::cin.gcount()));
        if (text.size() > kMaxPictureBytes) {
            throw UserError("standard input is too large for a box picture");
        }
    }
    if (std::cin.bad()) {
        throw UserError("cannot read standard input");
    }
    return text;
}

std::string ReadFile(const std::string& path)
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

std::string ReadPicture(const std::string& path)
{
    std::string text = path == kStandardInput ? ReadStandardInput() : ReadFile(path);
    if (text.starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    return text;
}

} // namespace

std::unique_ptr<QuiloPattern> ReadBoxFile(const std::string& path, const Polyominoes& pieces)
{
    const std::string picture = ReadPicture(path);
    const std::string name = path == kStandardInput ? "standard input" : path;
    const std::int32_t needed = pieces.GetSquareTotal();
    try {
        const std::size_t cells = ParseBoxPicture(picture).size();
        if (cells != static_cast<std::size_t>(needed)) {
            throw UserError(name + " has " + std::to_string(cells) + " box cells, but the "
                            + DescribePieceSet(pieces) + " need " + std::to_string(needed));
        }
        std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(picture, needed);
        // The box must be one that a solution file can hold.
        CheckBoxRecord(*pattern);
        return pattern;
    } catch (const std::invalid_argument& error) {
        throw UserError(name + ": " + error.what());
    } catch (const FileFormatError& error) {
        throw UserError(name + ": " + error.what());
    }
}
