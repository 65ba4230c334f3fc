// The line a printed page carries in its top margin while File > Print Headers
// is checked: the set, the box and the solutions on the page, e.g. "12
// pentominoes, 6 x 10 box: solutions 1 to 240 of 9356". It goes into the margin
// above the first row of slots, so the page is laid out exactly as without it.
#pragma once

#include "ui/printing/PageLayout.h"

#include <QString>

#include <cstdint>

class QuiloBox;

// `set` as the status bar names it; solutions `first` to `end` - 1 (from 0) of
// `count` on the page.
QString PageHeaderText(const QString& set, const QuiloBox& board, std::int32_t first, std::int32_t end,
                       std::int32_t count);

// Where the line goes, in printer pixels: from the left margin, its height a
// sixth of an inch (12 points) or half the top margin where that is less,
// centred in the top margin. No line fits a top margin below a twelfth of an inch.
struct HeaderPlace {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Height = 0;
    bool Fits = false;
};
HeaderPlace PlaceHeader(const PageLayout& layout, std::int32_t pixelsPerInchY);
