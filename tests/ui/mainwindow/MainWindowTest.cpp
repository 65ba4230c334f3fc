// The main window driven as a user drives it: start-up, Find, Stop, the search
// driver, browsing, box editing and Exit.
#include "tests/support/MainWindowFixture.h"

#include "canvas/RecordingCanvas.h"
#include "controls/Digitbox.h"
#include "drawing/BoardPicture.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/CommandGuard.h"
#include "ui/help/Unit3.h"
#include "ui/help/Unit4.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"
#include "ui/printing/Unit5.h"
#include "ui/printing/Unit6.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using Record = std::vector<int>;

// Copies every stored record out of the packer, so the result stays valid after the packer is gone
// and two searches can be compared with a plain ==, which checks the order of the solutions as
// well as their contents.
std::vector<Record> RecordsOf(const QuiloPacker& packer)
{
    std::vector<Record> records;
    for (int k = 0; k < packer.GetSolutionCount(); ++k) {
        const int* record = packer.GetSolution(k);
        // A record takes two ints for each piece, so the second pointer is one past its end:
        // twelve pentominoes make a record of 24 ints.
        records.emplace_back(record, record + 2 * packer.GetPieceCount());
    }
    return records;
}

// The records the search stores for a box when nothing else goes on: all of
// them, or the first `count`.
std::vector<Record> UndisturbedRecords(const std::string& picture, int pieceSize = 5, int count = INT_MAX)
{
    // The set, the pattern and the packer live only in this function; what leaves it are the
    // copies made by RecordsOf.
    const Polyominoes pieces(pieceSize);
    const auto pattern = PatternFromPicture(picture);
    QuiloPacker packer(*pattern, pieces);
    // The count is tested before each step, so a count of 0 takes no step at all and a smaller
    // count ends the search early. With the default the loop runs until Step returns -1, its sign
    // that the search is over.
    while (packer.GetSolutionCount() < count && packer.Step(INT_MAX) != -1) {
    }
    return RecordsOf(packer);
}

// Turns a menu into a list of texts with "-" for each separator, so that one comparison checks the
// captions, their order and their grouping. The ampersands that mark the shortcut letters are part
// of the text and must stand in the expected lists too.
QStringList CaptionsOf(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* item : menu->actions()) {
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    return captions;
}

