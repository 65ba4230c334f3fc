// The table of counts that the threads of a count share, and the image the
// packings each symmetry keeps are counted in. Counts on many threads, with
// the calling thread handing its work over at once or after a few nodes, with
// tables so small that they forget most states and with the table switched on
// and off, against the count on one thread and, for dominoes and monominoes,
// against a count of their own by rows of cells; the packings kept by each
// symmetry of a wide box against those of the same box turned, symmetry for
// symmetry.
#include "tests/engine/counting/DominoCount.h"
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/PackingCount.h"
#include "engine/symmetry/GridTransform.h"
#include "model/BoxPicture.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// `dominoes` dominoes and `monominoes` monominoes, as a pieces file draws them.
std::unique_ptr<Polyominoes> DominoesAndMonominoesSet(int dominoes, int monominoes)
{
    std::string text;
    for (int j = 0; j < dominoes; ++j) {
        text += "##\n\n";
    }
    for (int j = 0; j < monominoes; ++j) {
        text += "#\n\n";
    }
    return ParsePieces(text, "dominoes and monominoes", Turning::TurnAndMirror);
}

struct SharedCase {
    const char* name;
    std::string picture;
    // A built-in test set, or dominoes and monominoes.
    TestSet set = TestSet::Dominoes64;
    int dominoes = 0;
    int monominoes = 0;
    int columns = 0; // dominoes and monominoes: the rectangle, for their own count
    int rows = 0;
    // A table that forgets most of the count's states, yet not so small that
    // the count takes long: a set whose packings are very many needs more.
    std::size_t smallTable = 1024;
};

void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class SharedTable : public testing::TestWithParam<SharedCase> {
protected:
    void SetUp() override
    {
        const SharedCase& c = GetParam();
        pieces = c.dominoes + c.monominoes > 0 ? DominoesAndMonominoesSet(c.dominoes, c.monominoes) : MakeTestSet(c.set);
        pattern = PatternFromPicture(c.picture, pieces->GetSquareTotal());
    }

    std::unique_ptr<Polyominoes> pieces;
    std::unique_ptr<QuiloPattern> pattern;
};

std::vector<CountNumber> Kept(const PackingCount& count)
{
    std::vector<CountNumber> kept;
    for (const FixedPackings& symmetry : count.fixed) {
        kept.push_back(symmetry.packings);
    }
    return kept;
}

// The threads share one table: whatever they find in it, and however little
// it holds, they count what one thread counts, the packings each symmetry
// keeps and the classes too.
TEST_P(SharedTable, CountsOnManyThreadsWhatOneThreadCounts)
{
    const PackingCount one = CountPackings(*pattern, *pieces, 1, [](const CountProgress&) {});
    const SharedCase& c = GetParam();
    if (c.columns > 0) {
        EXPECT_EQ(CountText(one.packings), CountText(DominoesAndMonominoes(c.columns, c.rows, c.dominoes)));
    }
    // The calling thread hands every node over at once, or after some; a
    // small table (1 kB: 64 states of short keys, 16 whole states); trials
    // of a few states switch the table on and off all the time.
    CountTables atOnce;
    atOnce.aloneNodes = 0;
    CountTables tinyAtOnce = atOnce;
    tinyAtOnce.packings = c.smallTable;
    CountTables tinyAfterAFew = tinyAtOnce;
    tinyAfterAFew.aloneNodes = 5;
    CountTables afterMore = atOnce;
    afterMore.aloneNodes = 1000;
    CountTables switching = atOnce;
    switching.trials = CountTableTrials{3, 5};
    const std::pair<const char*, CountTables> ways[] = {
        {"handed over at once", atOnce},          {"a tiny table, at once", tinyAtOnce},
        {"a tiny table, after 5 nodes", tinyAfterAFew}, {"after 1000 nodes", afterMore},
        {"switched on and off", switching}};
    for (const int threads : {2, 4, 7}) {
        for (const auto& [way, tables] : ways) {
            CountProgress last;
            const PackingCount many
                = CountPackings(*pattern, *pieces, threads, [&](const CountProgress& now) { last = now; }, tables);
            EXPECT_EQ(CountText(many.packings), CountText(one.packings)) << threads << " threads, " << way;
            EXPECT_EQ(CountText(many.distinct), CountText(one.distinct)) << threads << " threads, " << way;
            EXPECT_EQ(Kept(many), Kept(one)) << threads << " threads, " << way;
            EXPECT_EQ(CountText(last.packings), CountText(one.packings)) << "the last report is the whole count";
            EXPECT_EQ(last.partsDone, last.parts) << threads << " threads, " << way;
            EXPECT_EQ(last.share, 1.0);
        }
    }
}

