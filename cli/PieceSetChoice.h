// The piece set a command line searches, with the number of times each piece
// is used: a built-in set by name, the set stored in a solution file, taken
// exactly as stored (its orientation lists included), as the window searches a
// set it has opened, each piece once; the pieces drawn in a pieces file
// (model/PIECES.md), free or one-sided, with the counts its count lines give;
// or the set of a problem file with its counts. --each gives every piece of a
// set without counts of its own one count.
#pragma once

#include "model/PieceCount.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Polyominoes;

// The options that choose the set, as --set, --pieces, --one-sided and --each
// give them.
struct PieceSetOptions {
    std::int32_t pieceSize = 5; // the built-in set, unless a file is given
    std::string pieceSetFile;   // a solution file or a problem file whose set is searched
    std::string piecesFile;     // a pieces file whose drawn set is searched
    bool oneSided = false;      // the drawn pieces are turned but never mirrored
    std::optional<PieceCount> each; // every piece used that many times; unset: the set's own counts
};

struct ChosenSet {
    std::unique_ptr<Polyominoes> pieces;
    std::vector<PieceCount> counts; // one per piece, in set order
    std::string setName;            // for a problem file's "set name"; may be empty
};

// Raises UserError for a file that --open would refuse, with the same text, for
// a bare word that is neither a set's name nor a file, for a pieces file that
// cannot be read, with the reader's text, and for --each with a set whose file
// gives its pieces counts of its own.
ChosenSet ChosenPieceSet(const PieceSetOptions& options);
