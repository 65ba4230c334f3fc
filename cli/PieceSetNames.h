// The names of the three built-in piece sets, as tilmera-solve reads and prints them.
#pragma once

#include <cstdint>
#include <string>

class Polyominoes;

// 4, 5 or 6 for "tetrominoes", "pentominoes" or "hexominoes"; 0 for anything else.
std::int32_t PieceSizeForSetName(const std::string& name);

// "pentominoes (12 pieces of 5 squares)" for a built-in set with its orientations
// exactly as built; "12 pieces of 5 squares" for any other set.
std::string DescribePieceSet(const Polyominoes& pieces);
