// The page setup window and the conversion of its texts into numbers.
#include "tests/ui/printing/PrintFixture.h"

#include "ui/mainwindow/Unit1.h"
#include "ui/printing/Unit6.h"
#include "platform/StrToFloat.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <climits>
#include <optional>
#include <vector>

namespace {

// Checks how typed text becomes a page setup, from StrToFloat at the bottom to the fields of the
// window Form6 and the PageSetup that ReadPageSetup builds from them. Text that is no number has
// to end in a ConversionError that quotes it. The window tests work on the shared Form6, reading
// its labels and fields in one fixed order, and one of them opens it modally from the menu. The
// label tests depend on the installed fonts and skip themselves where a font is absent.
struct FloatCase {
    const char* text;
    std::optional<double> value; // none: not a number
};

void PrintTo(const FloatCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class StrToFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(StrToFloatTest, ReadsNumbersAndRefusesEverythingElse)
{
    const FloatCase& c = GetParam();
    if (c.value) {
        // Exact comparison is fine here, since each expected number in the table has an exact
        // binary form.
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.text)), *c.value);
        return;
    }
    try {
        StrToFloat(QString::fromUtf8(c.text));
        // Reached only when no exception came, so a text that is wrongly accepted still fails the
        // test.
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
        // The text is quoted as it was given, blanks included: two spaces appear as two spaces
        // between the quotes.
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromUtf8(c.text)));
    }
}

// Blanks around a number are allowed, but not inside it, and a digit may be absent on one side of
// the point but not on both. The comma is refused as a decimal sign. 1e999 is well formed but too
// large for a double, and it is refused rather than read as infinity.
INSTANTIATE_TEST_SUITE_P(Texts, StrToFloatTest,
                         testing::Values(FloatCase{"1.0", 1.0}, FloatCase{"0.25", 0.25}, FloatCase{" 2.5 ", 2.5},
                                         FloatCase{"-1", -1.0}, FloatCase{"+.5", 0.5}, FloatCase{"3.", 3.0},
                                         FloatCase{"1e2", 100.0}, FloatCase{"25E-2", 0.25},
                                         FloatCase{"", std::nullopt}, FloatCase{"  ", std::nullopt},
                                         FloatCase{"abc", std::nullopt}, FloatCase{"1,0", std::nullopt},
                                         FloatCase{"1.0.0", std::nullopt}, FloatCase{".", std::nullopt},
                                         FloatCase{"1e", std::nullopt}, FloatCase{"e5", std::nullopt},
                                         FloatCase{"--1", std::nullopt}, FloatCase{"1 2", std::nullopt},
                                         FloatCase{"inf", std::nullopt}, FloatCase{"nan", std::nullopt},
                                         FloatCase{"0x10", std::nullopt}, FloatCase{"1e999", std::nullopt},
                                         FloatCase{"\xd9\xa1", std::nullopt})); // an Arabic-Indic one

TEST_F(PrintTest, PageSetupWindowHasItsFieldsInTabOrderWithTheirInitialTexts)
{
    TForm6& setup = *Form6;
    EXPECT_EQ(setup.windowTitle(), "Page Setup");
    const QLabel* labels[] = {setup.Label1, setup.Label2, setup.Label3, setup.Label4, setup.Label5, setup.Label6};
    const char* captions[] = {"Left Margin", "Right Margin", "Top Margin", "Bottom Margin", "Gap Size", "Columns"};
    const char* texts[] = {"1.0", "1.0", "1.0", "1.0", "0.25", "10"};
    const QRect places[] = {{16, 16, 97, 19}, {16, 48, 97, 19},  {16, 80, 96, 19},
                            {16, 112, 97, 19}, {58, 144, 55, 19}, {60, 176, 53, 19}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels[i]->text(), captions[i]);
        // The alignment also carries vertical flags, so the right-hand bit is tested alone instead
        // of comparing the whole value.
        EXPECT_TRUE(labels[i]->alignment() & Qt::AlignRight) << captions[i];
        EXPECT_EQ(labels[i]->geometry(), places[i]) << captions[i];
        EXPECT_EQ(PageSetupField(i + 1)->text(), texts[i]);
        // PageSetupField counts from 1 while the arrays count from 0. The rows are 32 pixels
        // apart, so the sixth field is at 16 + 32 * 5 = 176, level with its label.
        EXPECT_EQ(PageSetupField(i + 1)->geometry(), QRect(120, 16 + 32 * i, 97, 21));
    }
    EXPECT_EQ(setup.Button1->text(), "OK");

    QWidget* expected[] = {setup.Edit1, setup.Edit2, setup.Edit3, setup.Edit4, setup.Edit5, setup.Edit6, setup.Button1};
    for (int i = 0; i + 1 < 7; ++i) {
        QWidget* next = expected[i]->nextInFocusChain();
        // The focus chain also holds widgets that take no focus, such as plain labels; Tab passes
        // over them, and so does this loop. Without it, a label between two fields would look like
        // a wrong tab order.
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, expected[i + 1]) << "after field " << i + 1;
    }

    const PageSetup values = setup.ReadPageSetup();
    EXPECT_EQ(values.Left, 1.0);
    EXPECT_EQ(values.Gap, 0.25);
    EXPECT_EQ(values.Columns, 10);

    // Shown modally from the menu with or without solutions; OK closes it and the
    // texts stay as typed.
    bool modal = false;
    // Has to be queued before the menu action is triggered, because a modal window keeps that call
    // from returning. The timer then fires inside the window's own event loop, and the click on OK
    // ends it.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == Form6;
        setup.Edit6->setText(QStringLiteral("4"));
        QTest::mouseClick(setup.Button1, Qt::LeftButton);
    });
    Window().PageSetup1->trigger();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(setup.isVisible());
    // Read after the window has closed: the 4 set while it was open replaces the initial 10.
    EXPECT_EQ(setup.ReadPageSetup().Columns, 4);
}

