// Opening and saving solution files from the main window, and choosing the piece
// set: the window's state after each command, and refused files changing nothing.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// Everything a command could change in the window.
struct WindowState {
    // Compared in stored order, so the same cells listed in a different order count as a different
    // box.
    std::vector<std::pair<int, int>> cells;
    int capacity = 0;
    int pieceSize = 0;
    // The address is compared and not followed, since it may be stale once the window has replaced
    // its packer. The packer's contents are held in records.
    const QuiloPacker* packer = nullptr;
    std::vector<Ints> records;
    int scrollMax = 0;
    int scrollValue = 0;
    std::uint32_t counter = 0;
    int solutionShown = 0;
    int searching = 0;

    // Compares member by member, so a field added above joins the comparison by itself, but
    // StateOf must also fill it or it compares equal unnoticed.
    bool operator==(const WindowState&) const = default;
};

// Copies the values out of the window, so a snapshot taken before a command can still be compared
// after the window's pattern or packer has changed.
WindowState StateOf(const TForm1& window)
{
    WindowState state;
    for (int i = 0; i < window.Pattern->GetCount(); ++i) {
        state.cells.emplace_back(window.Pattern->GetX(i), window.Pattern->GetY(i));
    }
    state.capacity = window.Pattern->GetCapacity();
    state.pieceSize = window.Pieces->GetPieceSize();
    state.packer = window.Packer.get();
    // A window without a search has no packer. The snapshot then has a null address and no
    // records, which differs from a packer that found nothing.
    if (window.Packer) {
        for (int k = 0; k < window.Packer->GetSolutionCount(); ++k) {
            state.records.push_back(SolutionOf(*window.Packer, k));
        }
    }
    state.scrollMax = window.ScrollBar1->maximum();
    state.scrollValue = window.ScrollBar1->value();
    state.counter = window.DigitBox1->Value();
    state.solutionShown = window.SolutionShown;
    state.searching = window.Searching;
    return state;
}

class FileCommandsTest : public MainWindowTest {
protected:
    // Chooses a set in the options window, closing it with OK or its close box.
    void ChooseSet(QRadioButton* TForm2::*button, bool withOk)
    {
        // Queued before the trigger below, which returns only once the options window is closed:
        // the timer fires in the event loop that runs meanwhile. Queued afterwards, it would come
        // too late to close the window.
        QTimer::singleShot(0, [=] {
            (Form2->*button)->setChecked(true);
            if (withOk) {
                QTest::mouseClick(Form2->Button1, Qt::LeftButton);
            } else {
                Form2->close();
            }
        });
        Window().Polyominoes1->trigger();
    }

    // GoogleTest builds a new fixture object for each test, so checks that the folder is empty
    // concern this test's files alone.
    TempFolder folder;
};

TEST_F(FileCommandsTest, SaveThenOpenGivesTheSameBoxSetSolutionsAndBytes)
{
    Solve20x3();
    const WindowState solved = StateOf(Window());
    dialogAnswers = {Name(folder / "first.tlm")};
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    // The streamed text is evaluated only when the assertion fails, that is when messages is not
    // empty, so front() has an element to return.
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const Bytes saved = ReadFileBytes(folder / "first.tlm");
    // A solution takes 96 bytes: 12 pieces, each a pair of 4-byte numbers. The strip's 8 solutions
    // after 1856 bytes of box, set and count make 2624.
    EXPECT_EQ(saved.size(), 1856u + 96u * 8u);

    ChooseSet(&TForm2::RadioButton1, true); // something else in the window meanwhile
    dialogAnswers = {Name(folder / "first.tlm")};
    Window().Open1->trigger();
    const WindowState opened = StateOf(Window());
    EXPECT_EQ(opened.cells, solved.cells);
    // The set chosen in between has pieces of 4 cells and room for 20, so 60 here and 5 below must
    // come from the file.
    EXPECT_EQ(opened.capacity, 60);
    EXPECT_EQ(opened.pieceSize, 5);
    EXPECT_EQ(opened.records, solved.records);
    EXPECT_EQ(opened.scrollMax, 8);
    EXPECT_EQ(opened.scrollValue, 1);
    EXPECT_EQ(opened.counter, 1u);
    EXPECT_EQ(opened.solutionShown, 1);
    // The packer counts solutions from 0, while the scroll bar, the counter and SolutionShown
    // count from 1.
    EXPECT_EQ(Window().Packer->GetShownSolution(), 0);

    dialogAnswers = {Name(folder / "second.tlm")};
    Window().SaveAs1->trigger();
    EXPECT_EQ(ReadFileBytes(folder / "second.tlm"), saved);
}

