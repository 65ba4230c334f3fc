// The box's edit history through the real widgets: a drag and a Shift+drag
// rectangle are one step each for Undo and Redo, a rectangle stops where the box
// is full, Clear Box asks before it drops unsaved solutions and comes back with
// Undo, a new set is a step that brings the set and its box back, and an opened
// file starts the history afresh.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/Forms.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>

#include <ostream>
#include <string>

namespace {

QPoint Middle(int x, int y) { return {x * 15 + 7, y * 15 + 7}; }

// A press on one cell, one move event to another and the release there, with the
// keys held throughout.
void Drag(QWidget* grid, Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint from, QPoint to)
{
    QTest::mousePress(grid, button, keys, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), grid->mapToGlobal(QPointF(to)), Qt::NoButton, button, keys);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, button, keys, to);
}

// The box as a picture of its bounding rectangle.
std::string Box(const TForm1& window) { return BoxPictureText(*window.Pattern); }

// One gesture on a box drawn beforehand, and the box it leaves.
struct GestureCase {
    const char* name;
    const char* before; // drawn cell by cell from the grid's top-left cell
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    QPoint from; // cells
    QPoint to;
    const char* after; // the whole box from (0, 0), as BoxPictureText draws it
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

class GestureUndoTest : public MainWindowTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(GestureUndoTest, IsOneStepForUndoAndRedo)
{
    const GestureCase& c = GetParam();
    TForm1& window = Window();
    DrawBox(c.before);
    const std::string before = Box(window);
    const int stepsBefore = window.BoxHistory->count();

    Drag(window.PaintBox1, c.button, c.keys, Middle(c.from.x(), c.from.y()), Middle(c.to.x(), c.to.y()));
    ASSERT_EQ(Box(window), c.after);
    EXPECT_EQ(window.BoxHistory->count(), stepsBefore + 1) << "the whole gesture is one step";
    EXPECT_TRUE(window.PaintBox1->Selection().isEmpty()) << "no rectangle shown after the release";

