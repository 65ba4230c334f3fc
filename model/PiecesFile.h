// Pieces files: a set of the user's own pieces drawn as text, one drawing after
// another, each with the number of times it is used when a count line stands
// above it, read into a piece set whose orientations are generated as those of
// the built-in sets are. The format is described in model/PIECES.md.
#pragma once

#include "model/PieceCount.h"
#include "model/Polyomino.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Polyominoes;

// What is wrong with a pieces file, in one line that names the file and, for what
// lies inside it, the line and the piece: "pieces.txt:7: piece 3: ...".
class PiecesFileError : public std::runtime_error {
public:
    // The two faults whose words tell how to write a file ("draw the squares with
    // '#' or 'X'"), so that a reader of drawings made otherwise (the piece set
    // window) can say them in its own; Other for the rest, whose words hold for
    // any drawing.
    enum class Kind { Other, NoPieces, NoSquares };

    using std::runtime_error::runtime_error;
    // `piece`: the piece's number in the set, from 1, for NoSquares.
    PiecesFileError(const std::string& what, Kind kind, std::int32_t piece);

    Kind GetKind() const { return FaultKind; }
    std::int32_t GetPiece() const { return Piece; }

private:
    Kind FaultKind = Kind::Other;
    std::int32_t Piece = 0;
};

// A set of at most 64 pieces of at most 8 squares is a few hundred lines of
// drawings even with comments; anything larger is not a pieces file.
inline constexpr std::uintmax_t MAX_PIECES_FILE_BYTES = std::uintmax_t{1} << 20;

// The set drawn in the file at `path`, its pieces in the order drawn. Raises
// PiecesFileError for a file that cannot be read or is larger than
// MAX_PIECES_FILE_BYTES, and for what ParsePieces refuses.
std::unique_ptr<Polyominoes> ReadPiecesFile(const std::string& path, Turning turning);

// The set drawn in `text`; `name` stands for the file in messages. Raises
// PiecesFileError for a text without pieces, an unknown character, a drawing
// without squares or whose squares are not joined edge to edge, a piece larger
// than MAX_PIECE_SIZE, and a set beyond MAX_PIECE_COUNT pieces or
// MAX_BOX_CAPACITY squares. A text that gives its pieces counts is refused at
// its first count line: the set alone would use each piece once, which is
// another problem than the one the file states.
std::unique_ptr<Polyominoes> ParsePieces(std::string_view text, std::string_view name, Turning turning);

// A set as a pieces file draws it, with the number of times each piece is used.
struct CountedPieces {
    std::unique_ptr<Polyominoes> pieces;
    std::vector<PieceCount> counts; // one per piece, in set order; kUsedOnce without a count line
    bool saysCounts = false;        // the file has a count line (even "count 1")
};

// The set drawn in `text` with its counts; `name` stands for the file in
// messages. Raises PiecesFileError for what ParsePieces refuses, counts aside,
// and for a count line that stands directly above no piece's first row, a
// second count line for one piece and a count that ParsePieceCount refuses.
CountedPieces ParseCountedPieces(std::string_view text, std::string_view name, Turning turning);

// The set drawn in the file at `path` with its counts, read as ReadPiecesFile
// reads a file.
CountedPieces ReadCountedPiecesFile(const std::string& path, Turning turning);
