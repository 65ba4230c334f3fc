// A one-line label that, given less room than its text needs, shows the text
// shortened in the middle ("18 pentominoes (one-sided) from pieces-one-s…txt ·
// 90 of 90 cells"), with the whole of it as its tool tip. text() is always the
// whole text.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent);

    void SetText(const QString& text);
    // True while the text shown is shortened.
    bool IsElided() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateToolTip();
};
