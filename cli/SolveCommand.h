// tilmera-solve BOXFILE: search a box picture to the end (or to --max solutions),
// save the solutions with --out, print "N solutions".
#pragma once

#include "PieceSetChoice.h"

#include <cstdint>
#include <ostream>
#include <string>

struct SolveOptions {
    PieceSetOptions set;
    std::string boxFile;
    std::string outFile; // empty: save nothing; kStandardOutput (StandardOutput.h): write to standard output
    std::int32_t maxSolutions = 10000;
    std::int32_t budget = 100; // search steps between progress checks
    bool estimateOnly = false; // search briefly and print how long the whole search would take
};

int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err, bool showProgress,
             bool outIsTerminal);
