// Counting the packings of dominoes and monominoes by rows of cells.
#include "tests/engine/counting/DominoCount.h"

#include <cstddef>
#include <vector>

CountNumber DominoesAndMonominoes(int columns, int rows, int dominoes)
{
    // Per cell in reading order: the cells of the next row's width already
    // covered by a domino standing down into them (bit j: j cells on), and
    // the dominoes laid.
    const std::size_t masks = std::size_t{1} << columns;
    std::vector<CountNumber> ways(masks * static_cast<std::size_t>(dominoes + 1), 0);
    ways[0] = 1;
    for (int cell = 0; cell < columns * rows; ++cell) {
        const int column = cell % columns;
        const bool lastRow = cell / columns == rows - 1;
        std::vector<CountNumber> next(ways.size(), 0);
        for (std::size_t mask = 0; mask < masks; ++mask) {
            for (int laid = 0; laid <= dominoes; ++laid) {
                const CountNumber w = ways[mask * static_cast<std::size_t>(dominoes + 1) + static_cast<std::size_t>(laid)];
                if (w == 0) {
                    continue;
                }
                const auto add = [&](std::size_t to, int count) {
                    next[to * static_cast<std::size_t>(dominoes + 1) + static_cast<std::size_t>(count)] += w;
                };
                if ((mask & 1) != 0) {
                    add(mask >> 1, laid);
                    continue;
                }
                add(mask >> 1, laid); // a monomino
                if (laid < dominoes && column + 1 < columns && (mask & 2) == 0) {
                    add((mask >> 1) | 1, laid + 1);
                }
                if (laid < dominoes && !lastRow) {
                    add((mask >> 1) | (std::size_t{1} << (columns - 1)), laid + 1);
                }
            }
        }
        ways = std::move(next);
    }
    return ways[static_cast<std::size_t>(dominoes)];
}