TEST_F(MainWindowTest, StartsWithItsWindowsMenuAndControls)
{
    TForm1& window = Window();
    EXPECT_EQ(window.windowTitle(), "Tilmera");
    // The element type is spelled out so that each form pointer converts to QWidget*; pointers to
    // different classes in a bare braced list would give the loop no common type.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Form2, Form3, Form4, Form5, Form6}) {
        // Ends the test here if a form was not created, since the next line and the title checks
        // below dereference it.
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());
    }
    EXPECT_EQ(Form2->windowTitle(), "Options");
    EXPECT_EQ(Form3->windowTitle(), "About Tilmera");
    EXPECT_EQ(Form4->windowTitle(), "Tilmera Help");
    EXPECT_EQ(Form5->windowTitle(), "Print Preview");
    EXPECT_EQ(Form6->windowTitle(), "Page Setup");

    const QList<QAction*> menus = window.MainMenu1->actions();
    // Must be an ASSERT: the lines below index the list up to 5.
    ASSERT_EQ(menus.size(), 6);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Edit");
    EXPECT_EQ(menus[2]->text(), "&View");
    EXPECT_EQ(menus[3]->text(), "&Search");
    EXPECT_EQ(menus[4]->text(), "&Options");
    EXPECT_EQ(menus[5]->text(), "&Help");
    EXPECT_EQ(CaptionsOf(window.File1),
              (QStringList{"&Open...", "Open &Recent", "Save &As...", "&Export Picture...", "Open &Box Picture...",
                           "Save Box Pic&ture...", "-", "Page &Setup...", "&Print", "Print Pre&view",
                           "Print &Headers", "-", "E&xit"}));
    EXPECT_FALSE(window.PrintHeaders1->isChecked()) << "a page holds nothing but the outlines unless asked";
    EXPECT_EQ(CaptionsOf(window.Edit1), (QStringList{"&Undo", "&Redo", "-", "C&lear Box", "-", "Copy &Picture", "-",
                                                     "Draw Cells That &May Stay Empty", "&Keep Piece Here"}));
    EXPECT_FALSE(window.DrawMayStayEmpty1->isChecked()) << "the left button draws cells to cover";
    EXPECT_EQ(CaptionsOf(window.View1), (QStringList{"Zoom &In", "Zoom &Out", "&Actual Size", "-", "&Fit Box", "-",
                                                     "&Different Packings Only", "&Gallery"}));
    EXPECT_FALSE(window.DifferentOnly1->isChecked()) << "every stored solution is browsed";
    EXPECT_FALSE(window.Undo1->isEnabled()) << "nothing to undo yet";
    EXPECT_FALSE(window.Redo1->isEnabled());
    EXPECT_EQ(CaptionsOf(window.Search1), (QStringList{"&Find Solutions", "&Stop"}));
    EXPECT_EQ(window.FindSolutions1->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(window.StopFinding1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(CaptionsOf(window.Options1), (QStringList{"&Polyominoes...", "Piece Set from File...", "One-Sided Piece Set from File...",
                                                        "&Edit Piece Set...", "&Coloured Pieces"}));
    EXPECT_FALSE(window.ColouredPieces1->isChecked()) << "the navy box with red outlines is the default look";
    EXPECT_EQ(CaptionsOf(window.Help1), (QStringList{"&Contents...", "-", "&About..."}));

    // One row for each button: where it lies as x, y, width and height, and its hint, which also
    // names the button when a check fails.
    struct Button {
        SpeedButton* button;
        QRect place;
        const char* hint;
    };
    for (const Button& b : {Button{window.SpeedButton3, {16, 16, 25, 25}, "Load File"},
                            Button{window.SpeedButton4, {48, 16, 25, 25}, "Save File"},
                            Button{window.SpeedButton1, {112, 16, 25, 25}, "Find Solutions"},
                            Button{window.SpeedButton2, {144, 16, 25, 25}, "Stop Finding Solutions"}}) {
        EXPECT_EQ(b.button->geometry(), b.place) << b.hint;
        EXPECT_EQ(b.button->toolTip(), b.hint);
    }
    EXPECT_EQ(window.ScrollBar1->geometry(), QRect(192, 16, 241, 17));
    EXPECT_EQ(window.ScrollBar1->toolTip(), "Slide to see solutions");
    // With no solutions the bar still has the single position 1, because positions count from 1
    // while the packer numbers its solutions from 0.
    EXPECT_EQ(window.ScrollBar1->minimum(), 1);
    EXPECT_EQ(window.ScrollBar1->maximum(), 1);
    EXPECT_EQ(window.ScrollBar1->value(), 1);
    EXPECT_EQ(window.DigitBox1->geometry(), QRect(456, 16, 67, 25));
    EXPECT_EQ(window.DigitBox1->Value(), 1u);
    EXPECT_EQ(window.PaintBox1->size(), QSize(550, 244));
    EXPECT_EQ(window.Panel1->height(), 57);

    EXPECT_EQ(window.Pattern->GetCapacity(), 60);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
    // There is no packer before the first accepted Find, so a test may dereference it only after
    // it has started a search.
    EXPECT_EQ(window.Packer, nullptr);
    EXPECT_EQ(window.Searching, 0);
    EXPECT_EQ(window.SolutionShown, 0);
}

// Find is clicked twice in the same window, first with 59 of the 60 cells and then with the
// missing one added. The refusal must leave no packer and no disabled command behind, and must not
// stop the second click from working.
TEST_F(MainWindowTest, FindNeedsAFullBox)
{
    TForm1& window = Window();
    std::string box = RectanglePicture(20, 3);
    // Clears the first character of the first row, which is cell (0, 0); the click on that cell
    // further down fills the box again.
    box[0] = '.'; // 59 cells
    DrawBox(box);
    ASSERT_EQ(window.Pattern->GetCount(), 59);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::NotEnoughSquaresMessage);
    EXPECT_EQ(window.Packer, nullptr);
    EXPECT_EQ(window.Searching, 0);
    EXPECT_TRUE(window.Open1->isEnabled());

    ClickCell(0, 0);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    // The count is still the one from the refused click, so the accepted Find added no message.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(window.Searching, 1);
    // This is 1 as soon as the search starts, although no solution need have been found by then.
    EXPECT_EQ(window.SolutionShown, 1);
    EXPECT_NE(window.Packer, nullptr);
    // Opening, saving and choosing another set are off while the search runs; printing and Exit
    // stay available.
    EXPECT_FALSE(window.Open1->isEnabled());
    EXPECT_FALSE(window.SaveAs1->isEnabled());
    EXPECT_FALSE(window.Polyominoes1->isEnabled());
    EXPECT_TRUE(window.Print1->isEnabled());
    EXPECT_TRUE(window.PrintPreview1->isEnabled());
    EXPECT_TRUE(window.PageSetup1->isEnabled());
    EXPECT_TRUE(window.Exit1->isEnabled());
}

