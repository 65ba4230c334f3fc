// The tool bar below the tool strip: its drop-down shows the set in use, the
// built-in sets by name and any other by its file or as edited, and chooses
// another through the same question before solutions in no file are lost and as
// one step of the undo history; Cancel keeps everything, Undo brings the old set
// back. Its commands open the Options menu's dialogs.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/SpeedButton.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

namespace {

// Works the window's real drop-down and then compares the pieces, the box, the search and the undo
// texts with what each choice should leave. Choose goes through the popup list, so it raises the
// question or dialog an entry leads to; questionAnswers and dialogAnswers therefore have to be
// filled before it is called. Entries reads the whole list for comparison with kEntries, the list
// as it stands while a built-in set is in use. Within a test the steps build on one another, as
// Undo and Redo walk over the choices made before them.
std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

// Separators are items with empty text, so they stay in the result as "" and its positions match
// the box's own indexes.
QStringList Entries(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i) {
        entries << box.itemText(i);
    }
    return entries;
}

// Chooses the entry as the user does: the drop-down opened with a click, the
// entry picked in its list with the keys.
void Choose(TForm1& window, const QString& entry)
{
    QComboBox* box = window.PieceSetChoice;
    const int index = box->findText(entry);
    // A failed ASSERT returns from this function only; the calling test goes on to its own checks.
    ASSERT_GE(index, 0) << entry.toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    // This only marks the row. The Return key makes the choice, which counts as one even if the
    // entry is already the current one.
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
}

// Eleven items with a built-in set in use. A set from a file adds its own entry at index 3, right
// after Hexominoes.
const QStringList kEntries = {"Tetrominoes",
                              "Pentominoes",
                              "Hexominoes",
                              "",
                              "Tetrominoes, any number of each",
                              "Pentominoes, any number of each",
                              "Hexominoes, any number of each",
                              "",
                              "From File...",
                              "One-Sided From File...",
                              "Edit..."};

TEST_F(MainWindowTest, PieceSetBarSitsBelowTheToolStripAndShowsTheSetInUse)
{
    TForm1& window = Window();
    EXPECT_EQ(Entries(*window.PieceSetChoice), kEntries);
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Pentominoes");
    // The widgets' positions are mapped to the window, so they can be compared whatever their
    // parents are.
    const QPoint bar = window.ToolBar2->mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(bar.y(), window.Panel1->mapTo(&window, QPoint(0, window.Panel1->height())).y());
    EXPECT_EQ(window.GridArea->mapTo(&window, QPoint(0, 0)).y(), bar.y() + window.ToolBar2->height());
    EXPECT_LE(window.PieceSetChoice->mapTo(&window, QPoint(window.PieceSetChoice->width(), 0)).x(), window.width());
}

TEST_F(MainWindowTest, PieceSetBarAsksFirstCancelKeepsAllAndUndoBringsTheSetBack)
{
    TForm1& window = Window();
    Solve20x3();
    questionAnswers = {DiscardAnswer::Cancel};
    Choose(window, "Hexominoes");
    EXPECT_EQ(questions.size(), 1u) << "the 8 solutions are asked about";
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    ASSERT_NE(window.Packer, nullptr);
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    // Picking the entry has already moved the box to Hexominoes, so after Cancel it has to be set
    // back to the set in use.
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Pentominoes");

    questionAnswers = {DiscardAnswer::Discard};
    Choose(window, "Hexominoes");
    // The list of questions still holds the cancelled one, hence two.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(window.Pieces->GetPieceSize(), 6);
    // 35 hexominoes of 6 squares each make 210.
    EXPECT_EQ(window.Pattern->GetCapacity(), 210);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
    ExpectSearchForgotten();
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Hexominoes");
    EXPECT_EQ(window.Undo1->text(), "&Undo Choose Piece Set");

    // One step brings back both the set and the 60 cells drawn for it.
    window.Undo1->trigger();
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
    EXPECT_EQ(window.Pattern->GetCount(), 60);
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Pentominoes");
    window.Redo1->trigger();
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Hexominoes");
}

