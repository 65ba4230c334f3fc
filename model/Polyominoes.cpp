// The built-in piece sets, built from their templates in a fixed order.
#include "model/Polyominoes.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Each template is read row by row with n positions to a row (n = its number of
// squares); the order of the templates fixes the piece indexes.
constexpr std::array<std::string_view, 5> kTetrominoes = {
    "XXXX",
    "XXX  X  ",
    "X   XXX ",
    "XX   XX ",
    "XX  XX  ",
};

// Five positions make a row, so the first template reads as "XXX  ", " X   ", " X   ": its squares
// at positions 6 and 11 are column 1 of rows 1 and 2.
constexpr std::array<std::string_view, 12> kPentominoes = {
    "XXX   X    X   ",
    "XXX  X X  ",
    "X    X    XXX  ",
    "X    XX    XX  ",
    " X   XXX   X   ",
    " X   XXXX ",
    "XX    X    XX  ",
    " XX  XX    X   ",
    "XXXXX",
    "XXXX    X ",
    "XXX    XX ",
    "XX   XXX  ",
};

constexpr std::array<std::string_view, 35> kHexominoes = {
    "XXX     XX     X  ",
    "XX     XXX     X  ",
    "X     XXXX     X  ",
    " X    XXXX     X  ",
    "  X   XXXX     X  ",
    "   X  XXXX     X  ",
    " X    XXX   X X   ",
    "  X   XXX   X X   ",
    " X    XXXX    X   ",
    "  X   XXXX    X   ",
    "XXX     X     XX  ",
    "XX     XX     XX  ",
    " X    XXX     XX  ",
    "  X   XXX     XX  ",
    "XXXX     XX ",
    "XX     XX    XX   ",
    " X    XXX    XX   ",
    "  X   XXX    XX   ",
    " X    XX     XXX  ",
    "XXX     XXX ",
    "XXX    XXX  ",
    "XXX   X     XX    ",
    "XX X   XXX  ",
    "XXX   XX    X     ",
    "XXX   XXX   ",
    "XXXX    X     X   ",
    "XXXX   XX   ",
    "XXXX  X     X     ",
    "XXXX  X  X  ",
    "XXXX   X X  ",
    "XXXX  XX    ",
    "XXXXX   X   ",
    "XXXXX  X    ",
    "X     XXXXX ",
    "XXXXXX",
};

// The returned span points into the constant arrays above, which live as long as the program, so
// it stays valid after the return.
std::span<const std::string_view> TemplatesFor(std::int32_t pieceSize)
{
    switch (pieceSize) {
    case 4: return kTetrominoes;
    case 5: return kPentominoes;
    case 6: return kHexominoes;
    default:
        throw std::invalid_argument("There is no built-in set of pieces with " + std::to_string(pieceSize)
                                    + " squares; the sizes are 4, 5 and 6");
    }
}

} // namespace

// The lookup runs before the delegated constructor, so an unknown size throws before any piece is
// built.
Polyominoes::Polyominoes(std::int32_t pieceSize)
    : Polyominoes(TemplatesFor(pieceSize))
{
}

Polyominoes::Polyominoes(std::span<const std::string_view> templates)
{
    Count = static_cast<std::int32_t>(templates.size());
    Items.reserve(templates.size());
    for (std::string_view pattern : templates) {
        // No turning is passed, so the default applies and these pieces may be mirrored as well as
        // turned.
        Items.emplace_back(pattern);
    }
    // HasOneSize reads the PieceSize set here, so the count has to come first. An empty set also
    // has PieceSize 0, which is why emptiness is tested before the sizes and gets its own message.
    CountSquares();
    if (Items.empty()) {
        throw std::invalid_argument("a set needs at least one piece");
    }
    if (!HasOneSize()) {
        throw std::invalid_argument("the pieces of a set must all have the same number of squares");
    }
}

Polyominoes::Polyominoes(std::vector<Polyomino> pieces)
    : Items(std::move(pieces))
{
    // The parameter has been moved from by now, so the checks and the count read Items.
    if (Items.empty()) {
        throw std::invalid_argument("a set needs at least one piece");
    }
    Count = static_cast<std::int32_t>(Items.size());
    CountSquares();
}

void Polyominoes::CountSquares()
{
    OrientationTotal = 0;
    SquareTotal = 0;
    LargestPieceSize = 0;
    PieceSize = Items.empty() ? 0 : Items.front().GetSquareCount();
    for (const Polyomino& piece : Items) {
        // For the tetrominoes in their order this adds 2 + 4 + 8 + 4 + 1 = 19 orientations, while
        // the squares add up to 20.
        OrientationTotal += piece.GetOrientationCount();
        SquareTotal += piece.GetSquareCount();
        LargestPieceSize = std::max(LargestPieceSize, piece.GetSquareCount());
        if (piece.GetSquareCount() != PieceSize) {
            // Once 0, it stays 0, even if later pieces match the first: sizes 4, 5, 4 take
            // PieceSize from 4 to 0, and the last 4 differs from 0 and sets 0 again.
            PieceSize = 0;
        }
    }
}
