/*
 * Turns a problem and the packings found for it into a problem file, and words the reasons for
 * doing so or for failing. A caller can check the problem before a long search, convert the plain
 * search's placement records into pieces, orientations and grid cells, and then save. Both the
 * check and the save build on the same file format code, and their format errors leave through one
 * helper as user errors.
 */
#include "ProblemSaving.h"

#include "ProblemChoice.h"
#include "StandardOutput.h"
#include "UserError.h"

#include "engine/problemfile/ProblemFile.h"
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"

#include <algorithm>

namespace {

// The save's own text names the file; one that does not is told where.
[[noreturn]] void Refuse(const std::string& path, const std::string& text)
{
    throw UserError(text.find(path) != std::string::npos ? text : "cannot save " + path + ": " + text);
}

} // namespace

std::string WhyProblemFile(const PackingProblem& problem)
{
    // The first reason that holds is the one given. The last is reached by elimination, not
    // tested, so the function suits only a problem already known not to fit a solution file.
    if (!problem.fixed.empty()) {
        return "a piece of it is fixed in place";
    }
    if (!problem.mayStayEmpty.empty()) {
        return "some of its cells may stay empty";
    }
    if (!std::all_of(problem.counts.begin(), problem.counts.end(), [](const PieceCount& c) { return c.IsExact(); })) {
        return "its pieces are used within ranges of counts";
    }
    if (!problem.pieces->HasOneSize()) {
        return "its pieces differ in size";
    }
    return "its set of copies has more pieces than a solution file holds";
}

std::vector<ProblemPacking> PlainSearchPackings(const QuiloPacker& packer, const Polyominoes& copies,
                                                const std::vector<std::int32_t>& pieceOfCopy)
{
    // Placement index i is orientation i - first[j] of the copy j with first[j] <= i.
    std::vector<std::int32_t> first;
    // Running totals of the orientations: counts of 2, 4 and 1 give first = 0, 2, 6.
    for (std::int32_t j = 0, total = 0; j < copies.GetCount(); ++j) {
        first.push_back(total);
        total += copies.GetOrientationCount(j);
    }
    // With 7 columns, left 3 and top 0, anchor 16 is column 2, row 2 of the board; less the border
    // it is cell 4, 1.
    const std::int32_t columns = packer.GetBoxColumns();
    std::vector<ProblemPacking> packings;
    for (std::int32_t k = 0; k < packer.GetSolutionCount(); ++k) {
        const std::int32_t* record = packer.GetSolution(k);
        ProblemPacking packing;
        for (std::int32_t p = 0; p < packer.GetPieceCount(); ++p) {
            // A record holds a pair for each piece, placement then anchor. With first = 0, 2, 6,
            // placement 5 finds 6 as the first greater start, so it is copy 1, orientation 5 - 2 =
            // 3.
            const std::int32_t placement = record[2 * p];
            const std::int32_t anchor = record[2 * p + 1];
            const auto copy = static_cast<std::size_t>(std::upper_bound(first.begin(), first.end(), placement)
                                                       - first.begin() - 1);
            // Board index row * columns + column, the board the box's rectangle with a border.
            const GridCell cell{anchor % columns + packer.GetBoxLeft() - 1, anchor / columns + packer.GetBoxTop() - 1};
            packing.push_back({pieceOfCopy[copy], placement - first[copy], cell});
        }
        packings.push_back(std::move(packing));
    }
    return packings;
}

void CheckProblemCanBeSaved(const ChosenProblem& chosen, const std::string& path)
{
    try {
        // The text is built only for the error it may raise, then dropped. No packings exist yet,
        // so this checks the problem and the set name alone.
        ProblemFileText(chosen.problem, {}, chosen.set.setName);
    } catch (const ProblemFileError& error) {
        Refuse(path, error.what());
    }
}

void SaveProblem(const ChosenProblem& chosen, std::span<const ProblemPacking> packings, const std::string& path,
                 std::ostream& out)
{
    try {
        if (path == kStandardOutput) {
            // The whole text is made before the first byte is written, so a format error leaves
            // the output untouched.
            WriteStandardOutput(out, ProblemFileText(chosen.problem, packings, chosen.set.setName));
        } else {
            WriteProblemFile(path, chosen.problem, packings, chosen.set.setName);
        }
    } catch (const ProblemFileError& error) {
        Refuse(path, error.what());
    }
}
