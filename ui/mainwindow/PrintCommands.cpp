// Page setup, the page layout routine, printing and the print preview.
//
// The print dialog offers the pages the solutions take, and prints those chosen
// in it. With Coloured Pieces checked, each solution is drawn in the pictures'
// colours; with Print Headers checked, each page names in its top margin the
// set, the box and the solutions it holds (ui/printing/PageHeader.h). Neither moves a slot.
//
// Both print commands read and check the page setup before anything is begun, so
// a text that is not a number is reported once and a setup that leaves no room
// for a solution asks for no pages at all. Pages are drawn from the packer's
// display board, which leaves a running search undisturbed; afterwards the main
// window is given back the board it had on view. A problem's packings are
// printed as the window shows them: the cells they leave empty empty, their
// kept pieces hatched. The preview is handed the pages as this window draws and
// counts them (PreviewPages), so it never reaches back into the window.
#include "drawing/ColouredBoard.h"
#include "drawing/PackingPicture.h"
#include "drawing/ProblemLooks.h"
#include "engine/board/QuiloBox.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"
#include "platform/Printer.h"
#include "platform/QtPrinter.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/PageHeader.h"
#include "ui/printing/PageLayout.h"
#include "ui/printing/Unit5.h"
#include "ui/printing/Unit6.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The pen width of the outlines on screen.
constexpr std::int32_t kScreenPenWidth = 2;

PrinterPage PageOf(const Printer& printer)
{
    return {printer.PageWidth(), printer.PageHeight(), printer.PixelsPerInchX(), printer.PixelsPerInchY()};
}

// Reads the page setup (a text that is not a number raises its error) and tells
// the user when not one solution fits on the printer's page.
bool PageSetupLeavesRoom(const TForm6& pageSetup, const HeldSearch& search, const Printer& printer)
{
    const PageSetup setup = pageSetup.ReadPageSetup();
    const QuiloBox& board = search.BoardOnView();
    if (!LayOutPage(PageOf(printer), setup, board.GetBoxColumns(), board.GetBoxRows()).HasRoom) {
        ShowMessage(TForm6::NoRoomMessage);
        return false;
    }
    return true;
}

// Puts back on the main window the board it had on view before a command drew
// pages from the display board, and repaints. If the search stored solutions in
// the meantime (behind the preview), the window would be showing the newest by
// now, so that is what it gets.
class ViewKeeper {
public:
    explicit ViewKeeper(TForm1& window)
        : Window(window)
        , Search(window.Result())
        , Identity(Search->Identity())
        , Shown(Search->ShownSolution())
        , Stored(Search->SolutionCount())
    {
    }
    ~ViewKeeper()
    {
        if (Window.Result() == Search && Search->Identity() == Identity) {
            const std::int32_t stored = Search->SolutionCount();
            if (stored != Stored) {
                Search->ShowSolution(stored - 1);
            } else if (Shown >= 0) {
                Search->ShowSolution(Shown);
            } else {
                Search->ShowSearchBoard();
            }
        }
        Window.PaintBox1->InvalidateAndUpdate();
        Window.repaint();
    }
    ViewKeeper(const ViewKeeper&) = delete;
    ViewKeeper& operator=(const ViewKeeper&) = delete;

private:
    TForm1& Window;
    HeldSearch* Search;
    const void* Identity;
    std::int32_t Shown;
    std::int32_t Stored;
};

} // namespace

Printer& TForm1::CurrentPrinter()
{
    if (!PrinterDevice) {
        PrinterDevice = std::make_unique<QtPrinter>();
    }
    return *PrinterDevice;
}

void TForm1::SetPrinter(std::unique_ptr<Printer> printer) { PrinterDevice = std::move(printer); }

void TForm1::PageSetup1Click() { Windows.PageSetup->exec(); }

// Off at first: the page then holds the outlines and nothing else.
void TForm1::AddPrintHeaders()
{
    PrintHeaders1 = File1->addAction(QStringLiteral("Print &Headers"));
    PrintHeaders1->setCheckable(true);
}

std::int32_t TForm1::PrintedPageCount()
{
    const HeldSearch* search = Result();
    if (search == nullptr) {
        return 1;
    }
    const QuiloBox& board = search->BoardOnView();
    const PageLayout layout = LayOutPage(PageOf(CurrentPrinter()), Windows.PageSetup->ReadPageSetup(),
                                         board.GetBoxColumns(), board.GetBoxRows());
    return PageCountOf(layout, search->SolutionCount());
}

