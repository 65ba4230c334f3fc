#include "platform/QtPrinter.h"

#include "platform/PainterCanvas.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>

namespace {

// The resolution of a PDF file's page. Qt's high resolution is 1200 dpi for PDF,
// which makes the preview at 1/2 an image of some 4800 x 6800 pixels; outlines
// whose pen is a fifth of a cell need no more than 600.
constexpr int kPdfDotsPerInch = 600;

} // namespace

QtPrinter::QtPrinter()
{
    // With no printer installed Qt prints to PDF; give it a file to write to until
    // the user picks one in the dialog.
    if (Device.outputFormat() == QPrinter::PdfFormat && Device.outputFileName().isEmpty()) {
        Device.setOutputFileName(QDir::home().filePath(QStringLiteral("Tilmera.pdf")));
    }
    ChosenFileName = Device.outputFileName();
    UsePdfResolution();
}

void QtPrinter::UsePdfResolution()
{
    if (Device.outputFormat() == QPrinter::PdfFormat) {
        Device.setResolution(kPdfDotsPerInch);
    }
}

QtPrinter::~QtPrinter() { Abort(); }

void QtPrinter::CheckValid() const
{
    if (!Device.isValid()) {
        throw PrinterError("Printer selected is not valid");
    }
}

// The painter's coordinates cover the printable area of the page.
std::int32_t QtPrinter::PageWidth() const
{
    CheckValid();
    return Device.width();
}

std::int32_t QtPrinter::PageHeight() const
{
    CheckValid();
    return Device.height();
}

std::int32_t QtPrinter::PixelsPerInchX() const
{
    CheckValid();
    return Device.logicalDpiX();
}

std::int32_t QtPrinter::PixelsPerInchY() const
{
    CheckValid();
    return Device.logicalDpiY();
}

void QtPrinter::BeginDoc()
{
    if (Printing()) {
        throw PrinterError("Printing in progress");
    }
    CheckValid();
    Device.setDocName(QString());
    if (!ChosenFileName.isEmpty()) {
        Device.setOutputFileName(CopyFileName(ChosenFileName, DocumentsBegun));
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&Device)) {
        throw PrinterError("The printer cannot begin the document");
    }
    Painter = std::move(painter);
    PageCanvas = std::make_unique<PainterCanvas>(*Painter);
    ++DocumentsBegun;
}

void QtPrinter::NewPage()
{
    if (!Printing()) {
        throw PrinterError("Printer is not currently printing");
    }
    if (!Device.newPage()) {
        throw PrinterError("The printer cannot start a new page");
    }
}

void QtPrinter::EndDoc()
{
    if (!Printing()) {
        throw PrinterError("Printer is not currently printing");
    }
    PageCanvas.reset();
    const bool ended = Painter->end();
    Painter.reset();
    RestoreChosenFileName();
    if (!ended) {
        throw PrinterError("The printer cannot finish the document");
    }
}

void QtPrinter::Abort() noexcept
{
    if (!Printing()) {
        return;
    }
    const bool abandoned = Device.abort();
    PageCanvas.reset();
    Painter->end();
    Painter.reset();
    if (!abandoned && !Device.outputFileName().isEmpty()) {
        QFile::remove(Device.outputFileName());
    }
    RestoreChosenFileName();
}

// Copies after the first go to numbered files; between documents the device
// holds the name the user chose again, so that the print dialog offers it.
void QtPrinter::RestoreChosenFileName()
{
    if (!ChosenFileName.isEmpty()) {
        Device.setOutputFileName(ChosenFileName);
    }
}

Canvas& QtPrinter::GetCanvas()
{
    if (!Printing()) {
        throw PrinterError("Printer is not currently printing");
    }
    return *PageCanvas;
}

void QtPrinter::SetCopies(std::int32_t copies)
{
    Copies = copies;
    DocumentsBegun = 0;
}

bool QtPrinter::ExecuteDialog(QWidget* parent)
{
    // The dialog shows the number of copies chosen last time. The device itself
    // is always left at one copy: the program prints each copy as a document of
    // its own, and a device asked for copies too would multiply them.
    Device.setCopyCount(Copies);
    // The dialog offers the document's pages, all of them chosen; a range of
    // "Pages from ... to ..." is printed by the program, page for page.
    QPrintDialog dialog(&Device, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, GetPageCount());
    Device.setPrintRange(QPrinter::AllPages);
    Device.setFromTo(1, GetPageCount());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        ChosenFileName = Device.outputFileName();
        SetCopies(Device.copyCount());
        UsePdfResolution();
        if (Device.printRange() == QPrinter::PageRange && Device.fromPage() > 0) {
            SetPageRange(Device.fromPage(), Device.toPage());
        } else {
            SetPageRange(1, GetPageCount());
        }
    }
    Device.setCopyCount(1);
    return accepted;
}

void QtPrinter::PrintToFile(const QString& fileName)
{
    Device.setOutputFormat(QPrinter::PdfFormat);
    Device.setOutputFileName(fileName);
    UsePdfResolution();
    ChosenFileName = fileName;
    DocumentsBegun = 0;
}

QPoint QtPrinter::PaperOrigin() const { return Device.pageLayout().paintRectPixels(Device.resolution()).topLeft(); }

QString CopyFileName(const QString& fileName, std::int32_t copy)
{
    if (copy <= 0) {
        return fileName;
    }
    const QFileInfo file(fileName);
    const QString suffix = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    const QString stem = fileName.left(fileName.size() - suffix.size());
    return QStringLiteral("%1-%2%3").arg(stem).arg(copy + 1).arg(suffix);
}
