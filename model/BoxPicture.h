// Boxes written as text pictures: line i is grid row i and character j of a line
// is grid column j; '#' or 'X' marks a box cell, '.' or a space does not. Lines
// end in LF, CR LF or a lone CR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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

// The picture of a box as box files draw it, so that ParseBoxPicture gives back
// the same cells moved to the picture's top-left corner: one line per row of the
// box's bounding rectangle, '#' for a box cell and '.' for the rest, each line
// ended by LF. An empty box gives an empty text.
std::string BoxPictureText(const QuiloPattern& pattern);

// Box pictures are a few lines; a file much larger than this is not one.
inline constexpr std::uintmax_t kMaxBoxPictureBytes = 1 << 20;

// The text of a box picture file, without a byte-order mark: only a regular file
// of at most kMaxBoxPictureBytes is read. Throws std::runtime_error in the words
// tilmera-solve uses ("cannot read box file PATH: no such file").
std::string ReadBoxPictureFile(const std::string& path);

// The words tilmera-solve refuses a box with when its cells and the set's squares
// differ: "NAME has 70 box cells, but the SET need 60".
std::string BoxCellCountMessage(std::string_view name, std::size_t cells, std::string_view set, std::int32_t needed);
