// A printer for tests: a page of 4800 x 6300 pixels at 600 pixels per inch both
// ways, which remembers every document with its pages and what was drawn on them.
#pragma once

#include "canvas/RecordingCanvas.h"
#include "platform/Printer.h"

#include <cstdint>
#include <deque>

struct PrintedDocument {
    std::deque<RecordingCanvas> Pages;
    bool Ended = false;
    bool Aborted = false;
};

class TestPrinter final : public Printer {
public:
    std::int32_t PageWidth() const override { return 4800; }
    std::int32_t PageHeight() const override { return 6300; }
    std::int32_t PixelsPerInchX() const override { return 600; }
    std::int32_t PixelsPerInchY() const override { return 600; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() noexcept override;
    bool Printing() const override { return Open; }
    Canvas& GetCanvas() override;

    std::int32_t GetCopies() const override { return Copies; }
    void SetCopies(std::int32_t copies) override { Copies = copies; }

    std::deque<PrintedDocument> Documents;
    // NewPage raises PrinterError when the open document has this many pages.
    std::int32_t FailAtPageCount = -1;

private:
    bool Open = false;
    std::int32_t Copies = 1;
};

// The solutions drawn on a page: the calls of each outline drawing, split where
// each drawing sets its pen up.
std::deque<std::deque<CanvasCall>> DrawingsOn(const RecordingCanvas& page);
