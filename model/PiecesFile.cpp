// Reading a pieces file: lines into drawings, each drawing checked and turned into
// a template of its bounding box, from which Polyomino generates the orientations
// as it does for the built-in templates; a count line gives the drawing below it
// its count.
#include "model/PiecesFile.h"

#include "model/Polyominoes.h"
#include "model/RecordLimits.h"
#include "model/ShownText.h"
#include "model/SmallTextFile.h"
#include "model/TextLines.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Square {
    std::int32_t row = 0; // row within the drawing, from 0
    std::int32_t column = 0;
};

// One piece as drawn: its rows are the drawing's lines, comments left out.
struct Drawing {
    std::int32_t number = 0;    // the piece's number in the set, from 1
    std::int32_t firstLine = 0; // line numbers in the file, from 1
    std::vector<std::int32_t> rowLines;
    std::vector<Square> squares; // in reading order; only the first few of an oversized piece
    std::int64_t squareCount = 0;
    PieceCount count = kUsedOnce;
};

// A count line read, waiting for the first row of its piece.
struct WaitingCount {
    PieceCount count;
    std::int32_t line = 0;
};

// Whether the pieces of the text may have counts: the old readers' callers
// know only sets whose pieces are used once each.
enum class Counts { Read, Refused };

bool IsSquare(char ch) { return ch == '#' || ch == 'X'; }
bool IsEmptyPlace(char ch) { return ch == '.' || ch == ' '; }

// Only a line of nothing but spaces (or nothing at all) ends a drawing; dots keep
// a line in it, since they are drawn on purpose.
bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

constexpr std::string_view kCountWord = "count";

// A line whose first word, after any spaces, is "count". No such line was ever
// a row of a drawing (its 'c' is no square), so a count line changes the
// meaning of no file written before counts were read.
bool IsCountLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || !line.substr(first).starts_with(kCountWord)) {
        return false;
    }
    const std::size_t after = first + kCountWord.size();
    const char next = after < line.size() ? line[after] : ' ';
    return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'));
}

// The text after the word of a count line.
std::string_view CountTextOf(std::string_view line)
{
    return line.substr(line.find_first_not_of(' ') + kCountWord.size());
}

class PiecesParser {
public:
    PiecesParser(std::string_view name, Turning turning, Counts counts)
        : Name(name)
        , PieceTurning(turning)
        , CountsRead(counts)
    {
    }

    void ReadLine(std::string_view line, std::int32_t lineNumber)
    {
        if (line.starts_with(';')) {
            return; // a comment, as if the line were not there
        }
        if (IsBlank(line)) {
            CheckNoCountWaits();
            FinishDrawing();
            return;
        }
        if (IsCountLine(line)) {
            ReadCount(line, lineNumber);
            return;
        }
        if (!Current) {
            StartDrawing(lineNumber);
        }
        const auto row = static_cast<std::int32_t>(Current->rowLines.size());
        Current->rowLines.push_back(lineNumber);
        for (std::size_t at = 0; at < line.size(); ++at) {
            const char ch = line[at];
            if (IsSquare(ch)) {
                AddSquare(Square{row, static_cast<std::int32_t>(at)});
            } else if (!IsEmptyPlace(ch)) {
                Fail(lineNumber, Current->number,
                     "unknown character " + ShownCharacter(line, at) + " in column " + std::to_string(at + 1)
                         + "; a square is '#' or 'X', an empty place '.' or a space");
            }
        }
    }

    CountedPieces Finish()
    {
        FinishDrawing();
        CheckNoCountWaits();
        if (Pieces.empty()) {
            throw PiecesFileError(std::string(Name)
                                      + ": no pieces; draw each piece with '#' or 'X', with a blank line between pieces",
                                  PiecesFileError::Kind::NoPieces, 0);
        }
        return CountedPieces{std::make_unique<Polyominoes>(std::move(Pieces)), std::move(PieceCounts), SaysCounts};
    }

private:
    [[noreturn]] void Fail(std::int32_t line, std::int32_t piece, const std::string& what,
                           PiecesFileError::Kind kind = PiecesFileError::Kind::Other) const
    {
        throw PiecesFileError(std::string(Name) + ":" + std::to_string(line) + ": piece " + std::to_string(piece)
                                  + ": " + what,
                              kind, piece);
    }

