// The search, the count, the classes and the proofs of problems beyond each
// piece once, against the plain enumeration of ReferenceProblem.h on random
// small problems: pieces of one to four squares used exactly, within ranges
// or any number of times, boxes with cells that may stay empty and pieces
// fixed in place.
#include "tests/engine/problem/ReferenceProblem.h"
#include "tests/support/TestPieceSets.h"

#include "engine/problem/GridProblem.h"
#include "engine/problem/ProblemClasses.h"
#include "engine/problem/ProblemCount.h"
#include "engine/problem/ProblemPacker.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Small pieces to draw random sets from.
const char* const kPool[] = {
    "#",           // monomino
    "##",          // domino
    "###",         // straight tromino
    "##\n#.",      // L tromino
    "####",        // straight tetromino
    "##\n##",      // square
    "###\n.#.",    // T
    "##.\n.##",    // skew
    "###\n#..",    // L tetromino
};

struct RandomProblem {
    std::string piecesText;
    Turning turning = Turning::TurnAndMirror;
    CountedPieces set;
    std::string picture;
    PackingProblem problem;
    std::string description;
};

// Counts that leave most random problems with packings, now and then none.
std::string CountLine(std::mt19937& random)
{
    switch (random() % 20) {
    case 0: case 1: case 2: return "";
    case 3: case 4: return "count 2\n";
    case 5: case 6: case 7: return "count 0-2\n";
    case 8: case 9: case 10: case 11: case 12: case 13: return "count any\n";
    case 14: case 15: case 16: return "count 1+\n";
    case 17: return "count 0\n";
    default: return "count 1-3\n";
    }
}

// A random problem; its fixed pieces are marked 'a', 'b' in the picture and
// matched as a box picture's marks are.
std::unique_ptr<RandomProblem> MakeRandomProblem(std::uint32_t seed)
{
    std::mt19937 random(seed);
    auto made = std::make_unique<RandomProblem>();
    const int kinds = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < kinds; ++k) {
        made->piecesText += CountLine(random);
        // The smaller pieces more often than the larger.
        const std::size_t pick = std::min<std::size_t>(random() % std::size(kPool), random() % std::size(kPool));
        made->piecesText += std::string(kPool[pick]) + "\n\n";
    }
    made->turning = random() % 4 == 0 ? Turning::TurnOnly : Turning::TurnAndMirror;
    made->set = ParseCountedPieces(made->piecesText, "random", made->turning);
    const int columns = 2 + static_cast<int>(random() % 3);
    const int rows = 2 + static_cast<int>(random() % 3);
    std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '#'));
    int may = 0;
    for (std::string& line : lines) {
        for (char& c : line) {
            const unsigned roll = random() % 14;
            if (roll == 0) {
                c = '.';
            } else if (roll <= 2 && may < 5) {
                c = '+';
                ++may;
            }
        }
    }
    // A fixed piece now and then: the first piece laid where it fits.
    if (random() % 3 == 0) {
        const Polyomino& piece = made->set.pieces->GetPiece(0);
        const std::int32_t o = static_cast<std::int32_t>(random() % static_cast<unsigned>(piece.GetOrientationCount()));
        const int x0 = static_cast<int>(random() % static_cast<unsigned>(columns));
        const int y0 = static_cast<int>(random() % static_cast<unsigned>(rows));
        bool fits = true;
        for (std::int32_t m = 0; m < piece.GetSquareCount() && fits; ++m) {
            const int x = x0 + piece.GetColumn(o, m) - piece.GetColumn(o, 0);
            const int y = y0 + piece.GetRow(o, m);
            fits = x >= 0 && x < columns && y < rows;
        }
        if (fits) {
            for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
                lines[static_cast<std::size_t>(y0 + piece.GetRow(o, m))]
                     [static_cast<std::size_t>(x0 + piece.GetColumn(o, m) - piece.GetColumn(o, 0))] = 'a';
            }
        }
    }
    for (const std::string& line : lines) {
        made->picture += line + "\n";
    }
    std::ostringstream text;
    text << "seed " << seed << (made->turning == Turning::TurnOnly ? ", one-sided" : "") << "\npieces:\n"
         << made->piecesText << "box:\n" << made->picture;
    made->description = text.str();
    return made;
}

// The problems of the random seeds that MakePackingProblem accepts.
std::vector<std::unique_ptr<RandomProblem>> AcceptedProblems(std::uint32_t first, int wanted)
{
    std::vector<std::unique_ptr<RandomProblem>> problems;
    for (std::uint32_t seed = first; static_cast<int>(problems.size()) < wanted; ++seed) {
        std::unique_ptr<RandomProblem> made = MakeRandomProblem(seed);
        try {
            const BoxDesign design = ParseBoxDesign(made->picture);
            if (design.cells.empty() && design.mayStayEmpty.empty()) {
                continue;
            }
            made->problem = MakePackingProblem(*made->set.pieces, made->set.counts, design);
        } catch (const ProblemError&) {
            continue;
        }
        problems.push_back(std::move(made));
    }
    return problems;
}

