// Packing pictures written as PNG and SVG files and read back: the pixels of the
// PNG (every piece one palette colour, touching pieces different, free cells and
// margin white, outlines only between different cells), the shapes of the SVG, and
// files that cannot be written. No Qt application object exists here, as in the
// picture program.
#include "tests/support/SolutionFileSupport.h"

#include "drawing/PackingPicture.h"
#include "drawing/PieceColours.h"
#include "engine/search/QuiloPacker.h"
#include "platform/PictureFile.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

QString Name(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QRgb ToQRgb(Rgb colour) { return qRgb(colour.red, colour.green, colour.blue); }

// Box cell (column, row) of the picture, from 0 at the box's top-left: its pixels
// less a frame as deep as the outline, which may lie on its edges.
QRect InsideOfCell(const PackingPicture& picture, int column, int row)
{
    const int s = picture.CellSize();
    const int frame = picture.OutlineWidth();
    return QRect(picture.Margin() + column * s + frame, picture.Margin() + row * s + frame, s - 2 * frame,
                 s - 2 * frame);
}

// The one colour of every pixel in `area`, or an invalid colour when they differ.
std::optional<QRgb> OneColour(const QImage& image, const QRect& area)
{
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != first) {
                return std::nullopt;
            }
        }
    }
    return first;
}

struct BoardCase {
    const char* name;
    int cellSize;
    // Steps of the search to take; 0 runs it to its first solution and shows that.
    int steps;
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

class PngPicture : public testing::TestWithParam<BoardCase> {};

TEST_P(PngPicture, PiecesAreFilledInOneColourEachAndTouchingPiecesDiffer)
{
    const BoardCase& c = GetParam();
    const Solved search(RectanglePicture(20, 3), 5, c.steps == 0 ? 1 : 0);
    QuiloPacker& packer = *search.packer;
    if (c.steps == 0) {
        packer.ShowSolution(0);
    } else {
        packer.Step(c.steps);
    }
    const QuiloBox& board = packer.GetBoardOnView();
    const PackingPicture picture(board, packer.GetPieceCount(), c.cellSize);
    const TempFolder folder;
    SavePicture(picture, Name(folder / "packing.png"), PictureFormat::Png);

    QImage image;
    ASSERT_TRUE(image.load(Name(folder / "packing.png"), "PNG"));
    ASSERT_EQ(image.size(), QSize(20 * c.cellSize + 2 * picture.Margin(), 3 * c.cellSize + 2 * picture.Margin()));

    const std::set<QRgb> palette = [] {
        std::set<QRgb> colours;
        for (const Rgb colour : kPiecePalette) {
            colours.insert(ToQRgb(colour));
        }
        return colours;
    }();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb outline = ToQRgb(kPictureOutline);
    std::map<int, QRgb> pieceColour;
    int freeCells = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 20; ++column) {
            const int code = board.GetCell(board.IndexOf(board.GetBoxLeft() + column, board.GetBoxTop() + row));
            const std::optional<QRgb> colour = OneColour(image, InsideOfCell(picture, column, row));
            ASSERT_TRUE(colour) << "cell " << column << ", " << row << " is not filled evenly";
            if (code < 0) {
                EXPECT_EQ(*colour, white) << "free cell " << column << ", " << row;
                ++freeCells;
                continue;
            }
            EXPECT_TRUE(palette.count(*colour)) << "cell " << column << ", " << row;
            const auto [known, added] = pieceColour.emplace(code, *colour);
            EXPECT_EQ(known->second, *colour) << "piece " << code << " in more than one colour";
        }
    }
    if (c.steps > 0) {
        EXPECT_GT(freeCells, 0) << "the search was to stop part-way";
    }

    // Along each edge between two cells of a row: the dark line between different
    // pieces (or a piece and a free cell), the fill where one piece continues.
    const int s = c.cellSize;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column + 1 < 20; ++column) {
            const int left = board.GetCell(board.IndexOf(board.GetBoxLeft() + column, board.GetBoxTop() + row));
            const int right = board.GetCell(board.IndexOf(board.GetBoxLeft() + column + 1, board.GetBoxTop() + row));
            const QRgb onEdge = image.pixel(picture.Margin() + (column + 1) * s, picture.Margin() + row * s + s / 2);
            if (left != right) {
                EXPECT_EQ(onEdge, outline) << "edge right of cell " << column << ", " << row;
                if (left >= 0 && right >= 0) {
                    EXPECT_NE(pieceColour[left], pieceColour[right]) << "pieces " << left << " and " << right;
                }
            } else {
                EXPECT_EQ(onEdge, left >= 0 ? pieceColour[left] : white) << "edge right of cell " << column << ", " << row;
            }
        }
    }
    // The box's outline, and the margin beyond it.
    EXPECT_EQ(image.pixel(picture.Margin(), picture.Margin() + s / 2), outline);
    EXPECT_EQ(OneColour(image, QRect(0, 0, image.width(), picture.Margin() - picture.OutlineWidth())), white);
}

