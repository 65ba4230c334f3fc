// Export Picture in the main window: the solution on view written as the picture
// tilmera-picture draws, by the ending of the name chosen; a message when no
// solution is on view or the ending is neither .svg nor .png. And the "Coloured
// Pieces" view option, which fills the grid's pieces in the picture's colours.
#include "MainWindowFixture.h"
#include "SolutionFileSupport.h"

#include "drawing/PackingPicture.h"
#include "drawing/PieceColours.h"
#include "engine/search/QuiloPacker.h"
#include "platform/PictureFile.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QImage>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

class ExportCommandsTest : public MainWindowTest {
protected:
    // Solution k of the 20 x 3 strip as tilmera-picture draws it at the default size.
    QImage Expected(int k)
    {
        static const Solved strip(RectanglePicture(20, 3), 5);
        strip.packer->ShowSolution(k);
        const PackingPicture picture(strip.packer->GetBoardOnView(), strip.packer->GetPieceCount(),
                                     kDefaultPictureCellSize);
        SavePicture(picture, Name(folder / "expected.png"), PictureFormat::Png);
        return QImage(Name(folder / "expected.png"));
    }

    TempFolder folder;
};

TEST_F(ExportCommandsTest, WritesTheSolutionOnViewAsSvgOrPngAndKeepsTheView)
{
    Solve20x3();
    // After the search its last solution is on view and counted.
    ASSERT_EQ(Window().Packer->GetShownSolution(), 7);
    dialogAnswers = {Name(folder / "last.png")};
    Window().ExportPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(QImage(Name(folder / "last.png")), Expected(7));
    EXPECT_EQ(Window().Packer->GetShownSolution(), 7);

    // With the search's own board on view, the latest solution stored is the one
    // exported, and the search's board stays on view.
    Window().Packer->ShowSearchBoard();
    dialogAnswers = {Name(folder / "latest.png")};
    Window().ExportPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(QImage(Name(folder / "latest.png")), Expected(7));
    EXPECT_EQ(Window().Packer->GetShownSolution(), -1) << "the search's board stays on view";

    Window().ScrollBar1Scroll(3);
    dialogAnswers = {Name(folder / "third.PNG"), Name(folder / "third.svg")};
    Window().ExportPicture1->trigger();
    Window().ExportPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(QImage(Name(folder / "third.PNG")), Expected(2));
    const Bytes svg = ReadFileBytes(folder / "third.svg");
    EXPECT_EQ(std::string(svg.begin(), svg.end()).rfind("<?xml", 0), 0u);
    EXPECT_EQ(Window().Packer->GetShownSolution(), 2);
    EXPECT_EQ(Window().SolutionShown, 1);
}

TEST_F(ExportCommandsTest, WithNoSolutionOnViewSaysSoAndAsksForNoName)
{
    // Without a search the menu item is greyed; the command itself still says why.
    EXPECT_FALSE(Window().ExportPicture1->isEnabled());
    Window().ExportPicture1Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].error);
    EXPECT_EQ(messages[0].text, TForm1::NothingToExportMessage);

    Solve20x3();
    ClickCell(0, 0, Qt::RightButton); // the edited box shows no solution
    Window().ExportPicture1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::NothingToExportMessage);
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(ExportCommandsTest, NamesThatAreNotSvgOrPngAreRefusedAndUnwritableOnesReported)
{
    Solve20x3();
    dialogAnswers = {Name(folder / "strip.jpg"), "", Name(folder / "missing" / "strip.png")};
    Window().ExportPicture1->trigger();
    Window().ExportPicture1->trigger(); // cancelled
    Window().ExportPicture1->trigger();

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(messages[0].error);
    EXPECT_EQ(messages[0].text, TForm1::PictureNameMessage);
    EXPECT_TRUE(messages[1].error);
    EXPECT_EQ(messages[1].text,
              "Cannot create file " + Name(folder / "missing" / "strip.png") + ".\n" + std::strerror(ENOENT) + ".");
    EXPECT_TRUE(folder.Files().empty());
}

TEST_F(ExportCommandsTest, ColouredPiecesFillsThePiecesOnViewAndCanBeTurnedOff)
{
    Solve20x3();
    Window().ScrollBar1Scroll(5);
    const QuiloBox& board = Window().Packer->GetBoardOnView();
    const std::vector<Rgb> colours = PieceColours(board, 12);
    const int s = Window().CellSize;
    // The middle of the grid square of each cell of the 20 x 3 box, from grid cell (0, 0).
    const auto middles = [&] {
        std::vector<std::pair<int, QRgb>> cells;
        const QImage grid = Window().PaintBox1->Picture();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 20; ++x) {
                cells.emplace_back(board.GetCell(board.IndexOf(x, y)), grid.pixel(x * s + s / 2, y * s + s / 2));
            }
        }
        return cells;
    };

    for (const auto& [piece, pixel] : middles()) {
        EXPECT_EQ(pixel, qRgb(0, 0, 128)) << "navy while the option is off";
    }
    Window().ColouredPieces1->trigger();
    ASSERT_TRUE(Window().ColouredPieces1->isChecked());
    for (const auto& [piece, pixel] : middles()) {
        const Rgb colour = colours[piece];
        EXPECT_EQ(pixel, qRgb(colour.red, colour.green, colour.blue)) << "piece " << piece;
    }
    Window().ColouredPieces1->trigger();
    for (const auto& [piece, pixel] : middles()) {
        EXPECT_EQ(pixel, qRgb(0, 0, 128)) << "navy again";
    }
}

} // namespace
