// Text pictures of a board: one character per cell of the box's rectangle, a letter
// for each piece, '#' for a free box cell (or, in a problem's packing, '+' for
// a cell left empty) and '.' for a cell outside the box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Polyominoes;
class QuiloBox;

// One letter per piece of the set: the usual names of the tetrominoes and the
// pentominoes when the set is the built-in one, else A to Z, then a to z.
std::string PieceLetters(const Polyominoes& pieces);

// `freeCell` stands for a box cell that no piece covers.
std::string BoardPicture(const QuiloBox& box, const std::string& pieceLetters, char freeCell = '#');

// The letters of the pieces on the board of a problem's packing
// (ProblemPacker.h), label by label: its fixed pieces first, in lower case
// when the set's letters are all upper case (sets of at most 26 pieces) and
// '*' otherwise, then the packing's pieces with their set's letters.
std::string ProblemPieceLetters(const Polyominoes& pieces, const std::vector<std::int32_t>& fixedPieces,
                                const std::vector<std::int32_t>& packingPieces);
