// The print preview window: one printed page at a time at 1/16, 1/8, 1/4 or 1/2
// of its size, with arrows that step through the pages. Shown modally from the
// main window; it keeps its scale between openings. Beside the four scales,
// "Fit Page" shows the whole page in the window at any size it has, the status
// bar gives the number of pages ("of 39") beside the page number, and Print and
// Close print the solutions and close the preview.
//
// The preview knows nothing of the window whose solutions it shows: that window
// hands it the pages each time it opens it (PreviewPages), and the preview
// counts, draws and prints them through those alone.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class Canvas;
class PaintBox;
class Printer;
class QPushButton;
class QLabel;
class QScrollArea;
class QStatusBar;
class UpDown;

// The pages the preview shows, as the window that prints them draws them. Each
// is asked afresh whenever the preview needs it, since a search behind the
// preview may add pages. Any of them may raise an error (a page setup text that
// is not a number, a printer that is gone): the preview then shows what it can
// rather than raising it in a paint or a click.
struct PreviewPages {
    // Whether there is anything to print at all; nothing else is asked without it.
    std::function<bool()> Any;
    // The printer whose page is shown.
    std::function<const Printer&()> PagePrinter;
    // How many pages the solutions take now.
    std::function<std::int32_t()> Count;
    // Draws page `page` (0 the first) with every length of the printed page
    // divided by `divisor`; gives the page after it, or -1 for the last.
    std::function<std::int32_t(Canvas& canvas, std::int32_t divisor, std::int32_t page)> Draw;
    // Prints the pages, as File > Print does.
    std::function<void()> Print;
};

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* owner);

    // Shows `pages` modally from the first page on, and lets them go when the
    // preview is closed.
    void ShowPages(PreviewPages pages);

    QWidget* Panel1 = nullptr;
    UpDown* UpDown1 = nullptr; // its position is the page shown, counting from 1
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    PaintBox* PaintBox1 = nullptr;
    QPushButton* FitPageButton = nullptr; // the page as large as fits in the window
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* PageCount = nullptr; // "of 39", in the status bar beside the page number

    // What every length of the page is divided by on screen.
    std::int32_t ScaleDivisor = 16;

    void UpDown1Click();
    void PaintBox1Paint(Canvas& canvas);
    void Button1Click(); // 1/16
    void Button2Click(); // 1/8
    void Button3Click(); // 1/4
    void Button4Click(); // 1/2

    // Writes the page number into the status bar.
    void ShowPageNumber();
    // The whole page in the window: the smallest divisor that fits it, kept as the
    // window changes size until another scale is chosen.
    void FitPageClick();
    void PrintClick();
    void CloseClick();
    bool FitsPage() const { return FitPage; }
    // Writes the number of pages beside the page number.
    void ShowPageCount();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetScale(std::int32_t divisor);
    // Gives the page the printer's page size divided by the scale.
    void FitPaintBoxToPage();
    // The divisor at which the whole page fits the scroll box.
    std::int32_t FittingDivisor() const;

    bool FitPage = false;
    // What the preview shows while it is open; empty while it is closed.
    PreviewPages Pages;
};
