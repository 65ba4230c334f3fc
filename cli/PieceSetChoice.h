// The piece set a command line searches: a built-in set by name, or the set
// stored in a solution file, taken exactly as stored (its orientation lists
// included), as the window searches a set it has opened.
#pragma once

#include <memory>

struct CommandLine;
class Polyominoes;

// Raises UserError for a file that --open would refuse, with the same text, and
// for a bare word that is neither a set's name nor a file.
std::unique_ptr<Polyominoes> ChosenPieceSet(const CommandLine& line);
