// An up-down control laid across: a left arrow that steps a position down and a
// right arrow that steps it up, between a minimum and a maximum, without wrapping
// around. A click that moves the position reports it; a click at either end
// changes nothing and reports nothing.
#pragma once

#include <QWidget>

#include <cstdint>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    std::int32_t Min() const { return Minimum; }
    std::int32_t Max() const { return Maximum; }
    std::int32_t Position() const { return Current; }
    // The setters keep the position within the range; they report nothing.
    void SetMin(std::int32_t value);
    void SetMax(std::int32_t value);
    void SetPosition(std::int32_t value);

    QToolButton* LeftArrow() const { return Left; }
    QToolButton* RightArrow() const { return Right; }

signals:
    // The user moved the position with an arrow.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(std::int32_t delta);

    QToolButton* Left = nullptr;
    QToolButton* Right = nullptr;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 100;
    std::int32_t Current = 0;
};
