// The printer backed by Qt's print support: the system's default printer where
// there is one, a PDF file otherwise. Its print dialog chooses the printer or the
// file, the number of copies and the pages to print. A printer prints at its own
// high resolution, a PDF file at 600 dpi.
#pragma once

#include "platform/Printer.h"

#include <QPoint>
#include <QPrinter>
#include <QString>

#include <cstdint>
#include <memory>

class PainterCanvas;
class QPainter;
class QWidget;

class QtPrinter final : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    std::int32_t PageWidth() const override;
    std::int32_t PageHeight() const override;
    std::int32_t PixelsPerInchX() const override;
    std::int32_t PixelsPerInchY() const override;

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    // Qt cannot take back a document from every device: where it cannot, the
    // document is closed with what was drawn, and a PDF file so closed is deleted.
    void Abort() noexcept override;
    bool Printing() const override { return Painter != nullptr; }
    Canvas& GetCanvas() override;

    std::int32_t GetCopies() const override { return Copies; }
    void SetCopies(std::int32_t copies) override;

    // Shows the print dialog; false when the user cancels it.
    bool ExecuteDialog(QWidget* parent);
    // Sends the following documents to a PDF file.
    void PrintToFile(const QString& fileName);
    // Where the page's pixel (0, 0), the corner of the printable area, lies on the
    // paper, in device pixels.
    QPoint PaperOrigin() const;

private:
    void CheckValid() const;
    void UsePdfResolution();
    void RestoreChosenFileName();

    QPrinter Device{QPrinter::HighResolution};
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<PainterCanvas> PageCanvas;
    std::int32_t Copies = 1;
    // The file chosen for the output ("" for a printer), and how many documents
    // have gone to it since the copies were chosen.
    QString ChosenFileName;
    std::int32_t DocumentsBegun = 0;
};

// A PDF file holds one document, so copy k (counting from 0) of a print run goes
// to a file of its own: the first to the chosen name, the others to the name
// numbered from 2 before its extension ("solutions.pdf", "solutions-2.pdf", ...).
QString CopyFileName(const QString& fileName, std::int32_t copy);
