// The piece set window through its real widgets: drawing pieces on the grid by
// mouse and keys, what the reader refuses shown in its words, Use, Open and
// Save, copies, order, one-sided sets, sets kept as stored, undo and the question
// before changes are lost.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"
#include "tests/ui/pieceset/EditPieceSetFromMenu.h"

#include "engine/search/QuiloPacker.h"
#include "model/PiecesFile.h"
#include "model/PiecesFileWriter.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceDrawingGrid.h"
#include "ui/pieceset/PieceSetEditor.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

struct UsedSet {
    SetCodes codes;
    bool oneSided = false;
};

class PieceSetEditorTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        editor.reset();
        MainWindowTest::TearDown();
    }

    PieceSetEditor& Open(const Polyominoes& start)
    {
        editor = std::make_unique<PieceSetEditor>(
            start, [this](std::unique_ptr<Polyominoes> pieces, std::vector<PieceCount>, bool oneSided) {
                used.push_back({CodesOf(*pieces), oneSided});
                return takeSets;
            });
        shown = editor.get();
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get(), kPatienceMilliseconds));
        return *editor;
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void ClickCell(DrawnSquare cell)
    {
        QTest::mouseClick(shown->Grid, Qt::LeftButton, Qt::NoModifier, PieceDrawingGrid::CellCentre(cell));
    }

    // One press, a drag over the cells in order, and the release.
    void Drag(const std::vector<DrawnSquare>& cells)
    {
        QTest::mousePress(shown->Grid, Qt::LeftButton, Qt::NoModifier, PieceDrawingGrid::CellCentre(cells.front()));
        for (const DrawnSquare& cell : cells) {
            QTest::mouseMove(shown->Grid, PieceDrawingGrid::CellCentre(cell));
        }
        QTest::mouseRelease(shown->Grid, Qt::LeftButton, Qt::NoModifier, PieceDrawingGrid::CellCentre(cells.back()));
    }

    // A new piece drawn from a text picture ('#' a square) by clicks, its top-left
    // corner on cell (1, 1) of the grid.
    void DrawNewPiece(const std::string& picture)
    {
        Click(shown->NewPiece);
        int row = 1;
        int column = 1;
        for (const char ch : picture) {
            if (ch == '\n') {
                ++row;
                column = 1;
                continue;
            }
            if (ch == '#') {
                ClickCell({row, column});
            }
            ++column;
        }
    }

    SetCodes EditorCodes() const { return editor->Set() ? CodesOf(*editor->Set()) : SetCodes{}; }

    std::unique_ptr<PieceSetEditor> editor;
    PieceSetEditor* shown = nullptr; // the window the helpers draw in
    std::vector<UsedSet> used;
    bool takeSets = true; // what the owner answers when a set is handed over
    TempFolder folder;
};

// The pentominoes with the 2 x 2 square drawn after them are the example file's
// set: pieces, order and orientation lists, so its records are the same.
TEST_F(PieceSetEditorTest, PentominoesAndADrawnSquareAreTheExampleSet)
{
    Open(Polyominoes(4));
    editor->StartPentominoes->trigger();
    Click(editor->NewPiece);
    Drag({{2, 2}, {2, 3}});
    Drag({{3, 3}, {3, 2}});
    ASSERT_TRUE(editor->UseButton->isEnabled()) << editor->ProblemText().toStdString();
    Click(editor->UseButton);

    ASSERT_EQ(used.size(), 1u);
    EXPECT_FALSE(used[0].oneSided);
    EXPECT_EQ(used[0].codes, CodesOf(*ReadPiecesFile(Example("pieces-pentominoes-and-square.txt"),
                                                     Turning::TurnAndMirror)));
    EXPECT_FALSE(editor->isVisible());
}

// Every text the window shows: what is wrong, the list's entries, the hints.
QStringList ShownTexts(const PieceSetEditor& editor)
{
    QStringList texts{editor.Problem->text(), editor.Summary->text()};
    for (int row = 0; row < editor.PieceList->count(); ++row) {
        texts << editor.PieceList->item(row)->text() << editor.PieceList->item(row)->toolTip();
    }
    for (const QWidget* widget : editor.findChildren<QWidget*>()) {
        texts << widget->toolTip();
    }
    return texts;
}

