// Box designs read from their pictures and drawn back as pictures.
#include "model/BoxDesign.h"

#include "model/ShownText.h"
#include "model/TextLines.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// ParseBoxDesign puts this text in parentheses after the character it refuses, so it has to stay
// in step with the branches there and with IsFixedPieceMark.
constexpr std::string_view kAcceptedCharacters =
    "use '#' or 'X' for cells to cover, '+' for cells that may stay empty, a letter or digit other than 'X' "
    "for the cells of a fixed piece, '.' or space for the rest";

// Rows come first, then columns: {5, 0} is before {0, 1}. ParseBoxDesign appends cells in this
// same order, which is what lets CheckJoined search them without sorting.
bool BeforeInReadingOrder(const GridCell& a, const GridCell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

std::string Place(const GridCell& cell)
{
    return "line " + std::to_string(cell.y + 1) + ", column " + std::to_string(cell.x + 1);
}

std::string ShownMark(char mark) { return ShownCharacter(std::string_view(&mark, 1), 0); }

// Spreads from the first cell to its edge neighbours, looked up in the cells'
// reading order, so that a mark of many cells costs no more than sorting them;
// the first cell in reading order that is not reached is named.
void CheckJoined(const FixedPieceMark& mark)
{
    // Needs at least one cell, in reading order: the search starts at index 0 and the lookup is a
    // binary search. ParseBoxDesign meets both, as it adds a cell as soon as it makes a mark.
    const std::vector<GridCell>& cells = mark.cells;
    std::vector<bool> reached(cells.size(), false);
    // Indexes into cells, used as a stack; the order of visiting does not affect which cells are
    // reached.
    std::vector<std::size_t> waiting{0};
    reached[0] = true;
    while (!waiting.empty()) {
        const GridCell from = cells[waiting.back()];
        waiting.pop_back();
        for (const GridCell next : {GridCell{from.x - 1, from.y}, GridCell{from.x + 1, from.y},
                                    GridCell{from.x, from.y - 1}, GridCell{from.x, from.y + 1}}) {
            const auto at = std::lower_bound(cells.begin(), cells.end(), next, BeforeInReadingOrder);
            if (at != cells.end() && *at == next) {
                const auto k = static_cast<std::size_t>(at - cells.begin());
                // A cell is flagged when it is pushed, not when it is popped, so it enters the
                // stack at most once and the loop ends.
                if (!reached[k]) {
                    reached[k] = true;
                    waiting.push_back(k);
                }
            }
        }
    }
    const auto apart = std::find(reached.begin(), reached.end(), false);
    if (apart != reached.end()) {
        const GridCell& cell = cells[static_cast<std::size_t>(apart - reached.begin())];
        throw std::invalid_argument("the cells marked " + ShownMark(mark.mark) + " are not joined edge to edge ("
                                    + Place(cell) + " is apart from " + Place(cells.front())
                                    + "); give each fixed piece a mark of its own");
    }
}

} // namespace

std::size_t BoxDesign::CellTotal() const
{
    // Adds up list lengths, so a cell named in two lists counts twice. BoxDesignText relies on
    // that when it reserves one entry per drawn cell.
    std::size_t total = cells.size() + mayStayEmpty.size();
    for (const FixedPieceMark& piece : fixed) {
        total += piece.cells.size();
    }
    return total;
}

bool IsFixedPieceMark(char c)
{
    // Lower-case 'x' is a mark, while 'X' is a cell to cover.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z' && c != 'X') || (c >= '0' && c <= '9');
}

