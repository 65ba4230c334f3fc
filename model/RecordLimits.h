// Upper bounds on what a solution file may ask for. The counts in a file decide how
// much the readers allocate, so each one is held to a bound before anything is
// allocated; the built-in sets (at most 35 pieces of 6 squares in a box of 210
// cells) lie well inside them.
#pragma once

#include <cstdint>

inline constexpr std::int32_t MAX_PIECE_SIZE = 8;
inline constexpr std::int32_t MAX_PIECE_COUNT = 64;
// A box holds exactly the squares of its set.
inline constexpr std::int32_t MAX_BOX_CAPACITY = MAX_PIECE_SIZE * MAX_PIECE_COUNT;
// Grid cells have coordinates 0 to this, so widths and board indexes never overflow.
inline constexpr std::int32_t MAX_GRID_COORDINATE = 65535;
// The bordered board of the box's rectangle; scattered cells may not ask for more.
inline constexpr std::int64_t MAX_BOARD_CELLS = std::int64_t{1} << 20;
