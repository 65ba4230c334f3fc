// Text pictures of a board: one character per cell of the box's rectangle, a letter
// for each piece, '#' for a free box cell and '.' for a cell outside the box.
#pragma once

#include <string>

class Polyominoes;
class QuiloBox;

// One letter per piece of the set: the usual names of the tetrominoes and the
// pentominoes when the set is the built-in one, else A to Z, then a to z.
std::string PieceLetters(const Polyominoes& pieces);

std::string BoardPicture(const QuiloBox& box, const std::string& pieceLetters);