BoxDesign ParseBoxDesign(std::string_view picture)
{
    BoxDesign design;
    // Where each mark's piece is in design.fixed; a char indexes it as unsigned.
    std::vector<std::int32_t> pieceOfMark(256, -1);
    // Counts blank lines too, so cells keep their place in the picture and are not moved to its
    // corner.
    std::int32_t y = 0;
    for (const std::string_view line : TextLines(picture)) {
        for (std::size_t at = 0; at < line.size(); ++at) {
            const auto x = static_cast<std::int32_t>(at);
            const char ch = line[at];
            if (ch == '#' || ch == 'X') {
                design.cells.push_back({x, y});
            } else if (ch == '+') {
                design.mayStayEmpty.push_back({x, y});
            } else if (IsFixedPieceMark(ch)) {
                // A reference, so that the index assigned below is remembered for the mark's later
                // cells. In "aba", 'a' gets index 0 and 'b' index 1, and the third character goes
                // back to index 0.
                std::int32_t& piece = pieceOfMark[static_cast<unsigned char>(ch)];
                if (piece < 0) {
                    piece = static_cast<std::int32_t>(design.fixed.size());
                    design.fixed.push_back(FixedPieceMark{ch, {}, y + 1});
                }
                design.fixed[static_cast<std::size_t>(piece)].cells.push_back({x, y});
            } else if (ch != '.' && ch != ' ') {
                throw std::invalid_argument("unexpected character " + ShownCharacter(line, at) + " at line "
                                            + std::to_string(y + 1) + ", column " + std::to_string(x + 1) + " ("
                                            + std::string(kAcceptedCharacters) + ")");
            }
        }
        ++y;
    }
    // Waits for the whole picture, because a later line may join cells that look apart: the two
    // ends of "a.a" are joined by "aaa" below it.
    for (const FixedPieceMark& mark : design.fixed) {
        CheckJoined(mark);
    }
    return design;
}

std::string BoxDesignText(const BoxDesign& design)
{
    struct Drawn {
        GridCell cell;
        char ch;
    };
    std::vector<Drawn> drawn;
    drawn.reserve(design.CellTotal());
    for (const GridCell& cell : design.cells) {
        drawn.push_back({cell, '#'});
    }
    for (const GridCell& cell : design.mayStayEmpty) {
        drawn.push_back({cell, '+'});
    }
    for (const FixedPieceMark& piece : design.fixed) {
        // Any other character would read back as something else, or not at all.
        if (!IsFixedPieceMark(piece.mark)) {
            throw std::invalid_argument(ShownMark(piece.mark) + " cannot mark a fixed piece; a mark is a letter or "
                                                                "digit other than 'X'");
        }
        for (const GridCell& cell : piece.cells) {
            drawn.push_back({cell, piece.mark});
        }
    }
    // The bounds below start from the first drawn cell, so there has to be one.
    if (drawn.empty()) {
        return {};
    }
    std::int32_t left = drawn.front().cell.x;
    std::int32_t top = drawn.front().cell.y;
    std::int32_t right = left;
    std::int32_t bottom = top;
    for (const Drawn& d : drawn) {
        left = std::min(left, d.cell.x);
        right = std::max(right, d.cell.x);
        top = std::min(top, d.cell.y);
        bottom = std::max(bottom, d.cell.y);
    }
    // With x from 2 to 4 and y from 1 to 2, width is 3, lineLength 4 and the text 8 characters,
    // with line ends at 3 and 7. Cell {3, 2} lands at 4 * 1 + 1 = 5.
    const auto width = static_cast<std::size_t>(right - left) + 1;
    const auto lineLength = width + 1;
    std::string text(lineLength * (static_cast<std::size_t>(bottom - top) + 1), '.');
    for (std::size_t end = width; end < text.size(); end += lineLength) {
        text[end] = '\n';
    }
    // A '.' means the place is still free, which holds because no cell is drawn with '.': marks
    // were checked above.
    for (const Drawn& d : drawn) {
        char& place = text[lineLength * static_cast<std::size_t>(d.cell.y - top)
                           + static_cast<std::size_t>(d.cell.x - left)];
        // One character per cell: a design that names a cell twice has no picture.
        if (place != '.') {
            throw std::invalid_argument("the design names the cell in " + Place({d.cell.x - left, d.cell.y - top})
                                        + " of its picture twice");
        }
        place = d.ch;
    }
    return text;
}

BoxDesign ReadBoxDesignFile(const std::string& path)
{
    const std::string picture = ReadBoxPictureFile(path);
    // The file is read before the try, so errors from reading pass through unchanged and just the
    // parser's refusals get the path put in front.
    try {
        return ParseBoxDesign(picture);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(path + ": " + error.what());
    }
}