    // For what belongs to no piece.
    [[noreturn]] void Fail(std::int32_t line, const std::string& what) const
    {
        throw PiecesFileError(std::string(Name) + ":" + std::to_string(line) + ": " + what);
    }

    // A count belongs to the drawing that starts directly below it, comments
    // aside, so that it can never be taken for the count of another piece.
    void ReadCount(std::string_view line, std::int32_t lineNumber)
    {
        if (CountsRead == Counts::Refused) {
            Fail(lineNumber, "a count line; counts of pieces are not read here yet, so draw a piece as many times "
                             "as it is used");
        }
        SaysCounts = true;
        if (Current) {
            Fail(lineNumber, Current->number,
                 "a count line inside the drawing; write a piece's count directly above its first row, after the "
                 "blank line that ends the piece before");
        }
        const auto number = static_cast<std::int32_t>(Pieces.size()) + 1;
        if (Waiting) {
            Fail(lineNumber, number,
                 "a second count line, below the one of line " + std::to_string(Waiting->line)
                     + "; a piece has one count");
        }
        const std::string_view text = CountTextOf(line);
        if (!text.empty() && text.front() != ' ') {
            Fail(lineNumber, number, "a count line is the word 'count', a space and the count, as in 'count 2'");
        }
        std::string why;
        const std::optional<PieceCount> count = ParsePieceCount(text, why);
        if (!count) {
            Fail(lineNumber, number, "a bad count: " + why);
        }
        Waiting = WaitingCount{*count, lineNumber};
    }

    void CheckNoCountWaits() const
    {
        if (Waiting) {
            Fail(Waiting->line, "a count line with no piece directly below it; write a piece's count directly "
                                "above its first row (only comments may come between)");
        }
    }

    void StartDrawing(std::int32_t lineNumber)
    {
        const auto number = static_cast<std::int32_t>(Pieces.size()) + 1;
        if (number > MAX_PIECE_COUNT) {
            Fail(lineNumber, number, "too many pieces; a set has at most " + std::to_string(MAX_PIECE_COUNT));
        }
        Current = Drawing{};
        Current->number = number;
        Current->firstLine = lineNumber;
        if (Waiting) {
            Current->count = Waiting->count;
            Waiting.reset();
        }
    }

    // An oversized piece is refused whole, so its squares past the limit need no room.
    void AddSquare(Square square)
    {
        if (Current->squareCount < MAX_PIECE_SIZE) {
            Current->squares.push_back(square);
        }
        ++Current->squareCount;
    }

    void FinishDrawing()
    {
        if (!Current) {
            return;
        }
        const Drawing drawing = std::move(*Current);
        Current.reset();
        if (drawing.squareCount == 0) {
            Fail(drawing.firstLine, drawing.number, "no squares; draw the squares with '#' or 'X'",
                 PiecesFileError::Kind::NoSquares);
        }
        if (drawing.squareCount > MAX_PIECE_SIZE) {
            Fail(drawing.firstLine, drawing.number,
                 std::to_string(drawing.squareCount) + " squares; a piece has at most "
                     + std::to_string(MAX_PIECE_SIZE));
        }
        CheckConnected(drawing);
        SquareTotal += static_cast<std::int32_t>(drawing.squareCount);
        if (SquareTotal > MAX_BOX_CAPACITY) {
            Fail(drawing.firstLine, drawing.number,
                 "the pieces so far have " + std::to_string(SquareTotal) + " squares; a set has at most "
                     + std::to_string(MAX_BOX_CAPACITY));
        }
        Pieces.emplace_back(TemplateOf(drawing), PieceTurning);
        PieceCounts.push_back(drawing.count);
    }

