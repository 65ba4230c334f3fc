/*
 * Scales a share to percent and words it by size: 0.00042 becomes "0.042%", 0.372 becomes "37.2%".
 */
#include "engine/progress/ProgressText.h"

#include <cstdio>

std::string PercentageText(double share)
{
    const double percent = 100 * share;
    if (percent < 0.001) {
        return "under 0.001%";
    }
    char text[32];
    std::snprintf(text, sizeof text, percent < 1 ? "%.3f%%" : "%.1f%%", percent);
    return text;
}
