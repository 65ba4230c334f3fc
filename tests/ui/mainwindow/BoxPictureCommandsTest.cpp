// Box pictures in the window, and files dropped on it: a picture opened is one
// edit laid at the grid's top-left with a one-cell margin, saved and opened again
// it gives the same box, a picture the set cannot take is refused in the solver's
// words; a dropped solution file opens as File > Open does, and a dropped text
// file as the box picture or piece set the user chooses.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/ChoiceBox.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

#include <fstream>
#include <ostream>
#include <string>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

// Binary mode keeps each "\n" a single byte on every platform. The temporary stream is closed at
// the end of the statement, so the file is complete before the window is told to open it.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

QPoint TopLeftOf(const QuiloPattern& pattern)
{
    // GetBounds hands back all four values through its arguments. Only the corner is used here;
    // width and height are there to receive the rest.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    pattern.GetBounds(left, top, width, height);
    return {left, top};
}

class BoxPictureTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // The handler set by AnswerChoice captures this test object, so it has to go before the
        // object does. Clearing it does no harm in tests that never set one.
        SetChoiceHandler({});
        MainWindowTest::TearDown();
    }

    void OpenPicture(const std::filesystem::path& path)
    {
        // The answer must be in place before the action is triggered, because the file dialog is
        // asked for while trigger() runs.
        dialogAnswers = {Name(path)};
        Window().OpenBoxPicture1->trigger();
    }

    // Drops `path` on the window as a file manager does; false when the window
    // would not take it.
    bool Drop(const std::filesystem::path& path)
    {
        // Both events keep only a pointer to this data, so it has to outlive the two sendEvent
        // calls.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
        QDragEnterEvent enter(QPoint(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &enter);
        // The window's answer to the drag decides whether a drop follows at all, as in a real
        // drag. A true result means only that the drop was delivered: the user may still cancel a
        // question it raises.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &drop);
        return true;
    }

    // The next question about a dropped text file gets `choice` (-1 cancels).
    void AnswerChoice(int choice)
    {
        // The handler stays installed until it is replaced or TearDown clears it, so a test that
        // expects one question has to check the size of choiceQuestions itself.
        SetChoiceHandler([this, choice](const QString& text, const QStringList& choices) {
            choiceQuestions.push_back(text);
            EXPECT_EQ(choices, TForm1::DroppedTextChoices);
            return choice;
        });
    }

    TempFolder folder;
    std::vector<QString> choiceQuestions;
};

TEST_F(BoxPictureTest, OpenedPictureIsOneEditAtTheTopLeftWithAMargin)
{
    TForm1& window = Window();
    // This box starts at (0, 0) and the opened picture at (1, 1), so the corner alone tells which
    // of the two is on the grid after Undo and Redo.
    DrawBox("###\n");
    OpenPicture(Example("pentomino-6x10.txt"));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(BoxPictureText(*window.Pattern), ExamplePicture("pentomino-6x10.txt"));
    EXPECT_EQ(TopLeftOf(*window.Pattern), QPoint(1, 1));
    EXPECT_EQ(window.BoxStatus->text(), "12 pentominoes \u00b7 60 of 60 cells");
    // One Undo has to bring back the whole earlier box. Were the picture recorded as several
    // steps, part of it would remain here.
    window.Undo1->trigger();
    EXPECT_EQ(BoxPictureText(*window.Pattern), "###\n");
    EXPECT_EQ(TopLeftOf(*window.Pattern), QPoint(0, 0));
    window.Redo1->trigger();
    EXPECT_EQ(window.Pattern->GetCount(), 60);
}

