// What the counter control draws: the lines of each digit against the segment
// geometry, the digits shown for a value, the background, and the pixels of an
// offscreen grab.
#include "canvas/RecordingCanvas.h"
#include "controls/Digitbox.h"
#include "platform/PainterCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Line {
    int x1, y1, x2, y2;
};

// Segments 1 to 7 from the digit's origin: top, upper left, upper right, middle,
// lower left, lower right, bottom; three lines each, in drawing order.
const std::array<std::array<Line, 3>, 7> Segments{{
    {{{1, 0, 10, 0}, {2, 1, 9, 1}, {3, 2, 8, 2}}},
    {{{0, 1, 0, 10}, {1, 2, 1, 9}, {2, 3, 2, 8}}},
    {{{10, 1, 10, 10}, {9, 2, 9, 9}, {8, 3, 8, 8}}},
    {{{1, 10, 10, 10}, {2, 9, 9, 9}, {2, 11, 9, 11}}},
    {{{0, 11, 0, 20}, {1, 12, 1, 19}, {2, 13, 2, 18}}},
    {{{10, 11, 10, 20}, {9, 12, 9, 19}, {8, 13, 8, 18}}},
    {{{1, 20, 10, 20}, {2, 19, 9, 19}, {3, 18, 8, 18}}},
}};

// The lit segments of each decimal digit.
const std::array<const char*, 10> LitSegments{"123567", "36", "13457", "13467", "2346",
                                               "12467", "124567", "136", "1234567", "12346"};

bool IsLit(int digit, int segment)
{
    return std::string(LitSegments[digit]).find(char('0' + segment)) != std::string::npos;
}

// The calls that draw one digit: segment 7 down to 1, each a pen colour and
// three lines.
std::vector<CanvasCall> DigitCalls(int x, int y, int digit, Rgb lit, Rgb unlit)
{
    std::vector<CanvasCall> calls;
    for (int segment = 7; segment >= 1; --segment) {
        CanvasCall pen = CanvasCall::Of(CanvasCall::Kind::PenColor);
        pen.color = IsLit(digit, segment) ? lit : unlit;
        calls.push_back(pen);
        for (const Line& line : Segments[segment - 1]) {
            calls.push_back(CanvasCall::Of(CanvasCall::Kind::MoveTo, x + line.x1, y + line.y1));
            calls.push_back(CanvasCall::Of(CanvasCall::Kind::LineTo, x + line.x2, y + line.y2));
        }
    }
    return calls;
}

// The calls that draw `shown`, one character per position from the left.
std::vector<CanvasCall> RowCalls(const std::string& shown, Rgb lit, Rgb unlit)
{
    std::vector<CanvasCall> calls;
    const int digits = static_cast<int>(shown.size());
    for (int i = 0; i < digits; ++i) { // rightmost position first
        const std::vector<CanvasCall> digit =
            DigitCalls(13 * (digits - 1 - i) + 2, 2, shown[digits - 1 - i] - '0', lit, unlit);
        calls.insert(calls.end(), digit.begin(), digit.end());
    }
    return calls;
}

class DigitLines : public testing::TestWithParam<int> {};

TEST_P(DigitLines, FollowTheSegmentGeometryAndTable)
{
    TDigitBox box;
    box.setColor1(QColor(0, 0, 128));
    box.setColor2(QColor(255, 255, 255));
    RecordingCanvas canvas;
    box.PaintDigit(canvas, 30, 4, static_cast<std::uint32_t>(GetParam()));
    EXPECT_EQ(canvas.Calls(), DigitCalls(30, 4, GetParam(), Colors::Navy, Colors::White));
    EXPECT_EQ(canvas.Lines().size(), 21u);
}

INSTANTIATE_TEST_SUITE_P(Decimal, DigitLines, testing::Range(0, 10));

TEST(DigitBoxDrawing, SegmentNumbersOutsideOneToSevenDrawNoLine)
{
    TDigitBox box;
    RecordingCanvas canvas;
    box.PaintAxe(canvas, 2, 2, 0, 1);
    box.PaintAxe(canvas, 2, 2, 8, 1);
    EXPECT_TRUE(canvas.Lines().empty());
}

struct ShownCase {
    std::uint32_t digits;
    std::uint32_t value;
    const char* shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.value << " in " << c.digits << " digits"; }

class DigitsShown : public testing::TestWithParam<ShownCase> {};

