// Writing pieces files (model/PIECES.md): each piece drawn as its first
// orientation, which ReadPiecesFile turns back into the same orientation list
// whenever the list is the one a drawing gives (DrawnTurning says when). The piece
// set editor also writes drawings that are still being drawn, so that the reader
// itself judges them and says what is wrong in its own words.
#pragma once

#include "model/PieceCount.h"
#include "model/Polyomino.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Polyominoes;

struct DrawnSquare {
    std::int32_t row = 0; // from 0, downward
    std::int32_t column = 0;

    bool operator==(const DrawnSquare&) const = default;
    auto operator<=>(const DrawnSquare&) const = default;
};

// A piece as drawn on a grid: its squares in any order, anywhere on the grid. It
// may be empty, apart or too large while it is being drawn.
using PieceDrawing = std::vector<DrawnSquare>;

// Where the writer lays a drawing's rows.
enum class DrawingPlace {
    Trimmed,  // from the drawing's top row and leftmost column, as a file keeps it
    AsPlaced, // from row 0 and column 0 of the grid, so the reader's columns are the grid's
};

// The first comment line of a file of a one-sided set. The reader ignores it as
// any comment; the piece set editor's Open takes it to mean its One-sided box.
inline constexpr std::string_view kOneSidedNote =
    "; One-sided: the pieces are turned but never mirrored (tilmera-solve --one-sided).";

// Orientation 0 of piece j, the piece as the reader would have been given it.
PieceDrawing FirstOrientationDrawing(const Polyominoes& set, std::int32_t j);

// The turning with which every piece's first orientation, drawn and read, gives
// back that piece's orientation list exactly; TurnAndMirror when both do (a set
// whose pieces are all their own mirror images). Nothing when neither does: a set
// as a solution file may store it, with orientations left out or reordered.
std::optional<Turning> DrawnTurning(const Polyominoes& set);

// The rows of `drawing`: '#' for a square, '.' for an empty place, each row ended
// by a line feed and without trailing dots. A drawing without squares is one dot,
// which the reader refuses as a piece without squares.
std::string DrawingText(const PieceDrawing& drawing, DrawingPlace place);

// A whole pieces file: a heading comment (kOneSidedNote first for a one-sided
// set), then the drawings one after another with a blank line between, each after
// a comment line naming its number.
std::string PiecesFileText(std::span<const PieceDrawing> drawings, Turning turning,
                           DrawingPlace place = DrawingPlace::Trimmed);
// The same with a count for each drawing: a piece whose count is not exactly 1
// has the count line "count 2" ("count 0-2", "count any", "count 1+") directly
// above its rows. With every count 1 the text is the one without counts. Throws
// std::invalid_argument unless there is one count per drawing.
std::string PiecesFileText(std::span<const PieceDrawing> drawings, std::span<const PieceCount> counts,
                           Turning turning, DrawingPlace place = DrawingPlace::Trimmed);
// The set's pieces drawn as their first orientations.
std::string PiecesFileText(const Polyominoes& set, Turning turning);
std::string PiecesFileText(const Polyominoes& set, std::span<const PieceCount> counts, Turning turning);

// Replaces the file at `path` with PiecesFileText(set, turning), whole or not at
// all; raises StreamError as ReplaceFileContents does.
void WritePiecesFile(const std::string& path, const Polyominoes& set, Turning turning);
// The same with the pieces' counts, which ReadCountedPiecesFile gives back.
void WritePiecesFile(const std::string& path, const Polyominoes& set, std::span<const PieceCount> counts,
                     Turning turning);

// Whether `text` begins, before its first drawing, with the comment line
// kOneSidedNote.
bool MarkedOneSided(std::string_view text);
