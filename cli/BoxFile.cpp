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
#include <string>

namespace {

// Standard input is read to its end, never more than a box picture file may hold.
std::string ReadStandardInput()
{
    std::string text;
    char block[4096];
    while (std::cin.read(block, sizeof block) || std::cin.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(std::cin.gcount()));
        if (text.size() > kMaxBoxPictureBytes) {
            throw UserError("standard input is too large for a box picture");
        }
    }
    if (std::cin.bad()) {
        throw UserError("cannot read standard input");
    }
    return std::string(WithoutByteOrderMark(text));
}

// A named file is read as the window reads it, and refused in the same words.
std::string ReadFile(const std::string& path)
{
    try {
        return ReadBoxPictureFile(path);
    } catch (const std::runtime_error& error) {
        throw UserError(error.what());
    }
}

} // namespace

BoxText ReadBoxText(const std::string& path)
{
    if (path == kStandardInput) {
        return BoxText{ReadStandardInput(), "standard input"};
    }
    return BoxText{ReadFile(path), path};
}

std::unique_ptr<QuiloPattern> PlainBoxPattern(const BoxText& box, const Polyominoes& pieces)
{
    const std::string& picture = box.picture;
    const std::string& name = box.name;
    const std::int32_t needed = pieces.GetSquareTotal();
    try {
        const std::size_t cells = ParseBoxPicture(picture).size();
        if (cells != static_cast<std::size_t>(needed)) {
            throw UserError(BoxCellCountMessage(name, cells, DescribePieceSet(pieces), needed));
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
