#include "ui/help/Unit4.h"

#include "controls/Digitbox.h"
#include "ui/help/HelpTexts.h"
#include "ui/help/HelpTopics.h"
#include "ui/help/Pictures.h"
#include "ui/widgets/AlignedPage.h"
#include "ui/widgets/Glyphs.h"
#include "ui/widgets/Shape.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/TabRows.h"
#include "ui/widgets/WindowFont.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// A borderless, read-only text on the menu colour; long lines wrap.
QPlainTextEdit* Memo(QWidget* page, const QStringList& lines, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* memo = new QPlainTextEdit(page);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    memo->setPalette(palette);
    memo->setPlainText(lines.join('\n'));
    if (alignment != Qt::AlignLeft) {
        QTextOption option = memo->document()->defaultTextOption();
        option.setAlignment(alignment);
        memo->document()->setDefaultTextOption(option);
    }
    return memo;
}

QLabel* Picture(QWidget* page, const QImage& image, const QRect& place, bool stretch)
{
    auto* label = new QLabel(page);
    label->setGeometry(place);
    label->setScaledContents(stretch);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap::fromImage(image));
    return label;
}

// Eleven pentominoes (all but the straight one) as cells on a 16-pixel pitch.
struct Cell {
    int c;
    int r;
};
constexpr std::array<Cell, 55> kPentominoCells = {{
    {0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2},       // T
    {4, 1}, {4, 2}, {5, 2}, {6, 2}, {6, 1},       // U
    {8, 0}, {8, 1}, {8, 2}, {9, 2}, {10, 2},      // V
    {12, 0}, {12, 1}, {13, 1}, {13, 2}, {14, 2},  // W
    {16, 1}, {17, 0}, {17, 1}, {17, 2}, {18, 1},  // X
    {0, 5}, {1, 4}, {1, 5}, {1, 6}, {1, 7},       // Y
    {3, 4}, {4, 4}, {4, 5}, {4, 6}, {5, 6},       // Z
    {7, 5}, {8, 4}, {8, 5}, {8, 6}, {9, 4},       // F
    {11, 4}, {11, 5}, {11, 6}, {11, 7}, {12, 7},  // L
    {14, 4}, {14, 5}, {14, 6}, {15, 4}, {15, 5},  // P
    {17, 4}, {17, 5}, {18, 5}, {18, 6}, {18, 7},  // N
}};

} // namespace

TForm4::TForm4(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Tilmera Help"));
    setFont(WindowFont());
    resize(495, 362);
    move(199, 147);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TabbedNotebook1 = new QTabWidget(this);
    // The nine captions do not fit on one row at the window's size, so they
    // stand on rows of their own above the pages. Two rows are all the pages
    // leave room for: the "Epilog" page needs 313 of the 320 pixels below them.
    NotebookTabs = new TabRows(TabbedNotebook1, this);
    QPalette tabs = NotebookTabs->palette();
    tabs.setColor(QPalette::WindowText, tabs.color(QPalette::ButtonText));
    NotebookTabs->setPalette(tabs);
    layout->addWidget(NotebookTabs);
    layout->addWidget(TabbedNotebook1);

    CreateIntroductionPage();
    CreateDesigningPage();
    CreateSelectingPage();
    CreateFindingPage();
    CreateTextPages();
    CreateMorePage();
}

void TForm4::CreateIntroductionPage()
{
    auto* page = new AlignedPage;
    Memo1 = Memo(page, HelpTexts::Introduction());
    page->Align(Memo1, AlignedPage::Edge::Top, 105);
    for (const Cell& cell : kPentominoCells) {
        Shapes.push_back(new Shape(page, QRect(40 + 16 * cell.c, 120 + 16 * cell.r, 17, 17), Qt::red));
    }
    Memo3 = Memo(page, HelpTexts::OtherSets());
    page->Align(Memo3, AlignedPage::Edge::Bottom, 62);
    TabbedNotebook1->addTab(page, QStringLiteral("Tilmera"));
}

void TForm4::CreateDesigningPage()
{
    auto* page = new AlignedPage;
    Memo2 = Memo(page, HelpTexts::DesigningBoxes());
    page->Align(Memo2, AlignedPage::Edge::Top, 97);
    Image1 = Picture(page, GridWithBoxPicture(), QRect(64, 112, 137, 193), false);
    TabbedNotebook1->addTab(page, QStringLiteral("Designing Boxes"));
}

