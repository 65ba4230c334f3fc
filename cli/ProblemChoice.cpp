#include "ProblemChoice.h"

#include "PieceSetDescription.h"
#include "UserError.h"

#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <utility>

namespace {

// Per piece of the set of copies, its piece in the set: PlainPieceSet repeats
// each piece as often as its count says, in set order.
std::vector<std::int32_t> PieceOfCopy(const PackingProblem& problem)
{
    std::vector<std::int32_t> pieces;
    for (std::size_t j = 0; j < problem.counts.size(); ++j) {
        pieces.insert(pieces.end(), static_cast<std::size_t>(problem.counts[j].least), static_cast<std::int32_t>(j));
    }
    return pieces;
}

std::string Squares(std::int64_t count) { return std::to_string(count) + (count == 1 ? " square" : " squares"); }

// The squares the counts allow against the cells of the box, before a search
// that could only find nothing.
void CheckSquaresFit(const ChosenProblem& chosen)
{
    const PackingProblem& problem = chosen.problem;
    const std::string set = "the " + DescribePieceSet(*problem.pieces) + " with their counts";
    const auto all = static_cast<std::int64_t>(DesignCellCount(problem));
    const std::int64_t least = LeastSquares(problem);
    if (least > all) {
        throw UserError(chosen.box.name + " has " + std::to_string(all) + " cells in all, but " + set
                        + " cover at least " + Squares(least));
    }
    // The fixed pieces' squares are among the most, so their cells count among those to cover.
    const auto mustCover = static_cast<std::int64_t>(all - problem.mayStayEmpty.size());
    const std::int64_t most = MostSquares(problem);
    if (most != PieceCount::kNoBound && most < mustCover) {
        throw UserError(chosen.box.name + " has " + std::to_string(mustCover) + " cells to cover, but " + set
                        + " cover at most " + Squares(most));
    }
}

} // namespace

std::size_t DesignCellCount(const PackingProblem& problem)
{
    std::size_t cells = problem.cells.size() + problem.mayStayEmpty.size();
    for (const FixedPiece& fixed : problem.fixed) {
        cells += static_cast<std::size_t>(problem.pieces->GetPiece(fixed.piece).GetSquareCount());
    }
    return cells;
}

bool SetMayFitSolutionFile(const ChosenSet& set)
{
    const PackingProblem problem{set.pieces.get(), set.counts, {}, {}, {}};
    return FitsSolutionFile(problem);
}

ChosenProblem ChooseProblem(ChosenSet set, const std::string& boxFile)
{
    ChosenProblem chosen;
    chosen.set = std::move(set);
    chosen.box = ReadBoxText(boxFile);
    const BoxDesign design = BoxDesignOf(chosen.box);
    try {
        chosen.problem = MakePackingProblem(*chosen.set.pieces, chosen.set.counts, design);
    } catch (const ProblemError& error) {
        throw UserError(chosen.box.name + ": " + error.what());
    }
    if (IsPlainProblem(chosen.problem)) {
        chosen.plainSet = PlainPieceSet(chosen.problem);
    }
    if (chosen.IsPlain()) {
        chosen.plainPattern = PlainBoxPattern(chosen.box, *chosen.plainSet);
        chosen.pieceOfCopy = PieceOfCopy(chosen.problem);
    } else {
        CheckSquaresFit(chosen);
    }
    return chosen;
}
