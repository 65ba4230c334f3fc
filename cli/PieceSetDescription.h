// How tilmera-solve describes a piece set: by the built-in set's name where it
// holds those pieces, and by its pieces' sizes otherwise.
#pragma once

#include <cstdint>
#include <string>

class Polyominoes;

// "pentominoes (12 pieces of 5 squares)" for a built-in set with its orientations
// exactly as built; "pentominoes with 43 of their 63 orientations (12 pieces of 5
// squares)" for the built-in pieces with orientations left out; "12 pieces of 5
// squares" for any other set, and "13 pieces (1 of 4 squares, 12 of 5 squares)"
// for pieces of several sizes.
std::string DescribePieceSet(const Polyominoes& pieces);
