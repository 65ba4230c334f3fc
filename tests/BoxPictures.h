// Box pictures the tests share: full rectangles, and the example boxes that ship
// with the program.
#pragma once

#include <string>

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
