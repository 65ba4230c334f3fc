#include "ui/widgets/UpDown.h"

#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , Left(new QToolButton(this))
    , Right(new QToolButton(this))
{
    Left->setArrowType(Qt::LeftArrow);
    Right->setArrowType(Qt::RightArrow);
    connect(Left, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(Right, &QToolButton::clicked, this, [this] { Step(1); });
}

void UpDown::SetMin(std::int32_t value)
{
    Minimum = value;
    Maximum = std::max(Maximum, Minimum);
    Current = std::clamp(Current, Minimum, Maximum);
}

void UpDown::SetMax(std::int32_t value)
{
    Maximum = value;
    Minimum = std::min(Minimum, Maximum);
    Current = std::clamp(Current, Minimum, Maximum);
}

void UpDown::SetPosition(std::int32_t value) { Current = std::clamp(value, Minimum, Maximum); }

void UpDown::Step(std::int32_t delta)
{
    // Written so that it cannot overflow at the ends of the 32-bit range.
    if ((delta < 0 && Current <= Minimum) || (delta > 0 && Current >= Maximum)) {
        return;
    }
    Current += delta;
    emit Click();
}

// The two arrows share the width, each as high as the control.
void UpDown::resizeEvent(QResizeEvent* event)
{
    const int half = width() / 2;
    Left->setGeometry(0, 0, half, height());
    Right->setGeometry(half, 0, width() - half, height());
    QWidget::resizeEvent(event);
}
