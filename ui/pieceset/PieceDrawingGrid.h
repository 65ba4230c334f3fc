// The small grid on which the piece set editor draws one piece: a click sets or
// clears a cell, a drag goes on doing the same to every cell it passes, and the
// arrow keys move a cell cursor that Space sets or clears. The grid shows the
// drawing it is given and reports each change as a wish; the editor changes the
// drawing and gives it back.
#pragma once

#include "model/PiecesFileWriter.h"

#include <QWidget>

#include <cstdint>

class PieceDrawingGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr std::int32_t ROWS = 10;
    static constexpr std::int32_t COLUMNS = 10;
    static constexpr int CELL_PIXELS = 24;

    explicit PieceDrawingGrid(QWidget* parent = nullptr);

    // The drawing shown; squares outside the grid are not drawn. The squares that
    // are not joined to the first square in reading order are shown apart.
    void SetDrawing(const PieceDrawing& drawing);
    const PieceDrawing& Drawing() const { return Shown; }

    DrawnSquare CursorCell() const { return Cursor; }
    void SetCursorCell(DrawnSquare cell);
    // The middle of a cell in the grid's pixels, where a click lands on it.
    static QPoint CellCentre(DrawnSquare cell);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The cell should become a square (`filled`) or an empty place. Changes with the
    // same `stroke` come from one press and drag, or one Space.
    void CellWished(DrawnSquare cell, bool filled, int stroke);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HasSquare(DrawnSquare cell) const;
    // The cell under a pixel, or false outside the grid.
    bool CellAt(const QPoint& point, DrawnSquare& cell) const;
    void Wish(DrawnSquare cell, bool filled);

    PieceDrawing Shown;
    DrawnSquare Cursor;
    bool Dragging = false;
    bool DragFills = true; // what the drag makes of the cells it passes
    DrawnSquare LastDragCell;
    int Stroke = 0;
};