INSTANTIATE_TEST_SUITE_P(Strip20x3, PngPicture,
                         testing::Values(BoardCase{"FirstPackingAtTheDefaultSize", kDefaultPictureCellSize, 0},
                                         BoardCase{"FirstPackingAtTheSmallestSize", kMinPictureCellSize, 0},
                                         BoardCase{"FirstPackingWithOddOutlines", 37, 0},
                                         BoardCase{"SearchPartWayLeavesFreeCellsWhite", kDefaultPictureCellSize, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// The SVG file: its size, and filled rectangles that cover exactly the pieces'
// cells in the pieces' colours, under the outlines.
TEST(SvgPicture, HasThePictureSizeAndAFilledShapeForEveryPieceCell)
{
    const Solved search(RectanglePicture(20, 3), 5, 1);
    search.packer->ShowSolution(0);
    const PackingPicture picture(search.packer->GetBoardOnView(), search.packer->GetPieceCount(), 24);
    const TempFolder folder;
    SavePicture(picture, Name(folder / "packing.svg"), PictureFormat::Svg);

    QFile file(Name(folder / "packing.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<QString> fills{QStringLiteral("none")};
    std::map<QString, qint64> areaByFill;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g")) {
            fills.pop_back();
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            rootSeen = true;
            EXPECT_EQ(attributes.value("viewBox"), QStringLiteral("0 0 %1 %2").arg(picture.Width()).arg(picture.Height()));
            // Millimetres at 96 pixels an inch.
            EXPECT_NEAR(attributes.value("width").chopped(2).toDouble(), picture.Width() * 25.4 / 96, 0.01);
            EXPECT_TRUE(attributes.value("width").endsWith(QLatin1String("mm")));
        } else if (xml.name() == QLatin1String("g")) {
            fills.push_back(attributes.hasAttribute("fill") ? attributes.value("fill").toString() : fills.back());
        } else if (xml.name() == QLatin1String("rect")) {
            const QRect rect(attributes.value("x").toInt(), attributes.value("y").toInt(),
                             attributes.value("width").toInt(), attributes.value("height").toInt());
            EXPECT_TRUE(QRect(0, 0, picture.Width(), picture.Height()).contains(rect));
            areaByFill[fills.back()] += qint64{rect.width()} * rect.height();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_TRUE(rootSeen);

    // 60 cells of 24 x 24 pixels in the pieces' colours, and nothing else in them.
    std::map<QString, int> cellsByColour;
    for (const Rgb colour : picture.Colours()) {
        cellsByColour[QColor(ToQRgb(colour)).name()] += 5;
    }
    for (const auto& [colour, cells] : cellsByColour) {
        EXPECT_EQ(areaByFill[colour], qint64{cells} * 24 * 24) << colour.toStdString();
    }
    for (const Rgb colour : kPiecePalette) {
        if (!cellsByColour.count(QColor(ToQRgb(colour)).name())) {
            EXPECT_EQ(areaByFill[QColor(ToQRgb(colour)).name()], 0);
        }
    }
    EXPECT_GT(areaByFill[QColor(ToQRgb(kPictureOutline)).name()], 0) << "the outlines";
}

TEST(PictureFormat, ComesFromTheEndingOfTheName)
{
    EXPECT_EQ(PictureFormatOf("a.svg"), PictureFormat::Svg);
    EXPECT_EQ(PictureFormatOf("dir.png/A.SVG"), PictureFormat::Svg);
    EXPECT_EQ(PictureFormatOf("a.Png"), PictureFormat::Png);
    EXPECT_EQ(PictureFormatOf("a.jpg"), std::nullopt);
    EXPECT_EQ(PictureFormatOf("png"), std::nullopt);
    EXPECT_EQ(PictureFormatOf("a.svg.txt"), std::nullopt);
}

TEST(PictureFile, ThatCannotBeCreatedIsReportedAndNothingIsLeft)
{
    const Solved search(RectanglePicture(20, 3), 5, 1);
    search.packer->ShowSolution(0);
    const PackingPicture picture(search.packer->GetBoardOnView(), search.packer->GetPieceCount(), 24);
    const TempFolder folder;
    const QString name = Name(folder / "missing" / "packing.png");
    try {
        SavePicture(picture, name, PictureFormat::Png);
        FAIL() << "a picture in a missing folder was written";
    } catch (const PictureFileError& error) {
        EXPECT_EQ(error.what(), "Cannot create file " + name.toStdString());
    }
    EXPECT_TRUE(folder.Files().empty());
}

} // namespace
