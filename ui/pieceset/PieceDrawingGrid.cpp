// Drawing and input of the piece grid.
#include "ui/pieceset/PieceDrawingGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Squares joined edge to edge to the first square in reading order, as the pieces
// file reader judges a piece.
std::vector<bool> JoinedToFirst(const PieceDrawing& drawing)
{
    std::vector<bool> joined(drawing.size(), false);
    if (drawing.empty()) {
        return joined;
    }
    // The fill starts from the smallest square, so the order in which the squares were drawn makes
    // no difference to what counts as joined.
    const auto first = std::min_element(drawing.begin(), drawing.end()) - drawing.begin();
    std::vector<std::size_t> waiting{static_cast<std::size_t>(first)};
    joined[static_cast<std::size_t>(first)] = true;
    while (!waiting.empty()) {
        const DrawnSquare from = drawing[waiting.back()];
        waiting.pop_back();
        for (std::size_t k = 0; k < drawing.size(); ++k) {
            // A distance of exactly 1 in rows plus columns means a shared edge; a diagonal
            // neighbour is one row and one column off, which gives 2 and does not join.
            if (!joined[k] && std::abs(drawing[k].row - from.row) + std::abs(drawing[k].column - from.column) == 1) {
                joined[k] = true;
                waiting.push_back(k);
            }
        }
    }
    return joined;
}

const QColor kSquare(0x1f, 0x3a, 0x93);    // the navy of the main window's box
const QColor kApart(0xc0, 0x39, 0x2b);     // a square not joined to the piece
const QColor kTooMany(0xe6, 0x7e, 0x22);   // squares of a piece past eight
const QColor kGridLine(0xb0, 0xb0, 0xb0);

} // namespace

PieceDrawingGrid::PieceDrawingGrid(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Piece drawing grid"));
    setToolTip(QStringLiteral("Click or drag to draw squares, click a square to clear it; arrow keys and Space "
                              "do the same from the keyboard"));
}

// The extra pixel holds the closing grid line: 10 cells of 24 pixels give 241 by 241, with lines
// at 0, 24 and so on up to 240.
QSize PieceDrawingGrid::sizeHint() const { return {COLUMNS * CELL_PIXELS + 1, ROWS * CELL_PIXELS + 1}; }

QSize PieceDrawingGrid::minimumSizeHint() const { return sizeHint(); }

// Emits no signal, so the editor can call it while it is still handling CellWished.
void PieceDrawingGrid::SetDrawing(const PieceDrawing& drawing)
{
    Shown = drawing;
    update();
}

void PieceDrawingGrid::SetCursorCell(DrawnSquare cell)
{
    // Clamping lets keyPressEvent step past an edge: Left in column 0 asks for column -1 and the
    // cursor stays at 0.
    Cursor = DrawnSquare{std::clamp(cell.row, 0, ROWS - 1), std::clamp(cell.column, 0, COLUMNS - 1)};
    update();
}

QPoint PieceDrawingGrid::CellCentre(DrawnSquare cell)
{
    return {cell.column * CELL_PIXELS + CELL_PIXELS / 2, cell.row * CELL_PIXELS + CELL_PIXELS / 2};
}

bool PieceDrawingGrid::HasSquare(DrawnSquare cell) const
{
    return std::find(Shown.begin(), Shown.end(), cell) != Shown.end();
}

bool PieceDrawingGrid::CellAt(const QPoint& point, DrawnSquare& cell) const
{
    // Integer division rounds toward zero, so without this test a pixel at -5 would count as cell
    // 0.
    if (point.x() < 0 || point.y() < 0) {
        return false;
    }
    cell = DrawnSquare{point.y() / CELL_PIXELS, point.x() / CELL_PIXELS};
    return cell.row < ROWS && cell.column < COLUMNS;
}

// A cell that is already as wished sends nothing, so a filling drag passes over squares already
// there without a change.
void PieceDrawingGrid::Wish(DrawnSquare cell, bool filled)
{
    if (HasSquare(cell) != filled) {
        emit CellWished(cell, filled, Stroke);
    }
}

void PieceDrawingGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area(0, 0, COLUMNS * CELL_PIXELS, ROWS * CELL_PIXELS);
    painter.fillRect(area, palette().color(QPalette::Base));

    const std::vector<bool> joined = JoinedToFirst(Shown);
    // Past eight squares every square is marked, as the whole piece is refused.
    const bool tooMany = Shown.size() > 8;
    for (std::size_t k = 0; k < Shown.size(); ++k) {
        const DrawnSquare& square = Shown[k];
        if (square.row >= ROWS || square.column >= COLUMNS) {
            continue;
        }
        // Being apart outranks the number of squares: in a piece of nine, a loose square still
        // gets kApart and the joined ones kTooMany.
        const QColor colour = !joined[k] ? kApart : tooMany ? kTooMany : kSquare;
        painter.fillRect(square.column * CELL_PIXELS, square.row * CELL_PIXELS, CELL_PIXELS, CELL_PIXELS, colour);
    }

    painter.setPen(kGridLine);
    for (int row = 0; row <= ROWS; ++row) {
        painter.drawLine(0, row * CELL_PIXELS, COLUMNS * CELL_PIXELS, row * CELL_PIXELS);
    }
    for (int column = 0; column <= COLUMNS; ++column) {
        painter.drawLine(column * CELL_PIXELS, 0, column * CELL_PIXELS, ROWS * CELL_PIXELS);
    }

    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 3);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(Cursor.column * CELL_PIXELS + 2, Cursor.row * CELL_PIXELS + 2, CELL_PIXELS - 4,
                         CELL_PIXELS - 4);
    }
}

void PieceDrawingGrid::mousePressEvent(QMouseEvent* event)
{
    DrawnSquare cell;
    if (event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), cell)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The number goes up before Wish sends it, so that the editor can merge this drag into one
    // undo step and keep it apart from the one before.
    ++Stroke;
    Dragging = true;
    // The first cell decides for the whole drag: pressing an empty cell fills the cells passed,
    // pressing a square clears them.
    DragFills = !HasSquare(cell);
    LastDragCell = cell;
    Cursor = cell;
    Wish(cell, DragFills);
    update();
}

// Every cell on the way from the last cell is passed, so a quick drag leaves no gaps.
void PieceDrawingGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!Dragging) {
        return;
    }
    const QPoint to = event->position().toPoint();
    const QPoint from = CellCentre(LastDragCell);
    // One step for about every 6 pixels of the way: 48 across and 24 down give 72 / 6 = 12 steps.
    // The minimum of one keeps the divisions below valid.
    const int steps = std::max(1, (std::abs(to.x() - from.x()) + std::abs(to.y() - from.y())) / (CELL_PIXELS / 4));
    for (int step = 1; step <= steps; ++step) {
        const QPoint point(from.x() + (to.x() - from.x()) * step / steps, from.y() + (to.y() - from.y()) * step / steps);
        DrawnSquare cell;
        // LastDragCell moves only to cells inside the grid, so a drag that leaves and comes back
        // is continued from the last cell it touched inside.
        if (CellAt(point, cell) && cell != LastDragCell) {
            LastDragCell = cell;
            Cursor = cell;
            Wish(cell, DragFills);
        }
    }
    update();
}

void PieceDrawingGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void PieceDrawingGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys with Ctrl, Shift or Alt go to the base class; the keypad flag is let through so that
    // the keypad's arrows work.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    DrawnSquare cell = Cursor;
    switch (event->key()) {
    case Qt::Key_Left: --cell.column; break;
    case Qt::Key_Right: ++cell.column; break;
    case Qt::Key_Up: --cell.row; break;
    case Qt::Key_Down: ++cell.row; break;
    case Qt::Key_Space:
        // Each Space is a stroke of its own, so two in a row are undone one by one.
        ++Stroke;
        Wish(Cursor, !HasSquare(Cursor));
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    SetCursorCell(cell);
}
