// Colours for the pieces of a packing picture: a fixed palette of eight colours
// that people with any common form of colour blindness can still tell apart (Paul
// Tol's "light" scheme, made for filled areas under dark lines and text), and the
// choice of a palette colour for each piece so that pieces sharing an edge differ.
//
// The choice is greedy in piece order: each piece takes the first colour that no
// earlier piece touching it has. Pieces on a grid touch as a planar map, which
// four colours always suffice for, so eight nearly always leave the greedy choice
// a colour. When a piece finds none, the piece before it moves on to its next
// free colour and the choice goes on from there (a plain backtracking), so the
// colouring found is the greedy one whenever the greedy one exists.
#pragma once

#include "canvas/Canvas.h"

#include <array>
#include <cstdint>
#include <vector>

class QuiloBox;

inline constexpr std::array<Rgb, 8> kPiecePalette{{
    {0x77, 0xAA, 0xDD}, // light blue
    {0xEE, 0x88, 0x66}, // orange
    {0xEE, 0xDD, 0x88}, // light yellow
    {0xFF, 0xAA, 0xBB}, // pink
    {0x99, 0xDD, 0xFF}, // light cyan
    {0x44, 0xBB, 0x99}, // mint
    {0xBB, 0xCC, 0x33}, // pear
    {0xAA, 0xAA, 0x00}, // olive
}};

// For pieces 0 to pieceCount - 1, the pieces that share at least one cell edge
// with each on the board, ascending. Pieces not on the board have no neighbours.
std::vector<std::vector<std::int32_t>> PieceNeighbours(const QuiloBox& board, std::int32_t pieceCount);

// A colour from 0 to colourCount - 1 for every piece, neighbours always differing,
// chosen as the header says; empty when no such colouring exists.
std::vector<std::int32_t> ColourPieces(const std::vector<std::vector<std::int32_t>>& neighbours,
                                       std::int32_t colourCount);

// The palette colour of every piece on the board: ColourPieces with the palette.
std::vector<Rgb> PieceColours(const QuiloBox& board, std::int32_t pieceCount);
