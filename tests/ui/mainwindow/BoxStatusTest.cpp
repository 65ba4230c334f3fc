// Drawing the box and what the status bar says about it: a drag edits every cell
// the pointer passes, however far apart its reported positions lie; the
// permanent section names the set, the file and the box's count, and says for a
// moment why an edit was refused; browsed solutions of a box edited since its
// search say so.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

// The top-left `width` x `height` cells of the grid as a picture.
std::string PictureOf(const QuiloPattern& pattern, int width, int height)
{
    std::string picture;
    for (int y = 0; y < height; ++y) {
        std::string row(static_cast<std::size_t>(width), '.');
        for (int i = 0; i < pattern.GetCount(); ++i) {
            if (pattern.GetY(i) == y && pattern.GetX(i) < width) {
                row[static_cast<std::size_t>(pattern.GetX(i))] = '#';
            }
        }
        picture += row + '\n';
    }
    return picture;
}

// The pixel in the middle of grid cell (x, y).
QPoint Middle(int x, int y) { return {15 * x + 7, 15 * y + 7}; }

struct DragCase {
    const char* name;
    Qt::MouseButton button;
    std::string before; // the box before the drag
    QPoint press;       // pixels of the grid
    QPoint move;        // the one position reported after the press
    std::string after;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class DragTest : public MainWindowTest, public testing::WithParamInterface<DragCase> {};

// One press and a single move event far from it, as a busy window system reports
// a fast drag.
TEST_P(DragTest, EditsEveryCellOnTheLine)
{
    const DragCase& c = GetParam();
    TForm1& window = Window();
    DrawBox(c.before);
    PaintBox* grid = window.PaintBox1;
    QTest::mousePress(grid, c.button, Qt::NoModifier, c.press);
    QMouseEvent move(QEvent::MouseMove, QPointF(c.move), grid->mapToGlobal(QPointF(c.move)), Qt::NoButton, c.button,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, c.button, Qt::NoModifier, c.move);

    const int width = static_cast<int>(c.after.find('\n'));
    const int height = static_cast<int>(std::count(c.after.begin(), c.after.end(), '\n'));
    EXPECT_EQ(PictureOf(*window.Pattern, width, height), c.after);
    EXPECT_EQ(window.Pattern->GetCount(), std::count(c.after.begin(), c.after.end(), '#'));
    // Each cell was also painted at once.
    const QImage painted = grid->grab().toImage();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inBox = c.after[static_cast<std::size_t>(y * (width + 1) + x)] == '#';
            EXPECT_EQ(painted.pixelColor(Middle(x, y)) == QColor(0, 0, 128), inBox) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, DragTest,
    testing::Values(DragCase{"AlongARow", Qt::LeftButton, "", Middle(0, 0), Middle(10, 0), "###########\n"},
                    DragCase{"UpAColumn", Qt::LeftButton, "", Middle(1, 4), Middle(1, 0),
                             ".#\n.#\n.#\n.#\n.#\n"},
                    // Through the grid's corners: the cell across the vertical line first.
                    DragCase{"Diagonal", Qt::LeftButton, "", Middle(0, 0), Middle(4, 4),
                             "##...\n.##..\n..##.\n...##\n....#\n"},
                    DragCase{"Shallow", Qt::LeftButton, "", Middle(0, 0), Middle(7, 2),
                             "###.....\n..####..\n.....###\n"},
                    DragCase{"SteepBackward", Qt::LeftButton, "", Middle(2, 0), Middle(0, 5),
                             "..#\n.##\n.#.\n.#.\n##.\n#..\n"},
                    DragCase{"ErasingARow", Qt::RightButton, "###########\n", Middle(2, 0), Middle(8, 0),
                             "##.......##\n"},
                    // Positions left of the grid are still ignored; the cells up to its edge are not.
                    DragCase{"OutOfTheGridToTheLeft", Qt::LeftButton, "", Middle(3, 1), QPoint(-40, 22),
                             "....\n####\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Many small moves with the button held, every third cell reported.
TEST_F(MainWindowTest, LongDragWithSkippedCellsFillsTheWholeRow)
{
    TForm1& window = Window();
    PaintBox* grid = window.PaintBox1;
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, Middle(0, 2));
    for (int x = 3; x < 36; x += 3) {
        QMouseEvent move(QEvent::MouseMove, QPointF(Middle(x, 2)), grid->mapToGlobal(QPointF(Middle(x, 2))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, Middle(33, 2));
    EXPECT_EQ(PictureOf(*window.Pattern, 34, 3), std::string(34, '.') + "\n" + std::string(34, '.') + "\n"
                                                     + std::string(34, '#') + "\n");
}

QString Section(const TForm1& window) { return window.BoxStatus->text(); }

TEST_F(MainWindowTest, StatusSectionNamesTheSetTheFileAndTheBoxCount)
{
    TForm1& window = Window();
    TempFolder folder;
    EXPECT_EQ(Section(window), "12 pentominoes \u00b7 0 of 60 cells");
    ClickCell(0, 0);
    EXPECT_EQ(Section(window), "12 pentominoes \u00b7 1 of 60 cells");
    ClickCell(0, 0, Qt::RightButton);
    Solve20x3();
    EXPECT_EQ(Section(window), "12 pentominoes \u00b7 60 of 60 cells");
    dialogAnswers = {Name(folder / "strip.tlm")};
    QTest::mouseClick(window.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(Section(window), "12 pentominoes \u00b7 strip.tlm \u00b7 60 of 60 cells");
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(Section(window), "12 pentominoes \u00b7 strip.tlm \u00b7 59 of 60 cells");

    ChooseSet(4);
    EXPECT_EQ(Section(window), "5 tetrominoes \u00b7 0 of 20 cells");

    dialogAnswers = {Name(Example("hexominoes-16.tlm"))};
    window.Open1->trigger();
    EXPECT_EQ(Section(window), QStringLiteral("16 hexominoes \u00b7 hexominoes-16.tlm \u00b7 96 of 96 cells"));

    dialogAnswers = {Name(Example("pieces-one-sided-tetrominoes.txt"))};
    window.OneSidedPieceSetFromFile1->trigger();
    EXPECT_EQ(Section(window),
              "7 tetrominoes (one-sided) from pieces-one-sided-tetrominoes.txt \u00b7 0 of 28 cells");
    dialogAnswers = {Name(Example("pieces-pentominoes-and-square.txt"))};
    window.PieceSetFromFile1->trigger();
    EXPECT_EQ(Section(window), "13 pieces of 4 to 5 squares from pieces-pentominoes-and-square.txt \u00b7 0 of 64 cells");
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// A set from a file with a long name makes a long section; it is shortened in
// the middle to its share of the status bar, the whole of it in its tool tip,
// so that the search's account wraps over a few lines beside it rather than
// over a column of words that takes the grid's room.
TEST_F(MainWindowTest, LongSectionIsShortenedSoTheAccountKeepsItsRoom)
{
    TForm1& window = Window();
    dialogAnswers = {Name(Example("pieces-one-sided-tetrominoes.txt"))};
    window.OneSidedPieceSetFromFile1->trigger();
    DrawBox(ExamplePicture("one-sided-tetrominoes-6x5.txt"));
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    QApplication::processEvents();

    const QString whole = "7 tetrominoes (one-sided) from pieces-one-sided-tetrominoes.txt \u00b7 28 of 28 cells";
    EXPECT_EQ(Section(window), whole);
    EXPECT_LE(window.BoxStatus->width(), window.StatusBar1->width() * 45 / 100);
    EXPECT_TRUE(window.BoxStatus->IsElided());
    EXPECT_EQ(window.BoxStatus->toolTip(), whole);
    EXPECT_TRUE(window.SearchStatus->text().startsWith("Finished: ")) << window.SearchStatus->text().toStdString();
    EXPECT_GE(window.SearchStatus->width(), window.StatusBar1->width() * 45 / 100);
    const int line = window.SearchStatus->fontMetrics().height();
    EXPECT_LE(window.StatusBar1->height(), 19 + line) << "two lines at most";
    EXPECT_GE(window.PaintBox1->height(), 244 - line);

    // Widened, the window has room for the whole section.
    window.resize(std::max(window.width(), 1200), window.height());
    QApplication::processEvents();
    EXPECT_FALSE(window.BoxStatus->IsElided());
    EXPECT_TRUE(window.BoxStatus->toolTip().isEmpty());
}

// The section is shortened only when the status bar has no room for it beside
// what the search's account says, which may take two lines: a window too narrow
// for it shows it shortened with the whole text in its tool tip, a wide one
// shows it whole and needs none.
enum class Beside {
    Nothing,       // the account is empty
    SetNote,       // the account names the set read from a file and its squares
    RunningSearch, // the section says that an edit was refused while a search runs
};

struct SectionRoomCase {
    const char* name;
    Beside beside;
    int width; // of the window
    bool shortened;
};

void PrintTo(const SectionRoomCase& c, std::ostream* out) { *out << c.name; }

class SectionRoomTest : public MainWindowTest, public testing::WithParamInterface<SectionRoomCase> {};

TEST_P(SectionRoomTest, IsShortenedOnlyWhenTheWindowIsTooNarrow)
{
    const SectionRoomCase& c = GetParam();
    TForm1& window = Window();
    QString whole = QStringLiteral("13 pieces of 4 to 5 squares from pieces-pentominoes-and-square.txt \u00b7 0 of 64 cells");
    if (c.beside == Beside::RunningSearch) {
        StartLongSearch();
        ClickCell(0, 0, Qt::RightButton);
        whole = TForm1::EditDuringSearchNotice;
    } else {
        dialogAnswers = {Name(Example("pieces-pentominoes-and-square.txt"))};
        window.PieceSetFromFile1->trigger();
        if (c.beside == Beside::Nothing) {
            ClickCell(0, 0); // the set's note gives way to the box
            whole.replace(" 0 of", " 1 of");
        }
    }
    window.resize(c.width, window.height());
    QApplication::processEvents();
    ASSERT_EQ(window.width(), c.width);
    ASSERT_EQ(Section(window), whole);
    EXPECT_EQ(window.BoxStatus->IsElided(), c.shortened)
        << window.BoxStatus->width() << " pixels for " << window.BoxStatus->sizeHint().width() << " beside \""
        << window.SearchStatus->text().toStdString() << "\"";
    EXPECT_EQ(window.BoxStatus->toolTip(), c.shortened ? whole : QString());
    // The account shows every word, on two lines at most beside a whole section.
    const int line = window.SearchStatus->fontMetrics().height();
    EXPECT_GE(window.SearchStatus->height(), window.SearchStatus->heightForWidth(window.SearchStatus->width()));
    if (!c.shortened) {
        EXPECT_LE(window.StatusBar1->height(), 19 + line);
    }
    if (c.beside == Beside::RunningSearch) {
        window.StopFinding1->trigger();
    }
}

INSTANTIATE_TEST_SUITE_P(
    WideAndNarrow, SectionRoomTest,
    testing::Values(SectionRoomCase{"AloneAtTheDesignedWidth", Beside::Nothing, 550, false},
                    SectionRoomCase{"AloneInANarrowWindow", Beside::Nothing, 300, true},
                    // The note would need more than two lines beside the whole section.
                    SectionRoomCase{"BesideTheSetsNoteAtTheDesignedWidth", Beside::SetNote, 550, true},
                    SectionRoomCase{"BesideTheSetsNoteInAWideWindow", Beside::SetNote, 800, false},
                    SectionRoomCase{"RefusedEditInAWideWindow", Beside::RunningSearch, 1000, false},
                    SectionRoomCase{"RefusedEditInANarrowWindow", Beside::RunningSearch, 350, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused edit is said in the section for three seconds, never in a message
// box, and neither another edit nor the search's progress writes over it. The
// three seconds are the notice's timer's: while the test checks that the notice
// stays, it runs no event loop, so the timer cannot end it however slowly the
// test runs; then its tick ends it, whenever it comes.
TEST_F(MainWindowTest, RefusedEditIsSaidInTheStatusSectionForAMoment)
{
    TForm1& window = Window();
    const auto* notice = window.findChild<QTimer*>(QStringLiteral("BoxNoticeTimer"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isActive());
    DrawBox(RectanglePicture(20, 3));
    ClickCell(25, 0);
    EXPECT_EQ(Section(window), "The box is full: 60 of 60 cells");
    EXPECT_TRUE(notice->isActive());
    EXPECT_TRUE(notice->isSingleShot());
    EXPECT_EQ(notice->interval(), 3000);
    ClickCell(5, 1); // a cell in the box: nothing refused, nothing said
    EXPECT_EQ(Section(window), "The box is full: 60 of 60 cells");
    EXPECT_TRUE(notice->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isActive(); }, kPatienceMilliseconds));
    EXPECT_EQ(Section(window), "12 pentominoes \u00b7 60 of 60 cells");

    StartLongSearch();
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(Section(window), TForm1::EditDuringSearchNotice);
    EXPECT_TRUE(notice->isActive());
    // Turns of the search driver, as the event loop would run them: each is at
    // least one time slice long, so the account of the search is redrawn on
    // the way.
    const QString account = window.SearchStatus->text();
    for (int turn = 0; turn < 20 && window.SearchStatus->text() == account; ++turn) {
        window.ApplicationIdle();
    }
    EXPECT_TRUE(window.SearchStatus->text().startsWith("Searching: ")) << window.SearchStatus->text().toStdString();
    EXPECT_NE(window.SearchStatus->text(), account) << "the account was redrawn";
    EXPECT_EQ(Section(window), TForm1::EditDuringSearchNotice);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Browsing after an edit lays the stored packings where the searched box was, as
// before, and the status bar says whose they are.
TEST_F(MainWindowTest, SolutionsOfTheBoxBeforeAnEditSaySo)
{
    TForm1& window = Window();
    Solve20x3();
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(window.SearchStatus->text(), "");
    window.ScrollBar1->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(window.SolutionShown, 1);
    EXPECT_EQ(window.Packer->GetShownSolution(), 7);
    EXPECT_EQ(window.SearchStatus->text(), TForm1::EditedBoxNote);

    ClickCell(0, 0); // the searched box again
    EXPECT_EQ(window.SearchStatus->text(), "");
    window.ScrollBar1->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(window.Packer->GetShownSolution(), 0);
    EXPECT_EQ(window.SearchStatus->text(), "");
}

} // namespace