TEST_F(MainWindowTest, BoxWithoutPackingEndsWithZeroAndKeepsTheDisplay)
{
    TForm1& window = Window();
    // The 6 x 10 rectangle with its corner cell moved away: a lone cell that no
    // piece can cover, and a region of 59 cells.
    DrawBox(".#####..#\n" + RectanglePicture(6, 9));
    // The first row gives 5 + 1 cells and the nine rows of six give 54, so the total is 60. Find
    // therefore accepts the box, and the result of 0 comes from what follows the count check.
    ASSERT_EQ(window.Pattern->GetCount(), 60);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Finished finding solutions\n0 solutions found!");
    // Without solutions the bar and the counter keep their starting value 1 and do not drop to 0.
    EXPECT_EQ(window.ScrollBar1->maximum(), 1);
    EXPECT_EQ(window.DigitBox1->Value(), 1u);
    EXPECT_TRUE(window.Open1->isEnabled());
    EXPECT_TRUE(window.SaveAs1->isEnabled());
    EXPECT_TRUE(window.Polyominoes1->isEnabled());
}

// The driver shows at most one solution per time slice, always the newest, and
// ends on the last one; every stored solution can still be browsed.
TEST_F(MainWindowTest, WholeSearchThroughTheDriverShowsTheNewestAndKeepsEverySolution)
{
    TForm1& window = Window();
    DrawBox(RectanglePicture(20, 3));
    std::vector<int> shownCounts;
    // Connected before the click, so that the list also holds the first count the search shows.
    QObject::connect(window.DigitBox1, &TDigitBox::OnTargetChange, [&](TDigitBox* counter) {
        shownCounts.push_back(static_cast<int>(counter->Value()));
    });
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Finished finding solutions\n8 solutions found!");
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    EXPECT_EQ(window.ScrollBar1->maximum(), 8);
    EXPECT_EQ(window.ScrollBar1->value(), 8);
    EXPECT_EQ(window.DigitBox1->Value(), 8u);
    // Solutions are numbered from 0 here, so position 8 of the scroll bar is solution 7.
    EXPECT_EQ(window.Packer->GetShownSolution(), 7) << "the board ends on the last solution";
    ASSERT_FALSE(shownCounts.empty());
    // Numbers may be skipped, as several solutions can arrive in one slice, so the check below
    // only asks that the list rises strictly: 2, 5, 8 passes, while 5, 5, 8 fails.
    EXPECT_EQ(shownCounts.back(), 8);
    // Each count is shown once: the program's own moves of the scroll bar do not
    // browse and count again.
    EXPECT_TRUE(std::adjacent_find(shownCounts.begin(), shownCounts.end(), std::greater_equal<>()) == shownCounts.end())
        << testing::PrintToString(shownCounts);
    EXPECT_TRUE(window.Open1->isEnabled());
    EXPECT_TRUE(window.SaveAs1->isEnabled());
    EXPECT_TRUE(window.Polyominoes1->isEnabled());
    // A search cut into time slices must store the same solutions in the same order as one that
    // runs straight through.
    EXPECT_EQ(RecordsOf(*window.Packer), UndisturbedRecords(RectanglePicture(20, 3)));

    // The driver repaints only the box's part of the grid; what that leaves is
    // the picture a whole repaint draws.
    window.PaintBox1->repaint();
    // Taken before the whole repaint below, so that the two images can be compared by their
    // pixels.
    const QImage partly = window.PaintBox1->Picture();
    window.PaintBox1->InvalidateAndUpdate();
    EXPECT_TRUE(window.PaintBox1->Picture() == partly);

    for (int position = 1; position <= 8; ++position) {
        // With tracking on, setSliderPosition triggers the bar's SliderMove action as a user's
        // drag does, which setValue would not do.
        window.ScrollBar1->setSliderPosition(position);
        EXPECT_EQ(window.Packer->GetShownSolution(), position - 1);
        EXPECT_EQ(window.DigitBox1->Value(), static_cast<std::uint32_t>(position));
    }
}