TEST_F(FileCommandsTest, OpeningFiveHundredSolutionsShowsTheFirst)
{
    // The last argument stops the search at 500 solutions; this box has far more.
    const Solved solved(RectanglePicture(6, 10), 5, 500);
    WriteFileBytes(folder / "five-hundred.tlm", solved.FileBytes());
    dialogAnswers = {Name(folder / "five-hundred.tlm")};
    QTest::mouseClick(Window().SpeedButton3, Qt::LeftButton);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Window().ScrollBar1->minimum(), 1);
    EXPECT_EQ(Window().ScrollBar1->maximum(), 500);
    EXPECT_EQ(Window().ScrollBar1->value(), 1);
    EXPECT_EQ(Window().DigitBox1->Value(), 1u);
    EXPECT_EQ(Window().SolutionShown, 1);
    EXPECT_EQ(Window().Packer->GetShownSolution(), 0);
    EXPECT_EQ(SolutionOf(*Window().Packer, 499), SolutionOf(*solved.packer, 499));
}

TEST_F(FileCommandsTest, FileWithoutSolutionsShowsItsBoxAndNothingElse)
{
    // The first row has 5 + 1 cells and the rectangle 54, which makes the full 60. The box can
    // therefore be searched, yet no packing exists.
    const Solved none(std::string(".#####..#\n") + RectanglePicture(6, 9), 5);
    ASSERT_EQ(none.packer->GetSolutionCount(), 0);
    WriteFileBytes(folder / "none.tlm", none.FileBytes());
    dialogAnswers = {Name(folder / "none.tlm")};
    Window().Open1->trigger();

    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Window().Pattern->GetCount(), 60);
    // The maximum stays at 1 with no solutions, just as it would be with one. The zeros in the
    // counter and in SolutionShown tell the two cases apart.
    EXPECT_EQ(Window().ScrollBar1->maximum(), 1);
    EXPECT_EQ(Window().ScrollBar1->value(), 1);
    EXPECT_EQ(Window().DigitBox1->Value(), 0u);
    EXPECT_EQ(Window().SolutionShown, 0);
    Window().ScrollBar1Scroll(1);
    EXPECT_EQ(Window().SolutionShown, 0) << "scrolling shows nothing";
    EXPECT_EQ(Window().Packer->GetShownSolution(), -1);
}

TEST_F(FileCommandsTest, SavingWithoutASearchDoesNothingNotEvenTheDialog)
{
    Window().SaveAs1->trigger();
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    Solve20x3();
    // This is the set already in use, but choosing it still drops the search, so the save that
    // follows has nothing to write.
    ChooseSet(&TForm2::RadioButton2, true);
    Window().SaveAs1->trigger();
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(folder.Files().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileCommandsTest, ChoosingASetEmptiesTheBoxEvenForTheSameSet)
{
    Solve20x3();
    Window().ScrollBar1Scroll(4);
    ChooseSet(&TForm2::RadioButton2, true);
    EXPECT_EQ(Window().Pattern->GetCount(), 0);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 60);
    ExpectSearchForgotten();

    // The close box applies the selection just as OK does.
    ChooseSet(&TForm2::RadioButton3, false);
    EXPECT_EQ(Window().Pieces->GetPieceSize(), 6);
    // Capacity is the number of pieces times their size: 35 x 6 = 210 here, 12 x 5 = 60 above and
    // 5 x 4 = 20 below.
    EXPECT_EQ(Window().Pattern->GetCapacity(), 210);
    ChooseSet(&TForm2::RadioButton1, false);
    EXPECT_EQ(Window().Pieces->GetPieceSize(), 4);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 20);
    EXPECT_TRUE(Form2->RadioButton1->isChecked()) << "the window keeps its selection";
}