// A picture with room around it and 'X' cells: what counts is its cells.
TEST_F(BoxPictureTest, SavedAndOpenedAgainGivesTheSameBox)
{
    TForm1& window = Window();
    // The 35 hexominoes cover 35 x 6 = 210 squares, the count expected of the picture below.
    ChooseSet(6);
    OpenPicture(Example("hexomino-blob.txt"));
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const std::string opened = BoxPictureText(*window.Pattern);
    EXPECT_EQ(window.Pattern->GetCount(), 210);

    dialogAnswers = {Name(folder / "blob.txt")};
    window.SaveBoxPicture1->trigger();
    EXPECT_EQ(window.BoxStatus->text(), "Saved blob.txt");
    // Equal sizes show that the file has no added margin or widened line ends; the cells
    // themselves are compared once it is opened again.
    EXPECT_EQ(ReadFileBytes(folder / "blob.txt").size(), opened.size());

    window.ClearBox1->trigger();
    // The only cell is at column 4, row 2 of the file, counted from 0, and must land at (1, 1)
    // like any other picture.
    WriteText(folder / "offset.txt", "\n\n....X\n");
    OpenPicture(folder / "offset.txt");
    EXPECT_EQ(TopLeftOf(*window.Pattern), QPoint(1, 1)) << "the picture's own margin goes";
    OpenPicture(folder / "blob.txt");
    EXPECT_EQ(BoxPictureText(*window.Pattern), opened);
    EXPECT_EQ(TopLeftOf(*window.Pattern), QPoint(1, 1));
}

struct RefusedPicture {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    const char* message; // after the file's path and a space
};

// GoogleTest finds this by argument lookup and prints the case's name in its output instead of the
// bytes of the struct.
void PrintTo(const RefusedPicture& c, std::ostream* out) { *out << c.name; }

class RefusedPictureTest : public BoxPictureTest, public testing::WithParamInterface<RefusedPicture> {};

TEST_P(RefusedPictureTest, IsRefusedInTheSolversWordsAndChangesNothing)
{
    const RefusedPicture& c = GetParam();
    TForm1& window = Window();
    ChooseSet(4);
    DrawBox("##\n");
    const int steps = window.BoxHistory->count(); // the set and the two clicks
    WriteText(folder / "box.txt", c.text);
    OpenPicture(folder / "box.txt");
    // An assertion rather than an expectation, since the lines below read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].error);
    // The message brings its own separator, a space or a colon, so nothing is put between it and
    // the path.
    EXPECT_EQ(messages[0].text, QString::fromStdString((folder / "box.txt").string() + c.message));
    EXPECT_EQ(BoxPictureText(*window.Pattern), "##\n");
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(window.BoxHistory->count(), steps);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedPictureTest,
    testing::Values(
        RefusedPicture{"MoreCellsThanSquares", "#######\n#######\n#######\n",
                       " has 21 box cells, but the 5 tetrominoes need 20."},
        RefusedPicture{"UnknownCharacter", "##\n#o\n",
                       ": unexpected character 'o' at line 2, column 2 (use '#' or 'X' for box cells, '.' or space "
                       "for the rest)."}),
    [](const testing::TestParamInfo<RefusedPicture>& info) { return std::string(info.param.name); });

TEST_F(BoxPictureTest, MissingFileIsReportedAsTheSolverReportsIt)
{
    OpenPicture(folder / "none.txt");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QString::fromStdString("cannot read box file " + (folder / "none.txt").string() + ": no such file."));
}

TEST_F(BoxPictureTest, EmptyBoxIsNotSaved)
{
    dialogAnswers = {Name(folder / "empty.txt")};
    Window().SaveBoxPicture1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::EmptyBoxPictureMessage);
    // No dialog was shown although an answer was waiting, so the box is checked before a file name
    // is asked for.
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(folder.Files().empty());
}

