// libFuzzer target for reading box pictures, and for writing them back. Any
// input must either be refused with std::invalid_argument or read into the
// cells it draws, in reading order and without repeats; the box they make,
// drawn as a picture and read again, has the same cells moved to the top-left
// corner, and draws again as the same picture. A box of the 60 cells of the
// pentominoes takes the picture only when it has no more cells.
#include "model/BoxPicture.h"
#include "model/QuiloPattern.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A text of n cells draws at most n columns per row, and the picture written
// back fills the cells' bounding rectangle: a few far-apart cells would make
// it huge, so only pictures of a bounded area are written back.
constexpr std::int64_t kLargestWrittenArea = std::int64_t{1} << 22;

bool InReadingOrder(const std::vector<GridCell>& cells)
{
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const GridCell& a = cells[k - 1];
        const GridCell& b = cells[k];
        if (a.y > b.y || (a.y == b.y && a.x >= b.x)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<GridCell> cells;
    try {
        cells = ParseBoxPicture(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (!InReadingOrder(cells)) {
        std::abort();
    }
    try {
        const std::unique_ptr<QuiloPattern> box = PatternFromPicture(text, 60);
        if (cells.size() > 60 || box->GetCount() != static_cast<std::int32_t>(cells.size())) {
            std::abort();
        }
    } catch (const std::invalid_argument&) {
        if (cells.size() <= 60) {
            std::abort();
        }
    }
    const std::unique_ptr<QuiloPattern> box = PatternFromPicture(text);
    if (box->GetCount() != static_cast<std::int32_t>(cells.size())) {
        std::abort();
    }
    if (cells.empty()) {
        if (!BoxPictureText(*box).empty()) {
            std::abort();
        }
        return 0;
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    box->GetBounds(left, top, width, height);
    if (std::int64_t{width} * height > kLargestWrittenArea) {
        return 0;
    }
    const std::string written = BoxPictureText(*box);
    const std::vector<GridCell> again = ParseBoxPicture(written);
    if (again.size() != cells.size()) {
        std::abort();
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (again[k].x != cells[k].x - left || again[k].y != cells[k].y - top) {
            std::abort();
        }
    }
    if (BoxPictureText(*PatternFromPicture(written)) != written) {
        std::abort();
    }
    return 0;
}