// What the reader refuses is said in its words as it is drawn, but for a piece
// or a set without squares, which is told how to draw on the grid rather than
// how to write a file; and Use (by the button or by Enter) hands nothing over
// until it is mended.
TEST_F(PieceSetEditorTest, WrongDrawingDisablesUseWithTheReadersWords)
{
    struct Case {
        const char* name;
        std::function<void()> draw;
        QString words;
    };
    const std::vector<Case> cases = {
        {"apart", [this] { DrawNewPiece("#.\n.#\n"); },
         QStringLiteral("Piece 13: the square in column 3 is not joined edge to edge to the piece's first square; "
                        "a piece must be in one part")},
        {"nine squares", [this] { DrawNewPiece("###\n###\n###\n"); },
         QStringLiteral("Piece 13: 9 squares; a piece has at most 8")},
        {"no squares", [this] { Click(editor->NewPiece); },
         QStringLiteral("Piece 13: no squares; click or drag on the grid to draw them, or use the arrow keys and "
                        "Space")},
        {"no squares before a piece drawn apart",
         [this] {
             Click(editor->NewPiece);
             DrawNewPiece("#.\n.#\n");
         },
         QStringLiteral("Piece 13: no squares; click or drag on the grid to draw them, or use the arrow keys and "
                        "Space")},
        {"65 pieces",
         [this] {
             for (int k = 12; k < 65; ++k) {
                 Click(editor->AddCopy);
             }
         },
         QStringLiteral("Piece 65: too many pieces; a set has at most 64")},
        {"no pieces", [this] { editor->StartEmpty->trigger(); },
         QStringLiteral("No pieces; click or drag on the grid to draw one, or use the arrow keys and Space")},
    };
    for (const Case& c : cases) {
        Open(Polyominoes(5));
        c.draw();
        EXPECT_EQ(editor->Problem->text(), c.words) << c.name;
        // The characters of a pieces file are no concern of someone drawing.
        for (const QString& text : ShownTexts(*editor)) {
            EXPECT_FALSE(text.contains('#') || text.contains(QStringLiteral("'X'"))) << c.name << ": " << text.toStdString();
        }
        EXPECT_FALSE(editor->UseButton->isEnabled()) << c.name;
        EXPECT_FALSE(editor->SaveButton->isEnabled()) << c.name;
        QTest::keyClick(editor->Grid, Qt::Key_Return);
        EXPECT_TRUE(used.empty()) << c.name;
        EXPECT_TRUE(editor->isVisible()) << c.name;

        // Undone, the set is whole again.
        while (editor->History->canUndo()) {
            editor->History->undo();
        }
        EXPECT_TRUE(editor->UseButton->isEnabled()) << c.name;
        EXPECT_TRUE(editor->Problem->text().isEmpty()) << c.name;
    }
}

// The list names each piece's place, squares and copies, and marks a piece the
// reader refuses.
TEST_F(PieceSetEditorTest, ListShowsSquaresCopiesAndWhatIsWrong)
{
    Open(Polyominoes(4));
    editor->PieceList->setCurrentRow(2);
    Click(editor->AddCopy);
    DrawNewPiece("#..\n..#\n");
    ASSERT_EQ(editor->PieceList->count(), 7);
    EXPECT_EQ(editor->PieceList->item(0)->text(), QStringLiteral("1. 4 squares"));
    EXPECT_EQ(editor->PieceList->item(2)->text(), QStringLiteral("3. 4 squares, 2 copies"));
    EXPECT_EQ(editor->PieceList->item(3)->text(), QStringLiteral("4. 4 squares, 2 copies"));
    EXPECT_EQ(editor->PieceList->item(6)->text(),
              QStringLiteral("7. 2 squares \u2014 the square in column 4 is not joined edge to edge to the piece's "
                             "first square; a piece must be in one part"));
    Click(editor->NewPiece);
    EXPECT_EQ(editor->PieceList->item(7)->text(),
              QStringLiteral("8. 0 squares \u2014 no squares; click or drag on the grid to draw them, or use the arrow "
                             "keys and Space"));
}

