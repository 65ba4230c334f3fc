// A filled rectangle drawn with a pen and a brush, as a control of its own (the
// help window's picture of pentominoes is made of them).
#pragma once

#include <QColor>
#include <QWidget>

class Shape : public QWidget {
    Q_OBJECT

public:
    Shape(QWidget* parent, const QRect& place, const QColor& brush);

    QColor BrushColor() const { return Brush; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Brush;
};
