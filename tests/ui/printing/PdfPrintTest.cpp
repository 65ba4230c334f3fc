// Printing for real through Qt's print support to a PDF file, checked by
// rendering the file with poppler's tools: the number of pages, and the red
// outlines of the first solution where the page layout puts them.
#include "tests/ui/printing/PrintFixture.h"

#include "drawing/PieceColours.h"
#include "engine/search/QuiloPacker.h"
#include "platform/PrintDialog.h"
#include "platform/QtPrinter.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/PageLayout.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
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

// A page of a PDF file rendered at `dpi` without smoothing; a null image when
// pdftoppm fails.
QImage RenderPage(const QString& pdf, int page, int dpi, const QString& prefix)
{
    if (!RunTool(QStringLiteral("pdftoppm"), {"-f", QString::number(page), "-l", QString::number(page), "-r",
                                              QString::number(dpi), "-aa", "no", "-aaVector", "no", "-png",
                                              "-singlefile", pdf, prefix})) {
        return {};
    }
    return QImage(prefix + QStringLiteral(".png"));
}

// The window given a Qt printer whose pages go to `pdf`, holding every packing
// of the 6 x 10 box.
QtPrinter& PrintToPdf(TForm1& window, const QString& pdf)
{
    auto device = std::make_unique<QtPrinter>();
    QtPrinter& qtPrinter = *device;
    window.SetPrinter(std::move(device));
    qtPrinter.PrintToFile(pdf);
    window.Packer = PackerWithSolutions(RectanglePicture(6, 10), 9356);
    window.UpdateCommandStates(); // the result was put in place by the test
    return qtPrinter;
}

// The real print dialog offers the pages there are, and "Pages from 2 to 3"
// prints those two.
TEST_F(PrintTest, TheRealPrintDialogsPageRangePrintsOnlyThosePages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("range.pdf"));
    QtPrinter& qtPrinter = PrintToPdf(Window(), pdf);
    const std::int32_t pages = Window().PrintedPageCount();
    ASSERT_GT(pages, 3);
    SetPrintDialogHandler({});
    QString problem = QStringLiteral("no dialog");
    int offered = 0;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            return;
        }
        auto* range = dialog->findChild<QAbstractButton*>(QStringLiteral("printRange"));
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        if (range == nullptr || from == nullptr || to == nullptr) {
            problem = QStringLiteral("no page range in the dialog");
            dialog->close();
            return;
        }
        problem.clear();
        offered = to->maximum();
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Window().Print1->trigger();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(offered, pages) << "the dialog knows the page count";
    EXPECT_EQ(qtPrinter.GetFromPage(), 2);
    EXPECT_EQ(qtPrinter.GetToPage(), 3);
    EXPECT_EQ(PageCount(pdf), 2) << "needs pdfinfo (poppler-utils)";
}

// With Coloured Pieces, each cell of the first solution is printed in its
// piece's palette colour; with Print Headers, the top margin holds a line of
// text and the outlines below it are where they were.
TEST_F(PrintTest, PdfPagesTakeThePicturesColoursAndAHeaderThatMovesNothing)
{
    constexpr int kRenderDpi = 150;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plainPdf = folder.filePath(QStringLiteral("plain.pdf"));
    QtPrinter& qtPrinter = PrintToPdf(Window(), plainPdf);
    SetPrintDialogHandler([](Printer& chosen) {
        chosen.SetPageRange(1, 1);
        return true;
    });
    Window().ColouredPieces1->setChecked(true);
    Window().Print1->trigger();
    const QString headedPdf = folder.filePath(QStringLiteral("headed.pdf"));
    qtPrinter.PrintToFile(headedPdf);
    Window().PrintHeaders1->setChecked(true);
    Window().Print1->trigger();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();

    const QImage plain = RenderPage(plainPdf, 1, kRenderDpi, folder.filePath(QStringLiteral("plain")));
    const QImage headed = RenderPage(headedPdf, 1, kRenderDpi, folder.filePath(QStringLiteral("headed")));
    ASSERT_FALSE(plain.isNull()) << "pdftoppm (poppler-utils) is needed";
    ASSERT_EQ(plain.size(), headed.size());

    const PrinterPage page{qtPrinter.PageWidth(), qtPrinter.PageHeight(), qtPrinter.PixelsPerInchX(),
                           qtPrinter.PixelsPerInchY()};
    const PageLayout layout = LayOutPage(page, PageSetup{}, Window().Packer->GetBoxColumns(),
                                         Window().Packer->GetBoxRows());
    const QPoint origin = qtPrinter.PaperOrigin();
    const auto at = [&](double x, double y) {
        return QPoint(static_cast<int>((origin.x() + x) * kRenderDpi / page.PixelsPerInchX),
                      static_cast<int>((origin.y() + y) * kRenderDpi / page.PixelsPerInchY));
    };

    const auto reference = PackerWithSolutions(RectanglePicture(6, 10), 1);
    reference->ShowSolution(0);
    const QuiloBox& board = reference->GetBoardOnView();
    const std::vector<Rgb> colours = PieceColours(board, 12);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            const Rgb colour = colours[static_cast<std::size_t>(board.GetCell(board.IndexOf(column, row)))];
            const QPoint centre = at(layout.Left + (column + 0.5) * layout.Cell, layout.Top + (row + 0.5) * layout.Cell);
            EXPECT_EQ(plain.pixelColor(centre), QColor(colour.red, colour.green, colour.blue))
                << "cell " << column << ", " << row;
        }
    }

    // Dark pixels above the first row of slots: none on the plain page, the
    // header's on the other; below it the two pages are alike.
    const int marginBottom = at(0, layout.Top).y();
    const auto darkAbove = [&](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < marginBottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    EXPECT_EQ(darkAbove(plain), 0);
    EXPECT_GT(darkAbove(headed), 50) << "the header's letters";
    EXPECT_EQ(plain.copy(0, marginBottom, plain.width(), plain.height() - marginBottom),
              headed.copy(0, marginBottom, headed.width(), headed.height() - marginBottom))
        << "the outlines stay where they are";
}

} // namespace
