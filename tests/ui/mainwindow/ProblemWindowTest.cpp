// The main window with the problems beyond each piece once in a box covered
// whole, through the real widgets: cells that may stay empty drawn with Ctrl
// (or Edit > Draw Cells That May Stay Empty) and undone like any edit; pieces
// of a packing on view kept in place with the middle button or Edit > Keep
// Piece Here; Find with a problem's search for counts, cells that may stay
// empty and kept pieces, counted against the count of the same problem; the
// status bar saying what is solved; and problem files saved, opened and
// dropped.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "engine/board/QuiloBox.h"
#include "engine/problem/ProblemCount.h"
#include "engine/problem/ProblemPacker.h"
#include "engine/problemfile/ProblemFile.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxDesign.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "drawing/PackingPicture.h"
#include "platform/FileDialog.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/mainwindow/Gallery.h"
#include "ui/widgets/PaintBox.h"
#include "ui/pieceset/PieceSetText.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QListView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

namespace {

QPoint Middle(int x, int y) { return {x * 15 + 7, y * 15 + 7}; }

// A press, one move to another cell and the release there, keys held throughout.
void Drag(QWidget* grid, Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint from, QPoint to)
{
    QTest::mousePress(grid, button, keys, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), grid->mapToGlobal(QPointF(to)), Qt::NoButton, button, keys);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, button, keys, to);
}

// The window's box as a box picture draws it: '#' to cover, '+' may stay
// empty, 'a', 'b', ... the kept pieces in the order kept.
std::string Design(const TForm1& window)
{
    BoxDesign design;
    for (std::int32_t i = 0; i < window.Pattern->GetCount(); ++i) {
        design.cells.push_back({window.Pattern->GetX(i), window.Pattern->GetY(i)});
    }
    design.mayStayEmpty = window.Extras.mayStayEmpty;
    char mark = 'a';
    for (const KeptPiece& piece : window.Extras.kept) {
        design.fixed.push_back({mark++, piece.cells, 0});
    }
    return BoxDesignText(design);
}

class ProblemWindowTest : public MainWindowTest {
protected:
    // '#' clicked with the left button, '+' with Ctrl held, from the grid's corner.
    void DrawDesign(const std::string& picture)
    {
        int x = 0;
        int y = 0;
        for (const char ch : picture) {
            if (ch == '\n') {
                ++y;
                x = 0;
                continue;
            }
            if (ch == '#' || ch == '+') {
                QTest::mouseClick(Window().PaintBox1, Qt::LeftButton,
                                  ch == '+' ? Qt::ControlModifier : Qt::NoModifier, Middle(x, y));
            }
            ++x;
        }
    }

    // The counts in use, with the set's name saying them, as the piece set
    // window leaves them.
    void UseCounts(std::vector<PieceCount> counts)
    {
        Window().SetDescription = CountedPieceSetText(*Window().Pieces, counts);
        Window().PieceCounts = std::move(counts);
    }

    void UseEachPiece(PieceCount count)
    {
        UseCounts(std::vector<PieceCount>(static_cast<std::size_t>(Window().Pieces->GetCount()), count));
    }

    // Find, and the run of the search to its end; the end's message forgotten.
    void FindAll()
    {
        QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
        ASSERT_TRUE(WaitForSearchEnd());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, TForm1::FinishedMessage(Window().FoundCount));
        messages.clear();
    }

    QString BoxStatusText() const { return Window().BoxStatus->text(); }

    // The pixels inside cell (x, y) of the grid in the light shade that
    // hatches a kept piece.
    int HatchPixels(int x, int y) const
    {
        const QImage& grid = Window().PaintBox1->Picture();
        int light = 0;
        for (int dy = 1; dy < 15; ++dy) {
            for (int dx = 1; dx < 15; ++dx) {
                const QPoint at = QPoint(x * 15 + dx, y * 15 + dy) - Window().PaintBox1->Origin();
                light += grid.pixelColor(at) == QColor(150, 150, 220) ? 1 : 0;
            }
        }
        return light;
    }

    // The pentominoes in 8 x 8 with the four middle cells that may stay empty,
    // searched, one piece kept from a packing on view and searched again.
    void SolveNarrowedEightByEight()
    {
        DrawDesign(kEightByEight);
        FindAll();
        QTest::mouseClick(Window().PaintBox1, Qt::MiddleButton, Qt::NoModifier, Middle(0, 0));
        ASSERT_EQ(Window().Extras.kept.size(), 1u);
        // Hatched over the packing on view, which was found without it.
        EXPECT_GE(HatchPixels(0, 0), 10);
        FindAll();
        ASSERT_GT(Window().FoundCount, 0);
        EXPECT_GE(HatchPixels(0, 0), 10) << "and over the packings found with it";
    }

    static constexpr const char* kEightByEight =
        "########\n########\n########\n###++###\n###++###\n########\n########\n########\n";

    TempFolder folder;
};

