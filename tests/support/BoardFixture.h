// Boards for tests written as text pictures: '#' a free box cell, a lower-case
// letter a box cell covered by the piece with that index ('a' = 0), '.' or space a
// cell outside the box.
#pragma once

#include "engine/board/QuiloBox.h"
#include "model/QuiloPattern.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct BoardFixture {
    std::unique_ptr<QuiloPattern> pattern;
    std::unique_ptr<QuiloBox> box;

    BoardFixture(std::string_view picture, int pieceSize);

    std::vector<int> Cells() const;
    // The box's rectangle in the same notation as the picture.
    std::string Picture() const;
    // Board index of the character at (column, line) of the picture.
    int IndexAt(int column, int line) const { return box->IndexOf(column, line); }
};