void TForm4::CreateSelectingPage()
{
    auto* page = new AlignedPage;
    Memo4 = Memo(page, HelpTexts::SelectingPolyominoes());
    page->Align(Memo4, AlignedPage::Edge::Top, 89);
    const QImage options = OptionsWindowPicture(this);
    Image2 = Picture(page, options, QRect(QPoint(120, 88), options.size()), false);
    TabbedNotebook1->addTab(page, QStringLiteral("Selecting Polyominoes"));
}

void TForm4::CreateFindingPage()
{
    auto* page = new AlignedPage;
    Memo5 = Memo(page, HelpTexts::FindingSolutions());
    page->Align(Memo5, AlignedPage::Edge::Top, 89);
    // Each caption stands beside its sample, so the legend's lines never wrap.
    Memo6 = Memo(page, HelpTexts::FindingLegend(), Qt::AlignRight);
    Memo6->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 81 pixels hold the captions in the window's intended font; a wider font at
    // hand gets the room it needs, up to the samples at 104.
    int widest = 0;
    for (const QString& line : HelpTexts::FindingLegend()) {
        widest = std::max(widest, Memo6->fontMetrics().horizontalAdvance(line));
    }
    const int margins = 2 * static_cast<int>(Memo6->document()->documentMargin()) + 2;
    page->Align(Memo6, AlignedPage::Edge::Left, std::clamp(widest + margins, 81, 100));

    // Samples of the main window's controls; they respond to the mouse but are
    // connected to nothing.
    SpeedButton1 = new SpeedButton(page, FindGlyph(), QString());
    SpeedButton1->setGeometry(104, 96, 25, 25);
    SpeedButton2 = new SpeedButton(page, StopGlyph(), QString());
    SpeedButton2->setGeometry(104, 144, 25, 25);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, page);
    ScrollBar1->setGeometry(104, 192, 121, 16);
    DigitBox1 = new TDigitBox(page);
    DigitBox1->setColor1(Qt::red);
    DigitBox1->setDigits(5);
    DigitBox1->setDelay(100);
    DigitBox1->move(104, 248);
    TabbedNotebook1->addTab(page, QStringLiteral("Finding Solutions"));
}

void TForm4::CreateTextPages()
{
    auto* loading = new AlignedPage;
    Memo7 = Memo(loading, HelpTexts::LoadingAndSaving());
    loading->Align(Memo7, AlignedPage::Edge::Top, 89);
    TabbedNotebook1->addTab(loading, QStringLiteral("Load and Saving Solutions"));

    auto* programmer = new AlignedPage;
    Memo9 = Memo(programmer, HelpTexts::Programmer());
    programmer->Align(Memo9, AlignedPage::Edge::Fill);
    TabbedNotebook1->addTab(programmer, QStringLiteral("The Programmer"));

    auto* reference = new AlignedPage;
    Memo10 = Memo(reference, HelpTexts::Reference());
    reference->Align(Memo10, AlignedPage::Edge::Fill);
    TabbedNotebook1->addTab(reference, QStringLiteral("Reference"));

    auto* epilog = new AlignedPage;
    Image3 = Picture(epilog, PackingPicture(), QRect(88, 24, 73, 113), true);
    Memo11 = Memo(epilog, HelpTexts::Epilog());
    Memo11->setGeometry(208, 24, 265, 289);
    TabbedNotebook1->addTab(epilog, QStringLiteral("Epilog"));
}

// One short caption is all the two rows of tabs have room for beside the eight,
// so the further topics share one page: their titles in a list on the left, and
// the text of the one chosen filling the rest.
void TForm4::CreateMorePage()
{
    auto* page = new AlignedPage;
    MoreTopics = new QListWidget(page);
    TopicPages = new QStackedWidget(page);
    int widest = 0;
    for (const HelpTopic& topic : HelpTopics()) {
        MoreTopics->addItem(topic.title);
        widest = std::max(widest, MoreTopics->fontMetrics().horizontalAdvance(topic.title));
        QPlainTextEdit* memo = Memo(TopicPages, {topic.text.join(QStringLiteral("\n\n"))});
        TopicPages->addWidget(memo);
        TopicMemos.push_back(memo);
    }
    connect(MoreTopics, &QListWidget::currentRowChanged, TopicPages, &QStackedWidget::setCurrentIndex);
    MoreTopics->setCurrentRow(0);
    constexpr int kListMargins = 16; // the list's frame and the items' own margins
    page->Align(MoreTopics, AlignedPage::Edge::Left, widest + kListMargins);
    page->Align(TopicPages, AlignedPage::Edge::Fill);
    TabbedNotebook1->addTab(page, QStringLiteral("More"));
}
