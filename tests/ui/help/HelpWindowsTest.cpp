// The help and about windows: their pages and pictures, and that they change
// nothing in the main window.
#include "tests/support/MainWindowFixture.h"

#include "controls/Digitbox.h"
#include "model/QuiloPattern.h"
#include "ui/help/Unit3.h"
#include "ui/help/Unit4.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/Shape.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/TabRows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <set>
#include <utility>

namespace {

TEST_F(MainWindowTest, HelpWindowHasItsEightPagesInOrder)
{
    QStringList captions;
    // Runs to the notebook's own count, so a page added or lost shows up as a difference between
    // the lists.
    for (int i = 0; i < Form4->TabbedNotebook1->count(); ++i) {
        captions << Form4->TabbedNotebook1->tabText(i);
    }
    // The eight, and after them the page of further topics.
    EXPECT_EQ(captions, (QStringList{"Tilmera", "Designing Boxes", "Selecting Polyominoes", "Finding Solutions",
                                     "Load and Saving Solutions", "The Programmer", "Reference", "Epilog", "More"}));
    for (QPlainTextEdit* memo : {Form4->Memo1, Form4->Memo2, Form4->Memo3, Form4->Memo4, Form4->Memo5, Form4->Memo6,
                                 Form4->Memo7, Form4->Memo9, Form4->Memo10, Form4->Memo11}) {
        EXPECT_TRUE(memo->isReadOnly());
        // Trimmed first, so that a text of nothing but blanks and line ends counts as empty.
        EXPECT_FALSE(memo->toPlainText().trimmed().isEmpty());
    }
    EXPECT_TRUE(Form4->Memo1->toPlainText().endsWith(':')) << "leads to the picture below it";
    EXPECT_EQ(Form4->Image1->geometry(), QRect(64, 112, 137, 193));
    EXPECT_EQ(Form4->Image2->geometry(), QRect(120, 88, 227, 216));
    EXPECT_EQ(Form4->Image3->geometry(), QRect(88, 24, 73, 113));
}

// At the window's designed size every caption is in view and whole, a click on
// it shows its page, and what each page holds still fits on it.
TEST_F(MainWindowTest, HelpTabsAreAllInViewAndChooseTheirPages)
{
    // Starting on page 0, each click after the first has to change the page to pass.
    Form4->TabbedNotebook1->setCurrentIndex(0);
    Form4->show();
    // Clicks and scroll ranges mean something only once the window is on the screen with its pages
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4, kPatienceMilliseconds));
    // The captions come from the notebook and the places from this widget, so index i has to mean
    // the same page in both.
    const TabRows* tabs = Form4->NotebookTabs;
    EXPECT_TRUE(Form4->rect().contains(tabs->geometry()));
    EXPECT_FALSE(Form4->TabbedNotebook1->tabBar()->isVisible()) << "no second row of tabs with scroll arrows";
    for (int i = 0; i < Form4->TabbedNotebook1->count(); ++i) {
        const QString caption = Form4->TabbedNotebook1->tabText(i);
        const QRect place = tabs->TabRect(i);
        EXPECT_TRUE(tabs->rect().contains(place)) << caption.toStdString();
        EXPECT_GE(place.width(), tabs->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
        QTest::mouseClick(Form4->NotebookTabs, Qt::LeftButton, Qt::NoModifier, place.center());
        EXPECT_EQ(Form4->TabbedNotebook1->currentIndex(), i) << caption.toStdString();

        const QWidget* page = Form4->TabbedNotebook1->currentWidget();
        // A child's geometry is in its parent's coordinates, so only direct children can be held
        // against the page's rectangle; deeper ones would be measured from another corner.
        for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(page->rect().contains(child->geometry()))
                << caption.toStdString() << ": " << child->metaObject()->className() << " at " << child->y()
                << " + " << child->height() << " on a page of " << page->height();
        }
        for (const QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>(Qt::FindDirectChildrenOnly)) {
            // A maximum of 0 means there is nothing to scroll to. It is read after the click, when
            // the page is the current one and has its real size.
            EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << caption.toStdString() << ": the text is longer than its place";
        }
    }
    Form4->close();
}

