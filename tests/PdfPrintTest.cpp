// Printing for real through Qt's print support to a PDF file, checked by
// rendering the file with poppler's tools: the number of pages, and the red
// outlines of the first solution where the page layout puts them.
#include "PrintFixture.h"

#include "engine/search/QuiloPacker.h"
#include "platform/PrintDialog.h"
#include "platform/QtPrinter.h"
#include "ui/PageLayout.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace {

// Runs a poppler tool; its standard output, or nothing when it failed.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages of a PDF file, as pdfinfo reads it; 0 when it cannot.
int PageCount(const QString& pdf)
{
    const std::optional<QString> info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info) {
        return 0;
    }
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

bool IsRed(const QColor& colour) { return colour.red() > 200 && colour.green() < 80 && colour.blue() < 80; }

// The window given a Qt printer, whose dialog is answered with two copies to
// `pdf`; then three stored solutions of 6 x 10 printed. The printer stays the
// window's.
QtPrinter& PrintTwoCopiesTo(TForm1& window, const QString& pdf)
{
    auto device = std::make_unique<QtPrinter>();
    QtPrinter& qtPrinter = *device;
    window.SetPrinter(std::move(device));
    SetPrintDialogHandler([&qtPrinter, pdf](Printer& chosen) {
        qtPrinter.PrintToFile(pdf);
        chosen.SetCopies(2);
        return true;
    });
    window.Packer = PackerWithSolutions(RectanglePicture(6, 10), 3);
    window.UpdateCommandStates(); // the result was put in place by the test
    window.Print1->trigger();
    return qtPrinter;
}

TEST_F(PrintTest, SolutionsPrintToAPdfFileWithOutlinesWhereTheLayoutPutsThem)
{
    constexpr int kStored = 9356; // every packing of the 6 x 10 box
    constexpr int kRenderDpi = 300;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("solutions.pdf"));

    auto device = std::make_unique<QtPrinter>();
    QtPrinter& qtPrinter = *device;
    Window().SetPrinter(std::move(device));
    SetPrintDialogHandler([&](Printer& chosen) {
        qtPrinter.PrintToFile(pdf);
        chosen.SetCopies(1);
        return true;
    });
    TForm1& window = Window();
    window.Packer = PackerWithSolutions(RectanglePicture(6, 10), kStored);
    window.UpdateCommandStates(); // the result was put in place by the test
    ASSERT_EQ(window.Packer->GetSolutionCount(), kStored);

    window.Print1->trigger();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    const PrinterPage page{qtPrinter.PageWidth(), qtPrinter.PageHeight(), qtPrinter.PixelsPerInchX(),
                           qtPrinter.PixelsPerInchY()};
    const PageLayout layout =
        LayOutPage(page, PageSetup{}, window.Packer->GetBoxColumns(), window.Packer->GetBoxRows());
    ASSERT_TRUE(layout.HasRoom);
    EXPECT_EQ(PageCount(pdf), (kStored + layout.PerPage - 1) / layout.PerPage) << "needs pdfinfo (poppler-utils)";

    const QString prefix = folder.filePath(QStringLiteral("page1"));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"), {"-f", "1", "-l", "1", "-r", QString::number(kRenderDpi), "-aa", "no",
                                                 "-aaVector", "no", "-png", "-singlefile", pdf, prefix}))
        << "pdftoppm (poppler-utils) is needed";
    const QImage rendered(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(rendered.isNull());

    // A device pixel of the page as a pixel of the rendering.
    const QPoint origin = qtPrinter.PaperOrigin();
    const auto at = [&](double x, double y) {
        return QPoint(static_cast<int>((origin.x() + x + 0.5) * kRenderDpi / page.PixelsPerInchX),
                      static_cast<int>((origin.y() + y + 0.5) * kRenderDpi / page.PixelsPerInchY));
    };

    // Solution 0 as the board draws it in the first slot.
    const auto reference = PackerWithSolutions(RectanglePicture(6, 10), 1);
    reference->ShowSolution(0);
    reference->SetPenWidth(layout.Cell / 5);
    RecordingCanvas slot;
    reference->Draw(slot, layout.Cell, layout.Left, layout.Top);
    ASSERT_FALSE(slot.Lines().empty());
    for (const DrawnLine& line : slot.Lines()) {
        const QPoint middle = at((line.x1 + line.x2) / 2.0, (line.y1 + line.y2) / 2.0);
        EXPECT_TRUE(IsRed(rendered.pixelColor(middle))) << line;
    }
    // Inside the cells, and in the margin before the slot, the paper stays white.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            const QPoint centre = at(layout.Left + (column + 0.5) * layout.Cell, layout.Top + (row + 0.5) * layout.Cell);
            EXPECT_EQ(rendered.pixelColor(centre), QColor(Qt::white)) << "cell " << column << ", " << row;
        }
    }
    EXPECT_EQ(rendered.pixelColor(at(layout.Left / 2.0, layout.Top / 2.0)), QColor(Qt::white));
}

TEST(PdfCopies, CopiesAfterTheFirstGoToNumberedFiles)
{
    EXPECT_EQ(CopyFileName(QStringLiteral("/out/solutions.pdf"), 0), "/out/solutions.pdf");
    EXPECT_EQ(CopyFileName(QStringLiteral("/out/solutions.pdf"), 1), "/out/solutions-2.pdf");
    EXPECT_EQ(CopyFileName(QStringLiteral("/out/solutions.pdf"), 2), "/out/solutions-3.pdf");
    EXPECT_EQ(CopyFileName(QStringLiteral("/out.d/solutions"), 1), "/out.d/solutions-2");
}

TEST_F(PrintTest, EachCopyIsAPdfFileOfItsOwnAndAnAbandonedFileIsRemoved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("copies.pdf"));
    QtPrinter& qtPrinter = PrintTwoCopiesTo(Window(), pdf);
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_EQ(PageCount(folder.filePath(QStringLiteral("copies-2.pdf"))), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("copies-3.pdf"))));

    const QString abandoned = folder.filePath(QStringLiteral("abandoned.pdf"));
    qtPrinter.PrintToFile(abandoned);
    {
        PrinterDocument document(qtPrinter);
        EXPECT_THROW(qtPrinter.BeginDoc(), PrinterError) << "one document at a time";
    }
    EXPECT_FALSE(qtPrinter.Printing());
    EXPECT_FALSE(QFile::exists(abandoned));
}

// After two copies to run.pdf (run.pdf and run-2.pdf), the next print dialog
// offers run.pdf again; and a PDF page is laid out at 600 dpi.
TEST_F(PrintTest, PrintDialogOffersTheChosenPdfNameAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("run.pdf"));
    QtPrinter& qtPrinter = PrintTwoCopiesTo(Window(), pdf);
    ASSERT_TRUE(messages.empty());
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("run-2.pdf"))));
    EXPECT_EQ(qtPrinter.PixelsPerInchX(), 600);
    EXPECT_EQ(qtPrinter.PixelsPerInchY(), 600);

    // The real dialog, as the next Print shows it; closing it prints nothing.
    SetPrintDialogHandler({});
    QString offered = QStringLiteral("(no file name field)");
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            if (const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                offered = name->text();
            }
            dialog->close();
        }
    });
    Window().Print1->trigger();
    EXPECT_EQ(offered.toStdString(), pdf.toStdString());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("run-3.pdf"))));
}

} // namespace
