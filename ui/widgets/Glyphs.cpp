/*
 * Turns 16 x 16 letter maps into tool-button pictures. BuildGlyph reads a map twice, first for the
 * colours and the white highlights, then for the grey of the disabled look, and the four glyph
 * functions each pass it one map. GlyphIcon later cuts such an image into its two halves, so both
 * must agree on the 16-pixel split.
 */
#include "ui/widgets/Glyphs.h"

#include <QColor>
#include <QPixmap>

#include <array>

namespace {

using PixelMap = std::array<const char*, 16>;

// '.' is transparent; the other letters name the colours below.
QColor ColourOf(char letter)
{
    switch (letter) {
    case 'k': return QColor(0, 0, 0);
    case 'w': return QColor(255, 255, 255);
    case 'y': return QColor(255, 255, 0);
    case 'r': return QColor(255, 0, 0);
    case 'b': return QColor(0, 0, 128);
    case 's': return QColor(192, 192, 192);
    // BuildGlyph skips '.' itself, so this serves letters not listed above: they stay transparent
    // in the normal look but still turn grey in the disabled one.
    default: return QColor(0, 0, 0, 0);
    }
}

// The normal look on the left; on the right the disabled look, in which every
// drawn pixel becomes grey with a white highlight one pixel down and to the right,
// as if etched into the button.
QImage BuildGlyph(const PixelMap& map)
{
    QImage glyph(32, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and those under '.' are not written below.
    glyph.fill(Qt::transparent);
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char letter = map[static_cast<std::size_t>(y)][x];
            if (letter == '.') {
                continue;
            }
            glyph.setPixelColor(x, y, ColourOf(letter));
            // The limits keep the highlight inside the right half: x = 15 would give column 32,
            // one past the image. White pixels cast no highlight and get no grey, so a page's
            // paper is left empty in the disabled look.
            if (letter != 'w' && x < 15 && y < 15) {
                glyph.setPixelColor(16 + x + 1, y + 1, white);
            }
        }
    }
    // Grey is laid over the highlights: the highlight of a pixel at (3, 3) falls on column 20, row
    // 4, and if (4, 4) is drawn too, that place ends up grey.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char letter = map[static_cast<std::size_t>(y)][x];
            if (letter != '.' && letter != 'w') {
                glyph.setPixelColor(16 + x, y, grey);
            }
        }
    }
    return glyph;
}

// Each map needs 16 strings of at least 16 letters, since BuildGlyph indexes them without checking
// their length.
constexpr PixelMap kFind = {
    "................", ".kkkkkkkkkkkkkk.", ".k............k.", ".k............k.",
    ".k...k........k.", ".k...kk.......k.", ".k...kkk......k.", ".k...kkkk.....k.",
    ".k...kkkkk....k.", ".k...kkkk.....k.", ".k...kkk......k.", ".k...kk.......k.",
    ".k...k........k.", ".k............k.", ".kkkkkkkkkkkkkk.", "................",
};

constexpr PixelMap kStop = {
    "................", ".kkkkkkkkkkkkkk.", ".k............k.", ".k............k.",
    ".k..kkkkkkkk..k.", ".k..kkkkkkkk..k.", ".k..kkkkkkkk..k.", ".k..kkkkkkkk..k.",
    ".k..kkkkkkkk..k.", ".k..kkkkkkkk..k.", ".k..kkkkkkkk..k.", ".k..kkkkkkkk..k.",
    ".k............k.", ".k............k.", ".kkkkkkkkkkkkkk.", "................",
};

constexpr PixelMap kLoad = {
    "..y.....y.......", "...y...y........", "y...kkkkkk......", ".y..kwwwwkk.....",
    "....kwwwwkwk....", "....kwwwwkkkk..y", "yy..kwwwwwwwk.y.", "....kwwwwwwwk...",
    "....kwwwwwwwk.yy", ".y..kwwwwwwwk...", "y...kwwwwwwwk...", "....kwwwwwwwk.y.",
    "....kkkkkkkkk..y", "...y....y.......", "..y.....y.......", "................",
};

constexpr PixelMap kSave = {
    "kkkkk...........", "kwwwkk..........", "kwwwkwk.........", "kwwwwwk.........",
    "kwwwwwk..rr.....", "kwwwwwk..rr.....", "kkkkkkk..rr.....", ".......rrrrrr...",
    "........rrrr....", ".........rr.....", "....kkkkkkkkkkk.", "....kbbwwwwwbbk.",
    "....kbbwwwwwbbk.", "....kbbbbbbbbbk.", "....kbbkssskbbk.", "....kkkkkkkkkkk.",
};

} // namespace

QImage FindGlyph() { return BuildGlyph(kFind); }
QImage StopGlyph() { return BuildGlyph(kStop); }
QImage LoadGlyph() { return BuildGlyph(kLoad); }
QImage SaveGlyph() { return BuildGlyph(kSave); }

QIcon GlyphIcon(const QImage& glyph)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(glyph.copy(0, 0, 16, 16)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(glyph.copy(16, 0, 16, 16)), QIcon::Disabled);
    return icon;
}