    // Spreads from the first square to its edge neighbours; the first square in
    // reading order that is not reached is named.
    void CheckConnected(const Drawing& drawing) const
    {
        const std::vector<Square>& squares = drawing.squares;
        std::vector<bool> reached(squares.size(), false);
        std::vector<std::size_t> waiting{0};
        reached[0] = true;
        while (!waiting.empty()) {
            const Square from = squares[waiting.back()];
            waiting.pop_back();
            for (std::size_t k = 0; k < squares.size(); ++k) {
                const std::int32_t distance =
                    std::abs(squares[k].row - from.row) + std::abs(squares[k].column - from.column);
                if (!reached[k] && distance == 1) {
                    reached[k] = true;
                    waiting.push_back(k);
                }
            }
        }
        const auto apart = std::find(reached.begin(), reached.end(), false);
        if (apart != reached.end()) {
            const Square& square = squares[static_cast<std::size_t>(apart - reached.begin())];
            Fail(drawing.rowLines[static_cast<std::size_t>(square.row)], drawing.number,
                 "the square in column " + std::to_string(square.column + 1)
                     + " is not joined edge to edge to the piece's first square; a piece must be in one part");
        }
    }

    // The drawing's bounding box as a template: n positions to a row, n being the
    // number of squares, 'X' for a square and a space for the rest. A connected
    // piece of n squares is never wider than n.
    static std::string TemplateOf(const Drawing& drawing)
    {
        const auto n = static_cast<std::int32_t>(drawing.squares.size());
        std::int32_t top = drawing.squares.front().row;
        std::int32_t bottom = top;
        std::int32_t left = drawing.squares.front().column;
        for (const Square& square : drawing.squares) {
            top = std::min(top, square.row);
            bottom = std::max(bottom, square.row);
            left = std::min(left, square.column);
        }
        std::string pattern(static_cast<std::size_t>((bottom - top + 1) * n), ' ');
        for (const Square& square : drawing.squares) {
            pattern[static_cast<std::size_t>((square.row - top) * n + square.column - left)] = 'X';
        }
        return pattern;
    }

    std::string_view Name;
    Turning PieceTurning;
    Counts CountsRead;
    std::vector<Polyomino> Pieces;
    std::vector<PieceCount> PieceCounts;
    std::optional<Drawing> Current;
    std::optional<WaitingCount> Waiting;
    bool SaysCounts = false;
    std::int32_t SquareTotal = 0;
};

CountedPieces Parse(std::string_view text, std::string_view name, Turning turning, Counts counts)
{
    text = WithoutByteOrderMark(text);
    PiecesParser parser(name, turning, counts);
    std::int32_t lineNumber = 0;
    for (const std::string_view line : TextLines(text)) {
        parser.ReadLine(line, ++lineNumber);
    }
    return parser.Finish();
}

std::string ReadPiecesText(const std::string& path)
{
    SmallTextFile file = ReadSmallTextFile(path, MAX_PIECES_FILE_BYTES);
    const std::string start = "cannot read pieces file " + path + ": ";
    switch (file.problem) {
    case SmallTextFile::Problem::None: return std::move(file.text);
    case SmallTextFile::Problem::NoSuchFile: throw PiecesFileError(start + "no such file");
    case SmallTextFile::Problem::NotAFile: throw PiecesFileError(start + "not a file");
    case SmallTextFile::Problem::TooLarge:
        throw PiecesFileError("pieces file " + path + " is larger than " + std::to_string(MAX_PIECES_FILE_BYTES >> 20)
                              + " MiB, too large for a set of drawn pieces");
    case SmallTextFile::Problem::CannotOpen:
        throw PiecesFileError(start + (file.detail.empty() ? "it cannot be opened" : file.detail));
    case SmallTextFile::Problem::ReadError: break;
    }
    throw PiecesFileError(start + "a read error");
}

} // namespace

PiecesFileError::PiecesFileError(const std::string& what, Kind kind, std::int32_t piece)
    : std::runtime_error(what)
    , FaultKind(kind)
    , Piece(piece)
{
}

std::unique_ptr<Polyominoes> ParsePieces(std::string_view text, std::string_view name, Turning turning)
{
    return Parse(text, name, turning, Counts::Refused).pieces;
}

std::unique_ptr<Polyominoes> ReadPiecesFile(const std::string& path, Turning turning)
{
    return ParsePieces(ReadPiecesText(path), path, turning);
}

CountedPieces ParseCountedPieces(std::string_view text, std::string_view name, Turning turning)
{
    return Parse(text, name, turning, Counts::Read);
}

CountedPieces ReadCountedPiecesFile(const std::string& path, Turning turning)
{
    return ParseCountedPieces(ReadPiecesText(path), path, turning);
}
