// The names of the built-in piece sets: recognising a set by its pieces' shapes,
// for texts that name it ("pentominoes" rather than "12 pieces of 5 squares"),
// and the piece size that a name stands for.
#pragma once

#include <cstdint>
#include <string>

class Polyominoes;

// "tetrominoes", "pentominoes" or "hexominoes" when the set holds the built-in
// set's pieces in their order (their orientation lists may be cut short, as a
// file may hold them); an empty string for any other set.
std::string BuiltInSetName(const Polyominoes& pieces);

// 4, 5 or 6 for "tetrominoes", "pentominoes" or "hexominoes"; 0 for anything else.
std::int32_t PieceSizeForSetName(const std::string& name);