std::int32_t TForm1::print(Canvas& canvas, std::int32_t divisor, double left, double right, double top,
                           double bottom, double gap, std::int32_t columns, std::int32_t page)
{
    const PageSetup setup{left, right, top, bottom, gap, columns};
    HeldSearch& search = *Result();
    const PageLayout layout = LayOutPage(PageOf(CurrentPrinter()), setup, search.BoardOnView().GetBoxColumns(),
                                         search.BoardOnView().GetBoxRows());
    // A page without room holds nothing, and no page follows it.
    if (!layout.HasRoom || divisor < 1 || page < 0) {
        return -1;
    }
    const std::int64_t count = search.SolutionCount();
    const std::int64_t first = std::int64_t{page} * layout.PerPage;
    std::int64_t end = first + layout.PerPage;
    if (first > count) {
        return -1;
    }
    std::int32_t next = page + 1;
    if (count <= end) {
        end = count;
        next = -1;
    }
    // The pen is a fifth of the printed cell and is not scaled down, so a line in
    // the preview is as many screen pixels thick as it is printer pixels on paper.
    const bool coloured = ColouredPieces1->isChecked();
    for (auto k = static_cast<std::int32_t>(first); k < end; ++k) {
        search.ShowSolution(k);
        search.SetPenWidth(layout.Cell / 5);
        const QuiloBox& board = search.BoardOnView();
        const std::int32_t cell = layout.Cell / divisor;
        const std::int32_t x = layout.SlotX(k) / divisor;
        const std::int32_t y = layout.SlotY(k) / divisor;
        if (coloured) {
            // The fills are what a coloured page shows, so here the line is scaled
            // with the page and the preview keeps the paper's proportions.
            DrawColouredBoard(canvas, board, search.LabelCount(), cell, x, y, std::max(1, layout.Cell / 5 / divisor));
            HatchFixedPieces(canvas, board, search.FixedCount(), cell, x, y, kPictureOutline,
                             std::max(1, layout.Cell / 15 / divisor));
        } else {
            // The hatching is finer than the outlines, and in their colour.
            HatchFixedPieces(canvas, board, search.FixedCount(), cell, x, y, Colors::Red, std::max(1, layout.Cell / 15));
            board.DrawOutlines(canvas, cell, x, y);
        }
    }
    search.SetPenWidth(kScreenPenWidth);
    if (PrintHeaders1->isChecked()) {
        const HeaderPlace place = PlaceHeader(layout, CurrentPrinter().PixelsPerInchY());
        if (place.Fits) {
            const QString text = PageHeaderText(SetInUseText(), search.BoardOnView(), static_cast<std::int32_t>(first),
                                                static_cast<std::int32_t>(end), static_cast<std::int32_t>(count));
            canvas.SetPenColor(Colors::Black);
            canvas.TextOut(place.X / divisor, place.Y / divisor, place.Height / divisor, text.toStdString());
        }
    }
    return next;
}

void TForm1::Print1Click()
{
    if (!Result()) {
        return;
    }
    // The dialog is told the pages there are; the printer chosen in it may have
    // another page size, so the setup is checked again for it.
    Printer& printer = CurrentPrinter();
    if (!PageSetupLeavesRoom(*Windows.PageSetup, *Result(), printer)) {
        return;
    }
    printer.SetPageCount(PrintedPageCount());
    if (!ExecutePrintDialog(printer, this) || !Result() || !PageSetupLeavesRoom(*Windows.PageSetup, *Result(), printer)) {
        return;
    }
    // All pages go on to the last page there is when printing begins, which may
    // be later than the dialog knew while a search runs; a range is printed as
    // chosen.
    const bool allPages = printer.GetFromPage() == 1 && printer.GetToPage() == printer.GetPageCount();
    const std::int32_t firstPage = allPages ? 0 : printer.GetFromPage() - 1;
    const std::int32_t lastPage = allPages ? std::numeric_limits<std::int32_t>::max() : printer.GetToPage() - 1;
    const ViewKeeper keeper(*this);
    for (std::int32_t copy = 0; copy < printer.GetCopies(); ++copy) {
        PrinterDocument document(printer);
        std::int32_t page = firstPage;
        for (;;) {
            const PageSetup setup = Windows.PageSetup->ReadPageSetup();
            const std::int32_t next = print(printer.GetCanvas(), 1, setup.Left, setup.Right, setup.Top, setup.Bottom,
                                            setup.Gap, setup.Columns, page);
            if (next == -1 || page >= lastPage) {
                break;
            }
            page = next;
            printer.NewPage();
        }
        document.End();
    }
}

void TForm1::PrintPreview1Click()
{
    if (!Result() || !PageSetupLeavesRoom(*Windows.PageSetup, *Result(), CurrentPrinter())) {
        return;
    }
    const ViewKeeper keeper(*this);
    PreviewPages pages;
    pages.Any = [this] { return Result() != nullptr; };
    pages.PagePrinter = [this]() -> const Printer& { return CurrentPrinter(); };
    pages.Count = [this] { return PrintedPageCount(); };
    pages.Draw = [this](Canvas& canvas, std::int32_t divisor, std::int32_t page) {
        const PageSetup setup = Windows.PageSetup->ReadPageSetup();
        return print(canvas, divisor, setup.Left, setup.Right, setup.Top, setup.Bottom, setup.Gap, setup.Columns,
                     page);
    };
    pages.Print = [this] { Print1Click(); };
    Windows.Preview->ShowPages(std::move(pages));
}
