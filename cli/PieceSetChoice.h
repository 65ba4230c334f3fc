// The piece set a command line searches, with the number of times each piece
// is used: a built-in set by name, the set stored in a solution file, taken
// exactly as stored (its orientation lists included), as the window searches a
// set it has opened, each piece once; the pieces drawn in a pieces file
// (model/PIECES.md), free or one-sided, with the counts its count lines give;
// or the set of a problem file with its counts. --each gives every piece of a
// set without counts of its own one count.
#pragma once

#include "model/PieceCount.h"

#include <memory>
#include <string>
#include <vector>

struct CommandLine;
class Polyominoes;

struct ChosenSet {
    std::unique_ptr<Polyominoes> pieces;
    std::vector<PieceCount> counts; // one per piece, in set order
    std::string setName;            // for a problem file's "set name"; may be empty
};

// Raises UserError for a file that --open would refuse, with the same text, for
// a bare word that is neither a set's name nor a file, for a pieces file that
// cannot be read, with the reader's text, and for --each with a set whose file
// gives its pieces counts of its own.
ChosenSet ChosenPieceSet(const CommandLine& line);
