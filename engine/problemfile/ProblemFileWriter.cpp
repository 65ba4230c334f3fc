// Writing a problem file's text, laid out for people as much as for the
// reader: one piece to a line, the box one grid row to a line, one fixed piece
// and one packing to a line, so that a change to a problem shows as a change
// to a few lines. The JSON library writes the texts, so that any set name
// comes out escaped as JSON wants it.
#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/StoredProblem.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

std::string TextValue(std::string_view text)
{
    // Bytes that are no UTF-8 in a name (one taken from a file name) are
    // written as U+FFFD, so that the file stays valid JSON.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string CellValue(GridCell cell)
{
    std::string text = "[";
    text += std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
    return text;
}

std::string PieceValue(const StoredPiece& piece)
{
    std::string text = "{\"squares\": " + std::to_string(piece.squares)
                     + ", \"count\": " + TextValue(PieceCountText(piece.count)) + ", \"orientations\": [";
    for (std::int32_t k = 0; k < piece.orientations; ++k) {
        text += k > 0 ? ", [" : "[";
        for (std::int32_t m = 0; m < piece.squares; ++m) {
            text += (m > 0 ? ", " : "") + std::to_string(piece.codes[static_cast<std::size_t>(k * piece.squares + m)]);
        }
        text += "]";
    }
    return text + "]}";
}

// A list of cells, a grid row to a line, each line indented by `indent`.
void AppendCells(std::string& text, const std::vector<GridCell>& cells, const std::string& indent)
{
    if (cells.empty()) {
        text += "[]";
        return;
    }
    text += "[\n" + indent;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            text += cells[i].y != cells[i - 1].y ? ",\n" + indent : ", ";
        }
        text += CellValue(cells[i]);
    }
    text += '\n';
    text += indent.substr(2);
    text += ']';
}

// Items one to a line inside a list, indented by four spaces.
template <typename Items, typename Text>
void AppendLines(std::string& text, const Items& items, Text itemText)
{
    if (items.empty()) {
        text += "[]";
        return;
    }
    text += "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += "    " + itemText(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    }
    text += "  ]";
}

} // namespace

std::string StoredProblemText(const StoredProblem& problem, std::span<const ProblemPacking> packings)
{
    std::string text = "{\n  \"format\": " + TextValue(kProblemFileFormat) + ",\n  \"version\": "
                     + std::to_string(kProblemFileVersion) + ",\n";
    if (!problem.setName.empty()) {
        text += "  \"set name\": " + TextValue(problem.setName) + ",\n";
    }
    text += "  \"pieces\": ";
    AppendLines(text, problem.pieces, PieceValue);
    text += ",\n  \"box\": {\n    \"cells\": ";
    AppendCells(text, problem.cells, "      ");
    text += ",\n    \"may stay empty\": ";
    AppendCells(text, problem.mayStayEmpty, "      ");
    text += "\n  },\n  \"fixed pieces\": ";
    AppendLines(text, problem.fixed, [](const FixedPiece& fixed) {
        return "{\"piece\": " + std::to_string(fixed.piece + 1) + ", \"orientation\": "
             + std::to_string(fixed.orientation + 1) + ", \"anchor\": " + CellValue(fixed.anchor) + "}";
    });
    text += ",\n  \"packings\": ";
    AppendLines(text, packings, [](const ProblemPacking& packing) {
        std::string line = "[";
        for (std::size_t e = 0; e < packing.size(); ++e) {
            line += (e > 0 ? ", " : "") + PlacedPieceText(packing[e]);
        }
        return line + "]";
    });
    return text + "\n}\n";
}