// Fifty-five red squares on a 16-pixel pitch make eleven pentominoes: every
// square touches another, and the straight one is not among them.
TEST_F(MainWindowTest, HelpPictureIsElevenPentominoesOfRedSquares)
{
    // An assertion, not an expectation, because the loop over the pieces below indexes up to 10 *
    // 5 + 4 = 54.
    ASSERT_EQ(Form4->Shapes.size(), 55u);
    std::set<std::pair<int, int>> cells;
    for (const Shape* shape : Form4->Shapes) {
        EXPECT_EQ(shape->size(), QSize(17, 17));
        EXPECT_EQ(shape->BrushColor(), QColor(Qt::red));
        // The remainders are checked before the division, which would hide a misplaced square: x =
        // 60 is 20 pixels in and would round down to column 1. A square at (328, 232) gives cell
        // (18, 7).
        EXPECT_EQ((shape->x() - 40) % 16, 0);
        EXPECT_EQ((shape->y() - 120) % 16, 0);
        cells.insert({(shape->x() - 40) / 16, (shape->y() - 120) / 16});
    }
    // The set drops duplicates, so 55 entries mean that no two squares share a cell.
    EXPECT_EQ(cells.size(), 55u);
    EXPECT_EQ(Form4->Shapes.front()->pos(), QPoint(40, 120));           // T
    EXPECT_EQ(Form4->Shapes.back()->pos(), QPoint(40 + 16 * 18, 120 + 16 * 7)); // N
    // Relies on the order of Shapes: squares 0 to 4 are the first piece, 5 to 9 the second, and so
    // on. A straight piece has a single distinct x or y among its five squares; the T has three of
    // each.
    for (std::size_t piece = 0; piece < 11; ++piece) {
        int rows = 0;
        int columns = 0;
        std::set<int> xs;
        std::set<int> ys;
        for (std::size_t k = 0; k < 5; ++k) {
            xs.insert(Form4->Shapes[piece * 5 + k]->x());
            ys.insert(Form4->Shapes[piece * 5 + k]->y());
        }
        rows = static_cast<int>(ys.size());
        columns = static_cast<int>(xs.size());
        EXPECT_FALSE(rows == 1 || columns == 1) << "piece " << piece << " is straight";
    }
}

// Works the sample controls on the page "Finding Solutions", index 3, and then looks for traces of
// a search both in the sample digits and in the main window.
TEST_F(MainWindowTest, HelpSamplesChangeNothing)
{
    Form4->TabbedNotebook1->setCurrentIndex(3);
    Form4->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4, kPatienceMilliseconds));
    QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(Form4->SpeedButton2, Qt::LeftButton);
    // Steps the bar as a user's click on its arrow does, which also emits actionTriggered;
    // setValue would not.
    Form4->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Keeps the event loop running for a while, so that anything the clicks had set going could
    // show before the checks.
    QTest::qWait(150);
    EXPECT_EQ(Form4->DigitBox1->Value(), 0u);
    EXPECT_EQ(Form4->DigitBox1->Digits(), 5u);
    EXPECT_EQ(Form4->DigitBox1->geometry(), QRect(104, 248, 67, 25));
    EXPECT_EQ(Window().Searching, 0);
    EXPECT_EQ(Window().Packer, nullptr);
    Form4->close();

    // It opens again on the page last shown.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // Does not return until the modal window is closed, so the closing is queued beforehand; the
    // zero timer fires in that window's event loop. With the two in the other order the test would
    // hang here.
    Window().About1->trigger();
    EXPECT_EQ(Form4->TabbedNotebook1->currentIndex(), 3);
}

TEST_F(MainWindowTest, AboutWindowNamesTheProductAndClosesWithOk)
{
    EXPECT_EQ(Form3->windowTitle(), "About Tilmera");
    EXPECT_EQ(Form3->Label1->text(), "ilmera");
    EXPECT_EQ(Form3->Label3->text(), "Version 2.0");
    EXPECT_EQ(Form3->size(), QSize(295, 193));
    for (QLabel* credit : {Form3->Label2, Form3->Label5, Form3->Label8, Form3->Label7, Form3->Label6, Form3->Label4}) {
        EXPECT_FALSE(credit->text().isEmpty());
    }
    // One filled cell gives the last check something to lose: the count must still be 1 after the
    // window has closed.
    ClickCell(3, 3);
    bool shown = false;
    // Runs while the trigger below is still waiting, so capturing the local by reference is fine.
    // The window is compared before the click on OK, since afterwards it is no longer the active
    // modal one.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == Form3;
        QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    });
    Window().About3->trigger();
    // Tells whether the timer met this window; without it, a window that never opened would pass
    // the visibility check below.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Window().Pattern->GetCount(), 1);
}

} // namespace
