/*
 * Builds a dialog of fixed size once, in its constructor, from labels set at pixel positions
 * without a layout. Each text goes through AddLabel with a font from LabelFont, and every widget
 * is a child of the dialog, which deletes it. After that only the OK button acts, closing the
 * window.
 */
#include "ui/help/Unit3.h"

#include "TilmeraVersion.h"
#include "ui/help/Pictures.h"
#include "ui/widgets/WindowFont.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the pixel positions at
// any screen resolution setting.
QFont LabelFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // Like a label sized to its text: never cut off, whatever the font at hand.
    label->adjustSize();
    // adjustSize may also shrink the label, so `place` serves as a minimum: a text needing 150 x
    // 30 in a place of 142 x 36 gets 150 x 36.
    label->resize(std::max(label->width(), place.width()), std::max(label->height(), place.height()));
    return label;
}

} // namespace

TForm3::TForm3(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About Tilmera"));
    setFont(WindowFont());
    // Nothing here would move the children if the window were resized.
    setFixedSize(295, 193);
    move(256, 190);

    // The "T" drawn in pentominoes, and beside it the rest of the name.
    Image1 = new QLabel(this);
    Image1->setGeometry(16, 16, 49, 49);
    // Stretches the 18 x 18 picture over the 49 x 49 label.
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(InitialPicture()));
    Label1 = AddLabel(this, QStringLiteral("ilmera"), QRect(64, 32, 142, 36),
                      LabelFont(QStringLiteral("Cooper Blk BT"), 29, true));
    // The label starts at x = 64, the picture's last pixel column (16 + 49 - 1), and lies above
    // it.
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label3 = AddLabel(this, QStringLiteral("Version ") + QString::fromLatin1(kTilmeraVersion), QRect(216, 48, 62, 14),
                      LabelFont(QStringLiteral("Charter BT"), 11, true));

    const QFont credits = LabelFont(QStringLiteral("Charter BT"), 13, true);
    Label2 = AddLabel(this, QStringLiteral("Written by the Tilmera team, 2026"), QRect(16, 72, 260, 16), credits);
    Label5 = AddLabel(this, QStringLiteral("The Tilmera Project"), QRect(16, 88, 170, 16), credits);
    Label8 = AddLabel(this, QStringLiteral("12 Pentomino Row"), QRect(16, 104, 170, 16), credits);
    Label7 = AddLabel(this, QStringLiteral("Gridley GR1 5PQ"), QRect(16, 120, 170, 16), credits);
    Label6 = AddLabel(this, QStringLiteral("Polyland"), QRect(16, 136, 170, 16), credits);
    Label4 = AddLabel(this, QStringLiteral("Write to us: tilmera@example.org"), QRect(16, 160, 252, 16),
                      LabelFont(QStringLiteral("MS Sans Serif"), 13, true));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(192, 112, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm3::Button1Click() { close(); }
