// The options of tilmera-solve, parsed into one plain record.
#pragma once

#include "model/PieceCount.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Command {
    Solve, // search a box picture, print the count, optionally save the solutions
    Count, // count every packing of a box picture, storing none
    Sum,   // add up the saved outputs of the parts of a count
    Open,  // describe a solution file, optionally draw one solution
    Help,
    Version,
};

struct CommandLine {
    Command command = Command::Solve;
    std::int32_t pieceSize = 5;     // the built-in set, unless a file is given
    std::string pieceSetFile;       // a solution file whose stored set is searched
    std::string piecesFile;         // a pieces file whose drawn set is searched
    bool oneSided = false;          // the drawn pieces are turned but never mirrored
    // --each COUNT: every piece of the set used that many times (a number, a
    // range, any, N+); unset: the counts the set comes with.
    std::optional<PieceCount> each;
    std::string boxFile;
    std::string outFile; // empty: save nothing; kStandardOutput (StandardOutput.h): write to standard output
    std::int32_t maxSolutions = 10000;
    std::int32_t budget = 100;
    bool estimateOnly = false; // search briefly and print how long the whole search would take
    std::string openFile;
    std::int32_t show = 0; // solution to draw, from 1; 0 draws none
    std::int32_t threads = 0; // threads counting; 0 uses every hardware thread
    std::int64_t part = 0;    // with --count: the part to count, from 1; 0 counts the whole
    std::int64_t parts = 0;   // with --count: the parts the count is split into; 0 counts the whole
    std::vector<std::string> partFiles; // with --sum: the saved outputs of the parts

    bool operator==(const CommandLine&) const = default;
};

// Raises UserError for an unknown option, a missing or bad value, or options that
// do not go together.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
