// Reading and checking the box picture of a command line.
#include "BoxFile.h"

#include "PieceSetDescription.h"
#include "UserError.h"

#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/BoxPicture.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "model/SmallTextFile.h"

#include <iostream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Box pictures are a few lines; anything much larger is not one.
constexpr std::uintmax_t kMaxPictureBytes = 1 << 20;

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
    SmallTextFile file = ReadSmallTextFile(path, kMaxPictureBytes);
    switch (file.problem) {
    case SmallTextFile::Problem::None: return std::move(file.text);
    case SmallTextFile::Problem::NoSuchFile: throw UserError("cannot read box file " + path + ": no such file");
    case SmallTextFile::Problem::NotAFile: throw UserError("cannot read box file " + path + ": not a file");
    case SmallTextFile::Problem::TooLarge: throw UserError("box file " + path + " is too large for a box picture");
    case SmallTextFile::Problem::CannotOpen:
        throw UserError("cannot read box file " + path + (file.detail.empty() ? "" : ": " + file.detail));
    case SmallTextFile::Problem::ReadError: break;
    }
    throw UserError("cannot read box file " + path + ": a read error");
}

std::string ReadPicture(const std::string& path)
{
    const std::string text = path == kStandardInput ? ReadStandardInput() : ReadFile(path);
    return std::string(WithoutByteOrderMark(text));
}

} // namespace

BoxText ReadBoxText(const std::string& path)
{
    return BoxText{ReadPicture(path), path == kStandardInput ? "standard input" : path};
}

std::unique_ptr<QuiloPattern> PlainBoxPattern(const BoxText& box, const Polyominoes& pieces)
{
    const std::string& picture = box.picture;
    const std::string& name = box.name;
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

BoxDesign BoxDesignOf(const BoxText& box)
{
    try {
        return ParseBoxDesign(box.picture);
    } catch (const std::invalid_argument& error) {
        throw UserError(box.name + ": " + error.what());
    }
}
