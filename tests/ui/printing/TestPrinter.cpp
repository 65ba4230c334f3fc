/*
 * Records print jobs in memory as documents of pages, where Open decides which calls are accepted,
 * and splits a recorded page into its drawings.
 */
#include "tests/ui/printing/TestPrinter.h"

void TestPrinter::BeginDoc()
{
    if (Open) {
        throw PrinterError("Printing in progress");
    }
    Documents.emplace_back();
    Documents.back().Pages.emplace_back();
    Open = true;
}

void TestPrinter::NewPage()
{
    if (!Open) {
        throw PrinterError("Printer is not currently printing");
    }
    // The count is taken before adding: with FailAtPageCount at 2, the third page throws, and the
    // document stays open until EndDoc or Abort.
    if (static_cast<std::int32_t>(Documents.back().Pages.size()) == FailAtPageCount) {
        throw PrinterError("Out of paper");
    }
    Documents.back().Pages.emplace_back();
}

void TestPrinter::EndDoc()
{
    if (!Open) {
        throw PrinterError("Printer is not currently printing");
    }
    Documents.back().Ended = true;
    Open = false;
}

void TestPrinter::Abort() noexcept
{
    if (Open) {
        Documents.back().Aborted = true;
        Open = false;
    }
}

Canvas& TestPrinter::GetCanvas()
{
    if (!Open) {
        throw PrinterError("Printer is not currently printing");
    }
    // After NewPage this is another canvas; a reference fetched earlier still draws on the earlier
    // page.
    return Documents.back().Pages.back();
}

std::deque<std::deque<CanvasCall>> DrawingsOn(const RecordingCanvas& page)
{
    std::deque<std::deque<CanvasCall>> drawings;
    for (const CanvasCall& call : page.Calls()) {
        if (call.kind == CanvasCall::Kind::PenStyle) {
            drawings.emplace_back();
        }
        // Calls before the first PenStyle belong to no drawing and are dropped.
        if (!drawings.empty()) {
            drawings.back().push_back(call);
        }
    }
    return drawings;
}