TEST_F(MainWindowTest, BrowsingDrawsTheChosenRecordAndCountsIt)
{
    TForm1& window = Window();
    DrawBox(RectanglePicture(20, 3));
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());

    // A user's step back from position 8 lands on 7.
    window.ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(window.DigitBox1->Value(), 7u);

    // What the grid draws is record 2 laid on its own board.
    window.ScrollBar1->setSliderPosition(3);
    // setSliderPosition does nothing when the slider already stands at the given position;
    // triggering the action as well makes sure that a move is reported.
    window.ScrollBar1->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(window.DigitBox1->Value(), 3u);
    EXPECT_EQ(window.SolutionShown, 1);
    // Records the lines instead of painting pixels, so the window's paint method can be called
    // directly and its output compared line by line.
    RecordingCanvas drawn;
    window.PaintBox1Paint(drawn);

    RecordingCanvas expected;
    {
        // Lay record 2 of the window's search onto a fresh board by hand.
        QuiloBox board(*window.Pattern, 5);
        // Record 2 belongs to position 3 of the scroll bar.
        const int* record = window.Packer->GetSolution(2);
        for (int i = 0; i < window.Packer->GetPieceCount(); ++i) {
            // Each pair holds the number of a placement first and the place it goes to second:
            // piece 3 is read from entries 6 and 7. Any result but 1 ends the test, because the
            // outlines of a partly filled board would prove nothing.
            ASSERT_EQ(board.TryPlace(record[2 * i + 1], window.Packer->GetPlacement(record[2 * i])), 1);
        }
        // The board counts cells from the box's own corner while the grid counts from the
        // window's, hence the shift at 15 pixels a cell: a box whose left column is 2 is drawn 30
        // pixels to the right.
        board.DrawOutlines(expected, 15, window.Packer->GetBoxLeft() * 15, window.Packer->GetBoxTop() * 15);
    }
    // Only the red lines are outlines; lines in other colours are left out. The order of drawing
    // is kept and is part of the comparison.
    std::vector<DrawnLine> red;
    for (const DrawnLine& line : drawn.Lines()) {
        if (line.color == Colors::Red) {
            red.push_back(line);
        }
    }
    EXPECT_EQ(red, expected.Lines());

    // And on screen: the outline pen is red along the box's left edge.
    const QImage picture = window.PaintBox1->grab().toImage();
    // Row 7 is the middle of the first cell's 15 pixels, away from its horizontal edges. Either of
    // the first two columns may hold the pen's line.
    EXPECT_TRUE(picture.pixelColor(0, 7) == QColor(Qt::red) || picture.pixelColor(1, 7) == QColor(Qt::red));
}