TEST_F(PieceSetEditorTest, PiecesAreReorderedDeletedAndCopied)
{
    const Polyominoes tetrominoes(4);
    const SetCodes start = CodesOf(tetrominoes);
    Open(tetrominoes);
    editor->PieceList->setCurrentRow(1);
    Click(editor->MoveDown);
    SetCodes expected = start;
    std::swap(expected[1], expected[2]);
    EXPECT_EQ(EditorCodes(), expected);
    EXPECT_EQ(editor->PieceList->currentRow(), 2);

    QTest::keyClick(editor->PieceList, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(editor->PieceList, Qt::Key_Up, Qt::ControlModifier);
    expected = start;
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(EditorCodes(), expected);
    EXPECT_FALSE(editor->MoveUp->isEnabled()) << "the first piece goes no higher";

    QTest::keyClick(editor->PieceList, Qt::Key_Delete);
    expected.erase(expected.begin());
    EXPECT_EQ(EditorCodes(), expected);

    Click(editor->AddCopy);
    expected.insert(expected.begin() + 1, expected[0]);
    EXPECT_EQ(EditorCodes(), expected);
    EXPECT_EQ(editor->PieceList->currentRow(), 1);
}

// A one-sided set is shown one-sided and handed over so; the box turns a drawn
// set from one to the other.
TEST_F(PieceSetEditorTest, OneSidedSetKeepsItsFlag)
{
    const std::unique_ptr<Polyominoes> oneSided = MakeTestSet(TestSet::OneSidedTetrominoes);
    Open(*oneSided);
    EXPECT_TRUE(editor->OneSided->isChecked());
    EXPECT_EQ(EditorCodes(), CodesOf(*oneSided));
    QTest::keyClick(editor.get(), Qt::Key_Return);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_TRUE(used[0].oneSided);
    EXPECT_EQ(used[0].codes, CodesOf(*oneSided));

    Open(*oneSided);
    Click(editor->OneSided);
    EXPECT_FALSE(editor->OneSided->isChecked());
    EXPECT_EQ(EditorCodes(),
              CodesOf(*ReadPiecesFile(Example("pieces-one-sided-tetrominoes.txt"), Turning::TurnAndMirror)));
    QTest::keyClick(editor->OneSided, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(editor->OneSided->isChecked());
    EXPECT_EQ(EditorCodes(), CodesOf(*oneSided));
}

// Saved and opened again, in a new window, the set is the same, and a one-sided
// set is opened one-sided.
TEST_F(PieceSetEditorTest, SaveThenOpenGivesTheSameSet)
{
    for (const bool oneSided : {false, true}) {
        const std::string name = oneSided ? "one-sided.txt" : "free.txt";
        Open(Polyominoes(5));
        DrawNewPiece("##\n##\n");
        DrawNewPiece("#\n");
        if (oneSided) {
            Click(editor->OneSided);
        }
        const SetCodes drawn = EditorCodes();
        ASSERT_FALSE(drawn.empty()) << editor->ProblemText().toStdString();
        dialogAnswers = {Name(folder / name)};
        Click(editor->SaveButton);
        ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_TRUE(editor->History->isClean());
        EXPECT_EQ(CodesOf(*ReadPiecesFile((folder / name).string(), oneSided ? Turning::TurnOnly
                                                                             : Turning::TurnAndMirror)),
                  drawn)
            << name;

        Open(Polyominoes(4));
        dialogAnswers = {Name(folder / name)};
        QTest::keyClick(editor.get(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_EQ(editor->OneSided->isChecked(), oneSided) << name;
        EXPECT_EQ(EditorCodes(), drawn) << name;
        EXPECT_TRUE(editor->History->isClean());
    }
}

// A file the reader refuses is shown in its words, and the drawings stay.
TEST_F(PieceSetEditorTest, RefusedFileLeavesTheDrawings)
{
    std::ofstream(folder / "apart.txt") << "##\n\n#.\n.#\n";
    Open(Polyominoes(4));
    dialogAnswers = {Name(folder / "apart.txt")};
    Click(editor->OpenButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].error);
    EXPECT_TRUE(messages[0].text.startsWith(Name(folder / "apart.txt") + QStringLiteral(":4: piece 2: the square")))
        << messages[0].text.toStdString();
    EXPECT_EQ(EditorCodes(), CodesOf(Polyominoes(4)));
    EXPECT_FALSE(editor->History->canUndo());
}

// A set stored with some orientations left out is shown and handed over as
// stored; an edit makes a new set with every orientation, and undoing it brings
// the stored set back.
TEST_F(PieceSetEditorTest, SetStoredWithSomeOrientationsIsUsedAsStored)
{
    const std::unique_ptr<Polyominoes> stored = MakeTestSet(TestSet::PentominoesFirstFour);
    Open(*stored);
    EXPECT_TRUE(editor->StoredNote->isVisible());
    EXPECT_EQ(editor->StoredNote->text(), PieceSetEditor::StoredSetNote);
    EXPECT_EQ(EditorCodes(), CodesOf(*stored));
    EXPECT_FALSE(editor->SaveButton->isEnabled()) << "a pieces file cannot hold the stored lists";
    EXPECT_TRUE(editor->UseButton->isEnabled());

    Click(editor->OneSided);
    Click(editor->OneSided);
    EXPECT_FALSE(editor->StoredNote->isVisible());
    EXPECT_EQ(EditorCodes(), CodesOf(Polyominoes(5)));
    EXPECT_TRUE(editor->SaveButton->isEnabled());

    editor->History->undo();
    editor->History->undo();
    EXPECT_TRUE(editor->StoredNote->isVisible());
    Click(editor->UseButton);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].codes, CodesOf(*stored));
}

// A press and drag is one step of the history, undone and redone whole.
TEST_F(PieceSetEditorTest, DragIsUndoneAndRedoneAsOneStep)
{
    Open(Polyominoes(4));
    Click(editor->NewPiece);
    Drag({{1, 1}, {1, 2}, {1, 3}, {2, 3}});
    ASSERT_EQ(editor->Draft().pieces.back().size(), 4u);
    QTest::keyClick(editor->Grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(editor->Draft().pieces.back().empty());
    QTest::keyClick(editor->Grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->Draft().pieces.back().size(), 4u);

    // A drag that starts on a square clears the squares it passes.
    Drag({{1, 3}, {2, 3}});
    EXPECT_EQ(editor->Draft().pieces.back(), (PieceDrawing{{1, 1}, {1, 2}}));
    Click(editor->UndoButton);
    Click(editor->UndoButton);
    EXPECT_EQ(editor->Draft().pieces.size(), 6u);
    EXPECT_TRUE(editor->Draft().pieces.back().empty());
    Click(editor->UndoButton);
    EXPECT_EQ(editor->Draft().pieces.size(), 5u);
    EXPECT_FALSE(editor->UndoButton->isEnabled());
    Click(editor->RedoButton);
    EXPECT_EQ(editor->Draft().pieces.size(), 6u);
}

// The whole window from the keyboard: access keys, the cell cursor, Space, Enter.
TEST_F(PieceSetEditorTest, SetIsDrawnAndUsedFromTheKeyboard)
{
    Open(Polyominoes(4));
    // An access key clicks its button as the mouse does, a moment later.
    QTest::keyClick(editor.get(), Qt::Key_N, Qt::AltModifier); // New Piece
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor->Draft().pieces.size() == 6; }, kPatienceMilliseconds));
    QTest::keyClick(editor.get(), Qt::Key_W, Qt::AltModifier); // the drawing grid
    ASSERT_TRUE(editor->Grid->hasFocus());
    editor->Grid->SetCursorCell({0, 0});
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down,
                              Qt::Key_Space}) {
        QTest::keyClick(editor->Grid, key);
    }
    EXPECT_EQ(editor->Draft().pieces.back(), (PieceDrawing{{1, 1}, {1, 2}, {2, 2}}));
    QTest::keyClick(editor->Grid, Qt::Key_Space);
    EXPECT_EQ(editor->Draft().pieces.back(), (PieceDrawing{{1, 1}, {1, 2}}));
    QTest::keyClick(editor->Grid, Qt::Key_Return);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].codes.size(), 6u);
}