// Each of these files is refused with a message, and the window keeps exactly
// what it held.
TEST_F(FileCommandsTest, EveryRefusedFileLeavesTheWindowUnchanged)
{
    Solve20x3();
    // Moves away from solution 1, where a successful opening would put the view, so that a refused
    // file resetting it would be noticed.
    Window().ScrollBar1Scroll(3);
    const WindowState before = StateOf(Window());
    const Bytes good = Solved(RectanglePicture(20, 3), 5).FileBytes();
    Ints badPlacement = ToInts(good);
    badPlacement[badPlacement.size() - 2] = 63; // a placement index past the set
    Ints overlapping = ToInts(good);
    // The last two pairs now have the same second number, which puts two pieces in conflict
    // although each number is within its range.
    overlapping[overlapping.size() - 1] = overlapping[overlapping.size() - 3];

    // The box record takes 8 + 8 x 60 = 488 bytes and the set runs on to byte 1852, so a cut at
    // 600 falls inside the set. Dropping one byte at the end leaves the last solution incomplete.
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"empty", {}},
        {"cut-in-the-set", Bytes(good.begin(), good.begin() + 600)},
        {"cut-in-the-solutions", Bytes(good.begin(), good.end() - 1)},
        {"placement-out-of-range", ToBytes(badPlacement)},
        {"overlapping-pieces", ToBytes(overlapping)},
    };
    for (const auto& [name, bytes] : files) {
        WriteFileBytes(folder / name, bytes);
    }
    // "missing" is not among the files written above, so opening it tests a name with no file
    // behind it.
    for (const char* name : {"missing", "empty", "cut-in-the-set", "cut-in-the-solutions", "placement-out-of-range",
                             "overlapping-pieces"}) {
        messages.clear();
        dialogAnswers = {Name(folder / name)};
        Window().Open1->trigger();
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_TRUE(messages[0].error) << name;
        EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(name))) << messages[0].text.toStdString();
        // The packer's address is part of the state, so rebuilding an equal search would fail here
        // too.
        EXPECT_EQ(StateOf(Window()), before) << name;
    }
}

TEST_F(FileCommandsTest, LoadFileDuringASearchStopsItOnlyForAGoodFile)
{
    const Solved other(RectanglePicture(20, 3), 5);
    WriteFileBytes(folder / "good.tlm", other.FileBytes());
    WriteFileBytes(folder / "bad.tlm", Bytes{1, 2, 3});
    StartLongSearch();

    for (const QString& refused : {QString(), Name(folder / "bad.tlm")}) { // cancelled, then refused
        dialogAnswers = {refused};
        QTest::mouseClick(Window().SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(Window().Searching, 1);
        // Counted after the command, so the growth awaited below can only come from a search that
        // outlived it.
        const int stored = Window().Packer->GetSolutionCount();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Window().Packer->GetSolutionCount() > stored; }, kPatienceMilliseconds))
            << "the search goes on";
    }
    dialogAnswers = {Name(folder / "good.tlm")};
    QTest::mouseClick(Window().SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(Window().Searching, 0);
    EXPECT_TRUE(Window().Open1->isEnabled());
    EXPECT_EQ(Window().Packer->GetSolutionCount(), 8);
    EXPECT_EQ(Window().ScrollBar1->maximum(), 8);
    // Lets events run for a while: a search still alive could add solutions to the 8 that came
    // from the file.
    QTest::qWait(20);
    EXPECT_EQ(Window().Packer->GetSolutionCount(), 8);
}

