#include "model/BoxPicture.h"

#include "model/QuiloPattern.h"
#include "model/ShownText.h"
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
        ++y;
    }
    return cells;
}

std::unique_ptr<QuiloPattern> PatternFromPicture(std::string_view picture, std::int32_t capacity)
{
    const std::vector<GridCell> cells = ParseBoxPicture(picture);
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
    return PatternFromPicture(picture, static_cast<std::int32_t>(ParseBoxPicture(picture).size()));
}