// Closing with changes neither used nor saved asks; Cancel, or a save dialog that
// is cancelled, keeps the window open.
TEST_F(PieceSetEditorTest, CloseWithChangesAsksSaveDiscardOrCancel)
{
    struct Case {
        const char* name;
        DiscardAnswer answer;
        QString saveAs;
        bool closes;
    };
    const Case cases[] = {
        {"cancel", DiscardAnswer::Cancel, {}, false},
        {"discard", DiscardAnswer::Discard, {}, true},
        {"save", DiscardAnswer::Save, Name(folder / "kept.txt"), true},
        {"save cancelled", DiscardAnswer::Save, {}, false},
    };
    for (const Case& c : cases) {
        Open(Polyominoes(4));
        QTest::keyClick(editor.get(), Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible()) << c.name << ": nothing changed, nothing asked";
        EXPECT_TRUE(questions.empty()) << c.name;

        Open(Polyominoes(4));
        DrawNewPiece("##\n");
        questions.clear();
        questionAnswers = {c.answer};
        dialogAnswers = {c.saveAs};
        QTest::keyClick(editor.get(), Qt::Key_Escape);
        ASSERT_EQ(questions.size(), 1u) << c.name;
        EXPECT_EQ(questions[0].text, PieceSetEditor::SaveChangesQuestion);
        EXPECT_TRUE(questions[0].canSave);
        EXPECT_EQ(editor->isVisible(), !c.closes) << c.name;
        EXPECT_TRUE(used.empty()) << c.name;
        questions.clear();
    }
    EXPECT_EQ(CodesOf(*ReadPiecesFile((folder / "kept.txt").string(), Turning::TurnAndMirror)).size(), 6u);

    // A set that cannot be saved can only be given up.
    Open(Polyominoes(4));
    DrawNewPiece("#.#\n");
    questionAnswers = {DiscardAnswer::Cancel};
    Click(editor->CloseButton);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(questions[0].canSave);
    EXPECT_TRUE(editor->isVisible());
}

