// The QPainter canvas against the pixel rules, drawn onto small images and
// compared as text pictures.
#include "platform/PainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// '.' white, '#' black, 'R' red, 'N' navy, '?' anything else.
std::string Picture(const QImage& image)
{
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb pixel = ToRgb(image.pixelColor(x, y));
            text += pixel == Colors::White ? '.'
                    : pixel == Colors::Black ? '#'
                    : pixel == Colors::Red   ? 'R'
                    : pixel == Colors::Navy  ? 'N'
                                             : '?';
        }
        text += '\n';
    }
    return text;
}

struct PixelCase {
    const char* name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
    const char* expected;
};

void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class PainterCanvasPixels : public testing::TestWithParam<PixelCase> {};

TEST_P(PainterCanvasPixels, PaintsExactlyThePixelsOfTheRules)
{
    const PixelCase& c = GetParam();
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        c.draw(canvas);
    }
    EXPECT_EQ(Picture(image), c.expected);
}

const PixelCase PixelCases[] = {
    {"ThinLinesLeaveOutTheirEndPoint", 10, 6,
     [](Canvas& canvas) {
         canvas.MoveTo(1, 0);
         canvas.LineTo(5, 0); // rightward
         canvas.MoveTo(8, 1);
         canvas.LineTo(4, 1); // leftward
         canvas.MoveTo(0, 1);
         canvas.LineTo(0, 5); // downward
         canvas.MoveTo(9, 5);
         canvas.LineTo(9, 2); // upward
         canvas.MoveTo(2, 2);
         canvas.LineTo(5, 5); // slanted
         canvas.MoveTo(6, 4);
         canvas.LineTo(6, 4); // no length, no pixel
     },
     ".####.....\n"
     "#....####.\n"
     "#.#.......\n"
     "#..#.....#\n"
     "#...#....#\n"
     ".........#\n"},
    {"RectangleOutlinedWithPenFilledWithBrushRightAndBottomExclusive", 8, 6,
     [](Canvas& canvas) {
         canvas.SetPenColor(Colors::Red);
         canvas.SetBrushColor(Colors::Navy);
         canvas.Rectangle(1, 1, 6, 5);
     },
     "........\n"
     ".RRRRR..\n"
     ".RNNNR..\n"
     ".RNNNR..\n"
     ".RRRRR..\n"
     "........\n"},
    {"FillRectAndClearPenUseTheBrushOnly", 8, 6,
     [](Canvas& canvas) {
         canvas.SetPenColor(Colors::Red);
         canvas.SetBrushColor(Colors::Navy);
         canvas.FillRect(1, 1, 4, 3);
         canvas.SetPenStyle(PenStyle::Clear);
         canvas.Rectangle(5, 1, 7, 4);
         canvas.MoveTo(0, 5);
         canvas.LineTo(7, 5);
     },
     "........\n"
     ".NNN.NN.\n"
     ".NNN.NN.\n"
     ".....NN.\n"
     "........\n"
     "........\n"},
    // Width 2 covers the pixel row above the line and the line's own; width 3
    // one pixel on either side. Wide lines include their end point.
    {"WideRedLinesCentreOnTheLineAndIncludeTheirEnd", 12, 7,
     [](Canvas& canvas) {
         canvas.SetPenColor(Colors::Red);
         canvas.SetPenWidth(2);
         canvas.MoveTo(2, 2);
         canvas.LineTo(6, 2);
         canvas.SetPenWidth(3);
         canvas.MoveTo(9, 1);
         canvas.LineTo(9, 4);
     },
     "........RRR.\n"
     ".RRRRRR.RRR.\n"
     ".RRRRRR.RRR.\n"
     "........RRR.\n"
     "........RRR.\n"
     "........RRR.\n"
     "............\n"},
    {"WideOutlinesMeetAtACornerWithoutANotch", 7, 7,
     [](Canvas& canvas) {
         canvas.SetPenColor(Colors::Red);
         canvas.SetPenWidth(2);
         canvas.MoveTo(5, 1);
         canvas.LineTo(5, 5);
         canvas.MoveTo(1, 5);
         canvas.LineTo(5, 5);
     },
     "....RR.\n"
     "....RR.\n"
     "....RR.\n"
     "....RR.\n"
     "RRRRRR.\n"
     "RRRRRR.\n"
     ".......\n"},
};

INSTANTIATE_TEST_SUITE_P(Rules, PainterCanvasPixels, testing::ValuesIn(PixelCases),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// A scaled canvas draws each pixel of the rules as a block of the painter's
// pixels, its edges at round(c * numerator / denominator): at 5/3 the lines of a
// grid of 3-pixel cells are 2 pixels wide in every cell and 5 apart; at 3/2 the
// pixels are alternately 2 and 1 wide (edges at 0, 2, 3, 5, 6).
TEST(ScaledPainterCanvas, PutsEveryEdgeOnAWholePixel)
{
    QImage image(10, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, 5, 3);
        canvas.SetPenColor(Colors::Navy);
        for (int x = 0; x <= 6; x += 3) {
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, 2);
        }
    }
    EXPECT_EQ(Picture(image), "NN...NN...\nNN...NN...\nNN...NN...\n");

    QImage odd(7, 2, QImage::Format_RGB32);
    odd.fill(Qt::white);
    {
        QPainter painter(&odd);
        PainterCanvas canvas(painter, 3, 2);
        canvas.SetPenStyle(PenStyle::Clear);
        canvas.SetBrushColor(Colors::Red);
        canvas.FillRect(1, 0, 2, 1);
        canvas.SetBrushColor(Colors::Black);
        canvas.FillRect(3, 0, 4, 1);
    }
    EXPECT_EQ(Picture(odd), "..R..#.\n..R..#.\n");
}

TEST(ColorConversion, RgbAndQColorRoundTrip)
{
    const Rgb odd{12, 200, 7};
    EXPECT_EQ(ToQColor(odd), QColor(12, 200, 7));
    EXPECT_EQ(ToRgb(ToQColor(odd)), odd);
    EXPECT_EQ(ToRgb(QColor(Qt::red)), Colors::Red);
    EXPECT_EQ(ToRgb(QColor::fromHsv(240, 255, 128)), Colors::Navy) << "a colour given as HSV converts too";
}

} // namespace
