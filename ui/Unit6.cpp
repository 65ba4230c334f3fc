/*
 * Builds the page setup dialog in fixed pixel positions and turns its texts into numbers on
 * request. The edit fields are the only store: no parsed copy is kept, so each ReadPageSetup call
 * parses whatever the fields hold at that moment. Pressing OK just closes the dialog, and a bad
 * number shows up only at the next read.
 */
#include "ui/Unit6.h"

#include "ui/WindowFont.h"
#include "platform/StrToFloat.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <cstdint>
#include <limits>

namespace {

// Truncation toward zero; counts beyond 32 bits stay at the nearest end, where
// they leave no room on the page all the same.
std::int32_t TruncateCount(double value)
{
    // Both limits are tested before the cast, because converting a double outside the 32-bit range
    // is undefined in C++. For example, 1e12 becomes 2147483647, while -2.9 passes both tests and
    // becomes -2.
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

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

    QFont labelFont(QStringLiteral("Times New Roman"));
    labelFont.setPixelSize(16);
    // The label boxes end at x = 112 or 113, so right-aligned captions finish just before the
    // fields, which start at 120.
    const auto makeLabel = [&](const char* caption, QRect place) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setGeometry(place);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        return label;
    };
    Label1 = makeLabel("Left Margin", {16, 16, 97, 19});
    Label2 = makeLabel("Right Margin", {16, 48, 97, 19});
    Label3 = makeLabel("Top Margin", {16, 80, 96, 19});
    Label4 = makeLabel("Bottom Margin", {16, 112, 97, 19});
    Label5 = makeLabel("Gap Size", {58, 144, 55, 19});
    Label6 = makeLabel("Columns", {60, 176, 53, 19});

    const auto makeEdit = [&](const char* text, int top) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), this);
        edit->setGeometry(120, top, 97, 21);
        return edit;
    };
    // These starting texts must parse as numbers, since ReadPageSetup may run before the user has
    // edited them.
    Edit1 = makeEdit("1.0", 16);
    Edit2 = makeEdit("1.0", 48);
    Edit3 = makeEdit("1.0", 80);
    Edit4 = makeEdit("1.0", 112);
    Edit5 = makeEdit("0.25", 144);
    Edit6 = makeEdit("10", 176);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(144, 216, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Each call places its second widget right after its first, so the chain has to be built from
    // the top down.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Button1);
}

void TForm6::Button1Click() { accept(); }

PageSetup TForm6::ReadPageSetup() const
{
    PageSetup setup;
    // A conversion error leaves the function here, so the caller never receives a half-filled
    // setup.
    setup.Left = StrToFloat(Edit1->text());
    setup.Right = StrToFloat(Edit2->text());
    setup.Top = StrToFloat(Edit3->text());
    setup.Bottom = StrToFloat(Edit4->text());
    setup.Gap = StrToFloat(Edit5->text());
    setup.Columns = TruncateCount(StrToFloat(Edit6->text()));
    return setup;
}