// An owner that does not take the set (its user cancelled) leaves the window open
// with its changes.
TEST_F(PieceSetEditorTest, RefusedUseKeepsTheWindowOpen)
{
    takeSets = false;
    Open(Polyominoes(4));
    DrawNewPiece("##\n");
    Click(editor->UseButton);
    EXPECT_EQ(used.size(), 1u);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->History->isClean());
}

// Options > Edit Piece Set... from the main window: the window runs modally, so
// what the user does in it runs from the event loop that it starts.
class EditPieceSetCommandTest : public PieceSetEditorTest {
protected:
    // Opens the window from the menu and runs `inside` in it; the window is shut
    // afterwards if `inside` left it open, so that a failure cannot hang the test.
    void EditPieceSet(const std::function<void(PieceSetEditor&)>& inside)
    {
        EditPieceSetFromMenu(Window(), shown, inside);
    }

    void DrawSquareAfterThePentominoes(PieceSetEditor& window)
    {
        window.StartPentominoes->trigger();
        Click(window.NewPiece);
        Drag({{2, 2}, {2, 3}});
        Drag({{3, 3}, {3, 2}});
    }
};

// Drawn in the window and used, the pentominoes and the square are the example
// file's set, and the box of the 8 x 8 puzzle stores first the record that the
// engine stores for that file's set, as tilmera-solve --pieces searches it.
TEST_F(EditPieceSetCommandTest, DrawnSetIsSearchedAsItsPiecesFile)
{
    const std::unique_ptr<Polyominoes> example =
        ReadPiecesFile(Example("pieces-pentominoes-and-square.txt"), Turning::TurnAndMirror);
    EditPieceSet([this](PieceSetEditor& window) {
        EXPECT_EQ(CodesOf(*window.Set()), CodesOf(Polyominoes(5))) << "it starts from the set in use";
        DrawSquareAfterThePentominoes(window);
        Click(window.UseButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(CodesOf(*Window().Pieces), CodesOf(*example));
    EXPECT_EQ(Window().Pattern->GetCapacity(), 64);
    EXPECT_EQ(Window().Pattern->GetCount(), 0);
    ExpectSearchForgotten();
    EXPECT_EQ(Window().SearchStatus->text(),
              QStringLiteral("13 pieces drawn, 64 squares in all: draw a box of 64 cells"));

    const std::string box = ExamplePicture("pentominoes-and-square-8x8.txt");
    DrawBox(box);
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().FoundCount >= 1; }, kPatienceMilliseconds));
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    const Solved engine(box, ReadPiecesFile(Example("pieces-pentominoes-and-square.txt"), Turning::TurnAndMirror), 1);
    EXPECT_EQ(SolutionOf(*Window().Packer, 0), SolutionOf(*engine.packer, 0));

    // The next time, the window starts from the drawn set.
    EditPieceSet([this, &example](PieceSetEditor& window) {
        EXPECT_EQ(CodesOf(*window.Set()), CodesOf(*example));
        EXPECT_FALSE(window.StoredNote->isVisible());
    });
}

