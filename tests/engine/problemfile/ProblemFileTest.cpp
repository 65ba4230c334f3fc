// Problem files: the text of a small problem as FORMAT.md shows it, round trips
// of every kind of problem a solution file cannot hold, a damaged file refused
// for each rule with its reason, files that are not read at all, and saving
// whole or not at all.
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"

#include "engine/problemfile/ProblemFile.h"
#include "model/FileReplacement.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Problems are drawn as character pictures, turned into `Problem` values by `CellsOfPicture` and
// `Placed`, and sent through the writer, the parser and the disk functions. One small problem and
// its expected text are the base for much of the rest: the damaged files are that text with one
// passage swapped, or a whole text of their own. Tables of named cases feed the parameterised
// tests, and the tests on disk work in temporary folders whose listing shows whether anything was
// left behind. The assertion below keeps the limit of a file equal to that of the packer, so a
// full list of solutions still fits in one file.
static_assert(kMaxProblemPackings == QuiloPacker::MAX_SOLUTIONS);

// The cells of a box picture: '#' to cover, '+' that may stay empty; any other
// character (a fixed piece's letter, '.') is no cell of the box.
void CellsOfPicture(std::string_view picture, std::vector<GridCell>& cells, std::vector<GridCell>& mayStayEmpty)
{
    // Cells are appended in scanning order, row by row and left to right, which is the reading
    // order a problem file demands of its cells. The output lists are not cleared first, so the
    // caller passes empty ones.
    std::int32_t x = 0;
    std::int32_t y = 0;
    for (char c : picture) {
        if (c == '\n') {
            x = 0;
            ++y;
            continue;
        }
        if (c == '#') {
            cells.push_back({x, y});
        } else if (c == '+') {
            mayStayEmpty.push_back({x, y});
        }
        // A character that is no cell still takes up its column, so holes and fixed pieces keep
        // the cells to their right in place. In `#F##` the cells are at x = 0, 2 and 3.
        ++x;
    }
}

// The pieces that a picture draws with letters, in the order `marks` lists
// them, each the piece of the set (numbered from 0) that `marks` gives it, in
// the orientation that has its shape.
ProblemPacking Placed(const Polyominoes& set, std::string_view picture, const std::vector<std::pair<char, int>>& marks)
{
    // Each mark must occur in the picture, because the first cell drawn with it serves as the
    // anchor. The result follows the order of `marks`, not the order in which the letters appear,
    // so a test decides the order of the entries in the file.
    ProblemPacking placed;
    for (const auto& [mark, j] : marks) {
        std::vector<GridCell> drawn;
        std::int32_t x = 0;
        std::int32_t y = 0;
        for (char c : picture) {
            if (c == '\n') {
                x = 0;
                ++y;
                continue;
            }
            if (c == mark) {
                drawn.push_back({x, y});
            }
            ++x;
        }
        // Each orientation is laid with its square 0 on the first drawn cell and then compared
        // cell by cell. The comparison depends on order, so it needs the squares of an orientation
        // in reading order, as the drawn cells are.
        const Polyomino& piece = set.GetPiece(j);
        bool found = false;
        for (std::int32_t k = 0; k < piece.GetOrientationCount() && !found; ++k) {
            std::vector<GridCell> cells;
            for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
                // The column of square 0 is subtracted because the first square in the top row
                // need not be in column 0; its row is taken to be 0. For the L with codes 1, 3, 4
                // and first drawn cell (1, 1), the squares (1, 0), (0, 1), (1, 1) become (1, 1),
                // (0, 2), (1, 2).
                cells.push_back({drawn.front().x + piece.GetColumn(k, m) - piece.GetColumn(k, 0),
                                 drawn.front().y + piece.GetRow(k, m)});
            }
            if (cells == drawn) {
                placed.push_back({j, k, drawn.front()});
                found = true;
            }
        }
        if (!found) {
            // A picture that does not fit its piece stops the test here; otherwise the packing
            // would merely lack an entry and fail later for a misleading reason.
            throw std::invalid_argument(std::string("no orientation of the piece has the shape of ") + mark);
        }
    }
    return placed;
}

// A problem with the set it points at, and packings of it.
struct Problem {
    // Held by pointer so that the set keeps its address when a `Problem` is moved, for instance
    // out of a function that builds it; `problem.pieces` points at it and would dangle if the set
    // were a direct member. It also makes `Problem` impossible to copy.
    std::unique_ptr<Polyominoes> pieces;
    PackingProblem problem;
    std::vector<ProblemPacking> packings;
    std::string setName;

    Problem(std::unique_ptr<Polyominoes> set, std::vector<PieceCount> counts, std::string_view box)
        : pieces(std::move(set))
    {
        // Taken from the member, since the parameter `set` has been moved from by now.
        problem.pieces = pieces.get();
        // An empty list of counts stands for every piece used exactly once, which spares the plain
        // problems a list. A list that is given needs one count per piece, in the order of the
        // set.
        problem.counts = counts.empty() ? std::vector<PieceCount>(static_cast<std::size_t>(pieces->GetCount()), kUsedOnce)
                                        : std::move(counts);
        CellsOfPicture(box, problem.cells, problem.mayStayEmpty);
    }
    // The picture uses the coordinates of the whole grid, the same as the box picture, so both can
    // be drawn with the same rows. A further call adds to the fixed pieces already there.
    Problem& Fixed(std::string_view picture, const std::vector<std::pair<char, int>>& marks)
    {
        for (const PlacedPiece& placed : Placed(*pieces, picture, marks)) {
            problem.fixed.push_back({placed.piece, placed.orientation, placed.anchor});
        }
        return *this;
    }
    // Nothing is checked against the box or the counts here, so a test can also build a packing
    // that breaks a rule; the writer is what refuses it.
    Problem& Packing(std::string_view picture, const std::vector<std::pair<char, int>>& marks)
    {
        packings.push_back(Placed(*pieces, picture, marks));
        return *this;
    }
    Problem& Named(std::string name)
    {
        setName = std::move(name);
        return *this;
    }
    // Throws `ProblemFileError` when a packing breaks a rule of the format, as the test that drops
    // an entry from a packing relies on.
    std::string Text() const { return ProblemFileText(problem, packings, setName); }
};

