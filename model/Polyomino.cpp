// Orientation generation for one piece: eight slots filled by quarter turns and a
// mirror, each slot sorted, then duplicates dropped in order of first appearance.
#include "model/Polyomino.h"

#include <stdexcept>
#include <utility>

Polyomino::Polyomino(std::string_view pattern, Turning turning)
{
    for (char ch : pattern) {
        if (ch != ' ') {
            ++SquareCount;
        }
    }
    // The turns and the mirror read each slot's last code, which a piece without
    // squares does not have.
    if (SquareCount == 0) {
        throw std::invalid_argument("a piece template needs at least one square");
    }
    Cells.assign(static_cast<std::size_t>(MAX_ORIENTATIONS * SquareCount), 0);

    // Slot 0 is the template itself; walking it in order makes it ascending.
    std::int32_t m = 0;
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        if (pattern[j] != ' ') {
            Cells[m++] = static_cast<std::int32_t>(j);
        }
    }

    for (std::int32_t k = 1; k <= 3; ++k) {
        CopyOrientation(k, k - 1);
        TurnOrientation(k);
    }
    CopyOrientation(4, 3);
    MirrorOrientation(4);
    for (std::int32_t k = 5; k <= 7; ++k) {
        CopyOrientation(k, k - 1);
        TurnOrientation(k);
    }

    // Move each slot that differs from all kept ones forward, keeping first-seen
    // order; a piece that is only turned keeps none of the mirror image's slots.
    const std::int32_t slots = turning == Turning::TurnOnly ? 4 : MAX_ORIENTATIONS;
    std::int32_t distinct = 1;
    for (std::int32_t k = 1; k < slots; ++k) {
        bool seen = false;
        for (std::int32_t d = 0; d < distinct && !seen; ++d) {
            seen = SameOrientation(k, d) != 0;
        }
        if (!seen) {
            SwapOrientations(distinct, k);
            ++distinct;
        }
    }
    OrientationCount = distinct;
}

void Polyomino::CopyOrientation(std::int32_t dest, std::int32_t src)
{
    for (std::int32_t m = 0; m < SquareCount; ++m) {
        Cells[dest * SquareCount + m] = Cells[src * SquareCount + m];
    }
}

void Polyomino::SwapOrientations(std::int32_t a, std::int32_t b)
{
    for (std::int32_t m = 0; m < SquareCount; ++m) {
        std::swap(Cells[a * SquareCount + m], Cells[b * SquareCount + m]);
    }
}

std::int32_t Polyomino::SameOrientation(std::int32_t a, std::int32_t b) const
{
    for (std::int32_t m = 0; m < SquareCount; ++m) {
        if (Cells[a * SquareCount + m] != Cells[b * SquareCount + m]) {
            return 0;
        }
    }
    return 1;
}

void Polyomino::SortOrientation(std::int32_t k)
{
    std::int32_t* slot = &Cells[k * SquareCount];
    for (std::int32_t i = 0; i + 1 < SquareCount; ++i) {
        std::int32_t smallest = i;
        for (std::int32_t j = i + 1; j < SquareCount; ++j) {
            if (slot[j] < slot[smallest]) {
                smallest = j;
            }
        }
        std::swap(slot[i], slot[smallest]);
    }
}

// The slot is ascending, so its last code lies in the bottom row.
std::int32_t Polyomino::LastRow(std::int32_t k) const
{
    return Cells[k * SquareCount + SquareCount - 1] / SquareCount;
}

// Clockwise quarter turn as drawn with rows growing downward: the old column
// becomes the row, and the old row counted from the bottom becomes the column.
void Polyomino::TurnOrientation(std::int32_t k)
{
    const std::int32_t n = SquareCount;
    const std::int32_t lastRow = LastRow(k);
    for (std::int32_t m = 0; m < n; ++m) {
        std::int32_t& code = Cells[k * n + m];
        const std::int32_t row = code / n;
        const std::int32_t column = code % n;
        code = column * n + (lastRow - row);
    }
    SortOrientation(k);
}

// Top-to-bottom reflection: rows reversed, columns kept.
void Polyomino::MirrorOrientation(std::int32_t k)
{
    const std::int32_t n = SquareCount;
    const std::int32_t lastRow = LastRow(k);
    for (std::int32_t m = 0; m < n; ++m) {
        std::int32_t& code = Cells[k * n + m];
        const std::int32_t row = code / n;
        const std::int32_t column = code % n;
        code = (lastRow - row) * n + column;
    }
    SortOrientation(k);
}

bool SameOrientations(const Polyomino& a, const Polyomino& b)
{
    if (a.GetSquareCount() != b.GetSquareCount() || a.GetOrientationCount() != b.GetOrientationCount()) {
        return false;
    }
    for (std::int32_t k = 0; k < a.GetOrientationCount(); ++k) {
        for (std::int32_t m = 0; m < a.GetSquareCount(); ++m) {
            if (a.GetCode(k, m) != b.GetCode(k, m)) {
                return false;
            }
        }
    }
    return true;
}