// A gesture on a box drawn beforehand, the box it leaves, and Undo and Redo.
struct CellCase {
    const char* name;
    const char* before;
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    QPoint from;
    QPoint to;
    const char* after;
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class MayStayEmptyTest : public ProblemWindowTest, public testing::WithParamInterface<CellCase> {};

TEST_P(MayStayEmptyTest, IsDrawnByCtrlAndUndoneAsOneStep)
{
    const CellCase& c = GetParam();
    DrawDesign(c.before);
    const std::string before = Design(Window());
    const int steps = Window().BoxHistory->count();
    Drag(Window().PaintBox1, c.button, c.keys, Middle(c.from.x(), c.from.y()), Middle(c.to.x(), c.to.y()));
    ASSERT_EQ(Design(Window()), c.after);
    EXPECT_EQ(Window().BoxHistory->count(), steps + 1);
    Window().Undo1->trigger();
    EXPECT_EQ(Design(Window()), before);
    Window().Redo1->trigger();
    EXPECT_EQ(Design(Window()), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, MayStayEmptyTest,
    testing::Values(
        CellCase{"CtrlClickAddsOne", "", Qt::LeftButton, Qt::ControlModifier, {1, 1}, {1, 1}, "+\n"},
        CellCase{"CtrlClickMakesACellToCoverOne", "##\n", Qt::LeftButton, Qt::ControlModifier, {0, 0}, {0, 0}, "+#\n"},
        CellCase{"LeftClickMakesOneACellToCover", "+#\n", Qt::LeftButton, Qt::NoModifier, {0, 0}, {0, 0}, "##\n"},
        CellCase{"RightClickDeletesOne", "#+\n", Qt::RightButton, Qt::NoModifier, {1, 0}, {1, 0}, "#\n"},
        CellCase{"CtrlDragDrawsARow", "", Qt::LeftButton, Qt::ControlModifier, {0, 0}, {3, 0}, "++++\n"},
        CellCase{"CtrlShiftDragFillsARectangleAroundTheCellsThere", "#\n", Qt::LeftButton,
                 Qt::ControlModifier | Qt::ShiftModifier, {0, 0}, {2, 1}, "#++\n+++\n"},
        CellCase{"ShiftDragFillsCellsToCoverAroundThem", "+\n", Qt::LeftButton, Qt::ShiftModifier, {0, 0}, {1, 1},
                 "+#\n##\n"},
        CellCase{"ShiftRightDragErasesBoth", "#+\n+#\n", Qt::RightButton, Qt::ShiftModifier, {0, 0}, {1, 0},
                 "+#\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProblemWindowTest, TheMenuItemMakesTheLeftButtonDrawCellsThatMayStayEmpty)
{
    Window().DrawMayStayEmpty1->trigger();
    ClickCell(0, 0);
    ClickCell(1, 0);
    EXPECT_EQ(Design(Window()), "++\n");
    Window().DrawMayStayEmpty1->trigger();
    ClickCell(2, 0);
    EXPECT_EQ(Design(Window()), "++#\n");
    EXPECT_EQ(BoxStatusText(), QStringLiteral("12 pentominoes \u00b7 3 cells, 2 may stay empty"));
}

// Each state of a cell has a look of its own: the box's navy, a lighter shade
// with a navy plus in its middle, and the grid's background.
TEST_F(ProblemWindowTest, ACellThatMayStayEmptyLooksLikeNeitherABoxCellNorNone)
{
    DrawDesign("#+\n");
    const QImage& grid = Window().PaintBox1->Picture();
    const QPoint origin = Window().PaintBox1->Origin();
    const auto at = [&](int x, int y) { return grid.pixelColor(QPoint(x, y) - origin); };
    const QColor cover = at(3, 3);
    const QColor shade = at(15 + 3, 3);
    const QColor mark = at(15 + 8, 8);
    const QColor none = at(30 + 3, 3);
    EXPECT_EQ(cover, QColor(0, 0, 128));
    EXPECT_EQ(mark, QColor(0, 0, 128)) << "the plus in the middle";
    EXPECT_NE(shade, cover);
    EXPECT_NE(shade, none);
    EXPECT_GT(shade.blue(), shade.red()) << "a shade of the box's navy";
    // A repaint draws what the edit drew.
    const QImage drawn = grid.copy();
    Window().PaintBox1->InvalidateAndUpdate();
    EXPECT_EQ(Window().PaintBox1->Picture(), drawn);
}

TEST_F(ProblemWindowTest, FindSaysWhatTheBoxLacksOrHasTooMuchOf)
{
    DrawDesign(RectanglePicture(5, 10) + "++++\n");
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::TooFewCellsMessage(54, 60));
    EXPECT_EQ(Window().Searching, 0);
    EXPECT_EQ(Window().Result(), nullptr);

    // The plain box keeps its words; a set of copies too many for its cells has its own.
    messages.clear();
    Window().ClearBox1->trigger();
    DrawBox(RectanglePicture(6, 10));
    std::vector<PieceCount> counts(12, PieceCount{0, 0});
    counts[0] = PieceCount{2, 2};
    UseCounts(counts);
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::TooManyCellsMessage(60, 10));
    EXPECT_EQ(Window().Result(), nullptr);
}

// The tetrominoes, any number of each, in rectangles: every packing found, up
// to the store's 10000, and as many classes as a count of the same problem
// finds; a box of more packings stops at the store, as the plain search does.
struct AnyNumberCase {
    const char* name;
    int columns;
    int rows;
};

void PrintTo(const AnyNumberCase& c, std::ostream* out) { *out << c.name; }

class AnyNumberTest : public ProblemWindowTest, public testing::WithParamInterface<AnyNumberCase> {};

TEST_P(AnyNumberTest, TetrominoesAreFoundAndCountedAsTheCountFindsThem)
{
    const AnyNumberCase& c = GetParam();
    ChooseSet(4);
    UseEachPiece(kAnyNumber);
    DrawBox(RectanglePicture(c.columns, c.rows));
    EXPECT_EQ(BoxStatusText(), QStringLiteral("5 tetrominoes, any number of each \u00b7 %1 cells").arg(c.columns * c.rows));
    FindAll();
    ASSERT_NE(Window().Problem, nullptr);
    EXPECT_EQ(Window().Packer, nullptr);
    const PackingCount count = CountProblem(Window().CurrentProblem(), 1, {});
    const std::int64_t all = std::stoll(CountText(count.packings));
    EXPECT_EQ(Window().FoundCount, std::min<std::int64_t>(all, 10000));
    EXPECT_EQ(Window().ScrollBar1->maximum(), Window().FoundCount);
    if (all <= 10000) {
        EXPECT_EQ(Window().SearchStatus->text().section(',', 0, 1),
                  QStringLiteral("Finished: %1 solutions, %2 different up to turning and mirroring the box")
                      .arg(all)
                      .arg(QString::fromStdString(CountText(count.distinct))));
    } else {
        EXPECT_TRUE(Window().SearchStatus->text().startsWith(QStringLiteral("Stopped at the 10000 stored solutions")))
            << Window().SearchStatus->text().toStdString();
    }

    // Browsing lays the packings on the board on view, a piece for every four cells.
    Window().ScrollBar1->setValue(2);
    EXPECT_EQ(Window().Result()->ShownSolution(), 1);
    EXPECT_EQ(Window().Result()->LabelCount(), c.columns * c.rows / 4);
    EXPECT_EQ(Window().DigitBox1->Value(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Boxes, AnyNumberTest,
                         testing::Values(AnyNumberCase{"FourByFour", 4, 4}, AnyNumberCase{"EightByTwo", 8, 2},
                                         AnyNumberCase{"FiveByFour", 5, 4}, AnyNumberCase{"SixBySix", 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The twelve pentominoes in 8 x 8 with the four middle cells that may stay
// empty: the classic 65 packings, each in its 8 turns and mirror images.
TEST_F(ProblemWindowTest, PentominoesInEightByEightWithFourCellsThatMayStayEmpty)
{
    DrawDesign(kEightByEight);
    EXPECT_EQ(BoxStatusText(), QStringLiteral("12 pentominoes \u00b7 64 cells, 4 may stay empty"));
    FindAll();
    EXPECT_EQ(Window().FoundCount, 520);
    EXPECT_TRUE(Window().SearchStatus->text().startsWith(
        QStringLiteral("Finished: 520 solutions, 65 different up to turning and mirroring the box")))
        << Window().SearchStatus->text().toStdString();
    // Different Packings Only steps through the 65 classes.
    Window().DifferentOnly1->trigger();
    EXPECT_EQ(Window().ScrollBar1->maximum(), 65);
    // The cells left empty show as empty: the grid's background in the middle.
    Window().ScrollBar1->setValue(3);
    const QImage& grid = Window().PaintBox1->Picture();
    const QColor middle = grid.pixelColor(QPoint(3 * 15 + 2, 3 * 15 + 2) - Window().PaintBox1->Origin());
    EXPECT_NE(middle, QColor(0, 0, 128));
}

// A piece of a packing on view kept in place, the search run again: it finds
// exactly the packings of the first search that hold the piece there.
TEST_F(ProblemWindowTest, APieceKeptFromAPackingNarrowsTheNextSearch)
{
    Solve20x3();
    const int shown = Window().Result()->ShownSolution();
    ASSERT_GE(shown, 0);
    std::vector<std::vector<std::int32_t>> before;
    const QuiloBox geometry(*Window().Pattern, 5);
    for (int k = 0; k < Window().Packer->GetSolutionCount(); ++k) {
        QuiloBox board(*Window().Pattern, 5);
        Window().Packer->LaySolution(board, k);
        std::vector<std::int32_t> cells;
        for (int i = 0; i < board.GetCellCount(); ++i) {
            cells.push_back(board.GetCell(i));
        }
        before.push_back(cells);
    }
    QTest::mouseClick(Window().PaintBox1, Qt::MiddleButton, Qt::NoModifier, Middle(0, 0));
    ASSERT_EQ(Window().Extras.kept.size(), 1u);
    const KeptPiece kept = Window().Extras.kept[0];
    EXPECT_EQ(Window().Pattern->GetCount(), 55);
    EXPECT_EQ(BoxStatusText(), QStringLiteral("12 pentominoes \u00b7 60 cells, 1 piece kept in place"));
    EXPECT_EQ(Window().SolutionShown, 1) << "the packing stays on view";

    // The packings of the first search that hold the piece where it is kept.
    int holding = 0;
    for (const std::vector<std::int32_t>& cells : before) {
        const auto index = [&](const GridCell& c) { return geometry.IndexOf(c.x, c.y); };
        const std::int32_t label = cells[static_cast<std::size_t>(index(kept.cells[0]))];
        std::int32_t same = 0;
        for (const std::int32_t code : cells) {
            same += code == label ? 1 : 0;
        }
        bool all = same == 5;
        for (const GridCell& c : kept.cells) {
            all = all && cells[static_cast<std::size_t>(index(c))] == label;
        }
        holding += all ? 1 : 0;
    }
    FindAll();
    ASSERT_NE(Window().Problem, nullptr);
    EXPECT_EQ(Window().FoundCount, holding);
    EXPECT_GE(holding, 1);
    EXPECT_EQ(Window().Result()->FixedCount(), 1);

    // Undo takes the piece back to the box, Redo keeps it again; the middle
    // button on it releases it.
    Window().Undo1->trigger();
    EXPECT_TRUE(Window().Extras.kept.empty());
    EXPECT_EQ(Window().Pattern->GetCount(), 60);
    Window().Redo1->trigger();
    ASSERT_EQ(Window().Extras.kept.size(), 1u);
    QTest::mouseClick(Window().PaintBox1, Qt::MiddleButton, Qt::NoModifier, Middle(kept.cells[0].x, kept.cells[0].y));
    EXPECT_TRUE(Window().Extras.kept.empty());
    EXPECT_EQ(Window().Pattern->GetCount(), 60);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 60) << "the plain box again";
}

TEST_F(ProblemWindowTest, KeepPieceHereKeepsThePieceLastPointedAt)
{
    Solve20x3();
    QTest::mouseMove(Window().PaintBox1, Middle(19, 2));
    Window().KeepPiece1->trigger();
    ASSERT_EQ(Window().Extras.kept.size(), 1u);
    const std::vector<GridCell>& cells = Window().Extras.kept[0].cells;
    EXPECT_NE(std::find(cells.begin(), cells.end(), GridCell{19, 2}), cells.end());
    // Drawn hatched: the kept cells have the lighter shade on the navy.
    for (const GridCell& c : cells) {
        EXPECT_GE(HatchPixels(c.x, c.y), 10) << c.x << ", " << c.y;
    }

    // Nothing under the pointer, or a search running: nothing is kept.
    Window().Undo1->trigger();
    Window().ClearBox1->trigger();
    Window().KeepPiece1->trigger();
    EXPECT_TRUE(Window().Extras.kept.empty());
    EXPECT_EQ(BoxStatusText(), TForm1::NoPieceHereNotice);
}

TEST_F(ProblemWindowTest, AProblemIsSavedAsAProblemFileAndOpenedWhole)
{
    SolveNarrowedEightByEight();
    const int found = Window().FoundCount;
    const std::string design = Design(Window());

    const auto path = folder / "narrowed.tlmx";
    dialogAnswers = {Name(path)};
    Window().SaveAs1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const ProblemFileContents file = ReadProblemFile(path.string());
    EXPECT_EQ(file.packings.size(), static_cast<std::size_t>(found));
    EXPECT_EQ(file.problem.mayStayEmpty.size(), 4u);
    EXPECT_EQ(file.problem.fixed.size(), 1u);
    EXPECT_EQ(Window().UnsavedCount(), 0);

    ChooseSet(4);
    EXPECT_EQ(Window().Result(), nullptr);
    dialogAnswers = {Name(path)};
    Window().Open1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Window().Pieces->GetCount(), 12);
    EXPECT_EQ(Design(Window()), design);
    ASSERT_NE(Window().Problem, nullptr);
    EXPECT_EQ(Window().Result()->SolutionCount(), found);
    EXPECT_EQ(Window().Result()->ShownSolution(), 0);
    EXPECT_EQ(Window().ScrollBar1->maximum(), found);
    EXPECT_TRUE(BoxStatusText().contains(QStringLiteral("narrowed.tlmx"))) << BoxStatusText().toStdString();
    EXPECT_TRUE(BoxStatusText().endsWith(QStringLiteral("64 cells, 4 may stay empty, 1 piece kept in place")));

    // Saved again as it was opened, the file is the same.
    const auto again = folder / "again.tlmx";
    dialogAnswers = {Name(again)};
    Window().SaveAs1->trigger();
    EXPECT_TRUE(SameProblemFileContents(ReadProblemFile(again.string()), file));
}

TEST_F(ProblemWindowTest, OpenOffersProblemFilesAfterSolutionFiles)
{
    EXPECT_EQ(Window().OpenDialog1->Filter, QStringLiteral("Varmosk Files|*.tlm|Tilmera Problem Files|*.tlmx"));
    EXPECT_EQ(Window().SaveDialog1->Filter, QStringLiteral("Varmosk Files|*.tlm"));
    EXPECT_EQ(Window().SaveDialog1->DefaultExt, QStringLiteral("tlm"));
    std::vector<QString> filters;
    SetFileDialogHandler([&](const FileDialog& dialog) -> std::optional<QString> {
        filters.push_back(dialog.Filter + QStringLiteral(" ") + dialog.DefaultExt);
        return std::nullopt;
    });
    DrawDesign(RectanglePicture(6, 10) + "+\n");
    FindAll();
    Window().SaveAs1->trigger();
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0], QStringLiteral("Tilmera Problem Files|*.tlmx tlmx"));
}

TEST_F(ProblemWindowTest, ADroppedProblemFileOpens)
{
    ChooseSet(4);
    UseEachPiece(kAnyNumber);
    DrawBox(RectanglePicture(4, 2));
    FindAll();
    const int found = Window().FoundCount;
    const auto path = folder / "strip.tlmx";
    dialogAnswers = {Name(path)};
    Window().SaveAs1->trigger();
    ChooseSet(5);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Name(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &drop);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Window().Pieces->GetCount(), 5);
    EXPECT_EQ(Window().CountsInUse(), std::vector<PieceCount>(5, kAnyNumber));
    EXPECT_EQ(Window().Result()->SolutionCount(), found);
}

// Solutions of a problem in no file are asked about, and Save writes a problem file.
TEST_F(ProblemWindowTest, UnsavedPackingsOfAProblemAreOfferedSave)
{
    DrawDesign(RectanglePicture(6, 10) + "+\n");
    FindAll();
    const int found = Window().FoundCount;
    ASSERT_GT(found, 0);
    questionAnswers = {DiscardAnswer::Save};
    const auto path = folder / "asked.tlmx";
    dialogAnswers = {Name(path)};
    ChooseSet(4);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].canSave);
    EXPECT_EQ(questions[0].text, TForm1::SaveBeforeDiscardQuestion(found));
    EXPECT_EQ(ReadProblemFile(path.string()).packings.size(), static_cast<std::size_t>(found));
}

// A picture of a packing: its pixels of one cell of the box, inside the outlines.
std::set<QRgb> CellColours(const QImage& picture, int column, int row)
{
    const int s = kDefaultPictureCellSize;
    const int margin = s / 2;
    std::set<QRgb> colours;
    for (int y = 3; y < s - 3; ++y) {
        for (int x = 3; x < s - 3; ++x) {
            colours.insert(picture.pixel(margin + column * s + x, margin + row * s + y) & 0xffffff);
        }
    }
    return colours;
}

// Export Picture, Copy Picture and the gallery draw a problem's packing as the
// grid does: its kept piece hatched in the outlines' grey, the cells it leaves
// empty white.
TEST_F(ProblemWindowTest, PicturesAndTheGalleryHatchKeptPiecesAndLeaveEmptyCellsWhite)
{
    SolveNarrowedEightByEight();
    const std::int32_t grey = (0x33 << 16) | (0x33 << 8) | 0x33;
    const auto check = [&](const QImage& picture) {
        ASSERT_FALSE(picture.isNull());
        const std::set<QRgb> kept = CellColours(picture, 0, 0);
        EXPECT_TRUE(kept.count(static_cast<QRgb>(grey)) > 0) << "hatched";
        EXPECT_EQ(CellColours(picture, 3, 3), std::set<QRgb>{0xffffff}) << "left empty";
        EXPECT_FALSE(CellColours(picture, 7, 7).count(static_cast<QRgb>(grey)) > 0) << "a piece not kept";
    };
    dialogAnswers = {Name(folder / "narrowed.png")};
    Window().ExportPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    check(QImage(Name(folder / "narrowed.png")));
    Window().CopyPicture1->trigger();
    check(QGuiApplication::clipboard()->image());

    Window().Gallery1->trigger();
    GalleryWindow& gallery = *Window().Gallery;
    EXPECT_EQ(gallery.Model->rowCount(), Window().FoundCount);
    const std::int64_t before = gallery.Delegate->TilesDrawn;
    const QImage tiles = gallery.Tiles->viewport()->grab().toImage();
    EXPECT_GT(gallery.Delegate->TilesDrawn, before);
    gallery.close();
}

// A box picture with cells that may stay empty and a kept piece opens as it is
// drawn, as one step of the history, and is saved back the same.
TEST_F(ProblemWindowTest, BoxPicturesOpenAndSaveCellsThatMayStayEmptyAndKeptPieces)
{
    const std::string picture = "aaa+##\naa####\n######\n+#####\n";
    std::ofstream(folder / "design.txt") << picture;
    DrawBox("##\n");
    dialogAnswers = {Name(folder / "design.txt")};
    Window().OpenBoxPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Design(Window()), picture);
    ASSERT_EQ(Window().Extras.kept.size(), 1u);
    EXPECT_EQ(Window().Extras.kept[0].cells.front(), (GridCell{1, 1})) << "laid a cell from the corner";
    EXPECT_EQ(BoxStatusText(), QStringLiteral("12 pentominoes \u00b7 24 cells, 2 may stay empty, 1 piece kept in place"));

