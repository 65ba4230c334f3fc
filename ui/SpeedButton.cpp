/*
 * Sets up a tool button with a 16 by 16 icon made from the glyph and the hint as its tool tip.
 */
#include "ui/SpeedButton.h"

#include "ui/Glyphs.h"

SpeedButton::SpeedButton(QWidget* parent, const QImage& glyph, const QString& hint)
    : QToolButton(parent)
{
    setIcon(GlyphIcon(glyph));
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    // A click or the Tab key leaves the keyboard focus where it was, so keys keep going to the
    // widget that had it.
    setFocusPolicy(Qt::NoFocus);
}