TEST_F(FileCommandsTest, SavingDuringASearchWritesWhatIsStoredAndTheSearchGoesOn)
{
    StartLongSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().FoundCount >= 2; }, kPatienceMilliseconds));
    dialogAnswers = {Name(folder / "partial.tlm")};
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    // The size check below holds only if this is the count the save wrote, so nothing that runs
    // the event loop may come between the click and this line.
    const int stored = Window().Packer->GetSolutionCount();
    // The hexomino file: the box record of 210 cells, the set's 5472 bytes, and
    // 35 pairs a solution.
    const Ints file = ToInts(ReadFileBytes(folder / "partial.tlm"));
    // With 2 solutions stored, 8 + 1680 + 5472 + 4 + 560 = 7724 bytes, or 1931 numbers of 4 bytes.
    EXPECT_EQ(file.size(), (8u + 8u * 210u + 5472u + 4u + 280u * static_cast<std::size_t>(stored)) / 4);
    EXPECT_EQ(Window().Searching, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().Packer->GetSolutionCount() > stored; }, kPatienceMilliseconds));
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
}

TEST_F(FileCommandsTest, SavingThroughALinkWritesItsTargetWithItsPermissionBits)
{
    Solve20x3();
    std::filesystem::create_directory(folder / "sub");
    WriteFileBytes(folder / "sub" / "real.tlm", Bytes(10, 1));
    std::filesystem::permissions(folder / "sub" / "real.tlm", std::filesystem::perms(0640));
    // A relative target is resolved from the link's own folder, not from the working directory.
    std::filesystem::create_symlink("sub/real.tlm", folder / "link.tlm");
    dialogAnswers = {Name(folder / "link.tlm")};
    Window().SaveAs1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // Writing a new file and renaming it over the chosen name would replace the link itself, and
    // would leave real.tlm with its 10 old bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.tlm"));
    EXPECT_EQ(ReadFileBytes(folder / "sub" / "real.tlm").size(), 1856u + 96u * 8u);
    EXPECT_EQ(std::filesystem::status(folder / "sub" / "real.tlm").permissions(), std::filesystem::perms(0640));
}

// Each time, also after the user moved it, and not over the main window.
TEST_F(FileCommandsTest, OptionsWindowOpensInTheMiddleOfTheScreen)
{
    // With the main window in the corner, centring over it and centring on the screen give
    // different places.
    Window().move(0, 0);
    for (int opening = 0; opening < 2; ++opening) {
        QRect shownAt;
        QRect screen;
        // Capturing locals by reference works because the trigger below does not return before
        // this has run and closed the window. The position is read before the move to (10, 10),
        // which the second round must undo.
        QTimer::singleShot(0, [&] {
            shownAt = Form2->frameGeometry();
            screen = Form2->screen()->availableGeometry();
            Form2->move(10, 10);
            Form2->close();
        });
        Window().Polyominoes1->trigger();
        ASSERT_FALSE(shownAt.isNull());
        // Centres are whole pixels, so rounding may put them one apart: an offset of (1, 0)
        // passes, (1, 1) does not.
        EXPECT_LE((shownAt.center() - screen.center()).manhattanLength(), 1)
            << "opening " << opening << " at " << shownAt.x() << "," << shownAt.y();
    }
}

TEST_F(FileCommandsTest, SavingABoxEditedSinceItsSearchIsRefused)
{
    Solve20x3();
    // One cell is removed and another added, so the box has 60 cells again. A check of the count
    // alone would miss the change.
    ClickCell(0, 0, Qt::RightButton);
    ClickCell(0, 5);
    Window().SaveAs1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::BoxChangedMessage);
    // The refusal comes before a file name is asked for.
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(folder.Files().empty());
}

} // namespace