    dialogAnswers = {Name(folder / "saved.txt")};
    Window().SaveBoxPicture1->trigger();
    std::ifstream saved(folder / "saved.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), picture);

    Window().Undo1->trigger();
    EXPECT_EQ(Design(Window()), "##\n");
    EXPECT_TRUE(Window().Extras.kept.empty());
    Window().Redo1->trigger();
    EXPECT_EQ(Design(Window()), picture);

    // A mark that is no piece of the set is refused, and nothing changes.
    std::ofstream(folder / "wrong.txt") << "bb+#\n";
    dialogAnswers = {Name(folder / "wrong.txt")};
    Window().OpenBoxPicture1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("line 1: the cells marked 'b' are no piece of the set.")))
        << messages[0].text.toStdString();
    EXPECT_EQ(Design(Window()), picture);
}

// Each piece used exactly, some twice and some not at all: the plain search,
// on the set with the pieces repeated, and its pieces kept as pieces of the set.
TEST_F(ProblemWindowTest, ExactCountsSearchTheSetOfCopiesWithThePlainSearch)
{
    ChooseSet(4);
    std::vector<PieceCount> counts(5, PieceCount{0, 0});
    counts[0] = PieceCount{2, 2}; // the straight tetromino, twice
    UseCounts(counts);
    DrawBox(RectanglePicture(4, 2));
    EXPECT_EQ(BoxStatusText(), QStringLiteral("5 tetrominoes, counts 0 to 2 \u00b7 8 of 8 cells"));
    FindAll();
    ASSERT_NE(Window().Packer, nullptr) << "the plain search";
    ASSERT_NE(Window().PackerPieces, nullptr);
    EXPECT_EQ(Window().PackerPieces->GetCount(), 2);
    EXPECT_EQ(Window().FoundCount, Window().Packer->GetSolutionCount());
    ASSERT_GE(Window().FoundCount, 1);
    QTest::mouseClick(Window().PaintBox1, Qt::MiddleButton, Qt::NoModifier, Middle(0, 1));
    ASSERT_EQ(Window().Extras.kept.size(), 1u);
    EXPECT_EQ(Window().Extras.kept[0].piece.piece, 0) << "a piece of the window's set";
    FindAll();
    ASSERT_NE(Window().Problem, nullptr);
    EXPECT_EQ(Window().FoundCount, 1);
}

