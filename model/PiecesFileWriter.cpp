// Writing pieces files: drawings as rows of '#' and '.', and the check that a
// set's orientation lists are those its first orientations give when drawn.
#include "model/PiecesFileWriter.h"

#include "model/FileReplacement.h"
#include "model/Polyominoes.h"
#include "model/SmallTextFile.h"
#include "model/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace {

// A bounding-box template of n positions to a row, as the reader makes one from a
// drawing, for a piece of n squares whose orientation 0 is `drawing`.
std::string TemplateOf(const PieceDrawing& drawing)
{
    // The row stride must equal the square count, because Polyomino counts the non-space
    // characters itself and splits each position by that count into row and column. With n = 4 and
    // two rows the pattern has 8 characters, and the square at row 1, column 2 lands at 1 * 4 + 2
    // = 6.
    const auto n = static_cast<std::int32_t>(drawing.size());
    std::int32_t rows = 0;
    for (const DrawnSquare& square : drawing) {
        rows = std::max(rows, square.row + 1);
    }
    std::string pattern(static_cast<std::size_t>(rows * n), ' ');
    for (const DrawnSquare& square : drawing) {
        pattern[static_cast<std::size_t>(square.row * n + square.column)] = 'X';
    }
    return pattern;
}

// Draws each piece's orientation 0, generates a fresh list from it and compares code for code, so
// a list with the same orientations in another order fails too. The first mismatch decides for the
// whole set.
bool DrawingsGiveBack(const Polyominoes& set, Turning turning)
{
    for (std::int32_t j = 0; j < set.GetCount(); ++j) {
        const Polyomino drawn(TemplateOf(FirstOrientationDrawing(set, j)), turning);
        if (!SameOrientations(drawn, set.GetPiece(j))) {
            return false;
        }
    }
    return true;
}

} // namespace

PieceDrawing FirstOrientationDrawing(const Polyominoes& set, std::int32_t j)
{
    PieceDrawing drawing;
    const Polyomino& piece = set.GetPiece(j);
    for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
        // Codes are stored ascending within an orientation, so the squares come out in reading
        // order, top row first.
        drawing.push_back(DrawnSquare{piece.GetRow(0, m), piece.GetColumn(0, m)});
    }
    return drawing;
}

// One turning has to fit the whole set. An L of four squares stored with 8 orientations fits only
// TurnAndMirror and an S stored with 2 fits only TurnOnly, so a set holding both gives nothing.
std::optional<Turning> DrawnTurning(const Polyominoes& set)
{
    for (const Turning turning : {Turning::TurnAndMirror, Turning::TurnOnly}) {
        if (DrawingsGiveBack(set, turning)) {
            return turning;
        }
    }
    return std::nullopt;
}

