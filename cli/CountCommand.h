// tilmera-solve --count BOXFILE: count every packing of a box picture without
// storing any, on every core, and print the total and the number of packings
// that differ by more than a turn or mirror image of the whole box; with
// --part K/N, only part K of the count, followed by the line that --sum reads.
#pragma once

#include "PieceSetChoice.h"

#include "engine/counting/PackingCount.h"

#include <cstdint>
#include <ostream>
#include <string>

struct CountOptions {
    PieceSetOptions set;
    std::string boxFile;
    std::int32_t threads = 0;  // 0 uses every hardware thread
    CountPart part{0, 0};      // part K of N, from 1; 0 of 0 counts the whole
    bool estimateOnly = false; // count briefly and print how long the whole count would take
};

int RunCount(const CountOptions& options, std::ostream& out, std::ostream& err, bool showProgress);
