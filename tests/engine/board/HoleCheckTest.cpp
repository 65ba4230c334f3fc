// The hole check: region sizes found by the scanline fill, and the board restored.
#include "tests/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct HoleCase {
    const char* name;
    const char* picture;
    int pieceSize;
    int expected;
};

void PrintTo(const HoleCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class HoleCheckCases : public testing::TestWithParam<HoleCase> {};

// The check starts at the first free cell, as the search calls it, and must leave
// every cell as it found it whatever it answers.
TEST_P(HoleCheckCases, AnswersAndRestoresTheBoard)
{
    const HoleCase& c = GetParam();
    BoardFixture board(c.picture, c.pieceSize);
    const std::vector<int> before = board.Cells();
    const int start = board.box->FindFirstEmpty(0);
    ASSERT_GE(start, 0);
    EXPECT_EQ(board.box->HoleCheck(start), c.expected) << board.Picture();
    EXPECT_EQ(board.Cells(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, HoleCheckCases,
    testing::Values(
        HoleCase{"OneRegionOfTen", "aa####\n######\naaaaaa", 5, 0},
        HoleCase{"SingleFreeCellTetromino", "aa#a\naaaa", 4, 1},
        HoleCase{"SingleFreeCellPentomino", "aa#aa\naaaaa", 5, 1},
        HoleCase{"SingleFreeCellHexomino", "aaa#aa\naaaaaa", 6, 1},
        // Corner contact does not join two cells.
        HoleCase{"DiagonalCellsAreTwoRegions", "#a\na#", 5, 1},
        HoleCase{"TenThenThree", "#####a##\n#####a#a", 5, 1},
        HoleCase{"ThreeThenTen", "##a#####\n#aa#####", 5, 1},
        HoleCase{"TwoRegionsOfFive", "#####a#####", 5, 0},
        // Arms of four meet only in the bottom row: one region of twelve. A fill
        // that never turned upward would count eight.
        HoleCase{"UShapeIsOneRegion", "#aa#\n#aa#\n#aa#\n#aa#\n####", 6, 0},
        // Cell (3, 0) is reached only through (3, 1), whose one other free neighbour
        // lies below it: the fill must turn upward from the bottom run.
        HoleCase{"RegionEnteredFromBelow",
                 "a#a###\n"
                 "a#a#a#\n"
                 "a###a#\n"
                 "aaaaa#",
                 4, 0},
        HoleCase{"WindingRegionOfThirty",
                 "#######\n"
                 "#aaaa##\n"
                 "#a###a#\n"
                 "#a###a#\n"
                 "#a#a#a#\n"
                 "#####a#",
                 6, 0}),
    [](const testing::TestParamInfo<HoleCase>& info) { return std::string(info.param.name); });

// The first region (by first cell in reading order) whose size is not a multiple
// of n, found by a plain breadth-first fill on a copy of the board.
int ReferenceHoleCheck(std::vector<int> cells, int columns, int start, int lastCell, int n)
{
    for (int c = start; c <= lastCell; ++c) {
        if (cells[c] != CELL_EMPTY) {
            continue;
        }
        int size = 0;
        std::vector<int> queue{c};
        cells[c] = CELL_OUTSIDE;
        while (!queue.empty()) {
            const int cell = queue.back();
            queue.pop_back();
            ++size;
            for (int next : {cell - 1, cell + 1, cell - columns, cell + columns}) {
                if (cells[next] == CELL_EMPTY) {
                    cells[next] = CELL_OUTSIDE;
                    queue.push_back(next);
                }
            }
        }
        if (size % n != 0) {
            return 1;
        }
    }
    return 0;
}

// Random boards as the search meets them: every cell before the start covered,
// the rest a random mix of free and covered cells and holes in the box.
TEST(HoleCheck, AgreesWithAPlainFloodFillOnRandomBoards)
{
    std::mt19937 random(2026);
    int deadEnds = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int width = 1 + static_cast<int>(random() % 12);
        const int height = 1 + static_cast<int>(random() % 9);
        const int n = 4 + static_cast<int>(random() % 3);
        std::string picture;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned roll = random() % 10;
                picture += roll < 1 ? '.' : roll < 4 ? 'a' : '#';
            }
            picture += '\n';
        }
        if (picture.find('#') == std::string::npos) {
            continue;
        }
        BoardFixture board(picture, n);
        const int start = board.box->FindFirstEmpty(0);
        const std::vector<int> before = board.Cells();
        const int expected = ReferenceHoleCheck(before, board.box->GetBoxColumns(), start,
                                                board.box->GetLastCell(), n);
        ASSERT_EQ(board.box->HoleCheck(start), expected) << "n = " << n << "\n" << picture;
        ASSERT_EQ(board.Cells(), before) << picture;
        deadEnds += expected;
    }
    EXPECT_GT(deadEnds, 100);
}

} // namespace