std::string DrawingText(const PieceDrawing& drawing, DrawingPlace place)
{
    // This must come first: front() below needs a square, and without one no row would be written
    // at all.
    if (drawing.empty()) {
        return ".\n";
    }
    std::int32_t top = 0;
    std::int32_t left = 0;
    // For AsPlaced the origin stays at 0, so coordinates must not be negative: they become
    // unsigned indexes below. For Trimmed, squares (3,5) and (4,4) start with left = 5, the scan
    // lowers it to 4, and the rows become ".#" and "#".
    if (place == DrawingPlace::Trimmed) {
        top = drawing.front().row;
        left = drawing.front().column;
        for (const DrawnSquare& square : drawing) {
            top = std::min(top, square.row);
            left = std::min(left, square.column);
        }
    }
    std::vector<std::string> rows;
    for (const DrawnSquare& square : drawing) {
        const auto row = static_cast<std::size_t>(square.row - top);
        const auto column = static_cast<std::size_t>(square.column - left);
        // A row between squares is a row of dots, never blank, so it stays in the drawing.
        rows.resize(std::max(rows.size(), row + 1), ".");
        // Taking the maximum keeps squares already placed when they arrive in any order, and a row
        // ends at its rightmost square.
        rows[row].resize(std::max(rows[row].size(), column + 1), '.');
        rows[row][column] = '#';
    }
    std::string text;
    for (const std::string& row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

std::string PiecesFileText(std::span<const PieceDrawing> drawings, Turning turning, DrawingPlace place)
{
    const std::vector<PieceCount> once(drawings.size(), kUsedOnce);
    return PiecesFileText(drawings, once, turning, place);
}

std::string PiecesFileText(std::span<const PieceDrawing> drawings, std::span<const PieceCount> counts,
                           Turning turning, DrawingPlace place)
{
    // Checked before any text is built, since the loop below indexes counts by drawing.
    if (counts.size() != drawings.size()) {
        throw std::invalid_argument("a pieces file needs a count for each of its " + std::to_string(drawings.size())
                                    + " pieces, not " + std::to_string(counts.size()));
    }
    // Each drawing adds its squares once, whatever its count: two drawings of 5 squares give 10,
    // even if one is used twice.
    std::size_t squares = 0;
    for (const PieceDrawing& drawing : drawings) {
        squares += drawing.size();
    }
    const bool counted =
        std::any_of(counts.begin(), counts.end(), [](const PieceCount& count) { return count != kUsedOnce; });
    std::string text;
    // The note gets a line of its own above all drawings, because MarkedOneSided compares whole
    // lines and stops at the first drawing.
    if (turning == Turning::TurnOnly) {
        text += kOneSidedNote;
        text += '\n';
    }
    text += "; " + std::to_string(drawings.size()) + (drawings.size() == 1 ? " piece, " : " pieces, ")
            + std::to_string(squares) + (counted ? " squares drawn; a count line says how many times the piece "
                                                   "below it is used, once without one.\n"
                                                 : " squares in all.\n");
    for (std::size_t j = 0; j < drawings.size(); ++j) {
        text += "\n; piece " + std::to_string(j + 1) + "\n";
        // Nothing may come between this line and the rows, as the reader refuses a count line that
        // is not directly above a piece's first row.
        if (counts[j] != kUsedOnce) {
            text += "count " + PieceCountText(counts[j]) + "\n";
        }
        text += DrawingText(drawings[j], place);
    }
    return text;
}

std::string PiecesFileText(const Polyominoes& set, Turning turning)
{
    const std::vector<PieceCount> once(static_cast<std::size_t>(set.GetCount()), kUsedOnce);
    return PiecesFileText(set, once, turning);
}

std::string PiecesFileText(const Polyominoes& set, std::span<const PieceCount> counts, Turning turning)
{
    std::vector<PieceDrawing> drawings;
    for (std::int32_t j = 0; j < set.GetCount(); ++j) {
        drawings.push_back(FirstOrientationDrawing(set, j));
    }
    // Trimming, the default here, leaves a generated orientation unchanged, since it already
    // touches row 0 and column 0.
    return PiecesFileText(drawings, counts, turning);
}

void WritePiecesFile(const std::string& path, const Polyominoes& set, Turning turning)
{
    const std::vector<PieceCount> once(static_cast<std::size_t>(set.GetCount()), kUsedOnce);
    WritePiecesFile(path, set, once, turning);
}

void WritePiecesFile(const std::string& path, const Polyominoes& set, std::span<const PieceCount> counts,
                     Turning turning)
{
    // The whole text is built before the file is touched, so a wrong number of counts throws with
    // the old contents still in place.
    const std::string text = PiecesFileText(set, counts, turning);
    ReplaceFileContents(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool MarkedOneSided(std::string_view text)
{
    // The byte order mark is dropped first, otherwise it would be part of line one and spoil the
    // exact comparison.
    for (const std::string_view line : TextLines(WithoutByteOrderMark(text))) {
        if (line == kOneSidedNote) {
            return true;
        }
        // Other comments and lines of spaces are passed over, while a count line ends the search
        // just as a row does.
        if (!line.starts_with(';') && line.find_first_not_of(' ') != std::string_view::npos) {
            return false; // the first drawing has begun
        }
    }
    return false;
}
