// Sorted insertion and removal of box cells, and the box's bounding rectangle.
#include "model/QuiloPattern.h"

QuiloPattern::QuiloPattern(std::int32_t capacity)
    : Capacity(capacity)
    , X(static_cast<std::size_t>(capacity), -1)
    , Y(static_cast<std::size_t>(capacity), -1)
{
}

std::int32_t QuiloPattern::FindSlot(std::int32_t x, std::int32_t y) const
{
    std::int32_t i = 0;
    while (i < Count && !(y < Y[i] || (y == Y[i] && X[i] >= x))) {
        ++i;
    }
    return i;
}

std::int32_t QuiloPattern::AddCell(std::int32_t x, std::int32_t y)
{
    if (Count >= Capacity) {
        return 0;
    }
    const std::int32_t i = FindSlot(x, y);
    if (i < Count && X[i] == x && Y[i] == y) {
        return 0;
    }
    for (std::int32_t j = Count; j > i; --j) {
        X[j] = X[j - 1];
        Y[j] = Y[j - 1];
    }
    X[i] = x;
    Y[i] = y;
    ++Count;
    return 1;
}

std::int32_t QuiloPattern::RemoveCell(std::int32_t x, std::int32_t y)
{
    const std::int32_t i = FindSlot(x, y);
    if (i >= Count || X[i] != x || Y[i] != y) {
        return 0;
    }
    for (std::int32_t j = i + 1; j < Count; ++j) {
        X[j - 1] = X[j];
        Y[j - 1] = Y[j];
    }
    --Count;
    X[Count] = -1;
    Y[Count] = -1;
    return 1;
}

// The cells are in reading order, so the first and last cells give the top and
// bottom rows; only the columns need a scan.
void QuiloPattern::GetBounds(std::int32_t& left, std::int32_t& top, std::int32_t& width,
                             std::int32_t& height) const
{
    const std::int32_t last = Count - 1;
    left = X[0];
    std::int32_t right = X[0];
    for (std::int32_t i = 1; i <= last; ++i) {
        if (X[i] < left) {
            left = X[i];
        }
        if (X[i] > right) {
            right = X[i];
        }
    }
    top = Y[0];
    width = right - left + 1;
    height = Y[last] - top + 1;
}