TEST_F(MainWindowTest, PieceSetBarLeavesTheSetInUseAlone)
{
    TForm1& window = Window();
    DrawBox("###\n");
    const QString step = window.Undo1->text();
    Choose(window, "Pentominoes");
    // A real change of set would have emptied the box, as Hexominoes does in the test above, and
    // put its own step on top of the history.
    EXPECT_EQ(window.Pattern->GetCount(), 3);
    EXPECT_EQ(window.Undo1->text(), step);
    EXPECT_TRUE(questions.empty());

    // Wheel turns over it go nowhere: no set is chosen by a turn meant for browsing.
    QWheelEvent wheel(QPointF(10, 10), window.PieceSetChoice->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle of -120 is one notch down, which a plain QComboBox normally answers by moving to
    // the next entry.
    QApplication::sendEvent(window.PieceSetChoice, &wheel);
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Pentominoes");
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
}

TEST_F(MainWindowTest, PieceSetBarNamesSetsByTheirFilesAndRunsTheCommands)
{
    TForm1& window = Window();
    dialogAnswers = {Name(Example("pieces-two-tetromino-sets.txt"))};
    Choose(window, "From File...");
    EXPECT_EQ(window.Pieces->GetCount(), 10);
    EXPECT_EQ(window.PieceSetChoice->currentText(), "pieces-two-tetromino-sets.txt");
    EXPECT_EQ(window.PieceSetChoice->currentIndex(), 3) << "after the built-in sets";

    dialogAnswers = {Name(Example("pieces-one-sided-tetrominoes.txt"))};
    Choose(window, "One-Sided From File...");
    EXPECT_EQ(window.Pieces->GetCount(), 7);
    EXPECT_EQ(window.PieceSetChoice->currentText(), "pieces-one-sided-tetrominoes.txt (one-sided)");
    // The second file's entry takes the place of the first one's: 12 items, not 13.
    EXPECT_EQ(window.PieceSetChoice->count(), kEntries.size() + 1);

    // A cancelled dialog changes nothing.
    Choose(window, "From File...");
    EXPECT_EQ(window.PieceSetChoice->currentText(), "pieces-one-sided-tetrominoes.txt (one-sided)");

    // Edit... opens the piece set window with the set in use; closed, it changes nothing.
    bool editorShown = false;
    // Queued before Choose, because a modal window holds up the call that opens it until it is
    // closed. The flag proves that a window was really open to be closed.
    QTimer::singleShot(0, [&editorShown] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            editorShown = true;
            open->close();
        }
    });
    Choose(window, "Edit...");
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(window.Pieces->GetCount(), 7);

    // The first Undo already reaches the earlier file, so neither the cancelled dialog nor the
    // closed editor left a step in the history.
    window.Undo1->trigger();
    EXPECT_EQ(window.PieceSetChoice->currentText(), "pieces-two-tetromino-sets.txt");
    window.Undo1->trigger();
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Pentominoes");
    // With a built-in set in use again, the file's entry is gone from the list.
    EXPECT_EQ(Entries(*window.PieceSetChoice), kEntries);
}

TEST_F(MainWindowTest, PieceSetBarShowsTheSetOfAnOpenedFileAndWaitsForTheSearch)
{
    TForm1& window = Window();
    dialogAnswers = {Name(Example("hexominoes-16.tlm"))};
    window.Open1->trigger();
    EXPECT_EQ(window.PieceSetChoice->currentText(), "hexominoes-16.tlm") << "16 hexominoes are no built-in set";

    TempFolder folder;
    const Solved strip(RectanglePicture(20, 3), 5);
    WriteFileBytes(folder / "strip.tlm", strip.FileBytes());
    dialogAnswers = {Name(folder / "strip.tlm")};
    window.Open1->trigger();
    // The set is recognised by its pieces: a file holding all the pentominoes shows the built-in
    // name, not strip.tlm.
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Pentominoes");

    StartLongSearch();
    EXPECT_FALSE(window.PieceSetChoice->isEnabled());
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(window.PieceSetChoice->isEnabled());
    // The long search runs on the hexominoes, and stopping it leaves that set in use.
    EXPECT_EQ(window.PieceSetChoice->currentText(), "Hexominoes");
}

} // namespace
