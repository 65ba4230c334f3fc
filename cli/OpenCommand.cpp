// Describing a solution file or a problem file, and drawing one of its packings.
#include "OpenCommand.h"

#include "PieceSetDescription.h"
#include "SolutionFileReading.h"
#include "UserError.h"

#include "drawing/BoardPicture.h"
#include "engine/problem/ProblemPacker.h"
#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/SavedFileKind.h"
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Both kinds of file pass through here before any line of the description is printed, so a number
// past the end leaves nothing half written on the output. With 3 solutions, 3 passes and 4 raises
// UserError; 0, which draws nothing, passes even for a file that holds none.
void CheckShown(const OpenOptions& options, std::int32_t count)
{
    if (options.show > count) {
        throw UserError(options.file + " holds " + std::to_string(count) + " solutions; there is no solution "
                        + std::to_string(options.show));
    }
}

// "each piece any", or piece by piece: "I 0-2, T any, L 1".
std::string CountsText(const PackingProblem& problem)
{
    const std::vector<PieceCount>& counts = problem.counts;
    // Each count is compared with the first, so the short form is chosen only when all are equal;
    // a single different piece makes the text list every piece.
    if (std::all_of(counts.begin(), counts.end(), [&](const PieceCount& c) { return c == counts.front(); })) {
        return "each piece " + PieceCountText(counts.front());
    }
    // Letters and counts are both indexed by the piece's place in the set, so letters[j] must
    // belong to counts[j].
    const std::string letters = PieceLetters(*problem.pieces);
    std::string text;
    for (std::size_t j = 0; j < counts.size(); ++j) {
        text += (j == 0 ? "" : ", ") + std::string(1, letters[j]) + " " + PieceCountText(counts[j]);
    }
    return text;
}

// "64 cells, 8 x 8, 4 that may stay empty, 1 fixed piece": every cell of the
// design, the rectangle round them, and the cells and pieces beyond those to cover.
std::string BoxText(const PackingProblem& problem)
{
    // A copy, because the optional cells and those under fixed pieces are appended to it. Nothing
    // removes duplicates: the printed total is right only while the three groups share no cell.
    std::vector<GridCell> cells = problem.cells;
    cells.insert(cells.end(), problem.mayStayEmpty.begin(), problem.mayStayEmpty.end());
    for (const FixedPiece& fixed : problem.fixed) {
        const std::vector<GridCell> own = FixedPieceCells(fixed, *problem.pieces);
        cells.insert(cells.end(), own.begin(), own.end());
    }
    // The bounds start at the opposite extremes, so the first cell replaces all four.
    std::int32_t left = std::numeric_limits<std::int32_t>::max();
    std::int32_t top = left;
    std::int32_t right = std::numeric_limits<std::int32_t>::min();
    std::int32_t bottom = right;
    for (const GridCell& cell : cells) {
        left = std::min(left, cell.x);
        right = std::max(right, cell.x);
        top = std::min(top, cell.y);
        bottom = std::max(bottom, cell.y);
    }
    // Both ends are inclusive, hence the 1: columns 2 to 9 give 9 - 2 + 1 = 8. The total can be
    // less than width times height, since the design need not fill its rectangle.
    std::string text = std::to_string(cells.size()) + " cells, " + std::to_string(right - left + 1) + " x "
        + std::to_string(bottom - top + 1);
    if (!problem.mayStayEmpty.empty()) {
        text += ", " + std::to_string(problem.mayStayEmpty.size()) + " that may stay empty";
    }
    if (!problem.fixed.empty()) {
        text += ", " + std::to_string(problem.fixed.size()) + (problem.fixed.size() == 1 ? " fixed piece" : " fixed pieces");
    }
    return text;
}

int OpenProblemFile(const OpenOptions& options, std::ostream& out)
{
    ProblemFileContents file;
    try {
        file = ReadProblemFile(options.file);
    } catch (const ProblemFileError& error) {
        throw UserError(error.what());
    }
    const auto count = static_cast<std::int32_t>(file.packings.size());
    CheckShown(options, count);
    out << "Piece set: " << DescribePieceSet(*file.pieces) << "\n"
        << "Counts: " << CountsText(file.problem) << "\n"
        << "Box: " << BoxText(file.problem) << "\n"
        << "Solutions: " << count << "\n";
    if (options.show > 0) {
        // A reference into file.packings, so its piece numbers are gathered below, before that
        // vector is moved into the packer.
        const ProblemPacking& packing = file.packings[static_cast<std::size_t>(options.show - 1)];
        std::vector<std::int32_t> fixedPieces;
        for (const FixedPiece& fixed : file.problem.fixed) {
            fixedPieces.push_back(fixed.piece);
        }
        std::vector<std::int32_t> packingPieces;
        for (const PlacedPiece& piece : packing) {
            packingPieces.push_back(piece.piece);
        }
        // Held by pointer so that construction alone sits in the try block while the packer lives
        // on to be drawn.
        std::unique_ptr<ProblemPacker> made;
        try {
            made = std::make_unique<ProblemPacker>(file.problem);
        } catch (const ProblemError& error) {
            throw UserError(options.file + ": " + error.what());
        }
        ProblemPacker& packer = *made;
        // The packer needs the solutions before it can show one, and it numbers them from 0 where
        // the option counts from 1. Only the packings are moved out; file.pieces is still used for
        // the letters.
        packer.SetSolutions(std::move(file.packings));
        packer.ShowSolution(options.show - 1);
        out << "\nSolution " << options.show << ":\n"
            << BoardPicture(packer.GetBoardOnView(), ProblemPieceLetters(*file.pieces, fixedPieces, packingPieces),
                            '+');
    }
    return 0;
}

} // namespace

int RunOpen(const OpenOptions& options, std::ostream& out)
{
    // Anything not recognised as a problem file goes on to the solution file reader.
    if (SavedFileKindOf(options.file) == SavedFileKind::ProblemFile) {
        return OpenProblemFile(options, out);
    }
    const SolutionFile file = OpenSolutionFile(options.file);
    const QuiloPacker& packer = *file.packer;
    const std::int32_t count = packer.GetSolutionCount();
    CheckShown(options, count);

    // GetBounds fills all four by reference; only the width and height are printed.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    file.pattern->GetBounds(left, top, width, height);
    out << "Piece set: " << DescribePieceSet(*file.pieces) << "\n"
        << "Box: " << file.pattern->GetCount() << " cells, " << width << " x " << height << "\n"
        << "Solutions: " << count << "\n";
    if (options.show > 0) {
        // Called through file.packer because packer is a const view. Both are the same object, so
        // the board read next is the solution just chosen.
        file.packer->ShowSolution(options.show - 1);
        out << "\nSolution " << options.show << ":\n" << BoardPicture(packer.GetBoardOnView(), PieceLetters(*file.pieces));
    }
    return 0;
}