// Browsing uses the same packer that is still searching. Going back to solution 1 between slices
// must not change what the search finds next, so the records are compared with those of a search
// nobody disturbed.
TEST_F(MainWindowTest, BrowsingDuringASearchLeavesItsRecordsUnchanged)
{
    TForm1& window = Window();
    StartLongSearch();
    int browsed = 0;
    // Starting from 1 puts off the first browse until two solutions are stored, so that position 1
    // is no longer the newest. Later browses each wait for a further solution: counts of 2, 2, 5
    // give two browses, not three.
    int browsedAt = 1;
    QElapsedTimer waited;
    waited.start();
    // The time limit turns a stalled search into a failed count below instead of a test that never
    // ends.
    while (browsed < 4 && !waited.hasExpired(kPatienceMilliseconds)) {
        // Runs the event loop, without which the search would not advance.
        QTest::qWait(1);
        if (window.Packer->GetSolutionCount() > browsedAt) {
            browsedAt = window.Packer->GetSolutionCount();
            window.ScrollBar1->setSliderPosition(1);
            window.ScrollBar1->triggerAction(QAbstractSlider::SliderMove);
            ++browsed;
        }
    }
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(browsed, 4);
    EXPECT_EQ(RecordsOf(*window.Packer),
              UndisturbedRecords(MirrorSymmetricHexominoBox(), 6, window.Packer->GetSolutionCount()));
}

TEST_F(MainWindowTest, StopKeepsTheSolutionsAndNeedsNoMessage)
{
    TForm1& window = Window();
    StartLongSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.FoundCount >= 3; }, kPatienceMilliseconds));
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    const int stored = window.Packer->GetSolutionCount();
    // Gives any slice still waiting in the event loop the time to run, which would then show as a
    // higher count.
    QTest::qWait(50);
    EXPECT_EQ(window.Searching, 0);
    EXPECT_EQ(window.Packer->GetSolutionCount(), stored) << "the search does not go on";
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window.Open1->isEnabled());

    // Positions beyond the stored solutions are ignored, those within are shown.
    window.ScrollBar1Scroll(stored + 1);
    EXPECT_EQ(window.DigitBox1->Value(), static_cast<std::uint32_t>(stored));
    window.ScrollBar1Scroll(1);
    EXPECT_EQ(window.DigitBox1->Value(), 1u);

    // Find again starts over from the beginning.
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    // Read straight after the click, before the new search has stored anything.
    EXPECT_EQ(window.Packer->GetSolutionCount(), 0);
    EXPECT_EQ(window.FoundCount, 0);
    // Position 2 was valid in the stopped search, which had at least three solutions, so ignoring
    // it shows that the old ones no longer count.
    window.ScrollBar1Scroll(2);
    EXPECT_EQ(window.DigitBox1->Value(), 1u) << "the new search holds no solution 2 yet";
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
}

// A pixel of the paint box and the cell it must fall in, at 15 pixels a cell.
struct ClickCase {
    QPoint pixel;
    QPoint cell;
};

