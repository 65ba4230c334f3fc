// The box a board was built from, as a box design again: what a board's shape is
// needed as where only a pattern will do (the box's symmetries, another board of
// the same box), also after the window's own pattern has been edited.
#pragma once

#include <memory>

class QuiloBox;
class QuiloPattern;

// The box cells of `board` (every cell that is not CELL_OUTSIDE, whatever lies on
// it), at the grid cells they were built from, in a pattern that is full.
std::unique_ptr<QuiloPattern> PatternOfBoard(const QuiloBox& board);
