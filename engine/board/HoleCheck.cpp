// The hole check: splits the free cells into connected regions with a recursive
// scanline fill and reports a dead end at the first region whose size is not a
// multiple of the piece size. Filled cells are marked CELL_OUTSIDE so that they
// look like walls to the rest of the fill, and restored before returning.
#include "engine/board/QuiloBox.h"

std::int32_t QuiloBox::HoleCheck(std::int32_t start)
{
    MarkedCount = 0;
    std::int32_t result = 0;
    for (std::int32_t c = start; c <= LastCell; ++c) {
        if (Board[c] == CELL_EMPTY) {
            // Each region is entered at its first cell in reading order, so nothing
            // above or left of that cell's run is free: a pseudo parent run of the
            // cell alone makes the first fill look only downward.
            FillRegion(c, BoxColumns, c, c);
            // Every earlier total passed, so this fails exactly when the region just
            // filled has a bad size.
            if (MarkedCount % PieceSize != 0) {
                result = 1;
                break;
            }
        }
    }
    for (std::int32_t i = 0; i < MarkedCount; ++i) {
        Board[Marked[i]] = CELL_EMPTY;
    }
    return result;
}

// Marks the run that holds `seed` and, recursively, every free cell connected to
// it. `step` is +BoxColumns (moving down) or -BoxColumns (moving up); the parent
// run lies in the row behind. Returns the index just after the seed's run.
std::int32_t QuiloBox::FillRegion(std::int32_t seed, std::int32_t step, std::int32_t parentLeft,
                                  std::int32_t parentRight)
{
    std::int32_t left = seed;
    while (Board[left - 1] == CELL_EMPTY) {
        --left;
    }
    std::int32_t right = seed;
    while (Board[right + 1] == CELL_EMPTY) {
        ++right;
    }
    for (std::int32_t k = left; k <= right; ++k) {
        Board[k] = CELL_OUTSIDE;
        Marked[MarkedCount++] = k;
    }

    // The row ahead, across the whole run.
    const std::int32_t aheadEnd = right + step;
    for (std::int32_t k = left + step; k <= aheadEnd; ++k) {
        if (Board[k] == CELL_EMPTY) {
            k = FillRegion(k, step, left, right);
        }
    }
    // The row behind, outside the parent's run and the two cells that ended it.
    const std::int32_t behindLeftEnd = parentLeft - 2;
    for (std::int32_t k = left - step; k <= behindLeftEnd; ++k) {
        if (Board[k] == CELL_EMPTY) {
            k = FillRegion(k, -step, left, right);
        }
    }
    const std::int32_t behindRightEnd = right - step;
    for (std::int32_t k = parentRight + 2; k <= behindRightEnd; ++k) {
        if (Board[k] == CELL_EMPTY) {
            k = FillRegion(k, -step, left, right);
        }
    }
    return right + 1;
}
