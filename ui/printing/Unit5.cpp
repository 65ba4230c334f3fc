/*
 * Runs the modal print preview, drawing one page at a time through the callbacks handed to
 * ShowPages. The arrows and scale buttons change only the position or ScaleDivisor and then
 * invalidate the paint box; painting sizes the box, draws the page and refreshes the page count.
 * FitPage decides whether ScaleDivisor is worked out again when the window is resized or shown.
 * The callbacks are held only while the dialog runs, so code reached at other times has to cope
 * with empty ones.
 */
#include "ui/printing/Unit5.h"

#include "platform/CommandGuard.h"
#include "platform/Printer.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/UpDown.h"
#include "ui/widgets/WindowFont.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

TForm5::TForm5(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setFont(WindowFont());
    setGeometry(235, 136, 435, 300);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(41);
    layout->addWidget(Panel1);

    UpDown1 = new UpDown(Panel1);
    UpDown1->setGeometry(16, 8, 49, 24);
    connect(UpDown1, &UpDown::Click, this, [this] { UpDown1Click(); });

    const auto makeButton = [this](const char* caption, int left, void (TForm5::*handler)()) {
        auto* button = new QPushButton(QString::fromLatin1(caption), Panel1);
        button->setGeometry(left, 8, 41, 25);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of
        // them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    Button1 = makeButton("1/16", 96, &TForm5::Button1Click);
    Button2 = makeButton("1/8", 144, &TForm5::Button2Click);
    Button3 = makeButton("1/4", 192, &TForm5::Button3Click);
    Button4 = makeButton("1/2", 240, &TForm5::Button4Click);
    FitPageButton = makeButton("Fit Page", 288, &TForm5::FitPageClick);
    FitPageButton->setGeometry(288, 8, 49, 25);
    PrintButton = makeButton("Print", 344, &TForm5::PrintClick);
    CloseButton = makeButton("Close", 392, &TForm5::CloseClick);

    // The page draws only the outlines; between them the button face shows.
    ScrollBox1 = new QScrollArea(this);
    QPalette face = ScrollBox1->viewport()->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    ScrollBox1->viewport()->setPalette(face);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    layout->addWidget(ScrollBox1, 1);

    PaintBox1 = new PaintBox(ScrollBox1);
    PaintBox1->OnPaint = [this](Canvas& canvas) { PaintBox1Paint(canvas); };
    PaintBox1->resize(1, 1);
    // The scroll area does not resize its widget by default, so the box keeps the size
    // FitPaintBoxToPage gives it and scroll bars appear when it is larger than the view.
    ScrollBox1->setWidget(PaintBox1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    PageCount = new QLabel(StatusBar1);
    // A permanent widget stays visible beside the page number, which showMessage would lay over an
    // ordinary one.
    StatusBar1->addPermanentWidget(PageCount);

    UpDown1->SetMin(1);
    UpDown1->SetMax(1000);
    UpDown1->SetPosition(1);
    // Needs both UpDown1 and StatusBar1, so it comes after they are created.
    ShowPageNumber();
    ScaleDivisor = 16;
}

void TForm5::ShowPages(PreviewPages pages)
{
    Pages = std::move(pages);
    // Painting the last page lowers the maximum to that page, so each opening puts back the
    // provisional 1000 before going to page 1.
    UpDown1->SetMax(1000);
    UpDown1->SetPosition(1);
    ShowPageNumber();
    exec();
    // exec returns once the preview is closed; clearing the callbacks then releases whatever they
    // captured.
    Pages = {};
}

void TForm5::ShowPageNumber() { StatusBar1->showMessage(QString::number(UpDown1->Position())); }

// The count is taken afresh, since a search behind the preview may add pages.
void TForm5::ShowPageCount()
{
    QString text;
    try {
        if (Pages.Any && Pages.Any()) {
            text = QStringLiteral("of %1").arg(Pages.Count());
        }
    } catch (const std::exception&) {
    }
    // This runs at the end of painting, so the label is touched only when its text changes. With
    // nothing to print, or after an error, the text is empty.
    if (PageCount->text() != text) {
        PageCount->setText(text);
    }
}

std::int32_t TForm5::FittingDivisor() const
{
    if (!Pages.PagePrinter) {
        return ScaleDivisor;
    }
    try {
        const Printer& printer = Pages.PagePrinter();
        // The size the view would have without scroll bars, so bars showing at the present scale
        // do not affect the result.
        const QSize room = ScrollBox1->maximumViewportSize();
        if (room.width() < 1 || room.height() < 1) {
            return ScaleDivisor;
        }
        // Rounded up, since rounding down could leave the page too large: 4800 pixels in a room of
        // 435 give 12 and a width of 400, while 11 would give 436. The larger of the two divisors
        // makes both directions fit.
        const auto across = (printer.PageWidth() + room.width() - 1) / room.width();
        const auto down = (printer.PageHeight() + room.height() - 1) / room.height();
        return std::max<std::int32_t>({1, across, down});
    } catch (const std::exception&) {
        return ScaleDivisor;
    }
}

void TForm5::FitPageClick()
{
    FitPage = true;
    ScaleDivisor = FittingDivisor();
    FitPaintBoxToPage();
    PaintBox1->Invalidate();
}

void TForm5::PrintClick()
{
    if (Pages.Print) {
        RunGuarded(Pages.Print);
    }
    PaintBox1->Invalidate();
}

void TForm5::CloseClick() { close(); }

void TForm5::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Goes through the button's handler again, so the divisor follows the new window size until
    // SetScale clears the flag.
    if (FitPage) {
        FitPageClick();
    }
}

void TForm5::UpDown1Click()
{
    ShowPageNumber();
    PaintBox1->Invalidate();
}

// The printer was checked when the preview was opened; should it fail all the
// same, the page keeps its size rather than raising an error in a paint or a click.
void TForm5::FitPaintBoxToPage()
{
    if (!Pages.PagePrinter) {
        return;
    }
    try {
        const Printer& printer = Pages.PagePrinter();
        // The divisor must be at least 1: the scale buttons pass 16 to 2, and FittingDivisor gives
        // 1 or more or keeps the present one.
        const QSize page(printer.PageWidth() / ScaleDivisor, printer.PageHeight() / ScaleDivisor);
        // Painting calls this too, so an unchanged size must not cause another resize.
        if (PaintBox1->size() != page) {
            PaintBox1->resize(page);
        }
    } catch (const std::exception&) {
    }
}

void TForm5::PaintBox1Paint(Canvas& canvas)
{
    FitPaintBoxToPage();
    if (!Pages.Any || !Pages.Any()) {
        return;
    }
    // The page setup was checked when the preview was opened and cannot change
    // while it is open; should it fail all the same, the page stays empty rather
    // than raising an error in the middle of painting.
    try {
        // The arrows count pages from 1 and Draw from 0, so position 39 draws page 38; if that
        // returns -1, the maximum becomes 39.
        const std::int32_t next = Pages.Draw(canvas, ScaleDivisor, UpDown1->Position() - 1);
        if (next == -1) {
            // This is the last page: the arrows stop here.
            UpDown1->SetMax(UpDown1->Position());
        }
    } catch (const std::exception&) {
    }
    ShowPageCount();
}

void TForm5::SetScale(std::int32_t divisor)
{
    // Cleared first, so that a later resize keeps the chosen scale.
    FitPage = false;
    ScaleDivisor = divisor;
    FitPaintBoxToPage();
    PaintBox1->Invalidate();
}

void TForm5::Button1Click() { SetScale(16); }
void TForm5::Button2Click() { SetScale(8); }
void TForm5::Button3Click() { SetScale(4); }
void TForm5::Button4Click() { SetScale(2); }

void TForm5::showEvent(QShowEvent* event)
{
    // The flag outlives a closing, but the printer's page or the window may have changed since, so
    // the divisor is worked out again before the box is sized by it.
    if (FitPage) {
        ScaleDivisor = FittingDivisor();
    }
    ShowPageCount();
    FitPaintBoxToPage();
    PaintBox1->Invalidate();
    QDialog::showEvent(event);
}