// Parts counted on many threads, handed over after a few nodes with a tiny
// table, add up to the whole count.
TEST_P(SharedTable, CountsPartsOnManyThreadsThatAddUp)
{
    const PackingCount whole = CountPackings(*pattern, *pieces, 1, [](const CountProgress&) {});
    CountTables tiny;
    tiny.packings = GetParam().smallTable;
    tiny.aloneNodes = 3;
    for (const std::int64_t parts : {2, 5}) {
        CountNumber packings = 0;
        std::vector<CountNumber> kept(whole.fixed.size(), 0);
        for (std::int64_t part = 1; part <= parts; ++part) {
            const PackingCount one = CountPackingsPart(*pattern, *pieces, {part, parts}, 1, [](const CountProgress&) {});
            const PackingCount many
                = CountPackingsPart(*pattern, *pieces, {part, parts}, 4, [](const CountProgress&) {}, tiny);
            EXPECT_EQ(CountText(many.packings), CountText(one.packings)) << "part " << part << "/" << parts;
            EXPECT_EQ(Kept(many), Kept(one)) << "part " << part << "/" << parts;
            packings += many.packings;
            for (std::size_t s = 0; s < kept.size(); ++s) {
                kept[s] += many.fixed[s].packings;
            }
        }
        EXPECT_EQ(CountText(packings), CountText(whole.packings)) << parts << " parts";
        EXPECT_EQ(kept, Kept(whole)) << parts << " parts";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SharedTable,
    testing::Values(
        // Copies of one piece: states come back all the time.
        SharedCase{"Dominoes6x6", RectanglePicture(6, 6), TestSet::Dominoes64, 18, 0, 6, 6},
        // Two kinds of copies, in a box wider than high: the count runs in
        // its narrow image, the kept packings too.
        SharedCase{"DominoesAndMonominoes9x4", RectanglePicture(9, 4), TestSet::Dominoes64, 12, 12, 9, 4, 16384},
        // 64 pieces: states too long for short keys, kept whole.
        SharedCase{"DominoesAndMonominoes4x24", RectanglePicture(4, 24), TestSet::Dominoes64, 32, 32, 4, 24, std::size_t{4} << 20},
        // Different pieces, and sets with copies of several pieces.
        SharedCase{"Pentominoes6x10", RectanglePicture(6, 10), TestSet::Pentominoes},
        SharedCase{"TwoTetrominoSets8x5", ExamplePicture("two-tetromino-sets-8x5.txt"), TestSet::TwoTetrominoSets},
        SharedCase{"OneSidedTetrominoes", ExamplePicture("one-sided-tetrominoes-6x5.txt"), TestSet::OneSidedTetrominoes}),
    [](const auto& info) { return std::string(info.param.name); });

// A box wider than high and the same box turned a quarter: the packings that
// a symmetry g of the one keeps are those that the symmetry T g T^-1 of the
// other keeps, T the turn, whichever of the two images the count takes.
struct WideCase {
    const char* name;
    std::string picture;
    int dominoes;
    int monominoes;
};

void PrintTo(const WideCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class WideBox : public testing::TestWithParam<WideCase> {};

TEST_P(WideBox, KeepsThePackingsItsTurnedImageKeeps)
{
    const WideCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = DominoesAndMonominoesSet(c.dominoes, c.monominoes);
    const std::unique_ptr<QuiloPattern> wide = PatternFromPicture(c.picture, pieces->GetSquareTotal());
    // The picture turned a quarter: column x of row y becomes row x.
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < c.picture.size();) {
        const std::size_t end = c.picture.find('\n', at);
        rows.push_back(c.picture.substr(at, end - at));
        at = end + 1;
    }
    std::string turned;
    for (std::size_t x = 0; x < rows.front().size(); ++x) {
        for (std::size_t y = rows.size(); y-- > 0;) {
            turned += x < rows[y].size() ? rows[y][x] : '.';
        }
        turned += '\n';
    }
    const std::unique_ptr<QuiloPattern> tall = PatternFromPicture(turned, pieces->GetSquareTotal());
    const auto none = [](const CountProgress&) {};
    const PackingCount w = CountPackings(*wide, *pieces, 1, none);
    const PackingCount t = CountPackings(*tall, *pieces, 1, none);
    EXPECT_EQ(CountText(w.packings), CountText(t.packings));
    EXPECT_EQ(CountText(w.distinct), CountText(t.distinct));
    ASSERT_EQ(w.fixed.size(), t.fixed.size());
    ASSERT_GT(w.fixed.size(), 0u) << "a box with symmetries";
    // The picture's rows go down, so the turn above is the quarter turn
    // (row, column) -> (column, -row).
    const GridTransform turn = GridTransform::QuarterTurn;
    for (const FixedPackings& kept : w.fixed) {
        const GridTransform there = Composed(Composed(Inverse(turn), kept.transform), turn);
        bool found = false;
        for (const FixedPackings& other : t.fixed) {
            if (other.transform == there) {
                found = true;
                EXPECT_EQ(CountText(kept.packings), CountText(other.packings))
                    << TransformName(kept.transform) << " of the wide box, " << TransformName(there) << " turned";
            }
        }
        EXPECT_TRUE(found) << TransformName(kept.transform);
    }
    // In parts too.
    for (const std::int64_t parts : {3, 7}) {
        std::vector<CountNumber> sum(w.fixed.size(), 0);
        for (std::int64_t part = 1; part <= parts; ++part) {
            const PackingCount share = CountPackingsPart(*wide, *pieces, {part, parts}, 1, none);
            for (std::size_t s = 0; s < sum.size(); ++s) {
                sum[s] += share.fixed[s].packings;
            }
        }
        EXPECT_EQ(sum, Kept(w)) << parts << " parts";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WideBox,
    testing::Values(WideCase{"Rectangle12x3", RectanglePicture(12, 3), 9, 18},
                    WideCase{"Rectangle10x4", RectanglePicture(10, 4), 16, 8},
                    // Kept by the mirror left to right only.
                    WideCase{"CornersCut", "##########\n##########\n.########.\n", 6, 16},
                    // No turn but the half turn keeps it.
                    WideCase{"Skew", "#########.\n##########\n.#########\n", 10, 8}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
