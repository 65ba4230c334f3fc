// Boxes written as text pictures: line i is grid row i and character j of a line
// is grid column j; '#' or 'X' marks a box cell, '.' or a space does not. Lines
// end in LF, CR LF or a lone CR.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QuiloPattern;

struct GridCell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const GridCell&) const = default;
};

// The box cells of a picture in reading order. Throws std::invalid_argument for a
// character that is neither a box cell nor empty, naming its line and column.
std::vector<GridCell> ParseBoxPicture(std::string_view picture);

// A pattern of the given capacity holding the picture's cells. Throws
// std::invalid_argument when the picture has more cells than that.
std::unique_ptr<QuiloPattern> PatternFromPicture(std::string_view picture, std::int32_t capacity);

// A pattern whose capacity is the picture's own number of cells.
std::unique_ptr<QuiloPattern> PatternFromPicture(std::string_view picture);