TEST_F(BoxPictureTest, DroppedSolutionFileOpensAsFileOpenDoesAfterAsking)
{
    TForm1& window = Window();
    WriteFileBytes(folder / "strip.tlm", Solved(RectanglePicture(20, 3), 5).FileBytes());
    Solve20x3();
    ClickCell(0, 0, Qt::RightButton);
    ClickCell(0, 0);
    questionAnswers = {DiscardAnswer::Cancel};
    // Drop returns true even though the question is cancelled, because the window had already
    // taken the drag when it asked.
    ASSERT_TRUE(Drop(folder / "strip.tlm"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(window.FileInUse, QString()) << "Cancel keeps the window as it was";

    ASSERT_TRUE(Drop(folder / "strip.tlm")); // answered Discard
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(window.FileInUse, Name(folder / "strip.tlm"));
    // The 3 x 20 strip has 2 packings apart from symmetry, and each can be laid in 4 ways, which
    // makes 8.
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    EXPECT_EQ(window.SolutionShown, 1);
    EXPECT_TRUE(choiceQuestions.empty()) << "a solution file is not asked about";
}

enum class Opened { BoxPicture, FreeSet, OneSidedSet, Nothing };

struct DroppedText {
    const char* name;
    // The index into TForm1::DroppedTextChoices that the handler returns, or -1 for Cancel.
    // Reordering those choices means changing the cases below.
    int choice;
    Opened opened;
};

void PrintTo(const DroppedText& c, std::ostream* out) { *out << c.name; }

class DroppedTextTest : public BoxPictureTest, public testing::WithParamInterface<DroppedText> {};

// Dropped over a solved 20 x 3 strip: a box picture is an edit that keeps the
// search; a piece set drops it, so it asks first.
TEST_P(DroppedTextTest, OpensAsChosen)
{
    const DroppedText& c = GetParam();
    TForm1& window = Window();
    // Both set choices read the same file, so they differ only in whether pieces may be mirrored.
    // The cancelled case drops the picture file.
    const bool asSet = c.opened == Opened::FreeSet || c.opened == Opened::OneSidedSet;
    const std::string file = Example(asSet ? "pieces-one-sided-tetrominoes.txt" : "pentomino-6x10.txt");
    Solve20x3();
    const std::string strip = BoxPictureText(*window.Pattern);
    // Installed before the drop, since the question is asked while the drop event is being
    // delivered.
    AnswerChoice(c.choice);
    ASSERT_TRUE(Drop(file));
    ASSERT_EQ(choiceQuestions.size(), 1u);
    EXPECT_EQ(choiceQuestions[0], TForm1::DroppedTextQuestion(QString::fromStdString(file)));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(questions.size(), asSet ? 1u : 0u);
    EXPECT_EQ(window.Packer != nullptr, !asSet);
    switch (c.opened) {
    case Opened::BoxPicture:
        EXPECT_EQ(BoxPictureText(*window.Pattern), ExamplePicture("pentomino-6x10.txt"));
        break;
    case Opened::FreeSet:
    case Opened::OneSidedSet: {
        const auto expected = ReadPiecesFile(file, c.opened == Opened::FreeSet ? Turning::TurnAndMirror : Turning::TurnOnly);
        EXPECT_EQ(window.Pieces->GetCount(), expected->GetCount());
        // The orientations tell the two ways of reading apart: an L tetromino has 4 by turning
        // alone and 8 when it may also be mirrored.
        EXPECT_EQ(window.Pieces->GetOrientationTotal(), expected->GetOrientationTotal());
        EXPECT_EQ(window.Pattern->GetCount(), 0);
        break;
    }
    case Opened::Nothing:
        EXPECT_EQ(BoxPictureText(*window.Pattern), strip);
        // Still the pentominoes of the solved strip, so cancelling left the set alone as well as
        // the box.
        EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, DroppedTextTest,
                         testing::Values(DroppedText{"BoxPicture", 0, Opened::BoxPicture},
                                         DroppedText{"PieceSet", 1, Opened::FreeSet},
                                         DroppedText{"OneSidedPieceSet", 2, Opened::OneSidedSet},
                                         DroppedText{"Cancelled", -1, Opened::Nothing}),
                         [](const testing::TestParamInfo<DroppedText>& info) { return std::string(info.param.name); });

TEST_F(BoxPictureTest, TextFileIsNotTakenWhileTheSearchRuns)
{
    StartLongSearch();
    // Refused at the drag's entry, so no drop is sent and no question needs an answer yet.
    EXPECT_FALSE(Drop(Example("pentomino-6x10.txt")));
    Window().StopFinding1->trigger();
    // The same file is taken once the search has stopped, which shows that the search was the
    // reason for refusing it. This drop does raise the question, and -1 cancels it.
    AnswerChoice(-1);
    EXPECT_TRUE(Drop(Example("pentomino-6x10.txt")));
}

} // namespace
