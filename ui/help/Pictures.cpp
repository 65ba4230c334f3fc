/*
 * Draws four pictures in memory, each made anew on every call and returned as an RGB32 image. Two
 * are built from constants alone: a letter put together from coloured squares, and a grid with a
 * filled box. The third grabs a real options dialog and paints a window frame around it, and the
 * fourth runs the packer on a 6 by 10 box and paints the board it ends on. Sizes and offsets are
 * fixed pixel numbers that depend on each other, so a changed cell or frame size needs a new image
 * size too.
 */
#include "ui/help/Pictures.h"

#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/PainterCanvas.h"
#include "ui/pieceset/Unit2.h"

#include <QPainter>
#include <QRadioButton>

#include <array>
#include <string>

namespace {

const QColor kGridFace(240, 240, 240);

} // namespace

// Each character of the table becomes a block of 2 by 2 pixels, so 9 columns fill the width of 18
// and 8 rows take 16 of the 18 pixel rows.
QImage InitialPicture()
{
    // Each letter is a pentomino of the T: bar on rows 0 and 1, stem below.
    static constexpr std::array<const char*, 8> kLetter = {
        "aaabbcccc",
        "aabbddddc",
        "...bd....",
        "...ee....",
        "...ee....",
        "...ef....",
        "...ff....",
        "...ff....",
    };
    // Indexed by letter minus 'a', so 'c' takes entry 2, the blue. A seventh letter in the table
    // would need a seventh colour here.
    const std::array<QColor, 6> colours = {QColor(220, 0, 0),   QColor(0, 150, 0),   QColor(0, 0, 200),
                                           QColor(230, 200, 0), QColor(180, 0, 180), QColor(0, 170, 170)};
    QImage picture(18, 18, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill gives a value to those that no letter covers,
    // the '.' places and the top and bottom rows.
    picture.fill(QColor(160, 160, 160));
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 9; ++column) {
            const char letter = kLetter[static_cast<std::size_t>(row)][column];
            if (letter != '.') {
                const QColor colour = colours[static_cast<std::size_t>(letter - 'a')];
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // The 1 added to y centres the letter: its blocks take pixel rows 1 to 16,
                        // leaving rows 0 and 17 grey.
                        picture.setPixelColor(column * 2 + dx, 1 + row * 2 + dy, colour);
                    }
                }
            }
        }
    }
    return picture;
}

// The lines are drawn first and the box squares after them. The box begins one square in from the
// left and the top and ends at x 105 and y 165, so empty grid shows on all four sides.
QImage GridWithBoxPicture()
{
    constexpr int cell = 15;
    QImage picture(137, 193, QImage::Format_RGB32);
    picture.fill(kGridFace);
    QPainter painter(&picture);
    PainterCanvas canvas(painter);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(Colors::Navy);
    canvas.SetBrushColor(Colors::Navy);
    // Lines fall on multiples of 15: 13 across, from y 0 to 180, and 10 down, from x 0 to 135. The
    // image ends a little past the last of each, so the grid looks cut out of a larger one.
    for (int y = 0; y < picture.height(); y += cell) {
        canvas.MoveTo(0, y);
        canvas.LineTo(picture.width(), y);
    }
    for (int x = 0; x < picture.width(); x += cell) {
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, picture.height());
    }
    for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 6; ++x) {
            // The 1 added to the left and top starts a square just past its grid line: the first
            // one is given 16 to 30 both ways, between the lines at 15 and 30.
            canvas.Rectangle(x * cell + 1, y * cell + 1, (x + 1) * cell, (y + 1) * cell);
        }
    }
    return picture;
}

QImage OptionsWindowPicture(QWidget* owner)
{
    // A fresh options window, so the picture always shows the selection at start.
    TForm2 options(owner);
    // Checked here explicitly, so the picture does not depend on what the dialog selects by
    // itself.
    options.RadioButton2->setChecked(true);
    // QWidget::grab renders the dialog into a pixmap without it having to be shown, so no window
    // flashes up on the screen.
    const QImage client = options.grab().toImage();

    constexpr int border = 3;
    constexpr int titleHeight = 19;
    QImage picture(227, 216, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    QPainter painter(&picture);
    // The bar is 18 pixels high, one less than titleHeight, which leaves a grey line at y 21
    // between it and the dialog's contents.
    painter.fillRect(border, border, picture.width() - 2 * border, titleHeight - 1, QColor(0, 0, 128));
    painter.setPen(Qt::white);
    QFont font = options.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(border + 4, border, 150, titleHeight - 1), Qt::AlignVCenter | Qt::AlignLeft,
                     options.windowTitle());
    // The contents start at (3, 22). For the frame to stay visible at the right and bottom they
    // may be at most 221 by 191 pixels; anything larger paints over it, so a bigger options dialog
    // needs a bigger picture.
    painter.drawImage(border, border + titleHeight, client);
    painter.setPen(QColor(64, 64, 64));
    // With a pen one pixel wide, drawRect reaches one pixel further than the width and height it
    // is given, hence the 1 taken off each to keep the outline inside the image. It is drawn last
    // so that it lies over everything else.
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return picture;
}

// The packing is computed on each call instead of being stored as a picture, so the caller waits
// for the search as well as the painting.
QImage PackingPicture()
{
    const Polyominoes pieces(5);
    // Ten rows of six '#' joined by line breaks, with none after the last: 60 squares, as many as
    // twelve pentominoes cover.
    const auto pattern = PatternFromPicture(std::string(6, '#') + "\n" + std::string(6, '#') + "\n"
                                                + std::string(6, '#') + "\n" + std::string(6, '#') + "\n"
                                                + std::string(6, '#') + "\n" + std::string(6, '#') + "\n"
                                                + std::string(6, '#') + "\n" + std::string(6, '#') + "\n"
                                                + std::string(6, '#') + "\n" + std::string(6, '#'),
                                            60);
    QuiloPacker packer(*pattern, pieces);
    // Works in slices of 100000 until Step returns something other than 0; nothing else ends the
    // loop.
    while (packer.Step(100000) == 0) {
    }
    constexpr int cell = 12;
    // The extra pixel each way makes 73 by 121: the cell fills end at 71 and 119, which leaves one
    // column and one row for a line along the right and bottom edges.
    QImage picture(6 * cell + 1, 10 * cell + 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QuiloBox& board = packer.GetBoardOnView();
    // The outermost rows and columns of the board are left out, and the 1 taken off when painting
    // moves cell (1, 1) to the image's corner. The board is read row by row: if it is 8 columns
    // wide, row 2, column 3 is cell 19, painted at x 24, y 12.
    for (int row = 1; row < board.GetBoxRows() - 1; ++row) {
        for (int column = 1; column < board.GetBoxColumns() - 1; ++column) {
            const int piece = board.GetCell(row * board.GetBoxColumns() + column);
            // Piece numbers are spread 30 degrees apart around the colour circle: 1 gives hue 30,
            // 11 gives 330, and 12 gives 360, which the remainder brings back to 0. Twelve numbers
            // in a row thus get twelve different hues, in a pale tone.
            painter.fillRect((column - 1) * cell, (row - 1) * cell, cell, cell,
                             QColor::fromHsv((piece * 360 / 12) % 360, 90, 250));
        }
    }
    PainterCanvas canvas(painter);
    packer.SetPenWidth(1);
    // Comes after the fills, which would otherwise paint over what the packer draws. It uses the
    // same cell size and the offset 0, 0, so both have to change together.
    packer.Draw(canvas, cell, 0, 0);
    return picture;
}
