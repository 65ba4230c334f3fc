// The counts of the piece set window: each piece's count beside it in the list,
// typed or chosen, handed over by Use with the set, undone with the window's
// Ctrl+Z, started as any number of each from a built-in set, saved and opened
// with the pieces file; what is wrong with a count, and the squares weighed
// against the main window's box; and the counts the main window takes.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"
#include "tests/ui/pieceset/EditPieceSetFromMenu.h"

#include "model/PieceCount.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceCountBox.h"
#include "ui/pieceset/PieceDrawingGrid.h"
#include "ui/pieceset/PieceSetEditor.h"
#include "ui/widgets/ElidedLabel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<PieceCount> Each(std::size_t pieces, PieceCount count) { return std::vector<PieceCount>(pieces, count); }

std::vector<PieceCount> OnceBut(std::size_t pieces, std::size_t j, PieceCount count)
{
    std::vector<PieceCount> counts(pieces, kUsedOnce);
    counts[j] = count;
    return counts;
}

// Every piece once: the counts of a plain set, given or not.
bool EachOnce(const std::vector<PieceCount>& counts)
{
    return std::all_of(counts.begin(), counts.end(), [](PieceCount count) { return count == kUsedOnce; });
}

// The counts as the boxes beside the pieces show them.
QStringList ShownCounts(const PieceSetEditor& editor)
{
    QStringList texts;
    for (int row = 0; row < editor.PieceList->count(); ++row) {
        texts << editor.CountBox(row)->currentText();
    }
    return texts;
}

class PieceSetCountsTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        editor.reset();
        MainWindowTest::TearDown();
    }

    PieceSetEditor& Open(const Polyominoes& start, std::vector<PieceCount> counts = {}, std::int32_t boxCells = 0)
    {
        editor = std::make_unique<PieceSetEditor>(
            start, counts, boxCells,
            [this](std::unique_ptr<Polyominoes> pieces, std::vector<PieceCount> handed, bool) {
                used.push_back(CodesOf(*pieces));
                usedCounts.push_back(std::move(handed));
                return true;
            });
        shown = editor.get();
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get(), kPatienceMilliseconds));
        return *editor;
    }

    // Types `text` over the count of piece `row` and finishes it with `key`
    // (Tab goes on to the next control, Enter is Use).
    void TypeCount(int row, const QString& text, Qt::Key key = Qt::Key_Tab)
    {
        shown->PieceList->scrollToItem(shown->PieceList->item(row));
        QLineEdit* field = shown->CountBox(row)->lineEdit();
        // The list lays its rows out once the event loop is back.
        ASSERT_TRUE(QTest::qWaitFor([field] { return !field->visibleRegion().isEmpty(); }, kPatienceMilliseconds));
        QTest::mouseClick(field, Qt::LeftButton);
        // The keys go where the window sends them: to the box, which hands them on.
        PieceCountBox* box = shown->CountBox(row);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, key);
    }

    // Chooses `text` in the drop-down of piece `row`, as the user does: opened
    // with a click, the entry picked with the keys.
    void ChooseCount(int row, const QString& text)
    {
        PieceCountBox* box = shown->CountBox(row);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, kPatienceMilliseconds));
        list->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<PieceSetEditor> editor;
    PieceSetEditor* shown = nullptr;
    std::vector<SetCodes> used;
    std::vector<std::vector<PieceCount>> usedCounts;
    TempFolder folder;
};

// Each row of the list has its count box on its right, inside the row, clear of
// the piece's picture and words.
TEST_F(PieceSetCountsTest, EachPieceHasItsCountBesideIt)
{
    Open(Polyominoes(5));
    ASSERT_EQ(editor->PieceList->count(), 12);
    EXPECT_EQ(ShownCounts(*editor), QStringList(12, QStringLiteral("1")));
    for (int row = 0; row < 12; row += 11) {
        const QRect rowRect = editor->PieceList->visualItemRect(editor->PieceList->item(row));
        const QRect box = editor->CountBox(row)->geometry();
        EXPECT_TRUE(rowRect.contains(box)) << row;
        EXPECT_GE(box.left(), rowRect.right() - PieceRowDelegate::CountRoom()) << row;
        EXPECT_TRUE(editor->CountBox(row)->isVisible()) << row;
    }
    EXPECT_EQ(editor->CountBox(0)->count(), PieceCountBox::Choices.size());
}

// A count typed beside a piece, finished with Enter, is handed over with the set:
// Enter is Use there as everywhere in the window.
TEST_F(PieceSetCountsTest, TypedCountIsHandedOverWithTheSet)
{
    Open(Polyominoes(4));
    TypeCount(2, QStringLiteral("0-2"), Qt::Key_Return);
    ASSERT_EQ(usedCounts.size(), 1u) << editor->ProblemText().toStdString();
    EXPECT_EQ(usedCounts[0], OnceBut(5, 2, PieceCount{0, 2}));
    EXPECT_EQ(used[0], CodesOf(Polyominoes(4)));
    EXPECT_FALSE(editor->isVisible());
}

