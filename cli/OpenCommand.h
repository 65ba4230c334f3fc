// tilmera-solve --open FILE.tlm|FILE.tlmx [--show K]: what a solution file or a
// problem file holds, and one of its solutions drawn in letters.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

struct OpenOptions {
    std::string file;
    std::int32_t show = 0; // solution to draw, from 1; 0 draws none
};

int RunOpen(const OpenOptions& options, std::ostream& out);
