// Whether the records of a solution file belong together. A file holds a box, a
// piece set and solutions with nothing tying them but the numbers themselves; these
// checks find every way in which those numbers can disagree, so that a loaded
// search never lays a piece outside its board. Each check raises FileFormatError
// with a sentence saying what is wrong; counts in messages are from 1.
#pragma once

class Polyominoes;
class QuiloPacker;
class QuiloPattern;

// At least one cell (no more than the capacity is the reader's check), cells in
// strictly ascending reading order, coordinates 0 to MAX_GRID_COORDINATE, and a
// bordered board of at most MAX_BOARD_CELLS.
void CheckBoxRecord(const QuiloPattern& pattern);

// Every orientation ascending without repeats, inside its n x n square, touching
// its top row and left column, and different from the piece's other orientations;
// the box's capacity equal to the squares of the set.
void CheckPieceSet(const Polyominoes& pieces, const QuiloPattern& pattern);

// Every stored solution of a packer built from this set: placement indexes below
// the orientation total, each piece exactly once, every square on a box cell of
// the packer's board, no two pieces on the same cell.
void CheckSolutionRecord(const Polyominoes& pieces, const QuiloPacker& packer);

// True when the pattern holds exactly the box cells that the packer's board was
// built from. A box edited after its search no longer matches its solutions.
bool BoxMatchesSearch(const QuiloPattern& pattern, const QuiloPacker& packer);