// A press and release of one button at a pixel of the widget. (QTest takes the
// pixel (0, 0) for "the middle of the widget", so the events are sent directly.)
void ClickAt(QWidget* widget, QPoint pixel, Qt::MouseButton button)
{
    const QPointF local(pixel);
    const QPointF global(widget->mapToGlobal(pixel));
    // For a press the button is named twice: as the one that caused the event and as one of those
    // now held.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The held buttons are those after the event, so a release of the only button reports none.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// FindSlot also returns a slot for a cell that is not there, so the slot's coordinates must be
// compared too. The range check comes first to keep GetX and GetY away from a slot past the end.
bool HasCell(const QuiloPattern& pattern, int x, int y)
{
    const int slot = pattern.FindSlot(x, y);
    return slot < pattern.GetCount() && pattern.GetX(slot) == x && pattern.GetY(slot) == y;
}

TEST_F(MainWindowTest, ClicksAndDragsEditTheBoxCellUnderThePointer)
{
    TForm1& window = Window();
    // The pixels lie at the edges of cells: 14 / 15 is column 0, 29 / 15 is row 1 and 15 / 15 is
    // already 1.
    for (const ClickCase& c : {ClickCase{{0, 0}, {0, 0}}, ClickCase{{14, 29}, {0, 1}}, ClickCase{{15, 15}, {1, 1}}}) {
        ClickAt(window.PaintBox1, c.pixel, Qt::LeftButton);
        EXPECT_TRUE(HasCell(*window.Pattern, c.cell.x(), c.cell.y())) << c.pixel.x() << "," << c.pixel.y();
    }
    EXPECT_EQ(window.Pattern->GetCount(), 3);

    // Dragging with the left button held adds the cells under the reported positions.
    window.EditBoxCell(30, 5, Qt::LeftButton);
    window.EditBoxCell(61, 5, Qt::LeftButton);
    window.EditBoxCell(100, 5, Qt::LeftButton | Qt::RightButton); // left wins
    EXPECT_EQ(window.Pattern->GetCount(), 6);
    // Positions left of or above the grid are ignored; beyond its right edge they count.
    window.EditBoxCell(-1, 5, Qt::LeftButton);
    window.EditBoxCell(5, -1, Qt::LeftButton);
    EXPECT_EQ(window.Pattern->GetCount(), 6);
    // This is column 100, far outside the 550 pixels of the widget, yet it adds a seventh cell.
    window.EditBoxCell(15 * 100, 0, Qt::LeftButton);
    EXPECT_EQ(window.Pattern->GetCount(), 7);
    // The right button removes; no button changes nothing.
    window.EditBoxCell(100, 5, Qt::RightButton);
    window.EditBoxCell(30, 5, Qt::NoButton);
    EXPECT_EQ(window.Pattern->GetCount(), 6);

    // The cell is painted at once: navy when added, the grid colour frame when removed.
    const QImage added = window.PaintBox1->grab().toImage();

    // Pixel (7, 7) is the middle of cell (0, 0), clear of the grid lines; the next check looks at
    // the middle of cell (6, 0), at x = 97.
    EXPECT_EQ(added.pixelColor(7, 7), QColor(0, 0, 128));
    EXPECT_NE(added.pixelColor(6 * 15 + 7, 7), QColor(0, 0, 128)) << "cell (6, 0) was removed";
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, FullBoxRefusesMoreCellsSilently)
{
    TForm1& window = Window();
    DrawBox(RectanglePicture(20, 3));
    // Column 25 lies outside the 20 columns of the box, so this would be a 61st cell and not a
    // repeated one.
    ClickCell(25, 0);
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    EXPECT_FALSE(HasCell(*window.Pattern, 25, 0));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, EditingIsIgnoredWhileSearchingAndClearsAShownSolution)
{
    TForm1& window = Window();
    StartLongSearch();
    ClickCell(7, 0, Qt::RightButton);
    ClickCell(0, 0);
    EXPECT_EQ(window.Pattern->GetCount(), 210) << "no edit while searching";
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    // The display must still be on after Stop, or the later change to 0 would show nothing.
    ASSERT_EQ(window.SolutionShown, 1);

    ClickCell(7, 0); // already in the box: nothing changes
    EXPECT_EQ(window.SolutionShown, 1);
    ClickCell(7, 0, Qt::RightButton);
    EXPECT_EQ(window.Pattern->GetCount(), 209);
    EXPECT_EQ(window.SolutionShown, 0);
    EXPECT_NE(window.Packer, nullptr) << "the search and its solutions stay";
    RecordingCanvas drawn;
    window.PaintBox1Paint(drawn);
    for (const DrawnLine& line : drawn.Lines()) {
        EXPECT_NE(line.color, Colors::Red) << "no outlines once the box has changed";
    }
}

TEST_F(MainWindowTest, ExitDuringASearchEndsTheProgramCleanly)
{
    TForm1& window = Window();
    StartLongSearch();
    window.Exit1->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Searching, 0);
    // Exit keeps the packer, so its count can be read now and again after the event loop has run
    // for a while.
    const int stored = window.Packer->GetSolutionCount();
    QTest::qWait(30);
    EXPECT_EQ(window.Packer->GetSolutionCount(), stored);
}

