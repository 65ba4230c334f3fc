// Proofs, found before any search, that a cover problem has no packing. Each
// check is a condition every packing meets, so a problem with a packing is
// never refused. The checks, cheapest first:
//
// - Squares: the kinds' least numbers of pieces need no more squares than the
//   cells, and where every kind has a most, the cells that must be covered
//   are no more than the most squares the pieces cover.
// - Coverage: every cell that must be covered lies under some placement.
// - Parts: every part of the cells joined through neighbours holds whole
//   pieces, so some pieces (each kind at most its most times) cover at least
//   its cells that must be covered and at most all its cells.
// - Colourings (weights of +1 or -1 on the cells, given by the geometry): the
//   pieces laid and the cells left empty together make up every cell, so
//   their weights add up to the weight of all the cells. Which sums of
//   squares and weights the pieces can make (each kind between its least and
//   most times, each piece on the weight of any of its placements) and the
//   cells that may stay empty can add, is a small subset-sum over squares and
//   weights.
#pragma once

#include "engine/cover/CoverProblem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct CoverColouring {
    std::string name;                 // "a chessboard colouring"
    std::vector<std::int8_t> weights; // per cell: +1 or -1 (0 for a cell outside the problem)
};

// The first check that fails, as one sentence with the figures ("No packing
// exists: ..."), or nothing. `cellName` names a cell as the user sees it
// ("row 2, column 3").
std::optional<std::string> FindCoverProof(const CoverProblem& problem, std::span<const CoverColouring> colourings,
                                          const std::function<std::string(int cell)>& cellName);