std::unique_ptr<Polyominoes> Drawn(std::string_view piecesFile)
{
    // Blank lines in the drawing separate the pieces. With turning and mirroring allowed, a domino
    // gets two orientations and the L tromino four, which is what the expected text of the small
    // problem lists.
    return ParsePieces(piecesFile, "test pieces", Turning::TurnAndMirror);
}

PieceCount Count(std::string_view text)
{
    std::string why;
    // `value()` throws on a text that is no count, so a mistyped count in a test shows up at once.
    // The reason in `why` is dropped.
    return ParsePieceCount(text, why).value();
}

// A monomino, a domino, the L tromino and a copy of it, each with a count of
// its own, in a box with a cell that may stay empty and an L fixed in it;
// two packings, the copy in the first.
Problem SmallProblem()
{
    // The letters F are no cells of the box, which leaves eight cells to cover and (3, 0) that may
    // stay empty. The two L trominoes have the same shape, so their counts "1" and "0-1" are taken
    // together as 1 to 2.
    Problem p(Drawn("#\n\n##\n\n##\n.#\n\n##\n.#\n"), {Count("0-2"), kAnyNumber, Count("1"), Count("0-1")},
              "###+\n"
              "#F##\n"
              "FF##\n");
    // Index 2 is the first of the two L trominoes. This one fixed piece already uses one of the
    // two that their counts allow, so a packing can add one more.
    p.Fixed(".\n"
            ".F\n"
            "FF\n",
            {{'F', 2}});
    // Covers 2 + 2 + 1 + 3 = 8 cells and leaves (3, 0) empty. With the fixed L, the copy brings
    // the trominoes to two, the most their counts allow.
    p.Packing("abb.\n"
              "a.dc\n"
              "..dd\n",
              {{'a', 1}, {'b', 1}, {'c', 0}, {'d', 3}});
    // Four dominoes and a monomino cover all nine cells, the one that may stay empty included, and
    // the fixed L alone meets the least count of the trominoes.
    p.Packing("abbc\n"
              "a.dc\n"
              "..de\n",
              {{'a', 1}, {'b', 1}, {'c', 1}, {'d', 1}, {'e', 0}});
    p.Named("Small pieces");
    return p;
}

// Compared character for character with what the writer gives, and also the base of the damaged
// files, whose reasons name lines and columns of it. A change of layout therefore means updating
// those positions and the passages they replace. Pieces and orientations are numbered from 1 here
// and from 0 in memory; a code is row times piece size plus column, so the codes 1, 3, 4 of a
// tromino are (1, 0), (0, 1), (1, 1).
constexpr const char* kSmallProblemText = R"({
  "format": "tilmera-problem",
  "version": 1,
  "set name": "Small pieces",
  "pieces": [
    {"squares": 1, "count": "0-2", "orientations": [[0]]},
    {"squares": 2, "count": "any", "orientations": [[0, 1], [0, 2]]},
    {"squares": 3, "count": "1", "orientations": [[0, 1, 4], [1, 3, 4], [0, 3, 4], [0, 1, 3]]},
    {"squares": 3, "count": "0-1", "orientations": [[0, 1, 4], [1, 3, 4], [0, 3, 4], [0, 1, 3]]}
  ],
  "box": {
    "cells": [
      [0, 0], [1, 0], [2, 0],
      [0, 1], [2, 1], [3, 1],
      [2, 2], [3, 2]
    ],
    "may stay empty": [
      [3, 0]
    ]
  },
  "fixed pieces": [
    {"piece": 3, "orientation": 2, "anchor": [1, 1]}
  ],
  "packings": [
    [[2, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]],
    [[2, 2, 0, 0], [2, 1, 1, 0], [2, 2, 3, 0], [2, 2, 2, 1], [1, 1, 3, 2]]
  ]
}
)";

void ExpectSameProblem(const ProblemFileContents& read, const Problem& written)
{
    // The checks below dereference the set, so this one has to leave the function when there is
    // none. It leaves just this helper: the calling test goes on.
    ASSERT_NE(read.pieces, nullptr);
    // The problem that was read must point at the set handed over with it. The sets themselves are
    // compared by their codes, since the two problems own different objects.
    EXPECT_EQ(read.problem.pieces, read.pieces.get());
    EXPECT_EQ(CodesOf(*read.pieces), CodesOf(*written.pieces));
    EXPECT_EQ(read.problem.counts, written.problem.counts);
    EXPECT_EQ(read.problem.cells, written.problem.cells);
    EXPECT_EQ(read.problem.mayStayEmpty, written.problem.mayStayEmpty);
    EXPECT_EQ(read.problem.fixed, written.problem.fixed);
    EXPECT_EQ(read.packings, written.packings);
    EXPECT_EQ(read.setName, written.setName);
}

TEST(ProblemFile, SmallProblemIsWrittenAsFormatShowsIt)
{
    EXPECT_EQ(SmallProblem().Text(), kSmallProblemText);
}

