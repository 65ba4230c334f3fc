#include "drawing/PieceColours.h"

#include "engine/board/QuiloBox.h"

#include <algorithm>
#include <stdexcept>

std::vector<std::vector<std::int32_t>> PieceNeighbours(const QuiloBox& board, std::int32_t pieceCount)
{
    std::vector<std::vector<std::int32_t>> neighbours(static_cast<std::size_t>(pieceCount));
    const auto link = [&](std::int32_t a, std::int32_t b) {
        if (a < 0 || b < 0 || a == b || a >= pieceCount || b >= pieceCount) {
            return;
        }
        neighbours[static_cast<std::size_t>(a)].push_back(b);
        neighbours[static_cast<std::size_t>(b)].push_back(a);
    };
    // The border row and column keep every right and lower neighbour inside the board.
    const std::int32_t columns = board.GetBoxColumns();
    for (std::int32_t i = 0; i <= board.GetBoxRows() - 2; ++i) {
        for (std::int32_t j = 0; j <= columns - 2; ++j) {
            const std::int32_t index = i * columns + j;
            link(board.GetCell(index), board.GetCell(index + 1));
            link(board.GetCell(index), board.GetCell(index + columns));
        }
    }
    for (std::vector<std::int32_t>& list : neighbours) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return neighbours;
}

std::vector<std::int32_t> ColourPieces(const std::vector<std::vector<std::int32_t>>& neighbours,
                                       std::int32_t colourCount)
{
    const auto pieceCount = static_cast<std::int32_t>(neighbours.size());
    // -1 for a piece not yet coloured; a piece being coloured tries the colours
    // above the one it holds.
    std::vector<std::int32_t> colours(neighbours.size(), -1);
    const auto takenByEarlier = [&](std::int32_t piece, std::int32_t colour) {
        for (const std::int32_t other : neighbours[static_cast<std::size_t>(piece)]) {
            if (other < piece && colours[static_cast<std::size_t>(other)] == colour) {
                return true;
            }
        }
        return false;
    };

    std::int32_t piece = 0;
    while (piece < pieceCount) {
        std::int32_t& colour = colours[static_cast<std::size_t>(piece)];
        do {
            ++colour;
        } while (colour < colourCount && takenByEarlier(piece, colour));
        if (colour < colourCount) {
            ++piece;
            continue;
        }
        // No colour left: this piece starts over, and the one before moves on.
        colour = -1;
        if (piece == 0) {
            return {};
        }
        --piece;
    }
    return colours;
}

std::vector<Rgb> PieceColours(const QuiloBox& board, std::int32_t pieceCount)
{
    const std::vector<std::int32_t> choice =
        ColourPieces(PieceNeighbours(board, pieceCount), static_cast<std::int32_t>(kPiecePalette.size()));
    if (choice.empty() && pieceCount > 0) {
        // Pieces of a plane grid always have a colouring in four colours.
        throw std::logic_error("no colouring of the pieces in the palette");
    }
    std::vector<Rgb> colours;
    colours.reserve(choice.size());
    for (const std::int32_t index : choice) {
        colours.push_back(kPiecePalette[static_cast<std::size_t>(index)]);
    }
    return colours;
}