// A box that passes every proof before the search and has no packing, yet is
// searched for minutes: its 2 x 6 part on the right would need two hexominoes
// that are half turns of each other, and the set holds each piece once, so
// every way of filling the rest fails there. The window must still repaint
// and take the Stop click meanwhile.
const char* const kLongHexominoSearch = ".############.#################.........\n"
                                        ".##############################.........\n"
                                        ".##############################.........\n"
                                        "###############################.........\n"
                                        ".##############################.........\n"
                                        ".##################.....................\n"
                                        ".#####.#######.#################..######\n"
                                        "...............#..................######\n";

TEST_F(MainWindowTest, LongSearchWithoutSolutionsStillAnswersStop)
{
    TForm1& window = Window();
    Form2->RadioButton3->setChecked(true);
    // Must be queued before the command is triggered: trigger() returns only once the dialog is
    // closed, and the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    window.Polyominoes1->trigger();
    // 35 hexominoes of 6 squares make 210, which confirms that the dialog's choice was taken
    // before the box is drawn.
    ASSERT_EQ(window.Pattern->GetCapacity(), 210);
    DrawBox(kLongHexominoSearch);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(window.Searching, 1);
    QTest::qWait(200);
    int painted = 0;
    // Replaces the window's own painting with a counter, so that the test can tell when a repaint
    // arrives.
    window.PaintBox1->OnPaint = [&painted](Canvas&) { ++painted; };
    // Only asks for a repaint; the painting itself comes later, from the event loop.
    window.PaintBox1->Invalidate();
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(window.Searching, 0);
    EXPECT_EQ(window.FoundCount, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted > 0; }, kPatienceMilliseconds)) << "a repaint got through";
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ErrorInACommandIsShownWithAFullStopAndTheProgramGoesOn)
{
    // The guard turns the exception into an error message and returns, so the second call still
    // runs. A full stop is added only where the text has none.
    RunGuarded([] { throw std::runtime_error("Cannot open file /nowhere/box.tlm"); });
    RunGuarded([] { throw std::runtime_error("Already a sentence."); });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].error);
    EXPECT_EQ(messages[0].text, "Cannot open file /nowhere/box.tlm.");
    EXPECT_EQ(messages[1].text, "Already a sentence.");
}

TEST_F(MainWindowTest, HelpAndAboutOpenModallyWhileTheSearchGoesOn)
{
    TForm1& window = Window();
    StartLongSearch();
    for (QAction* item : {window.About1, window.About3}) {
        const int before = window.Packer->GetSolutionCount();
        // Lower than any count, so the check at the end fails if the timer never fires.
        int during = -1;
        bool modal = false;
        // Looks now and then whether the search has stored more, and closes the
        // window once it has (or after a long while).
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* open = QApplication::activeModalWidget();
            modal = modal || open != nullptr;
            during = window.Packer->GetSolutionCount();
            // The time limit matters here: if the search stood still and nothing closed the
            // window, trigger() below would never return.
            if (open != nullptr && (during > before || waited.hasExpired(kPatienceMilliseconds))) {
                open->close();
            }
        });
        poll.start(50);
        // Blocks until the poll closes the window, so everything the poll records happens while
        // the window is open.
        item->trigger();
        poll.stop();
        EXPECT_TRUE(modal) << item->text().toStdString();
        EXPECT_GT(during, before) << "the search advanced behind " << item->text().toStdString();
    }
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
}

} // namespace
