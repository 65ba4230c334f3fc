// Recognising the built-in piece sets by their pieces' shapes, for texts that
// name a set: "pentominoes" rather than "12 pieces of 5 squares".
#pragma once

#include <string>

class Polyominoes;

// "tetrominoes", "pentominoes" or "hexominoes" when the set holds the built-in
// set's pieces in their order (their orientation lists may be cut short, as a
// file may hold them); an empty string for any other set.
std::string BuiltInSetName(const Polyominoes& pieces);
