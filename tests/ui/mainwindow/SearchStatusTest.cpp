// The status bar's account of a search: why a box cannot be packed, how far a
// running search has got, and how the stored solutions fall into classes when
// it ends or is stopped; editing the box or a new search clears it.
#include "tests/support/MainWindowFixture.h"

#include "engine/search/QuiloPacker.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

namespace {

QString Status(const TForm1& window) { return window.SearchStatus->text(); }

class RectangleInTheWindow : public MainWindowTest, public testing::WithParamInterface<RectangleWithoutPacking> {};

// The hexominoes and the tetrominoes pack no rectangle at all. The box is laid
// into the pattern directly: the longest ones do not fit on the screen's grid.
TEST_P(RectangleInTheWindow, EndsAtOnceWithTheReason)
{
    const RectangleWithoutPacking& r = GetParam();
    ChooseSet(r.pieceSize);
    TForm1& window = Window();
    QApplication::processEvents();
    const int narrowest = window.minimumSizeHint().width();
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            window.Pattern->AddCell(x, y);
        }
    }
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Finished finding solutions\n0 solutions found!");
    EXPECT_TRUE(Status(window).startsWith(kChessboardReason))
        << Status(window).toStdString();
    QApplication::processEvents();
    EXPECT_EQ(window.minimumSizeHint().width(), narrowest) << "a long reason does not widen the window";

    // Every word of it shows at the window's size: the status bar takes as many
    // lines as it needs, and the window grows by as much, so that the grid keeps
    // its room.
    const QLabel& label = *window.SearchStatus;
    const QRect room = label.contentsRect();
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, room.width(), 0), Qt::TextWordWrap, label.text());
    EXPECT_GT(window.StatusBar1->height(), 19);
    EXPECT_LE(needed.height(), room.height()) << label.text().toStdString();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_GT(window.PaintBox1->height(), 0);
    EXPECT_EQ(window.GridArea->height(), 244);
    // Editing the box clears the reason, and the status bar is one line again. The
    // grid's room is as it was, though the paint box shares it with the scroll
    // bars of a box wider or taller than the window.
    window.EditBoxCell(0, 0, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(window.StatusBar1->height(), 19);
    EXPECT_EQ(window.GridArea->height(), 244);
}

INSTANTIATE_TEST_SUITE_P(EveryRectangle, RectangleInTheWindow, testing::ValuesIn(RectanglesWithoutPacking()),
                         [](const auto& info) {
                             return (info.param.pieceSize == 6 ? "Hexominoes" : "Tetrominoes")
                                 + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(MainWindowTest, EditingTheBoxOrANewSearchClearsTheReason)
{
    TForm1& window = Window();
    std::string box = RectanglePicture(20, 3);
    box[0] = '.';
    DrawBox(box);
    ClickCell(21, 0); // a lone cell that no piece covers
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_TRUE(Status(window).startsWith("No packing exists:")) << Status(window).toStdString();

    ClickCell(21, 0, Qt::RightButton);
    EXPECT_EQ(Status(window), "");

    ClickCell(0, 0);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(Status(window), "") << "a new search starts with nothing said";
    ASSERT_TRUE(WaitForSearchEnd());
}

TEST_F(MainWindowTest, FinishedSearchSaysHowManyClassesItsSolutionsFallInto)
{
    TForm1& window = Window();
    DrawBox(RectanglePicture(20, 3));
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_TRUE(Status(window).startsWith("Finished: 8 solutions, 2 different up to turning and mirroring the box, "))
        << Status(window).toStdString();
}

TEST_F(MainWindowTest, RunningSearchShowsHowFarItHasGotAndStopSaysWhereItStopped)
{
    TForm1& window = Window();
    StartLongSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Status(window).startsWith("Searching: "); }, kPatienceMilliseconds))
        << Status(window).toStdString();
    EXPECT_TRUE(Status(window).contains(" done, ")) << Status(window).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Packer->GetSolutionCount() >= 2; }, kPatienceMilliseconds));

    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    const std::int32_t stored = window.Packer->GetSolutionCount();
    EXPECT_TRUE(Status(window).startsWith("Stopped at ")) << Status(window).toStdString();
    EXPECT_TRUE(Status(window).contains(QStringLiteral("of the search: %1 solutions, ").arg(stored)))
        << Status(window).toStdString();
    EXPECT_TRUE(Status(window).contains("different up to turning and mirroring the box"))
        << Status(window).toStdString();
    EXPECT_TRUE(messages.empty());
}

// A search that fills the store ends with the same final message as one that
// found everything, but the status bar says the store is full, never that the
// whole box was searched: with the number of all the packings when the box's
// image was searched to its end, and else where they are counted.
struct FullStoreCase {
    const char* name;
    std::string box;
    QString start;
    QString end;
};

void PrintTo(const FullStoreCase& c, std::ostream* out) { *out << c.name; }

class FullStoreTest : public MainWindowTest, public testing::WithParamInterface<FullStoreCase> {};

TEST_P(FullStoreTest, SaysTheStoreIsFullAndWhatIsKnownBeyondIt)
{
    const FullStoreCase& c = GetParam();
    TForm1& window = Window();
    dialogAnswers = {QString::fromStdString(std::string(TILMERA_EXAMPLES) + "/pieces-pentominoes-and-square.txt")};
    window.PieceSetFromFile1->trigger();
    DrawBox(c.box);
    ASSERT_EQ(window.Pattern->GetCount(), 64);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Finished finding solutions\n10000 solutions found!");
    EXPECT_TRUE(Status(window).startsWith(c.start)) << Status(window).toStdString();
    EXPECT_TRUE(Status(window).endsWith(c.end)) << Status(window).toStdString();
    EXPECT_FALSE(Status(window).contains("100.0%")) << Status(window).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FullStoreTest,
    testing::Values(
        // Searched as packings up to the square's symmetries, every one of them met.
        FullStoreCase{"ImageSearchedToItsEnd", ExamplePicture("pentominoes-and-square-8x8.txt"),
                      "10000 of 129168 solutions stored, 16146 different up to turning and mirroring the box, ",
                      "\u00a0s"},
        // No symmetry and no narrower image: the box's own search stops at the store.
        FullStoreCase{"OwnSearchOnly", RectanglePicture(8, 7) + "#######.\n#.......\n",
                      "Stopped at the 10000 stored solutions, ", "; tilmera-solve --count counts them all"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
