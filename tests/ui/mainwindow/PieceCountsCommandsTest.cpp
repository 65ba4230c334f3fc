// The counts of the set in use in the main window: a pieces file's count lines
// read by the Options menu, Open Recent and a dropped file; the drop-down's
// built-in sets as any number of each, through the question before solutions
// in no file are lost; Undo and Redo of a set bringing its counts back; the
// status bar naming the counts; and the words for counts and squares.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"

#include "engine/search/QuiloPacker.h"
#include "model/PieceCount.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/ChoiceBox.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetText.h"
#include "ui/widgets/ElidedLabel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

std::vector<PieceCount> Each(std::size_t pieces, PieceCount count) { return std::vector<PieceCount>(pieces, count); }

// Every piece once: the counts of a plain set, given or not.
bool EachOnce(const std::vector<PieceCount>& counts)
{
    return std::all_of(counts.begin(), counts.end(), [](PieceCount count) { return count == kUsedOnce; });
}

// Three dominoes, the L tromino once, and as many monominoes as fit.
const std::string kCountedFile = "count 3\n##\n\n#.\n##\n\ncount any\n#\n";
const std::vector<PieceCount> kFileCounts = {{3, 3}, kUsedOnce, kAnyNumber};

class PieceCountsCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        std::ofstream(folder / "counted.txt") << kCountedFile;
    }

    // Chooses the entry of the set drop-down as the user does.
    void Choose(const QString& entry)
    {
        QComboBox* box = Window().PieceSetChoice;
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, kPatienceMilliseconds));
        list->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
    }

    // Drops the file on the window and opens it as the `choice`-th way offered.
    void DropAs(const std::filesystem::path& path, int choice)
    {
        SetChoiceHandler([choice](const QString&, const QStringList&) { return choice; });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Name(path))});
        QDragEnterEvent enter(QPoint(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &drop);
    }

    TempFolder folder;
};

// A pieces file with count lines is read with its counts, however it is opened:
// the status bar names them with the set, and says the squares they cover.
TEST_F(PieceCountsCommandsTest, CountedPiecesFileIsReadWithItsCounts)
{
    struct Way {
        const char* name;
        std::function<void()> open;
        QString oneSided;
    };
    const std::vector<Way> ways = {
        {"Piece Set from File...",
         [this] {
             dialogAnswers = {Name(folder / "counted.txt")};
             Window().PieceSetFromFile1->trigger();
         },
         ""},
        {"One-Sided Piece Set from File...",
         [this] {
             dialogAnswers = {Name(folder / "counted.txt")};
             Window().OneSidedPieceSetFromFile1->trigger();
         },
         " (one-sided)"},
        {"dropped", [this] { DropAs(folder / "counted.txt", 1); }, ""},
        {"dropped one-sided", [this] { DropAs(folder / "counted.txt", 2); }, " (one-sided)"},
        {"Open Recent", [this] { Window().OpenRecent1->actions().front()->trigger(); }, " (one-sided)"},
    };
    for (const Way& way : ways) {
        ChooseSet(5);
        messages.clear();
        way.open();
        ASSERT_TRUE(messages.empty()) << way.name << ": " << messages.front().text.toStdString();
        EXPECT_EQ(Window().Pieces->GetCount(), 3) << way.name;
        EXPECT_EQ(Window().PieceCounts, kFileCounts) << way.name;
        EXPECT_EQ(Window().BoxStatus->text(), QStringLiteral("3 pieces of 1 to 3 squares%1 from counted.txt, counts 1 to "
                                                             "any \u00b7 0 cells")
                                                  .arg(way.oneSided))
            << way.name;
        EXPECT_EQ(Window().SearchStatus->text(),
                  QStringLiteral("3 pieces from counted.txt, 9 squares or more: draw a box of 9 cells or more"))
            << way.name;
        EXPECT_EQ(Window().PieceSetChoice->currentText(), QStringLiteral("counted.txt") + way.oneSided) << way.name;
    }
}

