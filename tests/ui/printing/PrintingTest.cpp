// The print and preview commands of the main window: copies, the print dialog,
// page setups that cannot be used, errors after a document was begun, and
// printing while a search runs.
#include "tests/support/TestPieceSets.h"
#include "tests/ui/printing/PrintFixture.h"

#include "canvas/RecordingCanvas.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"
#include "ui/printing/Unit6.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <climits>

namespace {

const std::string kWideBox = RectanglePicture(10, 6);

struct CopiesCase {
    int stored;
    std::int32_t copies;
    std::size_t pages;
};

void PrintTo(const CopiesCase& c, std::ostream* out) { *out << c.stored << " solutions, " << c.copies << " copies"; }

class PrintCopiesTest : public PrintTest, public testing::WithParamInterface<CopiesCase> {};

TEST_P(PrintCopiesTest, EachCopyIsADocumentFromPageZero)
{
    const CopiesCase& c = GetParam();
    Window().Packer = PackerWithSolutions(kWideBox, c.stored);
    Window().UpdateCommandStates(); // the result was put in place by the test
    copies = c.copies;
    Window().Print1->trigger();

    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(printer->Documents.size(), static_cast<std::size_t>(c.copies));
    for (const PrintedDocument& document : printer->Documents) {
        EXPECT_TRUE(document.Ended);
        ASSERT_EQ(document.Pages.size(), c.pages);
        EXPECT_EQ(DrawingsOn(document.Pages.front()).size(), static_cast<std::size_t>(std::min(c.stored, 170)));
        EXPECT_EQ(document.Pages.front().Calls(), printer->Documents.front().Pages.front().Calls());
    }
    EXPECT_FALSE(printer->Printing());
}

INSTANTIATE_TEST_SUITE_P(Runs, PrintCopiesTest,
                         testing::Values(CopiesCase{170, 1, 1}, CopiesCase{171, 3, 2}, CopiesCase{0, 1, 1}));

TEST_F(PrintTest, NothingIsPrintedWithoutASearchOrAfterACancel)
{
    TForm1& window = Window();
    window.Print1->trigger();
    EXPECT_EQ(dialogs, 0) << "no packer: not even the dialog";
    EXPECT_FALSE(WithPreviewOpen([](TForm5&) {}));

    window.Packer = PackerWithSolutions(kWideBox, 5);
    window.UpdateCommandStates(); // the result was put in place by the test
    cancel = true;
    window.Print1->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(printer->Documents.empty());
    EXPECT_TRUE(messages.empty());
}

struct BadSetupCase {
    const char* name;
    int field;
    const char* text;
    const char* box;
    bool error;      // an error box rather than a message
    QString message; // what the user is told
};

void PrintTo(const BadSetupCase& c, std::ostream* out) { *out << c.name; }

class BadPageSetupTest : public PrintTest, public testing::WithParamInterface<BadSetupCase> {};

// The setup is read and checked before a document is begun or the preview is
// shown: one message, nothing begun, no preview, and no endless paging.
TEST_P(BadPageSetupTest, ShowsOneMessageAndPrintsOrPreviewsNothing)
{
    const BadSetupCase& c = GetParam();
    Window().Packer = PackerWithSolutions(c.box, 2);
    Window().UpdateCommandStates(); // the result was put in place by the test
    PageSetupField(c.field)->setText(QString::fromLatin1(c.text));

    Window().Print1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].error, c.error);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_TRUE(printer->Documents.empty());

    messages.clear();
    EXPECT_FALSE(WithPreviewOpen([](TForm5&) {}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
}

const std::string kTallBox = RectanglePicture(3, 20);

INSTANTIATE_TEST_SUITE_P(
    Setups, BadPageSetupTest,
    testing::Values(
        BadSetupCase{"not_a_number", 3, "1,0", kWideBox.c_str(), true,
                     "'1,0' is not a valid floating point value."},
        BadSetupCase{"half_a_column", 6, "0.5", kWideBox.c_str(), false, TForm6::NoRoomMessage},
        BadSetupCase{"tall_box_in_one_column", 6, "1", kTallBox.c_str(), false, TForm6::NoRoomMessage},
        BadSetupCase{"huge_margin", 1, "1e300", kWideBox.c_str(), false, TForm6::NoRoomMessage}),
    [](const testing::TestParamInfo<BadSetupCase>& info) { return std::string(info.param.name); });

TEST_F(PrintTest, AnErrorAfterTheDocumentWasBegunAbandonsIt)
{
    Window().Packer = PackerWithSolutions(kWideBox, 171);
    Window().UpdateCommandStates(); // the result was put in place by the test
    printer->FailAtPageCount = 1;
    Window().Print1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Out of paper.");
    ASSERT_EQ(printer->Documents.size(), 1u);
    EXPECT_TRUE(printer->Documents[0].Aborted);
    EXPECT_FALSE(printer->Printing());

    // The next print run begins its document as usual.
    printer->FailAtPageCount = -1;
    Window().Print1->trigger();
    ASSERT_EQ(printer->Documents.size(), 2u);
    EXPECT_TRUE(printer->Documents[1].Ended);
}

TEST_F(PrintTest, PrintingDuringASearchKeepsItsRecordsAndTheView)
{
    TForm1& window = Window();
    // A hexomino search that goes on storing packings for a very long time.
    Form2->RadioButton3->setChecked(true);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    window.Polyominoes1->trigger();
    const std::string box = MirrorSymmetricHexominoBox();
    DrawBox(box);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    int printed = 0;
    int printedAt = 1;
    QElapsedTimer waited;
    waited.start();
    while (printed < 4 && !waited.hasExpired(kPatienceMilliseconds)) {
        QTest::qWait(1);
        // Once for every time the search has stored more since the last print.
        if (window.Packer->GetSolutionCount() > printedAt) {
            printedAt = window.Packer->GetSolutionCount();
            // Alternately with a stored solution on view and with the search's board.
            if (printed % 2 == 0) {
                window.ScrollBar1Scroll(1);
            }
            const std::int32_t shown = window.Packer->GetShownSolution();
            window.Print1->trigger();
            EXPECT_EQ(window.Packer->GetShownSolution(), shown);
            ++printed;
        }
    }
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(printed, 4);
    EXPECT_EQ(printer->Documents.size(), static_cast<std::size_t>(printed));

    // What an undisturbed search stores first.
    const Polyominoes pieces(6);
    QuiloPacker undisturbed(*PatternFromPicture(box), pieces);
    while (undisturbed.GetSolutionCount() < window.Packer->GetSolutionCount() && undisturbed.Step(100) != -1) {
    }
    EXPECT_EQ(RecordsOf(*window.Packer), RecordsOf(undisturbed));
}

// Pieces of one to four squares: every stored solution is drawn, the first one as
// the board draws it when browsed to.
TEST_F(PrintTest, SetOfSeveralSizesPrintsEachSolutionAsBrowsed)
{
    TForm1& window = Window();
    window.Pieces = MakeTestSet(TestSet::SmallPieces);
    window.Pattern = PatternFromPicture(RectanglePicture(6, 4) + "#####.\n", window.Pieces->GetSquareTotal());
    window.Packer = std::make_unique<QuiloPacker>(*window.Pattern, *window.Pieces);
    window.UpdateCommandStates(); // the result was put in place by the test
    while (window.Packer->GetSolutionCount() < 25 && window.Packer->Step(100) != -1) {
    }
    const int stored = window.Packer->GetSolutionCount();
    window.Print1->trigger();

    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(printer->Documents.size(), 1u);
    ASSERT_EQ(printer->Documents[0].Pages.size(), 1u);
    const auto drawings = DrawingsOn(printer->Documents[0].Pages[0]);
    ASSERT_EQ(drawings.size(), static_cast<std::size_t>(stored));

    window.Packer->ShowSolution(0);
    RecordingCanvas browsed;
    window.Packer->Draw(browsed, 10, 0, 0);
    std::size_t lines = 0;
    for (const CanvasCall& call : drawings.front()) {
        lines += call.kind == CanvasCall::Kind::LineTo ? 1 : 0;
    }
    EXPECT_EQ(lines, browsed.Lines().size()) << "the same outlines, at the page's scale";
}

} // namespace