    window.Undo1->trigger();
    EXPECT_EQ(Box(window), before);
    EXPECT_EQ(window.BoxStatus->text(),
              QStringLiteral("12 pentominoes \u00b7 %1 of 60 cells").arg(window.Pattern->GetCount()));
    window.Redo1->trigger();
    EXPECT_EQ(Box(window), c.after);
    // Both redo keys.
    window.Undo1->trigger();
    EXPECT_TRUE(window.Redo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(window.Redo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_EQ(window.Undo1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureUndoTest,
    testing::Values(
        GestureCase{"DragAlongARow", "", Qt::LeftButton, Qt::NoModifier, {0, 0}, {4, 0}, "#####\n"},
        GestureCase{"EraseDragDownAColumn", "###\n###\n###\n", Qt::RightButton, Qt::NoModifier, {1, 0}, {1, 2},
                    "#.#\n#.#\n#.#\n"},
        GestureCase{"RectangleFilled", "", Qt::LeftButton, Qt::ShiftModifier, {0, 0}, {3, 2},
                    "####\n####\n####\n"},
        GestureCase{"RectangleFilledFromItsBottomRight", "#\n", Qt::LeftButton, Qt::ShiftModifier, {2, 1}, {1, 0},
                    "###\n.##\n"},
        GestureCase{"RectangleErased", "####\n####\n####\n", Qt::RightButton, Qt::ShiftModifier, {1, 1}, {2, 2},
                    "####\n#..#\n#..#\n"}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ShiftDragShowsItsRectangleUntilTheRelease)
{
    TForm1& window = Window();
    PaintBox* grid = window.PaintBox1;
    QTest::mousePress(grid, Qt::LeftButton, Qt::ShiftModifier, Middle(1, 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(Middle(3, 2)), grid->mapToGlobal(QPointF(Middle(3, 2))), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(grid, &move);
    EXPECT_EQ(grid->Selection(), QRect(15, 15, 3 * 15 + 1, 2 * 15 + 1));
    EXPECT_EQ(window.Pattern->GetCount(), 0) << "nothing is filled before the release";
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::ShiftModifier, Middle(3, 2));
    EXPECT_TRUE(grid->Selection().isEmpty());
    EXPECT_EQ(window.Pattern->GetCount(), 6);
}

// 8 x 8 = 64 cells for a box of 60: the rectangle fills in reading order until
// the box is full, says so as a click on a full box does, and is still one step.
TEST_F(MainWindowTest, RectangleStopsWhereTheBoxIsFull)
{
    TForm1& window = Window();
    Drag(window.PaintBox1, Qt::LeftButton, Qt::ShiftModifier, Middle(0, 0), Middle(7, 7));
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    EXPECT_EQ(Box(window), "########\n########\n########\n########\n########\n########\n########\n####....\n");
    EXPECT_EQ(window.BoxStatus->text(), TForm1::BoxFullNotice(60));
    window.Undo1->trigger();
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    EXPECT_FALSE(window.Undo1->isEnabled());
}

TEST_F(MainWindowTest, UndoKeepsTheSearchAsAnyEditDoes)
{
    TForm1& window = Window();
    Solve20x3();
    ClickCell(0, 5);
    ASSERT_EQ(window.Pattern->GetCount(), 60) << "a full box refuses the cell";
    ClickCell(0, 0, Qt::RightButton);
    ASSERT_EQ(window.Pattern->GetCount(), 59);
    window.Undo1->trigger();
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    ASSERT_NE(window.Packer, nullptr);
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    EXPECT_TRUE(questions.empty());
}

TEST_F(MainWindowTest, EditCommandsWaitWhileTheSearchRuns)
{
    TForm1& window = Window();
    StartLongSearch();
    EXPECT_FALSE(window.Undo1->isEnabled());
    EXPECT_FALSE(window.ClearBox1->isEnabled());
    EXPECT_FALSE(window.OpenBoxPicture1->isEnabled());
    EXPECT_TRUE(window.SaveBoxPicture1->isEnabled());
    Drag(window.PaintBox1, Qt::RightButton, Qt::ShiftModifier, Middle(0, 0), Middle(5, 5));
    EXPECT_EQ(window.Pattern->GetCount(), 210);
    EXPECT_EQ(window.BoxStatus->text(), TForm1::EditDuringSearchNotice);
    window.StopFinding1->trigger();
    EXPECT_TRUE(window.Undo1->isEnabled()) << "the box was drawn before the search";
    EXPECT_FALSE(window.Redo1->isEnabled());
}

TEST_F(MainWindowTest, ClearBoxAsksBeforeDroppingUnsavedSolutionsAndUndoBringsTheCellsBack)
{
    TForm1& window = Window();
    Solve20x3();
    const std::string solved = Box(window);

    questionAnswers = {DiscardAnswer::Cancel};
    window.ClearBox1->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, TForm1::SaveBeforeDiscardQuestion(8));
    EXPECT_EQ(Box(window), solved) << "Cancel changes nothing";
    ASSERT_NE(window.Packer, nullptr);

    window.ClearBox1->trigger(); // answered Discard
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    ExpectSearchForgotten();
    EXPECT_EQ(window.BoxStatus->text(), "12 pentominoes \u00b7 0 of 60 cells");

    window.Undo1->trigger();
    EXPECT_EQ(Box(window), solved);
    EXPECT_EQ(window.Packer, nullptr) << "the cells come back, the search does not";

    // With nothing to lose it does not ask.
    window.ClearBox1->trigger();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
}

// However the options window is closed, the choice of set is one step of the
// history: Undo brings back the set and the box as they were, with the edits
// before the choice below it, and Redo chooses again. The solutions, offered
// for saving before the choice, do not come back.
struct OptionsClose {
    const char* name;
    std::function<void(QDialog& options)> close;
};

void PrintTo(const OptionsClose& c, std::ostream* out) { *out << c.name; }

class SetChoiceUndoTest : public MainWindowTest, public testing::WithParamInterface<OptionsClose> {};

TEST_P(SetChoiceUndoTest, BringsBackTheSetAndTheBox)
{
    TForm1& window = Window();
    Solve20x3();
    const std::string solved = Box(window);
    Form2->RadioButton1->setChecked(true);
    QTimer::singleShot(0, [] { GetParam().close(*qobject_cast<QDialog*>(QApplication::activeModalWidget())); });
    window.Polyominoes1->trigger();
    ASSERT_EQ(window.Pieces->GetCount(), 5);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    EXPECT_EQ(questions.size(), 1u) << "the 8 solutions were offered for saving";
    EXPECT_EQ(window.Undo1->text(), "&Undo Choose Piece Set");

    window.Undo1->trigger();
    EXPECT_EQ(window.Pieces->GetCount(), 12);
    EXPECT_EQ(window.Pattern->GetCapacity(), 60);
    EXPECT_EQ(Box(window), solved);
    EXPECT_EQ(window.BoxStatus->text(), "12 pentominoes \u00b7 60 of 60 cells");
    ExpectSearchForgotten();
    EXPECT_EQ(questions.size(), 1u) << "nothing left to lose";

    window.Redo1->trigger();
    EXPECT_EQ(window.Pieces->GetCount(), 5);
    EXPECT_EQ(window.Pattern->GetCapacity(), 20);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    EXPECT_EQ(window.BoxStatus->text(), "5 tetrominoes \u00b7 0 of 20 cells");

    // Below the choice, the edits of the pentomino box.
    window.Undo1->trigger();
    window.Undo1->trigger();
    EXPECT_EQ(window.Pattern->GetCount(), 59);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToClose, SetChoiceUndoTest,
    testing::Values(OptionsClose{"OK", [](QDialog&) { QTest::mouseClick(Form2->Button1, Qt::LeftButton); }},
                    OptionsClose{"CloseBox", [](QDialog& options) { options.close(); }},
                    OptionsClose{"Escape", [](QDialog& options) { QTest::keyClick(&options, Qt::Key_Escape); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Undoing or redoing a choice of set drops the search of the other set, so it
// asks first about solutions in no file, and Cancel leaves everything as it is.
TEST_F(MainWindowTest, StepsOfANewSetAskBeforeTheSearchIsDropped)
{
    TForm1& window = Window();
    ChooseSet(4);
    ChooseSet(5);
    Drag(window.PaintBox1, Qt::LeftButton, Qt::ShiftModifier, Middle(0, 0), Middle(19, 2));
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    messages.clear();
    window.Undo1->trigger(); // the rectangle: an edit keeps the search
    ASSERT_EQ(window.Pattern->GetCount(), 0);
    ASSERT_NE(window.Packer, nullptr);
    EXPECT_TRUE(questions.empty());

    questionAnswers = {DiscardAnswer::Cancel};
    window.Undo1->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
              TForm1::CannotSaveBeforeDiscardQuestion(8, QStringLiteral("the box has been edited since the search.")));
    EXPECT_EQ(window.Pieces->GetCount(), 12) << "Cancel keeps the set";
    ASSERT_NE(window.Packer, nullptr);
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);

    window.Undo1->trigger(); // answered Discard
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(window.Pieces->GetCount(), 5);
    ExpectSearchForgotten();

    // Redo asks too, on the way to a set whose search is dropped.
    window.Redo1->trigger();
    window.Redo1->trigger();
    ASSERT_EQ(window.Pattern->GetCount(), 60);
    EXPECT_EQ(questions.size(), 2u) << "no search, nothing to ask";
    ChooseSet(4);
    window.Undo1->trigger();
    ASSERT_EQ(window.Pattern->GetCount(), 60);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    messages.clear();
    questionAnswers = {DiscardAnswer::Cancel};
    window.Redo1->trigger();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(window.Pieces->GetCount(), 12);
    ASSERT_NE(window.Packer, nullptr);
    window.Redo1->trigger(); // answered Discard
    EXPECT_EQ(questions.size(), 4u);
    EXPECT_EQ(window.Pieces->GetCount(), 5);
    ExpectSearchForgotten();
}

// A set read from a pieces file is a step as the options window's is; Redo says
// again what the status bar said of the set.
TEST_F(MainWindowTest, SetFromAFileIsUndoneAndRedone)
{
    TForm1& window = Window();
    DrawBox("##\n");
    dialogAnswers = {QString::fromStdString(std::string(TILMERA_EXAMPLES) + "/pieces-pentominoes-and-square.txt")};
    window.PieceSetFromFile1->trigger();
    ASSERT_EQ(window.Pieces->GetCount(), 13);
    const QString note = window.SearchStatus->text();
    EXPECT_EQ(window.Undo1->text(), "&Undo Piece Set from File");

    window.Undo1->trigger();
    EXPECT_EQ(window.Pieces->GetCount(), 12);
    EXPECT_EQ(Box(window), "##\n");
    EXPECT_EQ(window.BoxStatus->text(), "12 pentominoes \u00b7 2 of 60 cells");
    EXPECT_EQ(window.SearchStatus->text(), "");

    window.Redo1->trigger();
    EXPECT_EQ(window.Pieces->GetCount(), 13);
    EXPECT_EQ(window.Pattern->GetCapacity(), 64);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    EXPECT_EQ(window.SearchStatus->text(), note);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

TEST_F(MainWindowTest, AnOpenedFileStartsTheHistoryAfresh)
{
    TForm1& window = Window();
    TempFolder folder;
    WriteFileBytes(folder / "strip.tlm", Solved(RectanglePicture(20, 3), 5).FileBytes());
    DrawBox("##\n");
    ChooseSet(4);
    DrawBox("##\n");
    window.Undo1->trigger();
    ASSERT_TRUE(window.Redo1->isEnabled());
    dialogAnswers = {Name(folder / "strip.tlm")};
    window.Open1->trigger();
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    EXPECT_EQ(window.BoxHistory->count(), 0);
    EXPECT_FALSE(window.Undo1->isEnabled());
    EXPECT_FALSE(window.Redo1->isEnabled());
}

} // namespace
