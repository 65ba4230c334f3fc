/*
 * Turns text pictures into box cells and patterns, draws patterns back as text, and loads picture
 * files. Both ways of building a pattern go through the same parser, so a bad character is refused
 * before a pattern exists. Parsed cells keep the coordinates they have in the picture, while
 * drawing shifts them to the top-left corner, so a round trip keeps the shape but not the
 * position. Loading a file does not look at its characters; they are checked when the text is
 * parsed.
 */
#include "model/BoxPicture.h"

#include "model/QuiloPattern.h"
#include "model/ShownText.h"
#include "model/SmallTextFile.h"
#include "model/TextLines.h"

#include <stdexcept>
#include <string>

std::vector<GridCell> ParseBoxPicture(std::string_view picture)
{
    std::vector<GridCell> cells;
    std::int32_t y = 0;
    for (const std::string_view line : TextLines(picture)) {
        for (std::size_t at = 0; at < line.size(); ++at) {
            const auto x = static_cast<std::int32_t>(at);
            switch (line[at]) {
            case '#':
            case 'X':
                cells.push_back({x, y});
                break;
            case '.':
            case ' ':
                break;
            default:
                throw std::invalid_argument("unexpected character " + ShownCharacter(line, at) + " at line "
                                            + std::to_string(y + 1) + ", column " + std::to_string(x + 1)
                                            + " (use '#' or 'X' for box cells, '.' or space for the rest)");
            }
        }
        // Rows without box cells count too: the lines "#", ".." and "#" give the cells (0,0) and
        // (0,2).
        ++y;
    }
    return cells;
}

std::unique_ptr<QuiloPattern> PatternFromPicture(std::string_view picture, std::int32_t capacity)
{
    const std::vector<GridCell> cells = ParseBoxPicture(picture);
    // Checked before building, so that AddCell is not called more than `capacity` times; a picture
    // with exactly that many cells passes.
    if (cells.size() > static_cast<std::size_t>(capacity)) {
        throw std::invalid_argument("the picture has " + std::to_string(cells.size())
                                    + " box cells, more than the " + std::to_string(capacity) + " allowed");
    }
    auto pattern = std::make_unique<QuiloPattern>(capacity);
    for (const GridCell& cell : cells) {
        pattern->AddCell(cell.x, cell.y);
    }
    return pattern;
}

std::unique_ptr<QuiloPattern> PatternFromPicture(std::string_view picture)
{
    // The picture is parsed twice, first for the count and then for the cells, so the capacity
    // check in the other overload cannot fail here.
    return PatternFromPicture(picture, static_cast<std::int32_t>(ParseBoxPicture(picture).size()));
}

std::string BoxPictureText(const QuiloPattern& pattern)
{
    if (pattern.GetCount() == 0) {
        return {};
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    pattern.GetBounds(left, top, width, height);
    // One extra character per row holds the LF. A box 3 wide and 2 high takes 8 characters, with
    // line ends at 3 and 7; if its bounds start at (4,6), the cell (5,7) lands at 4 * 1 + 1 = 5.
    const auto lineLength = static_cast<std::size_t>(width) + 1;
    std::string text(lineLength * static_cast<std::size_t>(height), '.');
    for (std::int32_t row = 0; row < height; ++row) {
        text[lineLength * static_cast<std::size_t>(row) + static_cast<std::size_t>(width)] = '\n';
    }
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        const auto column = static_cast<std::size_t>(pattern.GetX(i) - left);
        const auto row = static_cast<std::size_t>(pattern.GetY(i) - top);
        text[lineLength * row + column] = '#';
    }
    return text;
}

std::string ReadBoxPictureFile(const std::string& path)
{
    SmallTextFile file = ReadSmallTextFile(path, kMaxBoxPictureBytes);
    switch (file.problem) {
    case SmallTextFile::Problem::None: return std::string(WithoutByteOrderMark(file.text));
    case SmallTextFile::Problem::NoSuchFile: throw std::runtime_error("cannot read box file " + path + ": no such file");
    case SmallTextFile::Problem::NotAFile: throw std::runtime_error("cannot read box file " + path + ": not a file");
    case SmallTextFile::Problem::TooLarge:
        throw std::runtime_error("box file " + path + " is too large for a box picture");
    case SmallTextFile::Problem::CannotOpen:
        throw std::runtime_error("cannot read box file " + path + (file.detail.empty() ? "" : ": " + file.detail));
    // Leaves the switch for the throw below it, which also ends the function for a value that
    // matches no case.
    case SmallTextFile::Problem::ReadError: break;
    }
    throw std::runtime_error("cannot read box file " + path + ": a read error");
}

std::string BoxCellCountMessage(std::string_view name, std::size_t cells, std::string_view set, std::int32_t needed)
{
    return std::string(name) + " has " + std::to_string(cells) + " box cells, but the " + std::string(set) + " need "
        + std::to_string(needed);
}