// Use asks, as "Piece Set from File..." does, before solutions in no file are
// lost; Cancel there keeps the window open and the window's set as it was.
TEST_F(EditPieceSetCommandTest, UseAsksBeforeUnsavedSolutionsAreLost)
{
    Solve20x3();
    const Polyominoes* before = Window().Pieces.get();
    EditPieceSet([this, before](PieceSetEditor& window) {
        DrawSquareAfterThePentominoes(window);
        questionAnswers = {DiscardAnswer::Cancel};
        Click(window.UseButton);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, TForm1::SaveBeforeDiscardQuestion(8));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Window().Pieces.get(), before);
        EXPECT_EQ(Window().Packer->GetSolutionCount(), 8);

        questionAnswers = {DiscardAnswer::Discard};
        Click(window.UseButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(Window().Pieces->GetCount(), 13);
    ExpectSearchForgotten();
}

TEST_F(EditPieceSetCommandTest, ItemIsDisabledWhileASearchRuns)
{
    StartLongSearch();
    EXPECT_FALSE(Window().EditPieceSet1->isEnabled());
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(Window().EditPieceSet1->isEnabled());
}

// A set used from the window is a step of the main window's history: Undo brings
// back the set and the box before it, Redo the drawn set with its empty box.
TEST_F(EditPieceSetCommandTest, UsedSetIsUndoneAndRedone)
{
    DrawBox("###\n");
    EditPieceSet([this](PieceSetEditor& window) {
        DrawSquareAfterThePentominoes(window);
        Click(window.UseButton);
    });
    const SetCodes drawn = CodesOf(*Window().Pieces);
    ASSERT_EQ(Window().Pieces->GetCount(), 13);
    const QString note = Window().SearchStatus->text();
    EXPECT_EQ(Window().Undo1->text(), "&Undo Use Drawn Piece Set");

    Window().Undo1->trigger();
    EXPECT_EQ(CodesOf(*Window().Pieces), CodesOf(Polyominoes(5)));
    EXPECT_EQ(Window().Pattern->GetCapacity(), 60);
    EXPECT_EQ(Window().Pattern->GetCount(), 3);
    EXPECT_EQ(Window().BoxStatus->text(), "12 pentominoes \u00b7 3 of 60 cells");
    EXPECT_EQ(Window().SearchStatus->text(), "");

    Window().Redo1->trigger();
    EXPECT_EQ(CodesOf(*Window().Pieces), drawn);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 64);
    EXPECT_EQ(Window().Pattern->GetCount(), 0);
    EXPECT_EQ(Window().SearchStatus->text(), note);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

} // namespace
