// Each command enabled when it can act: Stop, its button and its key only while
// a search runs; Save As, the save button, Print, Print Preview and Export
// Picture only while there is a search result, also one of no solutions, which
// can be saved and printed; the four buttons stay enabled during a search. A
// greyed button shows its glyph's disabled look, and the menu items show their
// keys.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "platform/PrintDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QImage>
#include <QTest>

namespace {

// Whether the commands that follow the search are enabled as they must be.
void ExpectCommands(const TForm1& window, bool searching, bool result)
{
    EXPECT_EQ(window.SpeedButton2->isEnabled(), searching);
    EXPECT_EQ(window.StopFinding1->isEnabled(), searching);
    EXPECT_EQ(window.SpeedButton4->isEnabled(), result);
    EXPECT_EQ(window.SaveAs1->isEnabled(), result && !searching);
    EXPECT_EQ(window.Print1->isEnabled(), result);
    EXPECT_EQ(window.PrintPreview1->isEnabled(), result);
    EXPECT_EQ(window.ExportPicture1->isEnabled(), result);
    // Find says what a box lacks, and Load opens a file at any time.
    EXPECT_TRUE(window.SpeedButton1->isEnabled());
    EXPECT_TRUE(window.FindSolutions1->isEnabled());
    EXPECT_TRUE(window.SpeedButton3->isEnabled());
}

int PixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST_F(MainWindowTest, CommandsAreEnabledWhileTheyCanAct)
{
    TForm1& window = Window();
    {
        SCOPED_TRACE("at start");
        ExpectCommands(window, false, false);
    }
    StartLongSearch();
    {
        SCOPED_TRACE("searching");
        ExpectCommands(window, true, true);
    }
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    {
        SCOPED_TRACE("stopped");
        ExpectCommands(window, false, true);
    }
    ChooseSet(5);
    {
        SCOPED_TRACE("set chosen");
        ExpectCommands(window, false, false);
    }
    ClickCell(0, 0);
    window.ClearBox1->trigger();
    SCOPED_TRACE("box cleared");
    ExpectCommands(window, false, false);
}

// A search that finds nothing is a result all the same: it is saved, printed
// and opened again, and then still a result.
TEST_F(MainWindowTest, AResultOfNoSolutionsCanBeSavedAndPrinted)
{
    TForm1& window = Window();
    TempFolder folder;
    DrawBox(".#####..#\n" + RectanglePicture(6, 9));
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    ASSERT_EQ(window.Packer->GetSolutionCount(), 0);
    ExpectCommands(window, false, true);

    dialogAnswers = {Name(folder / "none.tlm")};
    window.SaveAs1->trigger();
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"none.tlm"});
    int printDialogs = 0;
    SetPrintDialogHandler([&printDialogs](Printer&) {
        ++printDialogs;
        return false;
    });
    window.Print1->trigger();
    SetPrintDialogHandler({});
    EXPECT_EQ(printDialogs, 1);

    ChooseSet(5);
    ExpectCommands(window, false, false);
    dialogAnswers = {Name(folder / "none.tlm")};
    window.Open1->trigger();
    ASSERT_NE(window.Packer, nullptr);
    ExpectCommands(window, false, true);
}

// The stop glyph is a black square in a black frame; greyed, it is drawn grey
// with a white highlight and no black at all.
TEST_F(MainWindowTest, GreyedButtonsShowTheirGlyphsDisabledLook)
{
    TForm1& window = Window();
    ASSERT_FALSE(window.SpeedButton2->isEnabled());
    const QImage greyed = window.SpeedButton2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PixelsOf(greyed, qRgb(0, 0, 0)), 0);
    EXPECT_GT(PixelsOf(greyed, qRgb(128, 128, 128)), 100);
    StartLongSearch();
    const QImage enabled = window.SpeedButton2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(PixelsOf(enabled, qRgb(0, 0, 0)), 100);
    EXPECT_EQ(PixelsOf(enabled, qRgb(128, 128, 128)), 0);
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
}

// The keys stand beside the menu items that have them.
TEST_F(MainWindowTest, MenuItemsShowTheirKeys)
{
    const TForm1& window = Window();
    const std::pair<const QAction*, QKeySequence> keys[] = {
        {window.FindSolutions1, QKeySequence(Qt::Key_F5)},   {window.StopFinding1, QKeySequence(Qt::Key_Escape)},
        {window.Undo1, QKeySequence(Qt::CTRL | Qt::Key_Z)},  {window.Open1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {window.ZoomIn1, QKeySequence(Qt::CTRL | Qt::Key_Plus)}, {window.ZoomOut1, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {window.ActualSize1, QKeySequence(Qt::CTRL | Qt::Key_0)},
    };
    for (const auto& [item, key] : keys) {
        EXPECT_EQ(item->shortcut(), key) << item->text().toStdString();
        EXPECT_TRUE(item->isShortcutVisibleInContextMenu()) << item->text().toStdString();
    }
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus));
}

} // namespace
