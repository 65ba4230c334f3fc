/*
 * Turns a board into text by using each cell's code as an index into a string of letters.
 * PieceLetters makes that string for a whole set; ProblemPieceLetters rearranges it for boards
 * whose labels start with the fixed pieces.
 */
#include "drawing/BoardPicture.h"

#include "engine/board/QuiloBox.h"
#include "model/PieceSetName.h"
#include "model/Polyominoes.h"

std::string PieceLetters(const Polyominoes& pieces)
{
    const std::string name = BuiltInSetName(pieces);
    if (name == "tetrominoes") {
        // A letter's position is the piece's number, so this order must match the set's.
        return "ITLZO";
    }
    if (name == "pentominoes") {
        return "TUVWXYZFILNP";
    }
    std::string letters;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        // Piece 26 gets 'a' and piece 51 'z'; from 52 on all share '?'.
        letters += j < 26 ? static_cast<char>('A' + j) : j < 52 ? static_cast<char>('a' + j - 26) : '?';
    }
    return letters;
}

std::string ProblemPieceLetters(const Polyominoes& pieces, const std::vector<std::int32_t>& fixedPieces,
                                const std::vector<std::int32_t>& packingPieces)
{
    const std::string letters = PieceLetters(pieces);
    std::string labels;
    for (const std::int32_t piece : fixedPieces) {
        const char letter = letters[static_cast<std::size_t>(piece)];
        // 'C' - 'A' + 'a' gives 'c'. Above 26 pieces, lower case already names pieces of the set.
        labels += pieces.GetCount() <= 26 ? static_cast<char>(letter - 'A' + 'a') : '*';
    }
    for (const std::int32_t piece : packingPieces) {
        labels += letters[static_cast<std::size_t>(piece)];
    }
    return labels;
}

std::string BoardPicture(const QuiloBox& box, const std::string& pieceLetters, char freeCell)
{
    std::string picture;
    for (std::int32_t row = 1; row < box.GetBoxRows() - 1; ++row) {
        for (std::int32_t column = 1; column < box.GetBoxColumns() - 1; ++column) {
            const std::int32_t code = box.GetCell(row * box.GetBoxColumns() + column);
            if (code == CELL_OUTSIDE) {
                picture += '.';
            } else if (code == CELL_EMPTY) {
                picture += freeCell;
            } else if (static_cast<std::size_t>(code) < pieceLetters.size()) {
                picture += pieceLetters[static_cast<std::size_t>(code)];
            } else {
                // Also reached by any other negative code, which the cast makes huge.
                picture += '?';
            }
        }
        picture += '\n';
    }
    return picture;
}
