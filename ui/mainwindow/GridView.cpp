/*
 * Lays out a paint box and two scroll bars by hand and converts between grid pixels and window
 * pixels. A new extent, a new zoom and a resize all end in LayOut, which decides on the bars,
 * places the children, sets the bars' ranges and passes their values to the paint box as its
 * origin. Needed and Grid are in grid pixels; the bars' values and the origin are in window
 * pixels.
 */
#include "ui/mainwindow/GridView.h"

#include "ui/widgets/PaintBox.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

GridView::GridView(int cellSize, QWidget* parent)
    : QWidget(parent)
    , CellSize(cellSize)
    , CellPixels(cellSize)
    , Box(new PaintBox(this))
    , AcrossBar(new QScrollBar(Qt::Horizontal, this))
    , DownBar(new QScrollBar(Qt::Vertical, this))
{
    Box->SetScale(CellSize, CellPixels);
    for (QScrollBar* bar : {AcrossBar, DownBar}) {
        // The window's keys browse the solutions; the bars take none.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(cellSize);
        bar->hide();
        connect(bar, &QAbstractSlider::valueChanged, this,
                [this] { Box->SetOrigin({AcrossBar->value(), DownBar->value()}); });
    }
}

void GridView::SetExtent(QSize extent)
{
    if (extent == Needed) {
        return;
    }
    Needed = extent;
    LayOut(true);
}

void GridView::EnsureVisible(const QRect& area)
{
    const QRect view = Box->ViewRect(area);
    const auto scroll = [](QScrollBar* bar, int start, int length, int room) {
        int value = bar->value();
        // The far edge is brought in first and the near edge second, so the near edge wins when
        // the area is larger than the room. At value 100 with room 200, an area from 250 to 350
        // moves the bar to 150. The bar itself keeps the value within its range.
        if (start + length > value + room) {
            value = start + length - room;
        }
        value = std::min(value, start);
        bar->setValue(value);
    };
    scroll(AcrossBar, view.left(), view.width(), Box->width());
    scroll(DownBar, view.top(), view.height(), Box->height());
}

void GridView::SetZoom(int cellPixels, QPointF anchor)
{
    if (cellPixels == CellPixels) {
        return;
    }
    // The grid's pixel under the anchor, with its fraction, in the zoom before.
    const qreal scaleBefore = static_cast<qreal>(CellPixels) / CellSize;
    // Example: going from 15 to 30 pixels a cell with origin 0 and the anchor at 60, the grid
    // pixel is 60, and the new bar value is 60 * 2 - 60 = 60.
    const QPointF atGrid((Box->Origin().x() + anchor.x()) / scaleBefore, (Box->Origin().y() + anchor.y()) / scaleBefore);
    CellPixels = cellPixels;
    Box->SetScale(CellSize, CellPixels);
    for (QScrollBar* bar : {AcrossBar, DownBar}) {
        bar->setSingleStep(Box->ViewLength(CellSize));
    }
    // The ranges must fit the new zoom before the values are set, or the bars would cut the values
    // to the old ranges.
    LayOut(false);
    const qreal scale = static_cast<qreal>(CellPixels) / CellSize;
    AcrossBar->setValue(static_cast<int>(std::lround(atGrid.x() * scale - anchor.x())));
    DownBar->setValue(static_cast<int>(std::lround(atGrid.y() * scale - anchor.y())));
    Box->SetOrigin({AcrossBar->value(), DownBar->value()});
}

QSize GridView::RoomBesideBars() const
{
    return {std::max(0, width() - DownBar->sizeHint().width()), std::max(0, height() - AcrossBar->sizeHint().height())};
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut(false);
}

// A bar is needed where the grid is larger than the room, and the room it takes
// may then make the other one needed too. The grid's size is in its own pixels,
// the room and the bars in the window's.
void GridView::LayOut(bool keepView)
{
    const int barHeight = AcrossBar->sizeHint().height();
    const int barWidth = DownBar->sizeHint().width();
    const QSize needed(Box->ViewLength(Needed.width()), Box->ViewLength(Needed.height()));
    bool across = needed.width() > width();
    bool down = needed.height() > height();
    // With bars 15 pixels thick in a 300 x 200 window, a 310 x 190 grid needs the horizontal bar,
    // which leaves 185 rows and so calls for the vertical one too.
    if (across && !down) {
        down = needed.height() > height() - barHeight;
    }
    if (down && !across) {
        across = needed.width() > width() - barWidth;
    }
    const QSize view(std::max(0, width() - (down ? barWidth : 0)), std::max(0, height() - (across ? barHeight : 0)));
    const auto along = [&](bool scrolls, int needed, int room, int origin) {
        if (!scrolls) {
            return std::max(needed, Box->PictureLength(room));
        }
        // Unzoomed, with 300 pixels needed, a cell of 15, origin 100 and room 250, the plain size
        // is 315, but keeping the view makes it 350. The bar's range is then 100, so its value
        // stays valid and the view does not jump.
        return keepView ? std::max(needed + CellSize, Box->PictureLength(origin + room)) : needed + CellSize;
    };
    const QPoint origin = Box->Origin();
    Grid = QSize(along(across, Needed.width(), view.width(), origin.x()),
                 along(down, Needed.height(), view.height(), origin.y()));
    Box->setGeometry(0, 0, view.width(), view.height());
    AcrossBar->setGeometry(0, view.height(), view.width(), barHeight);
    DownBar->setGeometry(view.width(), 0, barWidth, view.height());
    AcrossBar->setVisible(across);
    DownBar->setVisible(down);
    AcrossBar->setRange(0, across ? std::max(0, Box->ViewLength(Grid.width()) - view.width()) : 0);
    AcrossBar->setPageStep(std::max(1, view.width()));
    DownBar->setRange(0, down ? std::max(0, Box->ViewLength(Grid.height()) - view.height()) : 0);
    DownBar->setPageStep(std::max(1, view.height()));
    // The bars signal only a changed value, so the origin is also set directly.
    Box->SetOrigin({AcrossBar->value(), DownBar->value()});
}