// The packings of a search of a plain problem, from its solution records.
std::vector<ProblemPacking> PackingsOf(const Solved& solved)
{
    // A solution record names an orientation by one number that runs through all orientations,
    // piece after piece. This list turns it back into a pair: if piece 0 had two orientations,
    // number 2 would be piece 1, orientation 0.
    std::vector<std::pair<std::int32_t, std::int32_t>> orientations; // by placement index
    for (std::int32_t j = 0; j < solved.pieces->GetCount(); ++j) {
        for (std::int32_t k = 0; k < solved.pieces->GetOrientationCount(j); ++k) {
            orientations.emplace_back(j, k);
        }
    }
    const QuiloBox& board = solved.packer->GetSearchBoard();
    std::vector<ProblemPacking> packings;
    for (std::int32_t s = 0; s < solved.packer->GetSolutionCount(); ++s) {
        const std::int32_t* record = solved.packer->GetSolution(s);
        ProblemPacking packing;
        // A record holds two numbers for each piece of the set, the orientation and the anchor.
        // Reading one entry per piece suits problems that use every piece exactly once, and no
        // others.
        for (std::int32_t i = 0; i < solved.pieces->GetCount(); ++i) {
            const auto [j, k] = orientations[static_cast<std::size_t>(record[2 * i])];
            const std::int32_t anchor = record[2 * i + 1];
            // The anchor is an index into rows of `GetBoxColumns()` cells, with one column and one
            // row ahead of the box, hence the two subtractions of 1. With 22 columns and a box at
            // (0, 0), index 23 gives 23 % 22 - 1 = 0 and 23 / 22 - 1 = 0, the top left cell.
            packing.push_back({j, k,
                               {anchor % board.GetBoxColumns() - 1 + board.GetBoxLeft(),
                                anchor / board.GetBoxColumns() - 1 + board.GetBoxTop()}});
        }
        packings.push_back(std::move(packing));
    }
    return packings;
}

struct GoodCase {
    const char* name;
    // A function rather than a finished problem: the parameters of a test must be copyable, which
    // `Problem` is not, and each test gets a fresh one. A failure while building is then reported
    // in the test that asked for it.
    std::function<Problem()> make;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

std::vector<GoodCase> GoodCases()
{
    return {
        {"PlainPentominoes20x3",
         [] {
             // The 3 x 20 rectangle is known to have two pentomino solutions apart from turns and
             // mirror images; with four images each that makes the 8 expected below. This case
             // must stay first in the list, because the test of a write stopped part way takes the
             // front one and needs a text of more than 1000 bytes.
             const Solved solved(RectanglePicture(20, 3), 5);
             Problem p(std::make_unique<Polyominoes>(5), {}, RectanglePicture(20, 3));
             p.packings = PackingsOf(solved);
             EXPECT_EQ(p.packings.size(), 8U);
             p.Named("Pentominoes");
             return p;
         }},
        {"RangesAndAnyNumber",
         [] {
             // The packings reach both ends of the ranges: the first uses neither monomino nor
             // tromino, the third one of each, and the last two monominoes, the most that "0-2"
             // allows.
             Problem p(Drawn("#\n\n##\n\n##\n.#\n"), {Count("0-2"), kAnyNumber, Count("0-1")},
                       "###\n"
                       "###\n");
             p.Packing("aab\nccb\n", {{'a', 1}, {'b', 1}, {'c', 1}});
             p.Packing("abb\nacc\n", {{'a', 1}, {'b', 1}, {'c', 1}});
             p.Packing("aab\nacb\n", {{'a', 2}, {'b', 1}, {'c', 0}});
             p.Packing("abb\ncdd\n", {{'a', 0}, {'b', 1}, {'c', 0}, {'d', 1}});
             return p;
         }},
        {"CellsThatMayStayEmpty",
         [] {
             // The same piece may appear in several entries here. Two packings leave the right
             // column empty and the third covers it, so both ways of treating such cells go
             // through the file.
             Problem p(Drawn("##\n"), {Count("1+")},
                       "##+\n"
                       "##+\n");
             p.Packing("aa.\nbb.\n", {{'a', 0}, {'b', 0}});
             p.Packing("ab.\nab.\n", {{'a', 0}, {'b', 0}});
             p.Packing("aab\nccb\n", {{'a', 0}, {'b', 0}, {'c', 0}});
             return p;
         }},
        {"FixedPieceAndMixedSizes", [] { return SmallProblem(); }},
        {"MixedSizesEachOnce",
         [] {
             // The pieces cover 4 + 4 + 3 + 2 + 1 = 14 cells, the whole 7 x 2 box. The entries are
             // not in the order of the set, so a reader or writer that sorted them would fail.
             Problem p(MakeTestSet(TestSet::FewSmallPieces), {}, "#######\n#######\n");
             p.Packing("TTTSSLD\n"
                       "MTSSLLD\n",
                       {{'T', 3}, {'S', 4}, {'L', 2}, {'D', 1}, {'M', 0}});
             return p;
         }},
        {"CopiesCountedTogether",
         [] {
             // Pieces of one shape share their counts: 1, 0-1, 0-1 and 0 together allow one to
             // three dominoes. That is why the second packing may use piece 3 although its own
             // count is 0.
             Problem p(MakeTestSet(TestSet::Dominoes4), {Count("1"), Count("0-1"), Count("0-1"), Count("0")},
                       "##\n##\n##\n");
             p.Packing("aa\nbb\ncc\n", {{'a', 0}, {'b', 1}, {'c', 1}});
             p.Packing("ab\nab\ncc\n", {{'a', 2}, {'b', 3}, {'c', 0}});
             return p;
         }},
        {"OrientationsLeftOutAsStored",
         [] {
             // The set keeps fewer orientations than its shapes allow. A reader that worked them
             // out again from the shape, and did not take them as listed, would give different
             // codes.
             Problem p(WithFirstOrientations(*MakeTestSet(TestSet::Dominoes4), 1), {}, "####\n####\n");
             p.Packing("aabb\nccdd\n", {{'a', 0}, {'b', 1}, {'c', 2}, {'d', 3}});
             return p;
         }},
        {"NoPackingsAndNoName", [] { return Problem(MakeTestSet(TestSet::Pentominoes), {}, RectanglePicture(6, 10)); }},
        {"NameWithQuotesTabsAndAccents",
         [] {
             Problem p(Drawn("##\n"), {kAnyNumber}, "++\n");
             // An empty packing is valid here because no cell has to be covered and the count
             // allows none of the piece. It must come back as a packing without entries, not
             // vanish.
             p.Packing("..\n", {});
             p.Packing("aa\n", {{'a', 0}});
             // Quotes, the tab and the backslash need escaping in JSON, while the accented letters
             // are two bytes each in UTF-8. The hexadecimal escapes end where they should because
             // the letter t and the space after them are no hexadecimal digits.
             p.Named("Dominoes \"any\"\t\xC3\xA9t\xC3\xA9 \\ 2");
             return p;
         }},
    };
}

class GoodFile : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFile, ReadsBackTheSameProblemAndWritesTheSameText)
{
    const Problem written = GetParam().make();
    const std::string text = written.Text();
    const ProblemFileContents read = ParseProblemFile(text, "good.tlmx");
    ExpectSameProblem(read, written);
    // Writing what was read must give the same text again, which catches anything the field
    // comparison above does not look at.
    EXPECT_EQ(ProblemFileText(read.problem, read.packings, read.setName), text);
}

