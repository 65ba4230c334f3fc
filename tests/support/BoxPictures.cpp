/*
 * Makes the shared boxes as text, one line per row, mostly by putting odd rows around a full
 * rectangle.
 */
#include "tests/support/BoxPictures.h"

#include <utility>

#include <fstream>
#include <sstream>
#include <stdexcept>

// Every row ends in a newline, the last included, so callers can append further rows directly.
std::string RectanglePicture(int width, int height)
{
    std::string picture;
    for (int y = 0; y < height; ++y) {
        picture += std::string(static_cast<std::size_t>(width), '#') + "\n";
    }
    return picture;
}

std::string ExamplePicture(const std::string& name)
{
    std::ifstream in(std::string(TILMERA_EXAMPLES) + "/" + name);
    if (!in) {
        throw std::runtime_error("cannot read the example box " + name);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The '.' shifts the top row to columns 1 to 21, over nine rows in columns 0 to 20: 21 + 189 = 210
// cells.
std::string WideHexominoBox()
{
    std::string picture = ".";
    picture += std::string(21, '#') + "\n" + RectanglePicture(21, 9);
    return picture;
}

// 1 + 13 + 15 * 13 + 1 = 210 cells.
std::string MirrorSymmetricHexominoBox()
{
    return ".......#.......\n.#############.\n" + RectanglePicture(15, 13) + ".......#.......\n";
}

std::vector<RectangleWithoutPacking> RectanglesWithoutPacking()
{
    std::vector<RectangleWithoutPacking> boxes;
    // Each area is 210, which is 35 pieces of 6, so size alone rules none out; below, 20 is 5
    // pieces of 4.
    for (const auto& [w, h] : {std::pair{15, 14}, {21, 10}, {30, 7}, {35, 6}, {42, 5}, {70, 3}}) {
        boxes.push_back({6, w, h});
        boxes.push_back({6, h, w});
    }
    for (const auto& [w, h] : {std::pair{5, 4}, {10, 2}}) {
        boxes.push_back({4, w, h});
        boxes.push_back({4, h, w});
    }
    return boxes;
}

void PrintTo(const RectangleWithoutPacking& r, std::ostream* out)
{
    *out << (r.pieceSize == 6 ? "hexominoes " : "tetrominoes ") << r.width << "x" << r.height;
}
