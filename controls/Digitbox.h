// TDigitBox, the seven-segment counter: a row of digits drawn with short lines
// that shows an unsigned 32-bit number and counts toward a target one step per
// timer tick; and Register, which offers it on the "Samples" palette page.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

class Canvas;
class QPaintEvent;
class QResizeEvent;
class QTimer;

class TDigitBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color1 READ Color1 WRITE setColor1)
    Q_PROPERTY(QColor Color2 READ Color2 WRITE setColor2)
    Q_PROPERTY(std::uint32_t Digits READ Digits WRITE setDigits)
    Q_PROPERTY(std::uint32_t Delay READ Delay WRITE setDelay)
    Q_PROPERTY(std::uint32_t Value READ Value WRITE setValue)
    Q_PROPERTY(std::uint32_t Target READ Target WRITE setTarget)

public:
    static constexpr std::uint32_t MaxDigits = 11;

    explicit TDigitBox(QWidget* parent = nullptr);

    QColor Color1() const { return LitColor; }
    QColor Color2() const { return BackColor; }
    std::uint32_t Digits() const { return DigitCount; }
    std::uint32_t Delay() const { return DelayMs; }
    std::uint32_t Value() const { return Shown; }
    std::uint32_t Target() const { return Goal; }
    // Whether the counting timer is switched on; it ticks only while Delay is
    // not 0 as well (TimerTicking).
    bool TimerEnabled() const { return Enabled; }
    bool TimerTicking() const;

    void setColor1(const QColor& color);
    void setColor2(const QColor& color);
    void setDigits(std::uint32_t n);
    void setDelay(std::uint32_t d);
    void setValue(std::uint32_t v);
    void setTarget(std::uint32_t t);
    // Target +/- n, wrapping around in 32 bits.
    void inc(std::uint32_t n);
    void dec(std::uint32_t n);

    // One counting step; the timer's tick handler.
    void TimerExpired();

    // Background in Color2, then the digits.
    void Paint(Canvas& canvas) const;
    // Every digit position over what is there, without clearing the background.
    void DoPaint(Canvas& canvas) const;
    // One digit with its cell's top-left corner at (x, y).
    void PaintDigit(Canvas& canvas, std::int32_t x, std::int32_t y, std::uint32_t digit) const;
    // Segment 1 to 7 in Color1 when lit is not 0, else in Color2.
    void PaintAxe(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t segment, std::uint32_t lit) const;

    QSize sizeHint() const override;

signals:
    void OnValueChange(TDigitBox* sender);
    void OnTargetChange(TDigitBox* sender);
    void OnTargetReach(TDigitBox* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize ForcedSize() const;
    // Redraws the digits on the control at once.
    void DoPaint();
    // Marks the background for refilling at the next paint.
    void Invalidate();
    void EnableTimer();
    void DisableTimer();
    void StartTicking();

    QTimer* Timer = nullptr; // owned as a child
    QColor LitColor;
    QColor BackColor;
    // Unsigned 32-bit throughout: inc and dec wrap around, and every comparison of
    // Value with Target is unsigned.
    std::uint32_t DelayMs = 0;
    std::uint32_t DigitCount = 0;
    std::uint32_t Shown = 0;
    std::uint32_t Goal = 0;
    bool Enabled = false;

    // What the control shows. Paint refills it, DoPaint draws only the digits
    // into it, and paintEvent copies it to the screen.
    QImage Picture;
    bool PictureStale = true;
};

// Records TDigitBox on the "Samples" page of the program's component palette.
void Register();