TEST_P(GoodFile, SavesAndOpensOnDisk)
{
    const Problem written = GetParam().make();
    TempFolder folder;
    const std::string path = (folder / (std::string("good") + kProblemFileExtension)).string();
    WriteProblemFile(path, written.problem, written.packings, written.setName);
    // The listing must hold the saved file alone, so a helper file used while saving may not
    // remain beside it.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"good.tlmx"});
    ExpectSameProblem(ReadProblemFile(path), written);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one once,
// which binds the `name` of a new case.
INSTANTIATE_TEST_SUITE_P(Problems, GoodFile, testing::ValuesIn(GoodCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ProblemFile, ByteOrderMarkAtTheStartIsSkipped)
{
    const ProblemFileContents read = ParseProblemFile(std::string("\xEF\xBB\xBF") + kSmallProblemText, "bom.tlmx");
    ExpectSameProblem(read, SmallProblem());
}

// A damaged file: the small problem's text with one piece of it replaced (the
// whole text when `from` is empty), and the reason it is refused for.
struct DamagedCase {
    const char* name;
    // Has to occur exactly once in the small problem's text, line breaks and indentation included;
    // the test checks this before replacing it.
    std::string from;
    std::string to;
    // A part of the message is enough, so the longer reasons may be cut short here.
    std::string reason;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

std::string Repeated(const std::string& text, int times, const std::string& separator = ", ")
{
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        // The separator goes between the copies and not after the last, as JSON lists need it:
        // three times `[0]` gives `[0], [0], [0]`, and zero times gives an empty text.
        repeated += (i > 0 ? separator : "") + text;
    }
    return repeated;
}

// This and the next two are passages to be replaced, so they must match the small problem's text
// exactly. `kMonomino` is not from that text; it goes into `Minimal`.
const std::string kPieces = R"("pieces": [
    {"squares": 1, "count": "0-2", "orientations": [[0]]},)";
const std::string kFirstPacking = "[[2, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]]";
const std::string kFixed = R"({"piece": 3, "orientation": 2, "anchor": [1, 1]})";
const std::string kMonomino = R"({"squares": 1, "count": "any", "orientations": [[0]]})";

// A whole file of one piece kind and no fixed pieces.
std::string Minimal(const std::string& pieces, const std::string& cells, const std::string& mayStayEmpty,
                    const std::string& packings)
{
    // The arguments are the contents of the lists without their outer brackets, so an empty text
    // makes an empty list. The set name is left out, which a file may do. Where the only cell may
    // stay empty, even an empty packing is valid.
    return R"({"format": "tilmera-problem", "version": 1, "pieces": [)" + pieces + R"(], "box": {"cells": [)" + cells
         + R"(], "may stay empty": [)" + mayStayEmpty + R"(]}, "fixed pieces": [], "packings": [)" + packings + "]}";
}

const std::string kMayStayEmpty = "\"may stay empty\": [\n      [3, 0]\n    ]";

std::vector<DamagedCase> DamagedCases()
{
    // Added to the eight cells to cover this makes the 608 of the expected reason. The copies also
    // repeat one cell, so the case holds only while the size of the box is checked before the
    // order of its cells.
    const std::string lot = Repeated("[0, 0]", 600);
    return {
        // The text and its keys.
        {"NotJson", "\"version\": 1,", "\"version\": 1", "the text is no JSON: line 4, column 12: syntax error while parsing object - unexpected string literal; expected '}'"},
        {"CutShort", "", std::string(kSmallProblemText).substr(0, 300), "the text is no JSON: line 8, column 79: syntax error while parsing value - unexpected end of input"},
        {"TextAfterTheObject", "", std::string(kSmallProblemText) + "{}", "the text is no JSON: line 29, column 1: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"NoObject", "", "[1, 2]", "the text is no JSON object"},
        {"OtherFormat", "tilmera-problem", "tilmera-pieces", "its \"format\" is \"tilmera-pieces\", not \"tilmera-problem\""},
        {"NoFormat", "\"format\": \"tilmera-problem\",", "", "it has no \"format\": \"tilmera-problem\""},
        {"NewerVersion", "\"version\": 1", "\"version\": 2", "it is a problem file of version 2, newer than this program reads"},
        {"VersionZero", "\"version\": 1", "\"version\": 0", "its \"version\" is 0; versions are numbered from 1"},
        {"VersionNotANumber", "\"version\": 1", "\"version\": \"1\"", "its \"version\" is not a whole number"},
        {"UnknownKey", "\"version\": 1,", "\"version\": 1, \"colour\": 3,", "the file has the unknown key \"colour\""},
        {"UnknownKeyOfAPiece", "{\"squares\": 1,", "{\"squares\": 1, \"turns\": 4,", "piece 1 has the unknown key \"turns\""},
        {"MissingKey", ",\n  \"fixed pieces\": [\n    " + kFixed + "\n  ]", "", "the file lacks the key \"fixed pieces\""},
        {"MissingPackings", "", Minimal(kMonomino, "[0, 0]", "", "").substr(0, Minimal(kMonomino, "[0, 0]", "", "").find(", \"packings\"")) + "}",
         "the file lacks the key \"packings\""},
        {"MissingKeyOfTheBox", ",\n    " + kMayStayEmpty, "", "the box lacks the key \"may stay empty\""},
        {"KeyTwice", "\"version\": 1,", "\"version\": 1, \"version\": 1,", "the key \"version\" appears twice"},
        {"PackingsTwice", "\"version\": 1,", "\"version\": 1, \"packings\": [],", "the key \"packings\" appears twice"},
        {"NestedTooDeep", "[[0]]}", "[[[0]]]}", "it nests lists and objects deeper than a problem file does"},
        {"SquaresNotANumber", "{\"squares\": 1,", "{\"squares\": 1.0,", "piece 1: \"squares\" is not a whole number"},
        {"SetNameNotText", "\"Small pieces\"", "7", "its \"set name\" is not a text"},
        {"SetNameTooLong", "Small pieces", std::string(5000, 'x'), "its \"set name\" is longer than 4096 bytes"},
        // The set.
        {"NoPieces", "", Minimal("", "[0, 0]", "", ""), "the set has 0 pieces; a set has 1 to 64"},
        {"TooManyPieces", kPieces, kPieces + Repeated(R"({"squares": 1, "count": "1", "orientations": [[0]]})", 64) + ",",
         "the set has 68 pieces; a set has 1 to 64"},
        {"PieceTooLarge", "{\"squares\": 1, \"count\": \"0-2\", \"orientations\": [[0]]}",
         "{\"squares\": 9, \"count\": \"0-2\", \"orientations\": [[0]]}", "piece 1 has 9 squares; a piece has 1 to 8"},
        {"NoOrientations", "\"orientations\": [[0]]", "\"orientations\": []", "piece 1 has 0 orientations; a piece has 1 to 8"},
        {"TooManyOrientations", "\"orientations\": [[0]]", "\"orientations\": [" + Repeated("[0]", 9) + "]",
         "piece 1 has 9 orientations; a piece has 1 to 8"},
        {"OrientationOfOtherSize", "[[0, 1], [0, 2]]", "[[0, 1], [0, 2, 3]]",
         "orientation 2 of piece 2 has 3 codes, but the piece has 2 squares"},
        {"CodeOutsideItsSquare", "[[0, 1], [0, 2]]", "[[0, 1], [0, 4]]",
         "orientation 2 of piece 2 has code 4, outside its 2 x 2 square"},
        {"NegativeCode", "[[0, 1], [0, 2]]", "[[0, 1], [-1, 2]]", "orientation 2 of piece 2 has code -1, outside its 2 x 2 square"},
        {"CodesNotAscending", "[[0, 1], [0, 2]]", "[[1, 0], [0, 2]]",
         "orientation 1 of piece 2 has codes that are not strictly ascending"},
        {"CodeTwice", "[[0, 1], [0, 2]]", "[[0, 0], [0, 2]]", "orientation 1 of piece 2 has codes that are not strictly ascending"},
        {"OffTheTopRow", "[[0, 1], [0, 2]]", "[[2, 3], [0, 2]]", "orientation 1 of piece 2 does not touch the top row of its square"},
        {"OffTheLeftColumn", "[[0, 1, 4], [1, 3, 4], [0, 3, 4], [0, 1, 3]]},\n    {\"squares\": 3, \"count\": \"0-1\"",
         "[[1, 2, 5], [1, 3, 4], [0, 3, 4], [0, 1, 3]]},\n    {\"squares\": 3, \"count\": \"0-1\"",
         "orientation 1 of piece 3 does not touch the left column of its square"},
        {"OrientationTwice", "[[0, 1], [0, 2]]", "[[0, 1], [0, 1]]", "orientation 2 of piece 2 repeats orientation 1"},
        {"CountSwapped", "\"count\": \"0-2\"", "\"count\": \"2-0\"", "piece 1: its count \"2-0\" is none: the range 2-0 has its ends swapped"},
        {"CountPastTheLargest", "\"count\": \"0-2\"", "\"count\": \"0-513\"", "piece 1: its count \"0-513\" is none: 513 is more than 512, the most a count may name"},
        {"CountNoText", "\"count\": \"0-2\"", "\"count\": 2", "piece 1: \"count\" is not a text"},
        {"CountNoCount", "\"count\": \"0-2\"", "\"count\": \"some\"", "piece 1: its count \"some\" is none: 'some' is no count"},
        // The box.
        {"BoxWithoutCells", "", Minimal(kMonomino, "", "", ""), "the box has no cells"},
        {"CellNotAPair", "[2, 2], [3, 2]", "[2, 2], [3, 2, 1]", "cell 8 is not a cell [x, y] of two whole numbers"},
        {"CellOffTheGrid", "[2, 2], [3, 2]", "[2, 2], [65536, 2]",
         "cell 8 (65536, 2) lies outside the grid, whose columns and rows are 0 to 65535"},
        {"CellNegative", "[0, 0], [1, 0]", "[0, -1], [1, 0]", "cell 1 (0, -1) lies outside the grid"},
        {"CellsOutOfOrder", "[2, 2], [3, 2]", "[3, 2], [2, 2]", "cell 8 (2, 2) comes before cell 7 (3, 2) in reading order"},
        {"CellTwice", "[2, 2], [3, 2]", "[2, 2], [2, 2]", "cell 8 (2, 2) repeats the cell before it"},
        {"CellBothToCoverAndMayStayEmpty", "[3, 0]\n", "[3, 0], [3, 1]\n",
         "(3, 1) is both a cell to cover and one that may stay empty"},
        {"TooManyCells", kMayStayEmpty, "\"may stay empty\": [" + lot + "]", "the box has 608 cells; a box has at most 512"},
        {"CellsTooFarApart", "[3, 0]\n", "[3, 0], [65535, 65535]\n",
         "the box's cells spread over 65536 x 65536 grid cells, more than a board can hold"},
        // The fixed pieces.
        {"FixedPieceNotInTheSet", kFixed, R"({"piece": 5, "orientation": 2, "anchor": [1, 1]})",
         "fixed piece 1 [5, 2, 1, 1]: the set has no piece 5; its pieces are 1 to 4"},
        {"FixedPieceNumberedFromZero", kFixed, R"({"piece": 0, "orientation": 2, "anchor": [1, 1]})",
         "fixed piece 1: \"piece\" is 0; pieces and orientations are numbered from 1"},
        {"FixedOrientationNotOfThePiece", kFixed, R"({"piece": 3, "orientation": 5, "anchor": [1, 1]})",
         "fixed piece 1 [3, 5, 1, 1]: piece 3 has no orientation 5; it has 1 to 4"},
        {"FixedPieceOffTheGrid", kFixed, R"({"piece": 3, "orientation": 2, "anchor": [1, 65535]})",
         "fixed piece 1 [3, 2, 1, 65535]: its square (0, 65536) lies outside the grid"},
        {"FixedPieceOnTheBox", kFixed, R"({"piece": 3, "orientation": 2, "anchor": [2, 1]})",
         "fixed piece 1 [3, 2, 2, 1]: its square (2, 1) lies on a cell of the box"},
        {"FixedPiecesOverlap", kFixed, kFixed + ", " + R"({"piece": 1, "orientation": 1, "anchor": [0, 2]})",
         "fixed piece 2 [1, 1, 0, 2]: its square (0, 2) lies on fixed piece 1"},
        {"MoreFixedThanTheCountAllows", kFixed,
         kFixed + ", " + R"({"piece": 3, "orientation": 1, "anchor": [5, 5]}, {"piece": 4, "orientation": 1, "anchor": [8, 5]})",
         "the fixed pieces lay 3 of piece 3 and its copies, but their counts together are \"1-2\""},
        // The packings.
        {"TooManyPackings", "", Minimal(kMonomino, "", "[0, 0]", Repeated("[]", 10001)), "it holds more than 10000 packings"},
        {"PackingsNotAList", "\"packings\": [", "\"packings\": 3, \"was\": [", "\"packings\" is not a list of packings"},
        {"PackingNotAList", kFirstPacking, "{}", "packing 1 is not a list of entries"},
        {"EntryOfThreeNumbers", kFirstPacking, "[[2, 2, 0, 0], [2, 1, 1], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 2 is not a list of four whole numbers [piece, orientation, x, y]"},
        {"EntryOfFiveNumbers", kFirstPacking, "[[2, 2, 0, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 1 is not a list of four whole numbers"},
        {"EntryWithAFraction", kFirstPacking, "[[2, 2, 0, 0.5], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 1 is not a list of four whole numbers"},
        {"EntryNumberTooLarge", kFirstPacking, "[[2, 2, 0, 4294967296], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 1 holds 4294967296, a number too large for it"},
        {"EntryNumberedFromZero", kFirstPacking, "[[0, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 1 [0, 2, 0, 0]: pieces and orientations are numbered from 1"},
        {"EntryPieceNotInTheSet", kFirstPacking, "[[2, 2, 0, 0], [2, 1, 1, 0], [5, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 3 [5, 1, 3, 1]: the set has no piece 5; its pieces are 1 to 4"},
        {"EntryOrientationNotOfThePiece", kFirstPacking, "[[2, 2, 0, 0], [2, 3, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1, entry 2 [2, 3, 1, 0]: piece 2 has no orientation 3; it has 1 to 2"},
        {"EntryOutsideTheBox", kFirstPacking, "[[2, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1], [1, 1, 9, 4]]",
         "packing 1, entry 5 [1, 1, 9, 4]: its square (9, 4) is no cell of the box"},
        {"EntryOnAFixedPiece", kFirstPacking, "[[2, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1], [1, 1, 1, 1]]",
         "packing 1, entry 5 [1, 1, 1, 1]: its square (1, 1) lies on fixed piece 1"},
        {"EntriesOverlap", kFirstPacking, "[[2, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1], [1, 1, 3, 1]]",
         "packing 1, entry 5 [1, 1, 3, 1]: its square (3, 1) is covered by entry 3 too"},
        {"CellLeftUncovered", kFirstPacking, "[[2, 2, 0, 0], [2, 1, 1, 0], [4, 3, 2, 1]]",
         "packing 1 leaves (3, 1) uncovered, a cell that must be covered"},
        {"KindUsedTooOften", kFirstPacking, "[[2, 2, 0, 0], [1, 1, 1, 0], [1, 1, 2, 0], [1, 1, 3, 1], [4, 3, 2, 1]]",
         "packing 1 lays 3 of piece 1, but its count is \"0-2\""},
        {"KindWithFixedUsedTooOften", kFirstPacking, "[[3, 4, 0, 0], [4, 2, 3, 1], [2, 2, 2, 0]]",
         "packing 1 lays 3 of piece 3 and its copies, fixed ones counted, but their counts together are \"1-2\""},
        {"KindUsedTooRarely", "\"count\": \"any\"", "\"count\": \"6+\"", "packing 1 lays 2 of piece 2, but its count is \"6+\""},
        {"PackingWithMoreEntriesThanCells", kFirstPacking, "[" + Repeated("[1, 1, 0, 0]", 513) + "]",
         "packing 1 holds more than 512 pieces, more than a box has cells"},
    };
}

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsRefusedWithItsReason)
{
    const DamagedCase& c = GetParam();
    std::string text = kSmallProblemText;
    if (c.from.empty()) {
        text = c.to;
    } else {
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        // If the passage occurred twice, the change might hit the wrong place and the file be
        // refused for another reason. The search starts one character on, so overlapping matches
        // count too.
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "not unique: " << c.from;
        text.replace(at, c.from.size(), c.to);
    }
    try {
        ParseProblemFile(text, "damaged.tlmx");
        FAIL() << "opened";
    } catch (const ProblemFileError& error) {
        // Three things are asked of the message: it begins with the name given to the parser,
        // contains the reason, and stays on one line. An exception of another type is not caught
        // here and fails the test.
        const std::string what = error.what();
        EXPECT_TRUE(what.starts_with("damaged.tlmx: not a valid problem file: ")) << what;
        EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return info.param.name; });

// A count as a file may write it, what it reads as, and how it is written again.
struct CountCase {
    const char* name;
    const char* text;
    PieceCount count;
    // Differs from `text` where a count can be written in several ways: "2-2" comes back as "2",
    // and "0+" as "any".
    const char* written;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class CountInAFile : public testing::TestWithParam<CountCase> {};

TEST_P(CountInAFile, ReadsAsItsCountAndIsWrittenInItsShortestForm)
{
    const CountCase& c = GetParam();
    const std::string piece = R"({"squares": 1, "count": ")" + std::string(c.text) + R"(", "orientations": [[0]]})";
    // With no packings in the file no count is held against pieces laid, so even exactly 512
    // monominoes in a box of one cell can be read.
    const ProblemFileContents read = ParseProblemFile(Minimal(piece, "", "[0, 0]", ""), "count.tlmx");
    EXPECT_EQ(read.problem.counts, std::vector<PieceCount>{c.count});
    const std::string text = ProblemFileText(read.problem, read.packings, read.setName);
    EXPECT_NE(text.find(std::string("\"count\": \"") + c.written + "\""), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountInAFile,
    testing::Values(CountCase{"Once", "1", kUsedOnce, "1"}, CountCase{"Never", "0", {0, 0}, "0"},
                    CountCase{"Exactly", "512", {512, 512}, "512"}, CountCase{"Range", "2-5", {2, 5}, "2-5"},
                    CountCase{"RangeOfOne", "2-2", {2, 2}, "2"}, CountCase{"Any", "any", kAnyNumber, "any"},
                    CountCase{"ZeroOrMore", "0+", kAnyNumber, "any"},
                    CountCase{"OneOrMore", "1+", {1, PieceCount::kNoBound}, "1+"}),
    [](const auto& info) { return info.param.name; });

TEST(ProblemFile, SameContentsTellsProblemsApart)
{
    const ProblemFileContents read = ParseProblemFile(kSmallProblemText, "a.tlmx");
    // The two names given to the parser differ on purpose: they are no part of the contents.
    EXPECT_TRUE(SameProblemFileContents(read, ParseProblemFile(kSmallProblemText, "b.tlmx")));
    std::string other = kSmallProblemText;
    const std::string second = "[[2, 2, 0, 0], [2, 1, 1, 0], [2, 2, 3, 0], [2, 2, 2, 1], [1, 1, 3, 2]]";
    // The same five entries with the last one moved to the front. The packing is still valid, but
    // the order of its entries counts as part of the contents.
    other.replace(other.find(second), second.size(), "[[1, 1, 3, 2], [2, 2, 0, 0], [2, 1, 1, 0], [2, 2, 3, 0], [2, 2, 2, 1]]");
    EXPECT_FALSE(SameProblemFileContents(read, ParseProblemFile(other, "c.tlmx")));
    other = kSmallProblemText;
    // 14 is the length of the replaced text `"count": "0-2"`. The wider range still allows both
    // packings, so the file can be read and differs in the count alone.
    other.replace(other.find("\"count\": \"0-2\""), 14, "\"count\": \"0-3\"");
    EXPECT_FALSE(SameProblemFileContents(read, ParseProblemFile(other, "d.tlmx")));
}

TEST(ProblemFile, MostPackingsAFileHoldsAreRead)
{
    // Exactly the limit; one more is refused among the damaged files. The packings are all empty
    // and alike, which is valid because the only cell may stay empty and repeated packings are
    // accepted.
    const std::string text = Minimal(kMonomino, "", "[0, 0]", Repeated("[]", 10000));
    EXPECT_EQ(ParseProblemFile(text, "many.tlmx").packings.size(), 10000U);
}

TEST(ProblemFile, PackingThatBreaksARuleIsNotSaved)
{
    Problem p = SmallProblem();
    // The last entry of the second packing is the monomino on (3, 2), so that cell becomes the
    // uncovered one in the message.
    p.packings[1].pop_back();
    try {
        p.Text();
        FAIL() << "written";
    } catch (const ProblemFileError& error) {
        EXPECT_STREQ(error.what(),
                     "cannot be saved as a problem file: packing 2 leaves (3, 2) uncovered, a cell that must be covered");
    }
    TempFolder folder;
    const std::string path = (folder / "kept.tlmx").string();
    // Some earlier contents at the target path. They must survive the refused save, so the problem
    // has to be checked before the file is touched.
    WriteFileBytes(path, Bytes(10, 7));
    EXPECT_THROW(WriteProblemFile(path, p.problem, p.packings, p.setName), ProblemFileError);
    EXPECT_EQ(ReadFileBytes(path), Bytes(10, 7));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"kept.tlmx"});
}

TEST(ProblemFileOnDisk, WriteStoppedPartWayLeavesTheOldFileAndNoOther)
{
    // The pentomino case is used for its length: 96 entries of at least 12 characters each exceed
    // the limit of 1000 bytes set below, so the write fails part way.
    const Problem p = GoodCases().front().make();
    TempFolder folder;
    const std::string path = (folder / "kept.tlmx").string();
    const Bytes old(100, 7);
    WriteFileBytes(path, old);
    std::string error;
    {
        // The limit lasts until the end of this block. The message is therefore kept in `error`
        // and compared afterwards, when files can be read and written normally again.
        const FileSizeLimit limit(1000);
        try {
            WriteProblemFile(path, p.problem, p.packings, p.setName);
        } catch (const ProblemFileError& thrown) {
            error = thrown.what();
        }
    }
    // "File too large" is the system's own text for a write past the size limit, so the cause has
    // to reach the message along with the path.
    EXPECT_EQ(error, path + ": Stream write error: File too large");
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"kept.tlmx"});
}

