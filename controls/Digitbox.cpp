#include "controls/Digitbox.h"

#include "canvas/Canvas.h"
#include "controls/ComponentPalette.h"
#include "platform/PainterCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// One digit cell is 11 x 21 pixels; cells are 13 pixels apart and the row of
// cells has a 2-pixel margin on every side.
constexpr std::int32_t CellPitch = 13;
constexpr std::int32_t Margin = 2;
constexpr std::int32_t BoxHeight = 25;

struct AxeLine {
    std::int32_t x1, y1, x2, y2; // from the digit's origin; (x2, y2) is not painted
};
using AxeLines = std::array<AxeLine, 3>;

// Three lines per segment make a tapered bar three pixels thick. The middle bar
// keeps its full-length line between the two short ones.
constexpr AxeLines Top{{{1, 0, 10, 0}, {2, 1, 9, 1}, {3, 2, 8, 2}}};
constexpr AxeLines UpperLeft{{{0, 1, 0, 10}, {1, 2, 1, 9}, {2, 3, 2, 8}}};
constexpr AxeLines UpperRight{{{10, 1, 10, 10}, {9, 2, 9, 9}, {8, 3, 8, 8}}};
constexpr AxeLines Middle{{{1, 10, 10, 10}, {2, 9, 9, 9}, {2, 11, 9, 11}}};
constexpr AxeLines Bottom{{{1, 20, 10, 20}, {2, 19, 9, 19}, {3, 18, 8, 18}}};

// Bit k set: segment k + 1 is lit. Segments: 1 top, 2 upper left, 3 upper right,
// 4 middle, 5 lower left, 6 lower right, 7 bottom.
constexpr std::array<std::uint8_t, 10> SegmentBits{0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x2F};

int Interval(std::uint32_t milliseconds)
{
    // QTimer counts in int; beyond 24 days a tick is as good as never.
    return static_cast<int>(std::min<std::uint32_t>(milliseconds, std::numeric_limits<int>::max()));
}

} // namespace

TDigitBox::TDigitBox(QWidget* parent)
    : QWidget(parent)
    , LitColor(255, 0, 0)
    , BackColor(0, 0, 0)
    , DigitCount(3)
{
    Timer = new QTimer(this);
    DelayMs = 100;
    Timer->setInterval(Interval(DelayMs));
    connect(Timer, &QTimer::timeout, this, &TDigitBox::TimerExpired);
    // The timer runs from the start: its first tick finds Value equal to Target
    // and reports the target reached.
    Enabled = true;
    Timer->start();

    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers every pixel
    setFixedSize(ForcedSize());
}

bool TDigitBox::TimerTicking() const { return Timer->isActive(); }

QSize TDigitBox::ForcedSize() const
{
    return {static_cast<int>(CellPitch * DigitCount + Margin), BoxHeight};
}

QSize TDigitBox::sizeHint() const { return ForcedSize(); }

void TDigitBox::setColor1(const QColor& color)
{
    LitColor = color;
    DoPaint();
}

void TDigitBox::setColor2(const QColor& color)
{
    BackColor = color;
    Invalidate();
}

void TDigitBox::setDigits(std::uint32_t n)
{
    DigitCount = std::min(n, MaxDigits);
    setFixedSize(ForcedSize()); // the resize repaints the control
}

void TDigitBox::setDelay(std::uint32_t d)
{
    const bool changed = d != DelayMs;
    DelayMs = d;
    if (changed) {
        StartTicking();
    }
    if (d == 0 && Shown != Goal) {
        Shown = Goal;
        DoPaint();
    }
}

void TDigitBox::setValue(std::uint32_t v)
{
    if (DelayMs == 0) {
        Shown = v;
        Goal = v;
    } else {
        Shown = v;
        if (v != Goal) {
            EnableTimer();
        }
    }
    DoPaint();
    emit OnValueChange(this);
}

void TDigitBox::setTarget(std::uint32_t t)
{
    emit OnTargetChange(this); // before anything changes, even for the same target
    Goal = t;
    if (DelayMs == 0) {
        Shown = t;
        DoPaint();
    } else if (t != Shown) {
        EnableTimer();
    }
}

void TDigitBox::inc(std::uint32_t n) { setTarget(Goal + n); }