// A count chosen from the drop-down is one step of the window's history, taken
// back by Ctrl+Z and the Undo button, made again by Ctrl+Y; a text that names
// the count already there ("1-1") is no step. The piece counted goes on the grid.
TEST_F(PieceSetCountsTest, CountIsUndoneAndRedoneWithTheWindowsHistory)
{
    Open(Polyominoes(4));
    ChooseCount(3, QStringLiteral("any"));
    EXPECT_EQ(editor->Draft().counts[3], QStringLiteral("any"));
    EXPECT_EQ(editor->PieceList->currentRow(), 3);
    EXPECT_EQ(editor->Counts(), OnceBut(5, 3, kAnyNumber));
    EXPECT_EQ(editor->Summary->text(), QStringLiteral("5 pieces, 16 squares or more: a box of 16 cells or more"));
    EXPECT_EQ(editor->History->undoText(), QStringLiteral("Count"));

    QTest::keyClick(editor->PieceList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownCounts(*editor), QStringList(5, QStringLiteral("1")));
    EXPECT_EQ(editor->Counts(), Each(5, kUsedOnce));
    EXPECT_EQ(editor->Summary->text(), QStringLiteral("5 pieces, 20 squares in all: a box of 20 cells"));
    EXPECT_FALSE(editor->History->canUndo());
    QTest::keyClick(editor->PieceList, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->CountBox(3)->currentText(), QStringLiteral("any"));

    TypeCount(0, QStringLiteral("1-1"));
    EXPECT_EQ(editor->CountBox(0)->currentText(), QStringLiteral("1"));
    EXPECT_EQ(editor->History->count(), 1);
    TypeCount(0, QStringLiteral(" 2-3 "));
    EXPECT_EQ(editor->CountBox(0)->currentText(), QStringLiteral("2-3"));
    Click(editor->UndoButton);
    EXPECT_EQ(editor->CountBox(0)->currentText(), QStringLiteral("1"));
    EXPECT_EQ(editor->CountBox(3)->currentText(), QStringLiteral("any"));
}

// A copy is used as often as its piece; moving and deleting pieces takes their
// counts with them.
TEST_F(PieceSetCountsTest, CountsGoWithTheirPieces)
{
    Open(Polyominoes(4));
    TypeCount(1, QStringLiteral("2"));
    TypeCount(4, QStringLiteral("any"));
    editor->PieceList->setCurrentRow(1);
    Click(editor->AddCopy);
    EXPECT_EQ(ShownCounts(*editor), (QStringList{"1", "2", "2", "1", "1", "any"}));
    Click(editor->MoveDown);
    Click(editor->MoveDown);
    EXPECT_EQ(ShownCounts(*editor), (QStringList{"1", "2", "1", "1", "2", "any"}));
    editor->PieceList->setCurrentRow(0);
    Click(editor->DeletePiece);
    EXPECT_EQ(ShownCounts(*editor), (QStringList{"2", "1", "1", "2", "any"}));
    EXPECT_EQ(editor->Counts(), (std::vector<PieceCount>{{2, 2}, kUsedOnce, kUsedOnce, {2, 2}, kAnyNumber}));
}

// What is wrong with a count is said in the reader's words for a count line,
// its box turns red, and Use waits until it is mended or undone.
TEST_F(PieceSetCountsTest, WrongCountIsSaidAndUseWaits)
{
    struct Case {
        const char* name;
        const char* picture; // one piece drawn after the empty set, or none: the tetrominoes
        QString count;       // for the first piece
        QString words;
    };
    const std::vector<Case> cases = {
        {"no count", nullptr, "two",
         "Piece 1: a bad count: 'two' is no count; write a number (2), a range (0-2), 'any' or a least number and "
         "'+' (1+)"},
        {"ends swapped", nullptr, "3-1", "Piece 1: a bad count: the range 3-1 has its ends swapped"},
        {"too large", nullptr, "600", "Piece 1: a bad count: 600 is more than 512, the most a count may name"},
        {"nothing", nullptr, "", "Piece 1: a bad count: no count given; write a number (2), a range (0-2), 'any' or a "
                                 "least number and '+' (1+)"},
        {"no piece used", "##\n", "0", "No piece is used: every count is 0; give a piece a count above 0"},
        {"more than a box", "####\n####\n", "65", "The pieces cover 520 squares; a box has at most 512 cells"},
    };
    for (const Case& c : cases) {
        if (c.picture == nullptr) {
            Open(Polyominoes(4));
        } else {
            Open(Polyominoes(4));
            editor->StartEmpty->trigger();
            int row = 0;
            int column = 1;
            for (const char* ch = c.picture; *ch != '\0'; ++ch) {
                if (*ch == '\n') {
                    ++row;
                    column = 1;
                    continue;
                }
                QTest::mouseClick(editor->Grid, Qt::LeftButton, Qt::NoModifier,
                                  PieceDrawingGrid::CellCentre({row + 1, column++}));
            }
        }
        TypeCount(0, c.count);
        EXPECT_EQ(editor->ProblemText(), c.words) << c.name;
        EXPECT_EQ(editor->Problem->text(), c.words) << c.name;
        EXPECT_EQ(editor->CountBox(0)->HoldsCount(), c.picture != nullptr) << c.name;
        EXPECT_FALSE(editor->UseButton->isEnabled()) << c.name;
        EXPECT_FALSE(editor->SaveButton->isEnabled()) << c.name;
        QTest::keyClick(editor->PieceList, Qt::Key_Return);
        EXPECT_TRUE(usedCounts.empty()) << c.name;

        editor->History->undo();
        EXPECT_TRUE(editor->ProblemText().isEmpty()) << c.name;
        EXPECT_TRUE(editor->UseButton->isEnabled()) << c.name;
    }
}

