// The status bar's permanent section says which stored solution is on view and
// how many there are, after a search, while browsing, during a search and after
// Open; nothing while no stored solution is on view. The counter shows the number
// alone, as before.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "engine/search/QuiloPacker.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// A hidden label counts as no text, even if it still holds an old one. isHidden asks about the
// label's own state, so the result does not depend on the window being on screen.
QString Position(const TForm1& window) { return window.SolutionPosition->isHidden() ? QString() : window.SolutionPosition->text(); }

TEST_F(MainWindowTest, StatusSaysWhichSolutionIsOnViewOfHowMany)
{
    TForm1& window = Window();
    EXPECT_EQ(Position(window), QString());
    Solve20x3();
    // A finished search leaves its last solution on view, hence 8 of 8; an opened file starts at
    // its first.
    EXPECT_EQ(Position(window), "solution 8 of 8");
    window.ScrollBar1Scroll(3);
    EXPECT_EQ(Position(window), "solution 3 of 8");
    EXPECT_EQ(window.DigitBox1->Value(), 3u) << "the counter shows the number alone";
    EXPECT_EQ(window.BoxStatus->text(), "12 pentominoes \u00b7 60 of 60 cells");
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(Position(window), QString()) << "the edited box shows no solution";
    // The edit took the solution off the view but not out of the store, so scrolling brings one
    // back.
    window.ScrollBar1Scroll(5);
    EXPECT_EQ(Position(window), "solution 5 of 8");

    TempFolder folder;
    const Solved solved(RectanglePicture(6, 10), 5, 500);
    WriteFileBytes(folder / "five-hundred.tlm", solved.FileBytes());
    dialogAnswers = {Name(folder / "five-hundred.tlm")};
    window.Open1->trigger();
    EXPECT_EQ(Position(window), "solution 1 of 500") << "an opened file's solutions are known at once";
    // The wording is checked directly, without storing that many solutions.
    EXPECT_EQ(TForm1::SolutionPositionText(17, 9356), "solution 17 of 9356");

    ChooseSet(5);
    EXPECT_EQ(Position(window), QString());
}

TEST_F(MainWindowTest, StatusFollowsARunningSearchAndAFileWithoutSolutions)
{
    TForm1& window = Window();
    StartLongSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.FoundCount >= 2; }, 60000));
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    // Read only after Stop, since a running search can still add solutions; the last one stored is
    // then on view, so both numbers agree.
    const std::int32_t stored = window.Packer->GetSolutionCount();
    EXPECT_EQ(Position(window), TForm1::SolutionPositionText(stored, stored));

    TempFolder folder;
    // The box has 5 + 1 + 54 = 60 cells, enough for twelve pentominoes, but the cell at the end of
    // the top row has no neighbour, so no piece can cover it.
    const Solved none(std::string(".#####..#\n") + RectanglePicture(6, 9), 5);
    WriteFileBytes(folder / "none.tlm", none.FileBytes());
    dialogAnswers = {Name(folder / "none.tlm")};
    window.Open1->trigger();
    EXPECT_EQ(window.DigitBox1->Value(), 0u);
    // The stopped search had left a position showing, so opening the file must clear it.
    EXPECT_EQ(Position(window), QString()) << "nothing stored, nothing on view";
}

} // namespace
