#include "ui/printing/Unit6.h"

#include "ui/widgets/WindowFont.h"
#include "platform/StrToFloat.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

// Truncation toward zero; counts beyond 32 bits stay at the nearest end, where
// they leave no room on the page all the same.
std::int32_t TruncateCount(double value)
{
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The labels' font. Where Times New Roman itself is missing, a serif drawn to its
// widths takes its place (fontconfig's aliases name Liberation Serif on Debian;
// the list here serves where no alias does), so that each caption fits the width
// it was laid out for.
QFont LabelFont()
{
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Nimbus Roman"), QStringLiteral("Nimbus Roman No9 L")});
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    return font;
}

// What each field holds and in which unit, said in the tool tips of the field and
// of its label.
constexpr const char* kLeftTip = "Space left of the first column of solutions, in inches";
constexpr const char* kRightTip = "Space right of the last column of solutions, in inches";
constexpr const char* kTopTip = "Space above the first row of solutions, in inches";
constexpr const char* kBottomTip = "Space below the last row of solutions, in inches";
constexpr const char* kGapTip = "Space between neighbouring solutions, across and down, in inches";
constexpr const char* kColumnsTip = "Solutions side by side across the page: a count, with no unit";

} // namespace

const QString TForm6::NoRoomMessage =
    QStringLiteral("The page setup leaves no room for a solution on the page.\n"
                   "Check the margins, the gap and the number of columns.");

TForm6::TForm6(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Page Setup"));
    setFont(WindowFont());
    setGeometry(215, 148, 254, 288);

    const QFont labelFont = LabelFont();
    const auto makeLabel = [&](const char* caption, QRect place, const char* tip) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setGeometry(place);
        label->setFont(labelFont);
        label->setToolTip(QString::fromLatin1(tip));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        return label;
    };
    Label1 = makeLabel("Left Margin", {16, 16, 97, 19}, kLeftTip);
    Label2 = makeLabel("Right Margin", {16, 48, 97, 19}, kRightTip);
    Label3 = makeLabel("Top Margin", {16, 80, 96, 19}, kTopTip);
    Label4 = makeLabel("Bottom Margin", {16, 112, 97, 19}, kBottomTip);
    Label5 = makeLabel("Gap Size", {58, 144, 55, 19}, kGapTip);
    Label6 = makeLabel("Columns", {60, 176, 53, 19}, kColumnsTip);
    FitLabels();

    const auto makeEdit = [&](const char* text, int top, const char* tip) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), this);
        edit->setGeometry(120, top, 97, 21);
        edit->setToolTip(QString::fromLatin1(tip));
        return edit;
    };
    Edit1 = makeEdit("1.0", 16, kLeftTip);
    Edit2 = makeEdit("1.0", 48, kRightTip);
    Edit3 = makeEdit("1.0", 80, kTopTip);
    Edit4 = makeEdit("1.0", 112, kBottomTip);
    Edit5 = makeEdit("0.25", 144, kGapTip);
    Edit6 = makeEdit("10", 176, kColumnsTip);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(144, 216, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Button1);
}

// Even Times New Roman's widths leave a few captions a pixel or a few wider than
// their places ("Columns" needs 58 of its 53 at 16 pixels), and a wider serif in
// its place would need more; right-aligned, a caption too wide loses its first
// letters. The labels then take one font a little narrower, at the height the
// window was laid out for, and only past that smaller, so that they still match.
void TForm6::FitLabels()
{
    constexpr int kNarrowestStretch = 84; // percent of the normal width
    constexpr int kSmallestPixels = 6;
    const std::array<QLabel*, 6> labels = {Label1, Label2, Label3, Label4, Label5, Label6};
    QFont font = Label1->font();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width();
        });
    };
    for (int stretch = 100; !fits() && stretch > kNarrowestStretch;) {
        stretch -= 2;
        font.setStretch(stretch);
    }
    while (!fits() && font.pixelSize() > kSmallestPixels) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    for (QLabel* label : labels) {
        label->setFont(font);
    }
}

void TForm6::Button1Click() { accept(); }

PageSetup TForm6::ReadPageSetup() const
{
    PageSetup setup;
    setup.Left = StrToFloat(Edit1->text());
    setup.Right = StrToFloat(Edit2->text());
    setup.Top = StrToFloat(Edit3->text());
    setup.Bottom = StrToFloat(Edit4->text());
    setup.Gap = StrToFloat(Edit5->text());
    setup.Columns = TruncateCount(StrToFloat(Edit6->text()));
    return setup;
}
