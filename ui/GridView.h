// The main window's grid area: the paint box that draws the grid, and scroll bars
// that appear beside it when the grid the box needs is larger than the room the
// window gives it. The paint box then shows a part of the grid, from the scroll
// bars' positions on; where the room is larger, the grid fills it. Where the grid
// scrolls, it reaches one cell past what it must hold, so that a cell can still
// be added beside the box at its far end; and a grid that shrinks while it still
// scrolls keeps the part on view, so that the cells under the pointer stay where
// they are when the box's last cell is erased.
#pragma once

#include <QSize>
#include <QWidget>

class PaintBox;
class QScrollBar;

class GridView : public QWidget {
    Q_OBJECT

public:
    GridView(int cellSize, QWidget* parent = nullptr);

    PaintBox* Area() const { return Box; }
    QScrollBar* Across() const { return AcrossBar; }
    QScrollBar* Down() const { return DownBar; }

    // The pixels of the grid that must be reachable, from its top-left corner.
    void SetExtent(QSize extent);
    QSize Extent() const { return Needed; }
    // The grid's size in pixels: what it must hold, or the paint box's size where
    // that is larger, and a cell more where it scrolls.
    QSize GridSize() const { return Grid; }
    // Scrolls as little as brings `area` (grid pixels) into view, or, where it
    // is larger than the view, its top-left part.
    void EnsureVisible(const QRect& area);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // `keepView`: the grid is no smaller than reaches the far edge of the part on
    // view, where it scrolls.
    void LayOut(bool keepView);

    const int CellSize;
    PaintBox* Box = nullptr;
    QScrollBar* AcrossBar = nullptr;
    QScrollBar* DownBar = nullptr;
    QSize Needed;
    QSize Grid;
};