TEST_P(DigitsShown, WithLeadingZerosAndWithoutTheDigitsThatDoNotFit)
{
    TDigitBox box;
    box.setDigits(GetParam().digits);
    box.setDelay(0);
    box.setValue(GetParam().value);
    RecordingCanvas canvas;
    box.DoPaint(canvas);
    EXPECT_EQ(canvas.Calls(), RowCalls(GetParam().shown, Colors::Red, Colors::Black));
}

INSTANTIATE_TEST_SUITE_P(Values, DigitsShown,
                         testing::Values(ShownCase{5, 7, "00007"}, ShownCase{5, 123456, "23456"},
                                         ShownCase{3, 0, "000"}, ShownCase{1, 98, "8"}, ShownCase{0, 5, ""},
                                         ShownCase{10, 4294967295u, "4294967295"},
                                         ShownCase{11, 4294967295u, "04294967295"}),
                         [](const testing::TestParamInfo<ShownCase>& info) {
                             return "Value" + std::to_string(info.param.value) + "In" +
                                    std::to_string(info.param.digits) + "Digits";
                         });

TEST(DigitBoxDrawing, PaintFillsTheBackgroundWithColor2ThenDrawsTheDigits)
{
    TDigitBox box;
    box.setColor2(QColor(0, 0, 128));
    box.setDelay(0);
    box.setValue(51);
    RecordingCanvas canvas;
    box.Paint(canvas);

    CanvasCall brush = CanvasCall::Of(CanvasCall::Kind::BrushColor);
    brush.color = Colors::Navy;
    std::vector<CanvasCall> expected{brush, CanvasCall::Of(CanvasCall::Kind::FillRect, 0, 0, 41, 25)};
    const std::vector<CanvasCall> digits = RowCalls("051", Colors::Red, Colors::Navy);
    expected.insert(expected.end(), digits.begin(), digits.end());
    EXPECT_EQ(canvas.Calls(), expected);
}

// The outermost pixel of each segment, which no other segment paints.
const std::array<std::array<int, 2>, 7> SegmentPixel{{{1, 0}, {0, 1}, {10, 1}, {1, 10}, {0, 11}, {10, 11}, {1, 20}}};

// One character per position: the digit whose lit segments match the grabbed
// pixels, '?' when none does; then the colour of the margin and of the gap
// between the cells.
std::string ReadDisplay(const QImage& image, int digits, Rgb lit)
{
    std::string text;
    for (int position = 0; position < digits; ++position) {
        std::string litSegments;
        for (int segment = 1; segment <= 7; ++segment) {
            const auto [dx, dy] = SegmentPixel[segment - 1];
            if (ToRgb(image.pixelColor(13 * position + 2 + dx, 2 + dy)) == lit) {
                litSegments += char('0' + segment);
            }
        }
        char digit = '?';
        for (int d = 0; d < 10; ++d) {
            if (litSegments == LitSegments[d]) {
                digit = char('0' + d);
            }
        }
        text += digit;
    }
    return text;
}

TEST(DigitBoxDrawing, GrabShowsTheLitSegmentsAndRedrawsThemForANewValue)
{
    TDigitBox box;
    box.setDigits(4);
    box.setColor2(QColor(0, 0, 128));
    box.setValue(2024);
    box.setTarget(2024);
    box.show(); // a hidden widget gets a resize, and so a full repaint, with every grab
    const QImage first = box.grab().toImage();
    ASSERT_EQ(first.size(), QSize(54, 25));
    EXPECT_EQ(ReadDisplay(first, 4, Colors::Red), "2024");
    EXPECT_EQ(ToRgb(first.pixelColor(0, 0)), Colors::Navy) << "margin";
    EXPECT_EQ(ToRgb(first.pixelColor(14, 12)), Colors::Navy) << "gap between cells";

    box.setValue(1958);
    box.setTarget(1958);
    const QImage second = box.grab().toImage();
    EXPECT_EQ(ReadDisplay(second, 4, Colors::Red), "1958");
    EXPECT_EQ(ToRgb(second.pixelColor(0, 0)), Colors::Navy);

    box.setColor2(QColor(255, 255, 255));
    const QImage third = box.grab().toImage();
    EXPECT_EQ(ToRgb(third.pixelColor(0, 0)), Colors::White) << "a new background repaints the whole control";
    EXPECT_EQ(ReadDisplay(third, 4, Colors::Red), "1958");
}

} // namespace