TEST(ProblemFileOnDisk, FileThatCannotBeCreatedIsNamed)
{
    const Problem p = SmallProblem();
    TempFolder folder;
    // A folder already has the name of the file, so saving cannot succeed. The listing at the end
    // must still show just this one entry.
    std::filesystem::create_directory(folder / "taken.tlmx");
    const std::string path = (folder / "taken.tlmx").string();
    try {
        WriteProblemFile(path, p.problem, p.packings, p.setName);
        FAIL() << "saved";
    } catch (const ProblemFileError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Cannot create file " + path)) << error.what();
    }
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"taken.tlmx"});
}

TEST(ProblemFileOnDisk, OnlyRegularFilesWithinTheBoundAreRead)
{
    TempFolder folder;
    const std::string missing = (folder / "missing.tlmx").string();
    const std::string pipe = (folder / "pipe.tlmx").string();
    const std::string large = (folder / "large.tlmx").string();
    // Opening a pipe for reading waits until someone writes to it, so a reader that did not look
    // at the kind of file first would hang here instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Sparse, so it takes no room on the disk; it is refused by its size unread.
    { std::ofstream(large) << ' '; }
    // One byte over the bound, the smallest size that must be refused.
    std::filesystem::resize_file(large, kMaxProblemFileBytes + 1);
    const std::vector<std::pair<std::string, std::string>> refused = {
        {missing, "Cannot open file " + missing + ": no such file"},
        {folder / "", "Cannot open file " + (folder / "").string() + ": not a file"},
        {pipe, "Cannot open file " + pipe + ": not a file"},
        {large, "Cannot open file " + large + ": larger than 128 MiB, more than any problem file"},
    };
    // A wrongly opened file is noted with `ADD_FAILURE`, which lets the loop go on to the other
    // paths; `FAIL` would end the test at the first.
    for (const auto& [path, message] : refused) {
        try {
            ReadProblemFile(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const ProblemFileError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(ProblemFileOnDisk, FuzzSeedsAreValidFiles)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TILMERA_PROBLEM_FILE_SEEDS)) {
        const Bytes bytes = ReadFileBytes(entry.path());
        const std::string text(bytes.begin(), bytes.end());
        const ProblemFileContents read = ReadProblemFile(entry.path().string());
        // The seeds must be written exactly as the writer lays them out, not merely be readable. A
        // change to the layout of the text means writing the seeds anew.
        EXPECT_EQ(ProblemFileText(read.problem, read.packings, read.setName), text) << entry.path();
        ++seeds;
    }
    // Without this the test would pass on an empty folder, having checked nothing. A folder that
    // does not exist makes the iterator throw.
    EXPECT_GE(seeds, 3);
}

} // namespace