// The drop-down's "any number of each" entries ask first about solutions in no
// file: Cancel keeps the set, its counts, the box and the solutions; Discard
// takes the set with every piece used any number of times, as one step that
// Undo takes back and Redo makes again. Choosing it again changes nothing.
TEST_F(PieceCountsCommandsTest, AnyNumberEntryAsksFirstAndIsOneStep)
{
    TForm1& window = Window();
    Solve20x3();
    questionAnswers = {DiscardAnswer::Cancel};
    Choose(QStringLiteral("Hexominoes, any number of each"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, TForm1::SaveBeforeDiscardQuestion(8));
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
    EXPECT_TRUE(EachOnce(window.PieceCounts));
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    ASSERT_NE(window.Packer, nullptr);
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    EXPECT_EQ(window.PieceSetChoice->currentText(), QStringLiteral("Pentominoes"));
    EXPECT_EQ(window.BoxStatus->text(), QStringLiteral("12 pentominoes \u00b7 60 of 60 cells"));

    questionAnswers = {DiscardAnswer::Discard};
    Choose(QStringLiteral("Hexominoes, any number of each"));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(window.Pieces->GetPieceSize(), 6);
    EXPECT_EQ(window.PieceCounts, Each(35, kAnyNumber));
    ExpectSearchForgotten();
    EXPECT_EQ(window.PieceSetChoice->currentText(), QStringLiteral("Hexominoes, any number of each"));
    EXPECT_EQ(window.BoxStatus->text(), QStringLiteral("35 hexominoes, any number of each \u00b7 0 cells"));
    EXPECT_EQ(window.Undo1->text(), QStringLiteral("&Undo Choose Piece Set"));

    const int steps = window.BoxHistory->count();
    Choose(QStringLiteral("Hexominoes, any number of each"));
    EXPECT_EQ(window.BoxHistory->count(), steps);
    // The same set used once is another choice.
    Choose(QStringLiteral("Hexominoes"));
    EXPECT_TRUE(EachOnce(window.PieceCounts));
    EXPECT_EQ(window.BoxStatus->text(), QStringLiteral("35 hexominoes \u00b7 0 of 210 cells"));

    window.Undo1->trigger();
    EXPECT_EQ(window.PieceCounts, Each(35, kAnyNumber));
    EXPECT_EQ(window.PieceSetChoice->currentText(), QStringLiteral("Hexominoes, any number of each"));
    window.Undo1->trigger();
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
    EXPECT_TRUE(EachOnce(window.PieceCounts));
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    EXPECT_EQ(window.BoxStatus->text(), QStringLiteral("12 pentominoes \u00b7 60 of 60 cells"));
    window.Redo1->trigger();
    EXPECT_EQ(window.PieceCounts, Each(35, kAnyNumber));
    EXPECT_EQ(window.BoxStatus->text(), QStringLiteral("35 hexominoes, any number of each \u00b7 0 cells"));
}

// Undo of another set brings back a file's set with its counts; an opened
// solution file's set is used once.
TEST_F(PieceCountsCommandsTest, UndoBringsTheCountsBackWithTheSet)
{
    TForm1& window = Window();
    dialogAnswers = {Name(folder / "counted.txt")};
    window.PieceSetFromFile1->trigger();
    ChooseSet(4);
    EXPECT_TRUE(EachOnce(window.PieceCounts));
    EXPECT_EQ(window.PieceCounts.size(), 5u);
    window.Undo1->trigger();
    EXPECT_EQ(window.PieceCounts, kFileCounts);
    EXPECT_EQ(window.Pieces->GetCount(), 3);
    EXPECT_EQ(window.PieceSetChoice->currentText(), QStringLiteral("counted.txt"));
    window.Redo1->trigger();
    EXPECT_EQ(window.Pieces->GetCount(), 5);
    EXPECT_TRUE(EachOnce(window.PieceCounts));

    window.Undo1->trigger();
    dialogAnswers = {Name(Example("hexominoes-16.tlm"))};
    window.Open1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(window.PieceCounts, Each(static_cast<std::size_t>(window.Pieces->GetCount()), kUsedOnce));
}

TEST(PieceSetTextTest, NamesTheCountsAndTheSquaresTheyCover)
{
    const Polyominoes pentominoes(5);
    struct Case {
        std::vector<PieceCount> counts;
        QString counted;
        QString squares;
        QString box;
    };
    std::vector<PieceCount> mixed(12, kUsedOnce);
    mixed[0] = kAnyNumber;
    mixed[3] = {0, 2};
    std::vector<PieceCount> ranged(12, kUsedOnce);
    ranged[5] = {0, 5};
    const std::vector<Case> cases = {
        {{}, "12 pentominoes", "60 squares in all", "60 cells"},
        {Each(12, kUsedOnce), "12 pentominoes", "60 squares in all", "60 cells"},
        {Each(12, kAnyNumber), "12 pentominoes, any number of each", "any number of squares", "any size"},
        {Each(12, {2, 2}), "12 pentominoes, 2 of each", "120 squares in all", "120 cells"},
        {Each(12, {0, 2}), "12 pentominoes, 0-2 of each", "0 to 120 squares", "0 to 120 cells"},
        {Each(12, {1, PieceCount::kNoBound}), "12 pentominoes, 1+ of each", "60 squares or more", "60 cells or more"},
        {mixed, "12 pentominoes, counts 1 to any", "50 squares or more", "50 cells or more"},
        {ranged, "12 pentominoes, counts 1 to 0-5", "55 to 80 squares", "55 to 80 cells"},
    };
    for (const Case& c : cases) {
        const SquareRange squares = SquaresOf(pentominoes, c.counts);
        EXPECT_EQ(CountedPieceSetText(pentominoes, c.counts), c.counted) << c.counted.toStdString();
        EXPECT_EQ(SquaresInAllText(squares), c.squares) << c.counted.toStdString();
        EXPECT_EQ(BoxCellsText(squares), c.box) << c.counted.toStdString();
    }
    EXPECT_EQ(SquaresText({1, 1}), QStringLiteral("1 square"));
    EXPECT_EQ(BoxCellsText({1, PieceCount::kNoBound}), QStringLiteral("1 cell or more"));
}

} // namespace