// A problem's search says how far it has got while it runs, and where it
// stopped; Find again starts it afresh.
TEST_F(ProblemWindowTest, ARunningProblemSearchSaysHowFarItHasGotAndWhereItStopped)
{
    ChooseSet(6);
    DrawBox(MirrorSymmetricHexominoBox());
    QTest::mouseClick(Window().PaintBox1, Qt::LeftButton, Qt::ControlModifier, Middle(20, 0));
    ASSERT_EQ(Window().Extras.mayStayEmpty.size(), 1u);
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_NE(Window().Problem, nullptr);
    const QLabel& status = *Window().SearchStatus;
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.text().startsWith("Searching: "); }, kPatienceMilliseconds))
        << status.text().toStdString();
    EXPECT_TRUE(status.text().contains(" done, ")) << status.text().toStdString();
    EXPECT_FALSE(Window().SaveAs1->isEnabled());
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(status.text().startsWith("Stopped at ")) << status.text().toStdString();
    EXPECT_TRUE(status.text().contains(QStringLiteral("of the search: %1 solution").arg(Window().FoundCount)))
        << status.text().toStdString();
    EXPECT_TRUE(messages.empty());
}

// The estimate of a slow problem's search comes as the plain search's does:
// once the share done has stayed under 0.1 % for 10 s of its own clock.
TEST_F(ProblemWindowTest, ASlowProblemSearchIsEstimated)
{
    const Polyominoes hexominoes(6);
    PackingProblem problem;
    problem.pieces = &hexominoes;
    problem.counts.assign(35, kUsedOnce);
    problem.cells = ParseBoxPicture(MirrorSymmetricHexominoBox());
    problem.mayStayEmpty.push_back({20, 0});
    ProblemSearch search(problem);
    search.StartEstimate();
    search.Step(1000);
    ASSERT_FALSE(search.IsFinished()) << search.NoPackingProof();
    EXPECT_EQ(search.Estimate(0, 0), std::nullopt);
    EXPECT_EQ(search.Estimate(5, 0), std::nullopt) << "not before 10 s";
    const std::optional<std::string> estimate = search.Estimate(11, 0);
    ASSERT_TRUE(estimate.has_value());
    EXPECT_EQ(estimate->rfind("estimated to need ", 0), 0u) << *estimate;
    EXPECT_EQ(search.Estimate(11, 0.5), std::nullopt) << "gone once the progress tells";
}

} // namespace
