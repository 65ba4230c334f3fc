// The main window's grid area: the paint box that draws the grid, and scroll bars
// that appear beside it when the grid the box needs is larger than the room the
// window gives it. The paint box then shows a part of the grid, from the scroll
// bars' positions on; where the room is larger, the grid fills it. Where the grid
// scrolls, it reaches one cell past what it must hold, so that a cell can still
// be added beside the box at its far end; and a grid that shrinks while it still
// scrolls keeps the part on view, so that the cells under the pointer stay where
// they are when the box's last cell is erased.
//
// The grid may be zoomed: its cells are then drawn larger or smaller than their
// 15 pixels, while the grid's own pixels, in which its size and every area are
// given, stay as they are; the scroll bars count the window's pixels of the
// zoomed grid.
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
    // Draws each cell `cellPixels` pixels of the window wide, keeping the grid's
    // pixel under `anchor` (a position in the paint box) where it is, as far as
    // the scroll bars can.
    void SetZoom(int cellPixels, QPointF anchor);
    int Zoom() const { return CellPixels; }
    // The room the paint box has with no scroll bars beside it, and with both.
    QSize Room() const { return size(); }
    QSize RoomBesideBars() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // `keepView`: the grid is no smaller than reaches the far edge of the part on
    // view, where it scrolls.
    void LayOut(bool keepView);

    const int CellSize;
    int CellPixels;
    PaintBox* Box = nullptr;
    QScrollBar* AcrossBar = nullptr;
    QScrollBar* DownBar = nullptr;
    QSize Needed;
    QSize Grid;
};
