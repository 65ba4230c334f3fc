// Box pictures the tests share: full rectangles, and the example boxes that ship
// with the program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// A picture of a box `width` cells wide and `height` high with every cell in it.
std::string RectanglePicture(int width, int height);

// The picture in examples/`name`; throws std::runtime_error when it cannot be read.
std::string ExamplePicture(const std::string& name);

// The 21 x 10 rectangle with its top left cell moved to the right of the top
// row: 210 cells that the hexominoes pack, in a box wider than high.
std::string WideHexominoBox();

// 210 cells that are their own mirror image: the 15 x 13 rectangle with a row of
// 13 above it and a cell on the middle column above and below. The hexominoes
// pack it at once, and in very many ways to be searched for a very long time.
std::string MirrorSymmetricHexominoBox();

// A rectangle that a set packs by its size but never by the chessboard
// colouring: the hexomino and tetromino rectangles, each both ways up.
struct RectangleWithoutPacking {
    int pieceSize; // 6 or 4
    int width;
    int height;
};
std::vector<RectangleWithoutPacking> RectanglesWithoutPacking();
// The set's name and the size, as GoogleTest names a case.
void PrintTo(const RectangleWithoutPacking& r, std::ostream* out);

// The start of the reason given for each of them.
inline constexpr const char* kChessboardReason
    = "No packing exists: on a chessboard colouring the box has as many cells of one colour as of the other";