// "Any Number of Each" starts from a built-in set with every piece counted "any",
// as one step; Use hands the counts over.
TEST_F(PieceSetCountsTest, BuiltInSetStartsAsAnyNumberOfEach)
{
    Open(Polyominoes(4));
    TypeCount(0, QStringLiteral("2"));
    EXPECT_EQ(editor->StartAnyNumber->menu()->actions(),
              (QList<QAction*>{editor->StartTetrominoesAny, editor->StartPentominoesAny, editor->StartHexominoesAny}));
    editor->StartPentominoesAny->trigger();
    EXPECT_EQ(ShownCounts(*editor), QStringList(12, QStringLiteral("any")));
    EXPECT_EQ(CodesOf(*editor->Set()), CodesOf(Polyominoes(5)));
    EXPECT_EQ(editor->Summary->text(), QStringLiteral("12 pieces, any number of squares: a box of any size"));
    EXPECT_EQ(editor->History->undoText(), QStringLiteral("Start From Built-in Set, Any Number of Each"));

    editor->History->undo();
    EXPECT_EQ(ShownCounts(*editor), (QStringList{"2", "1", "1", "1", "1"}));
    editor->History->redo();
    Click(editor->UseButton);
    ASSERT_EQ(usedCounts.size(), 1u);
    EXPECT_EQ(usedCounts[0], Each(12, kAnyNumber));
    EXPECT_EQ(used[0], CodesOf(Polyominoes(5)));
}

// The squares the set covers with its counts are weighed against the main
// window's box: a box they cannot fill, or that cannot hold them, is warned of in
// the problem line, and Use goes on.
TEST_F(PieceSetCountsTest, SquaresAreWeighedAgainstTheBox)
{
    struct Case {
        const char* name;
        std::int32_t boxCells;
        PieceCount first; // of the twelve pentominoes, the rest once
        QString warning;
    };
    const std::vector<Case> cases = {
        {"as many as the box", 60, kUsedOnce, ""},
        {"more than the box", 57, kUsedOnce, "The pieces cover 60 squares; the box has 57 cells"},
        {"range holding the box", 62, {0, 2}, ""},
        {"range short of the box", 90, {0, 2}, "The pieces cover 55 to 65 squares; the box has 90 cells"},
        {"at least more than the box", 50, {1, PieceCount::kNoBound},
         "The pieces cover 60 squares or more; the box has 50 cells"},
        {"any number fills any box", 500, kAnyNumber, ""},
        {"no box yet", 0, {2, 2}, ""},
    };
    for (const Case& c : cases) {
        Open(Polyominoes(5), OnceBut(12, 0, c.first), c.boxCells);
        EXPECT_EQ(editor->WarningText(), c.warning) << c.name;
        EXPECT_EQ(editor->Problem->text(), c.warning) << c.name;
        EXPECT_TRUE(editor->ProblemText().isEmpty()) << c.name;
        EXPECT_TRUE(editor->UseButton->isEnabled()) << c.name;
    }
    // Mended by a count, the warning goes; Use hands over either way.
    Open(Polyominoes(5), {}, 65);
    EXPECT_EQ(editor->WarningText(), QStringLiteral("The pieces cover 60 squares; the box has 65 cells"));
    TypeCount(11, QStringLiteral("2"));
    EXPECT_TRUE(editor->WarningText().isEmpty());
    EXPECT_TRUE(editor->Problem->text().isEmpty());
    TypeCount(11, QStringLiteral("0-1"), Qt::Key_Return);
    ASSERT_EQ(usedCounts.size(), 1u);
    EXPECT_EQ(usedCounts[0], OnceBut(12, 11, PieceCount{0, 1}));
}

