// The cover search in the widths of bit sets a problem needs: one word of cells
// for up to 64, then 2, 4 and 8; the shapes of a lattice problem in one word
// for up to 64, else four.
#include "engine/cover/CoverSearch.h"

#include "engine/cover/CoverDfs.h"

namespace {

// The shapes of a lattice problem in one word or four.
template <int W>
std::unique_ptr<CoverSearch> Make(const CoverProblem& problem, const CoverSearchOptions& options)
{
    if (problem.ShapeCount() > 64) {
        return std::make_unique<CoverDfs<W, 4>>(problem, options);
    }
    return std::make_unique<CoverDfs<W, 1>>(problem, options);
}

} // namespace

std::unique_ptr<CoverSearch> MakeCoverSearch(const CoverProblem& problem, const CoverSearchOptions& options)
{
    const int cells = problem.CellCount();
    if (cells <= 64) {
        return Make<1>(problem, options);
    }
    if (cells <= 128) {
        return Make<2>(problem, options);
    }
    if (cells <= 256) {
        return Make<4>(problem, options);
    }
    return Make<8>(problem, options);
}

int CoverKeyWords(const CoverProblem& problem, const CoverSearchOptions& options)
{
    return CoverDfs<1, 1>::KeyWordsFor(problem, options);
}
