// The options of tilmera-solve, parsed into one plain record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Command {
    Solve, // search a box picture, print the count, optionally save the solutions
    Count, // count every packing of a box picture, storing none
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
    std::string boxFile;
    std::string outFile; // empty: save nothing
    std::int32_t maxSolutions = 10000;
    std::int32_t budget = 100;
    std::string openFile;
    std::int32_t show = 0; // solution to draw, from 1; 0 draws none
    std::int32_t threads = 0; // threads counting; 0 uses every hardware thread
};

// Raises UserError for an unknown option, a missing or bad value, or options that
// do not go together.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
