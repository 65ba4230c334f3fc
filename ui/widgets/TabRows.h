// The tabs of a tabbed notebook on as many rows as its width needs, instead of one
// row with scroll arrows, so that every caption is in view at once. The row that
// holds the current tab lies next to the page, as in the classic multi-row
// notebook; a click on a tab, or Left and Right while the rows have the focus,
// chooses the page. The notebook's own tab bar is hidden and keeps the captions.
#pragma once

#include <QWidget>

#include <vector>

class QStyleOptionTab;
class QTabWidget;

class TabRows : public QWidget {
    Q_OBJECT

public:
    // Placed by the caller, usually right above `notebook`.
    TabRows(QTabWidget* notebook, QWidget* parent);

    // Where tab `index` lies, in the rows' own pixels.
    QRect TabRect(int index) const;
    int RowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        std::vector<QRect> tabs;
        std::vector<int> rowOfTab;
        int rows = 0;
    };
    // Fills rows from the left in tab order, stretches each row to the full width,
    // and puts the row of the current tab at the bottom.
    Layout LayOut(int width) const;
    QSize TabSize(int index) const;
    int TabHeight() const;
    QStyleOptionTab TabOption(int index) const;
    void Relayout();

    QTabWidget* Notebook;
    Layout Tabs;
};
