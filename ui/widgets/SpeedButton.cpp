/*
 * Sets up a flat-hinted tool button whose stored key serves only to extend the hint.
 */
#include "ui/widgets/SpeedButton.h"

#include "ui/widgets/Glyphs.h"

#include <QHelpEvent>
#include <QToolTip>

SpeedButton::SpeedButton(QWidget* parent, const QImage& glyph, const QString& hint)
    : QToolButton(parent)
{
    setIcon(GlyphIcon(glyph));
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    // A click then leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

QString SpeedButton::ShownHint() const
{
    if (Key.isEmpty() || toolTip().isEmpty()) {
        return toolTip();
    }
    return QStringLiteral("%1 (%2)").arg(toolTip(), Key.toString(QKeySequence::NativeText));
}

bool SpeedButton::event(QEvent* event)
{
    // The key is added as the tip is shown, so toolTip() stays the bare text and SetKey needs no
    // refresh.
    if (event->type() == QEvent::ToolTip && !Key.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ShownHint(), this);
        return true;
    }
    return QToolButton::event(event);
}
