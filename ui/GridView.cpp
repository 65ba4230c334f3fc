/*
 * Places the paint box and the two scroll bars by hand and works out how large the grid is. A new
 * extent or a new widget size leads to LayOut, which decides on the bars, sizes the grid and sets
 * the bars' ranges. The bars hold the scroll position: moving one, by the user or through
 * EnsureVisible, passes both values to the paint box as its origin.
 */
#include "ui/GridView.h"

#include "ui/PaintBox.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

GridView::GridView(int cellSize, QWidget* parent)
    : QWidget(parent)
    , CellSize(cellSize)
    , Box(new PaintBox(this))
    , AcrossBar(new QScrollBar(Qt::Horizontal, this))
    , DownBar(new QScrollBar(Qt::Vertical, this))
{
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

// The far edge is brought in first and the near edge last, so the near edge wins when the area
// does not fit. With a view of 100 at 0, an area from 150 of length 30 scrolls to 80; one of
// length 120 gives 170, cut back to 150.
void GridView::EnsureVisible(const QRect& area)
{
    const auto scroll = [](QScrollBar* bar, int start, int length, int view) {
        int value = bar->value();
        if (start + length > value + view) {
            value = start + length - view;
        }
        value = std::min(value, start);
        bar->setValue(value);
    };
    scroll(AcrossBar, area.left(), area.width(), Box->width());
    scroll(DownBar, area.top(), area.height(), Box->height());
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut(false);
}

// A bar is needed where the grid is larger than the room, and the room it takes
// may then make the other one needed too.
void GridView::LayOut(bool keepView)
{
    const int barHeight = AcrossBar->sizeHint().height();
    const int barWidth = DownBar->sizeHint().width();
    bool across = Needed.width() > width();
    bool down = Needed.height() > height();
    // With a room of 300 x 200 and bars 15 thick, a grid of 310 x 190 needs the bar across, which
    // leaves 185 in height, so the bar down is needed as well.
    if (across && !down) {
        down = Needed.height() > height() - barHeight;
    }
    if (down && !across) {
        across = Needed.width() > width() - barWidth;
    }
    const QSize view(std::max(0, width() - (down ? barWidth : 0)), std::max(0, height() - (across ? barHeight : 0)));
    const auto along = [&](bool scrolls, int needed, int room, int origin) {
        if (!scrolls) {
            return std::max(needed, room);
        }
        // Keeps the scroll position within range when the extent shrinks. With cells of 24, a room
        // of 200 and origin 124, a need falling from 300 to 276 would give 300 and push the origin
        // back to 100; origin + room holds the grid at 324.
        return keepView ? std::max(needed + CellSize, origin + room) : needed + CellSize;
    };
    const QPoint origin = Box->Origin();
    Grid = QSize(along(across, Needed.width(), view.width(), origin.x()),
                 along(down, Needed.height(), view.height(), origin.y()));
    Box->setGeometry(0, 0, view.width(), view.height());
    AcrossBar->setGeometry(0, view.height(), view.width(), barHeight);
    DownBar->setGeometry(view.width(), 0, barWidth, view.height());
    AcrossBar->setVisible(across);
    DownBar->setVisible(down);
    // Setting a range moves a value that no longer fits, so the origin is read from the bars again
    // at the end.
    AcrossBar->setRange(0, std::max(0, Grid.width() - view.width()));
    AcrossBar->setPageStep(std::max(1, view.width()));
    DownBar->setRange(0, std::max(0, Grid.height() - view.height()));
    DownBar->setPageStep(std::max(1, view.height()));
    Box->SetOrigin({AcrossBar->value(), DownBar->value()});
}
