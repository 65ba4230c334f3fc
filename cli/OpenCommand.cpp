/*
 * Reads a solution file into a pattern, pieces and a packer, prints what they hold, and on request
 * draws one solution through the packer.
 */
#include "OpenCommand.h"

#include "CommandLine.h"
#include "PieceSetDescription.h"
#include "SolutionFileReading.h"
#include "UserError.h"

#include "drawing/BoardPicture.h"
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

int RunOpen(const CommandLine& line, std::ostream& out)
{
    const SolutionFile file = OpenSolutionFile(line.openFile);
    const QuiloPacker& packer = *file.packer;
    const std::int32_t count = packer.GetSolutionCount();
    // Checked before anything is printed, so a number that is too high leaves out untouched.
    if (line.show > count) {
        throw UserError(line.openFile + " holds " + std::to_string(count) + " solutions; there is no solution "
                        + std::to_string(line.show));
    }

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    file.pattern->GetBounds(left, top, width, height);
    out << "Piece set: " << DescribePieceSet(*file.pieces) << "\n"
        << "Box: " << file.pattern->GetCount() << " cells, " << width << " x " << height << "\n"
        << "Solutions: " << count << "\n";
    if (line.show > 0) {
        // --show counts from 1 and ShowSolution from 0, so --show 3 selects index 2. The solution
        // must be put on view before GetBoardOnView is read.
        file.packer->ShowSolution(line.show - 1);
        out << "\nSolution " << line.show << ":\n" << BoardPicture(packer.GetBoardOnView(), PieceLetters(*file.pieces));
    }
    return 0;
}
