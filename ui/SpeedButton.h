// A square tool button that shows a two-look glyph and a hint.
#pragma once

#include <QToolButton>

class SpeedButton : public QToolButton {
    Q_OBJECT

public:
    SpeedButton(QWidget* parent, const QImage& glyph, const QString& hint);
};
