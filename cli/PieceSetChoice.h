// The piece set a command line searches: a built-in set by name, the set
// stored in a solution file, taken exactly as stored (its orientation lists
// included), as the window searches a set it has opened, or the pieces drawn in a
// pieces file (model/PIECES.md), free or one-sided.
#pragma once

#include <memory>

struct CommandLine;
class Polyominoes;

// Raises UserError for a file that --open would refuse, with the same text, for
// a bare word that is neither a set's name nor a file, and for a pieces file that
// cannot be read, with the reader's text.
std::unique_ptr<Polyominoes> ChosenPieceSet(const CommandLine& line);
