// Export Picture in the main window: the solution on view written as the picture
// tilmera-picture draws, by the ending of the name chosen; a message when no
// solution is on view or the ending is neither .svg nor .png. And the "Coloured
// Pieces" view option, which fills the grid's pieces in the picture's colours.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "drawing/PackingPicture.h"
#include "drawing/PieceColours.h"
#include "engine/search/QuiloPacker.h"
#include "platform/PictureFile.h"
#include "ui/mainwindow/CellSizeDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

class ExportCommandsTest : public MainWindowTest {
protected:
    // Solution k of the 20 x 3 strip as tilmera-picture draws it, by default at the default size.
    QImage Expected(int k, std::int32_t cellSize = kDefaultPictureCellSize)
    {
        static const Solved strip(RectanglePicture(20, 3), 5);
        strip.packer->ShowSolution(k);
        const PackingPicture picture(strip.packer->GetBoardOnView(), strip.packer->GetPieceCount(), cellSize);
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

// The question offers 24 pixels at first and then the size last chosen; the
// picture has the size that tilmera-picture --cell gives it; a cancel writes nothing.
TEST_F(ExportCommandsTest, AsksTheCellSizeAndKeepsTheLastChosen)
{
    Solve20x3();
    std::vector<std::int32_t> offered;
    SetCellSizeHandler([&offered, this](std::int32_t size) -> std::optional<std::int32_t> {
        offered.push_back(size);
        const std::optional<std::int32_t> answer = cellSizeAnswers.front();
        cellSizeAnswers.pop_front();
        return answer;
    });
    cellSizeAnswers = {10, std::nullopt, 200};
    dialogAnswers = {Name(folder / "ten.png"), Name(folder / "cancelled.png"), Name(folder / "large.png")};
    for (int k = 0; k < 3; ++k) {
        Window().ExportPicture1->trigger();
    }
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(offered, (std::vector<std::int32_t>{24, 10, 10}));
    const QImage ten(Name(folder / "ten.png"));
    EXPECT_EQ(ten.size(), QSize(20 * 10 + 2 * 5, 3 * 10 + 2 * 5));
    EXPECT_EQ(ten, Expected(7, 10));
    EXPECT_FALSE(std::filesystem::exists(folder / "cancelled.png"));
    EXPECT_EQ(QImage(Name(folder / "large.png")).size(), QSize(20 * 200 + 200, 3 * 200 + 200));
    EXPECT_EQ(Window().PictureCellSize, 200);
}

// The dialog itself: 4 to 200 pixels, the picture's size beside it, and OK only
// for a picture that can be made.
TEST_F(ExportCommandsTest, CellSizeDialogShowsThePicturesSizeAndRefusesOneTooLarge)
{
    CellSizeDialog dialog(&Window(), 24, [](std::int32_t size) {
        return size > 100 ? QString() : QStringLiteral("%1 x %1 pixels").arg(size * 10);
    });
    EXPECT_EQ(dialog.CellSize->minimum(), 4);
    EXPECT_EQ(dialog.CellSize->maximum(), 200);
    EXPECT_EQ(dialog.CellSize->value(), 24);
    EXPECT_EQ(dialog.PictureSize->text(), "240 x 240 pixels");
    QPushButton* ok = dialog.Buttons->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());
    dialog.CellSize->setValue(150);
    EXPECT_EQ(dialog.PictureSize->text(), CellSizeDialog::TooLargeText);
    EXPECT_FALSE(ok->isEnabled());
    dialog.CellSize->setValue(3);
    EXPECT_EQ(dialog.CellSize->value(), 4);

    // Shown by Export Picture when no test answers it: the size typed is taken.
    Solve20x3();
    SetCellSizeHandler({});
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<CellSizeDialog*>(QApplication::activeModalWidget());
        if (shown != nullptr) {
            shown->CellSize->setValue(12);
            shown->accept();
        }
    });
    dialogAnswers = {Name(folder / "twelve.png")};
    Window().ExportPicture1->trigger();
    EXPECT_EQ(QImage(Name(folder / "twelve.png")).size(), QSize(20 * 12 + 12, 3 * 12 + 12));
}

// Copy Picture puts the packing on view on the clipboard, at the cell size of
// the pictures; with none on view it says so.
TEST_F(ExportCommandsTest, CopyPicturePutsThePackingOnViewOnTheClipboard)
{
    Window().CopyPicture1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::NothingToCopyMessage);
    messages.clear();

    Solve20x3();
    Window().ScrollBar1Scroll(4);
    QGuiApplication::clipboard()->clear();
    Window().CopyPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), Expected(3).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Window().Packer->GetShownSolution(), 3) << "the view stays";

    Window().PictureCellSize = 8;
    QTest::keyClick(Window().windowHandle(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(20 * 8 + 8, 3 * 8 + 8));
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