void TDigitBox::dec(std::uint32_t n) { setTarget(Goal - n); }

void TDigitBox::TimerExpired()
{
    // At most one step: after counting up, Value cannot exceed Target. Handlers
    // called from setValue may move either number, so each test reads them anew.
    if (Shown < Goal) {
        setValue(Shown + 1);
    }
    if (Shown > Goal) {
        setValue(Shown - 1);
    }
    if (Shown == Goal) {
        DisableTimer();
        emit OnTargetReach(this);
    }
}

void TDigitBox::Paint(Canvas& canvas) const
{
    canvas.SetBrushColor(ToRgb(BackColor));
    canvas.FillRect(0, 0, width(), height());
    DoPaint(canvas);
}

void TDigitBox::DoPaint(Canvas& canvas) const
{
    // 64 bits: the place value of the eleventh position, 10^10, does not fit in
    // 32, and that position must show 0.
    std::uint64_t place = 1;
    for (std::uint32_t i = 0; i < DigitCount; ++i) {
        const auto digit = static_cast<std::uint32_t>((Shown / place) % 10);
        const auto x = static_cast<std::int32_t>(CellPitch * (DigitCount - 1 - i) + Margin);
        PaintDigit(canvas, x, Margin, digit);
        place *= 10;
    }
}

void TDigitBox::PaintDigit(Canvas& canvas, std::int32_t x, std::int32_t y, std::uint32_t digit) const
{
    if (digit >= SegmentBits.size()) {
        return;
    }
    for (std::int32_t segment = 7; segment >= 1; --segment) {
        PaintAxe(canvas, x, y, segment, SegmentBits[digit] & (1u << (segment - 1)));
    }
}

void TDigitBox::PaintAxe(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t segment,
                         std::uint32_t lit) const
{
    // The lower verticals are the upper ones ten pixels down.
    if (segment == 5 || segment == 6) {
        PaintAxe(canvas, x, y + 10, segment - 3, lit);
        return;
    }
    canvas.SetPenColor(ToRgb(lit != 0 ? LitColor : BackColor));
    const AxeLines* lines = nullptr;
    switch (segment) {
    case 1: lines = &Top; break;
    case 2: lines = &UpperLeft; break;
    case 3: lines = &UpperRight; break;
    case 4: lines = &Middle; break;
    case 7: lines = &Bottom; break;
    default: return;
    }
    for (const AxeLine& line : *lines) {
        canvas.MoveTo(x + line.x1, y + line.y1);
        canvas.LineTo(x + line.x2, y + line.y2);
    }
}

void TDigitBox::paintEvent(QPaintEvent* /*event*/)
{
    if (PictureStale || Picture.size() != size()) {
        Picture = QImage(size(), QImage::Format_RGB32);
        QPainter painter(&Picture);
        PainterCanvas canvas(painter);
        Paint(canvas);
        PictureStale = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void TDigitBox::resizeEvent(QResizeEvent* event)
{
    // Layouts and callers that loosen the size constraints still cannot change
    // the size.
    if (size() != ForcedSize()) {
        setFixedSize(ForcedSize());
    }
    PictureStale = true;
    QWidget::resizeEvent(event);
}

void TDigitBox::DoPaint()
{
    // A stale picture is refilled whole at the next paint anyway.
    if (!PictureStale && Picture.size() == size()) {
        QPainter painter(&Picture);
        PainterCanvas canvas(painter);
        DoPaint(canvas);
    }
    update();
}

void TDigitBox::Invalidate()
{
    PictureStale = true;
    update();
}

void TDigitBox::EnableTimer()
{
    if (!Enabled) {
        Enabled = true;
        StartTicking();
    }
}

void TDigitBox::DisableTimer()
{
    Enabled = false;
    Timer->stop();
}

void TDigitBox::StartTicking()
{
    // An interval of 0 means no ticks, not a tick on every pass of the event loop
    // as QTimer would have it.
    if (Enabled && DelayMs != 0) {
        Timer->start(Interval(DelayMs));
    } else {
        Timer->stop();
    }
}

void Register()
{
    RegisterComponent({QStringLiteral("TDigitBox"), QStringLiteral("Samples"), QStringLiteral("controls/Digitbox.h"),
                       [](QWidget* parent) -> QWidget* { return new TDigitBox(parent); }});
}