// Open reads a pieces file's count lines into the boxes, and Save writes them
// back: the file read again gives the same pieces with the same counts.
TEST_F(PieceSetCountsTest, CountsAreOpenedAndSavedWithThePiecesFile)
{
    std::ofstream(folder / "counted.txt") << "; dominoes, the L tromino and monominoes\n"
                                             "count 3\n##\n\n#.\n##\n\ncount any\n#\n\ncount 0-2\n###\n\ncount 1+\n##\n#.\n";
    Open(Polyominoes(4));
    dialogAnswers = {Name(folder / "counted.txt")};
    Click(editor->OpenButton);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(ShownCounts(*editor), (QStringList{"3", "1", "any", "0-2", "1+"}));
    const CountedPieces file = ReadCountedPiecesFile((folder / "counted.txt").string(), Turning::TurnAndMirror);
    EXPECT_EQ(editor->Counts(), file.counts);
    EXPECT_EQ(CodesOf(*editor->Set()), CodesOf(*file.pieces));

    dialogAnswers = {Name(folder / "saved.txt")};
    Click(editor->SaveButton);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const CountedPieces saved = ReadCountedPiecesFile((folder / "saved.txt").string(), Turning::TurnAndMirror);
    EXPECT_EQ(saved.counts, file.counts);
    EXPECT_EQ(CodesOf(*saved.pieces), CodesOf(*file.pieces));

    // Opened again in a new window, the set is the same with the same counts.
    Open(Polyominoes(5));
    dialogAnswers = {Name(folder / "saved.txt")};
    QTest::keyClick(editor.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(ShownCounts(*editor), (QStringList{"3", "1", "any", "0-2", "1+"}));
    EXPECT_TRUE(editor->History->isClean());
}

// Options > Edit Piece Set... from the main window: the window starts from the
// set in use with its counts and the box's cells, and Use gives the window the
// counts with the set, as one step of its history.
class EditCountedSetTest : public PieceSetCountsTest {
protected:
    void EditPieceSet(const std::function<void(PieceSetEditor&)>& inside)
    {
        EditPieceSetFromMenu(Window(), shown, inside);
    }
};

TEST_F(EditCountedSetTest, UsedCountsAreTheMainWindowsAndUndoneWithTheSet)
{
    EditPieceSet([this](PieceSetEditor& window) {
        ChooseCount(2, QStringLiteral("0-2"));
        Click(window.UseButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(Window().PieceCounts, OnceBut(12, 2, PieceCount{0, 2}));
    EXPECT_EQ(Window().BoxStatus->text(), QStringLiteral("12 pentominoes drawn, counts 1 to 0-2 \u00b7 0 cells"));
    EXPECT_EQ(Window().SearchStatus->text(),
              QStringLiteral("12 pieces drawn, 55 to 65 squares: draw a box of 55 to 65 cells"));
    EXPECT_EQ(Window().PieceSetChoice->currentText(), QStringLiteral("Edited set"));

    // The next time, the window starts from them.
    EditPieceSet([](PieceSetEditor& window) { EXPECT_EQ(window.Counts(), OnceBut(12, 2, PieceCount{0, 2})); });

    Window().Undo1->trigger();
    EXPECT_TRUE(EachOnce(Window().PieceCounts));
    EXPECT_EQ(Window().BoxStatus->text(), QStringLiteral("12 pentominoes \u00b7 0 of 60 cells"));
    EXPECT_EQ(Window().PieceSetChoice->currentText(), QStringLiteral("Pentominoes"));
    Window().Redo1->trigger();
    EXPECT_EQ(Window().PieceCounts, OnceBut(12, 2, PieceCount{0, 2}));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// The pentominoes as any number of each, drawn from the window, are the drop-down's
// entry for them; the box that the window was opened with is weighed.
TEST_F(EditCountedSetTest, AnyNumberOfEachFromTheWindowIsTheBuiltInEntry)
{
    DrawBox("###\n");
    EditPieceSet([this](PieceSetEditor& window) {
        EXPECT_EQ(window.WarningText(), QStringLiteral("The pieces cover 60 squares; the box has 3 cells"));
        window.StartPentominoesAny->trigger();
        EXPECT_TRUE(window.WarningText().isEmpty());
        Click(window.UseButton);
    });
    EXPECT_EQ(Window().PieceCounts, Each(12, kAnyNumber));
    EXPECT_EQ(Window().PieceSetChoice->currentText(), QStringLiteral("Pentominoes, any number of each"));
    EXPECT_EQ(Window().SearchStatus->text(),
              QStringLiteral("12 pieces drawn, any number of squares: draw a box of any size"));
}

} // namespace
