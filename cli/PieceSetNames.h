// The names of the three built-in piece sets, as tilmera-solve reads and prints
// them, and the words that describe any other set.
#pragma once

#include <cstdint>
#include <string>

class Polyominoes;

// 4, 5 or 6 for "tetrominoes", "pentominoes" or "hexominoes"; 0 for anything else.
std::int32_t PieceSizeForSetName(const std::string& name);

// "pentominoes (12 pieces of 5 squares)" for a built-in set with its orientations
// exactly as built; "pentominoes with 43 of their 63 orientations (12 pieces of 5
// squares)" for the built-in pieces with orientations left out; "12 pieces of 5
// squares" for any other set, and "13 pieces (1 of 4 squares, 12 of 5 squares)"
// for pieces of several sizes.
std::string DescribePieceSet(const Polyominoes& pieces);