class RandomProblems : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomProblems, CountClassesAndStoredPackingsMatchThePlainEnumeration)
{
    for (const auto& made : AcceptedProblems(GetParam() * 1000, 40)) {
        SCOPED_TRACE(made->description);
        const PackingProblem& problem = made->problem;
        const ReferenceResult reference = EnumerateReferencePackings(problem);

        const PackingCount count = CountProblem(problem, 1, {});
        EXPECT_EQ(CountText(count.packings), std::to_string(reference.packings.size()));
        EXPECT_EQ(CountText(count.distinct), std::to_string(reference.classes));
        // A proof refuses only a problem without packings.
        if (!count.noPackingProof.empty()) {
            EXPECT_TRUE(reference.packings.empty()) << count.noPackingProof;
        }

        ProblemPacker packer(problem);
        while (packer.Step(1000) >= 0) {
        }
        ReferencePackings stored;
        std::vector<ProblemPacking> packings;
        for (std::int32_t k = 0; k < packer.GetSolutionCount(); ++k) {
            EXPECT_TRUE(stored.insert(AsReference(problem, packer.GetSolution(k))).second) << "packing " << k << " twice";
            packings.push_back(packer.GetSolution(k));
        }
        EXPECT_EQ(stored, reference.packings);

        // The stored packings fall into the classes the count finds, sorted in
        // two goes as a window sorts them while the search runs.
        ProblemClassIndex classes(problem);
        classes.Update(std::span(packings).first(packings.size() / 2));
        classes.Update(packings);
        EXPECT_EQ(classes.ClassCount(), reference.classes);
        std::int64_t sizes = 0;
        for (std::int32_t c = 0; c < classes.ClassCount(); ++c) {
            sizes += classes.SizeOf(c);
            EXPECT_EQ(classes.ClassOf(classes.FirstOf(c)), c);
            EXPECT_TRUE(c == 0 || classes.FirstOf(c) > classes.FirstOf(c - 1)) << "in the order found";
        }
        EXPECT_EQ(sizes, static_cast<std::int64_t>(packings.size()));
    }
}

TEST_P(RandomProblems, PartsAndThreadsAddUpToTheWholeCount)
{
    for (const auto& made : AcceptedProblems(GetParam() * 1000 + 500, 12)) {
        SCOPED_TRACE(made->description);
        const PackingCount whole = CountProblem(made->problem, 1, {});
        const PackingCount threaded = CountProblem(made->problem, 3, {});
        EXPECT_EQ(CountText(threaded.packings), CountText(whole.packings));
        EXPECT_EQ(CountText(threaded.distinct), CountText(whole.distinct));
        for (const std::int64_t parts : {2, 5}) {
            CountNumber packings = 0;
            std::vector<CountNumber> kept(whole.fixed.size(), 0);
            for (std::int64_t part = 1; part <= parts; ++part) {
                const PackingCount share = CountProblem(made->problem, 2, {}, {part, parts});
                packings += share.packings;
                ASSERT_EQ(share.fixed.size(), kept.size());
                for (std::size_t s = 0; s < kept.size(); ++s) {
                    kept[s] += share.fixed[s].packings;
                }
            }
            EXPECT_EQ(CountText(packings), CountText(whole.packings)) << parts << " parts";
            for (std::size_t s = 0; s < kept.size(); ++s) {
                EXPECT_EQ(CountText(kept[s]), CountText(whole.fixed[s].packings)) << parts << " parts, symmetry " << s;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomProblems, ::testing::Range(1u, 9u));

// Tilings of rectangles by pieces of any number, against the transfer over
// the rows and the published counts (the tetrominoes in 8 x 8, the dominoes).
struct Tiling {
    const char* name;
    TestSet set;
    int columns;
    int rows;
    const char* published; // or null
};

class Tilings : public ::testing::TestWithParam<Tiling> {};

TEST_P(Tilings, CountAsTheTransferOverTheRowsAndThePublishedTables)
{
    const Tiling& t = GetParam();
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(t.set);
    PackingProblem problem;
    problem.pieces = pieces.get();
    problem.counts.assign(static_cast<std::size_t>(pieces->GetCount()), kAnyNumber);
    for (int y = 0; y < t.rows; ++y) {
        for (int x = 0; x < t.columns; ++x) {
            problem.cells.push_back({x, y});
        }
    }
    const PackingCount count = CountProblem(problem, 2, {});
    const int narrow = std::min(t.columns, t.rows);
    const int wide = std::max(t.columns, t.rows);
    EXPECT_EQ(CountText(count.packings), CountText(CountTilingsByRows(*pieces, narrow, wide)));
    if (t.published != nullptr) {
        EXPECT_EQ(CountText(count.packings), t.published);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, Tilings,
    ::testing::Values(Tiling{"Tetrominoes8x8", TestSet::Tetrominoes, 8, 8, "19077209438"},
                      Tiling{"Tetrominoes4x12", TestSet::Tetrominoes, 12, 4, nullptr},
                      Tiling{"Pentominoes10x6", TestSet::Pentominoes, 10, 6, nullptr},
                      Tiling{"Pentominoes5x5", TestSet::Pentominoes, 5, 5, nullptr},
                      Tiling{"Dominoes8x8", TestSet::Dominoes4, 8, 8, "12988816"},
                      Tiling{"Dominoes6x7", TestSet::Dominoes4, 7, 6, "31529"},
                      Tiling{"Dominoes5x7", TestSet::Dominoes4, 7, 5, "0"}),
    [](const ::testing::TestParamInfo<Tiling>& info) { return std::string(info.param.name); });

} // namespace