// The labels in the order of fields 1 to 6; the tool tip test pairs label i with field i + 1 by
// this order.
std::vector<QLabel*> Labels(const TForm6& setup)
{
    return {setup.Label1, setup.Label2, setup.Label3, setup.Label4, setup.Label5, setup.Label6};
}

// Right-aligned in too narrow a label, a caption loses its first letters
// ("ight Margin"); each one fits whole in the place it has.
void ExpectCaptionsWhole(const TForm6& setup)
{
    for (const QLabel* label : Labels(setup)) {
        // The advance is the width the text needs in the label's current font, and contentsRect is
        // what remains of the label inside any frame or margin. An exact fit passes.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString() << " in " << QFontInfo(label->font()).family().toStdString() << " at "
            << label->font().pixelSize() << " pixels";
    }
}

TEST_F(PrintTest, PageSetupCaptionsShowWhole)
{
    // Done before the font check, so the captions are tested with whatever font is in use even
    // when the rest is skipped.
    ExpectCaptionsWhole(*Form6);
    // Where a serif of Times New Roman's widths is installed, it is the one used,
    // at the height the window was laid out for.
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Serif"))) {
        GTEST_SKIP() << "Liberation Serif is not installed (scripts/install-deps installs fonts-liberation)";
    }
    for (const QLabel* label : Labels(*Form6)) {
        // QFontInfo names the font really used after matching, whereas the QFont itself would only
        // repeat the family asked for.
        EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Serif") << label->text().toStdString();
        EXPECT_EQ(label->font().pixelSize(), 16) << label->text().toStdString();
    }
}

// A wider serif in its place (DejaVu Serif, which Debian falls back to without
// one of Times New Roman's widths) would cut the captions; they shrink to fit,
// all in one font.
TEST_F(PrintTest, PageSetupCaptionsInAWiderSerifShrinkToFit)
{
    QFont wide(QStringLiteral("DejaVu Serif"));
    wide.setPixelSize(16);
    // Qt silently substitutes another font for a family it cannot find, so the match is checked
    // before the widths are relied on.
    if (QFontInfo(wide).family() != "DejaVu Serif") {
        GTEST_SKIP() << "DejaVu Serif is not installed";
    }
    // The starting condition of the test: if the longest caption already fitted at 16 pixels,
    // FitLabels would have nothing to shrink.
    ASSERT_GT(QFontMetrics(wide).horizontalAdvance(Form6->Label4->text()), Form6->Label4->width())
        << "the wider serif cuts \"Bottom Margin\"";
    for (QLabel* label : Labels(*Form6)) {
        label->setFont(wide);
    }
    // Called after all six labels have the wide font, since the result is expected to be one font
    // shared by them all.
    Form6->FitLabels();
    ExpectCaptionsWhole(*Form6);
    EXPECT_TRUE(Form6->Label4->font().stretch() < 100 || Form6->Label4->font().pixelSize() < 16);
    for (const QLabel* label : Labels(*Form6)) {
        // Compares the whole font, size and stretch included, so a label shrunk on its own would
        // be caught.
        EXPECT_EQ(label->font(), Form6->Label1->font()) << label->text().toStdString();
        EXPECT_EQ(QFontInfo(label->font()).family(), "DejaVu Serif") << label->text().toStdString();
    }
}

// Each field and its label say in their tool tips what the field holds and in
// which unit; the column count has none and says that it is a count.
TEST_F(PrintTest, PageSetupToolTipsSayTheUnit)
{
    // One telling word or phrase for each tip, in field order, so two tips that were swapped would
    // fail.
    const QStringList says = {"left", "right", "above", "below", "between", "across the page"};
    for (int i = 0; i < 6; ++i) {
        const QString tip = PageSetupField(i + 1)->toolTip();
        EXPECT_EQ(Labels(*Form6)[static_cast<std::size_t>(i)]->toolTip(), tip) << "field " << i + 1;
        EXPECT_TRUE(tip.contains(says[i])) << tip.toStdString();
        // The first five fields are lengths, the four margins and the gap; the sixth is the column
        // count.
        if (i < 5) {
            EXPECT_TRUE(tip.endsWith(", in inches")) << tip.toStdString();
        } else {
            EXPECT_FALSE(tip.contains("inch")) << tip.toStdString();
            EXPECT_TRUE(tip.contains("a count, with no unit")) << tip.toStdString();
        }
    }
}

struct ColumnsCase {
    const char* text;
    std::int32_t columns;
};

class ColumnCountTest : public PrintTest, public testing::WithParamInterface<ColumnsCase> {};

TEST_P(ColumnCountTest, TruncatesTowardZero)
{
    Form6->Edit6->setText(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(Form6->ReadPageSetup().Columns, GetParam().columns);
}

// Cutting toward zero makes -2.9 into -2, where rounding down would give -3, and 0.5 into 0, a
// count that leaves no room on the page. Values outside the 32-bit range stop at its nearest end;
// in C++ a plain cast of such a double would be undefined.
INSTANTIATE_TEST_SUITE_P(Texts, ColumnCountTest,
                         testing::Values(ColumnsCase{"2.9", 2}, ColumnsCase{"-2.9", -2}, ColumnsCase{"0.5", 0},
                                         ColumnsCase{"1e20", INT32_MAX}, ColumnsCase{"-1e20", INT32_MIN}));

} // namespace
