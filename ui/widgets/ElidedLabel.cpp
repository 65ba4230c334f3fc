/*
 * Measures the text against the label's width each time it paints or sets the tool tip, keeping no
 * elided state; text must be changed through SetText, since setText alone leaves the old tool tip.
 */
#include "ui/widgets/ElidedLabel.h"

#include <QPainter>
#include <QResizeEvent>

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ElidedLabel::SetText(const QString& text)
{
    setText(text);
    UpdateToolTip();
}

bool ElidedLabel::IsElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

// It may be squeezed down to a few letters; the status bar gives it its width.
QSize ElidedLabel::minimumSizeHint() const
{
    // Four ellipses wide, because QLabel's own minimum grows with the text and would keep a layout
    // from squeezing the label.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 4, QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void ElidedLabel::UpdateToolTip()
{
    setToolTip(IsElided() ? text() : QString());
}
