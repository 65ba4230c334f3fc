// How the window names a piece set in its status bar: by the pieces' common size
// ("12 pentominoes", "1 domino"), or by their number when they differ in size
// ("13 pieces of 4 to 5 squares"); with the pieces' counts where they are not
// each once ("12 pentominoes, any number of each"), and the squares the set
// covers with them ("60 to 80 squares").
#pragma once

#include "model/PieceCount.h"

#include <QString>

#include <cstdint>
#include <span>

class Polyominoes;

QString PieceSetText(const Polyominoes& pieces);

// The counts as the set's name gets them, after a comma: nothing when every
// piece is used once (or no count is given), "any number of each" or "2 of
// each" ("0-2 of each", "1+ of each") when all are alike, and otherwise the
// least and the most of them, "counts 1 to any" (a count with the smaller most
// first, of two with the same most the one with the smaller least).
QString PieceCountsText(std::span<const PieceCount> counts);

// PieceSetText with PieceCountsText after a comma where there is one.
QString CountedPieceSetText(const Polyominoes& pieces, std::span<const PieceCount> counts);

// The least and the most squares that `pieces` cover with `counts` (one per
// piece, or none for each once); most is PieceCount::kNoBound when some count
// has no bound.
struct SquareRange {
    std::int64_t least = 0;
    std::int64_t most = 0;
};
SquareRange SquaresOf(const Polyominoes& pieces, std::span<const PieceCount> counts);

// The squares in words: "60 squares", "60 to 80 squares", "60 squares or
// more", "any number of squares".
QString SquaresText(SquareRange squares);
// The same with "in all" after one number ("60 squares in all"), as the window
// says the squares of a set used once.
QString SquaresInAllText(SquareRange squares);
// The box that takes them: "60 cells", "60 to 80 cells", "60 cells or more",
// "any size".
QString BoxCellsText(SquareRange squares);
