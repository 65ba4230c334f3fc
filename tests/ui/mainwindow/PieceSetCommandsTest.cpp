// The Options menu's piece sets from pieces files, free and one-sided: the window
// after a set is read, files that are refused, searching and saving a drawn set,
// and a set of pieces of several sizes that is never saved.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "engine/search/QuiloPacker.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <vector>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

// What reading a set replaces or keeps.
struct WindowState {
    const Polyominoes* pieces = nullptr;
    const QuiloPattern* pattern = nullptr;
    int cells = 0;
    const QuiloPacker* packer = nullptr;
    int scrollMax = 0;
    int scrollValue = 0;
    std::uint32_t counter = 0;
    int solutionShown = 0;
    QString status;

    bool operator==(const WindowState&) const = default;
};

WindowState StateOf(const TForm1& window)
{
    return {window.Pieces.get(),          window.Pattern.get(),      window.Pattern->GetCount(),
            window.Packer.get(),          window.ScrollBar1->maximum(), window.ScrollBar1->value(),
            window.DigitBox1->Value(),    window.SolutionShown,      window.SearchStatus->text()};
}

class PieceSetCommandsTest : public MainWindowTest {
protected:
    // A finished 20 x 3 pentomino search in the window, on its fourth solution.
    void Solve20x3OnTheFourth()
    {
        Solve20x3();
        Window().ScrollBar1Scroll(4);
    }

    void ReadSet(QAction* item, const std::filesystem::path& file)
    {
        dialogAnswers = {Name(file)};
        item->trigger();
    }

    void WriteText(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    TempFolder folder;
};

TEST_F(PieceSetCommandsTest, ReadingASetEmptiesTheBoxToItsSquaresAndDropsTheSearch)
{
    Solve20x3OnTheFourth();
    std::vector<std::pair<FileDialog::Kind, QString>> dialogs;
    SetFileDialogHandler([&](const FileDialog& dialog) -> std::optional<QString> {
        dialogs.emplace_back(dialog.GetKind(), dialog.Filter);
        return Name(Example("pieces-two-tetromino-sets.txt"));
    });
    Window().PieceSetFromFile1->trigger();

    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].first, FileDialog::Kind::Open);
    EXPECT_EQ(dialogs[0].second, QStringLiteral("Pieces Files|*.txt"));
    EXPECT_EQ(Window().Pieces->GetCount(), 10);
    EXPECT_EQ(Window().Pieces->GetOrientationTotal(), 38);
    EXPECT_EQ(Window().Pattern->GetCount(), 0);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 40);
    ExpectSearchForgotten();
    EXPECT_EQ(Window().SearchStatus->text(),
              QStringLiteral("10 pieces from pieces-two-tetromino-sets.txt, 40 squares in all: draw a box of 40 cells"));

    // The box takes its 40 cells and no more; editing it clears the status.
    DrawBox(RectanglePicture(8, 5) + "#\n");
    EXPECT_EQ(Window().Pattern->GetCount(), 40);
    EXPECT_EQ(Window().SearchStatus->text(), QString());
}

// A file name with '%' in it is shown as it is, the figures where they belong.
TEST_F(PieceSetCommandsTest, StatusShowsAFileNameWithPercentSignsAsItIs)
{
    std::filesystem::copy_file(Example("pieces-one-sided-tetrominoes.txt"), folder / "set%2 %1.txt");
    ReadSet(Window().PieceSetFromFile1, folder / "set%2 %1.txt");
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Window().SearchStatus->text(),
              QStringLiteral("7 pieces from set%2 %1.txt, 28 squares in all: draw a box of 28 cells"));
}

// The same drawing of L and J: two free pieces of eight orientations, or two
// one-sided pieces of four.
TEST_F(PieceSetCommandsTest, OneSidedItemTurnsThePiecesButNeverMirrorsThem)
{
    WriteText("l-and-j.txt", "#.\n#.\n##\n\n.#\n.#\n##\n");
    ReadSet(Window().OneSidedPieceSetFromFile1, folder / "l-and-j.txt");
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(Window().Pieces->GetOrientationCount(0), 4);
    EXPECT_EQ(Window().Pieces->GetOrientationCount(1), 4);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 8);

    ReadSet(Window().PieceSetFromFile1, folder / "l-and-j.txt");
    EXPECT_EQ(Window().Pieces->GetOrientationCount(0), 8);
    EXPECT_EQ(Window().Pieces->GetOrientationCount(1), 8);
}

TEST_F(PieceSetCommandsTest, RefusedOrCancelledFileLeavesTheWindowAsItWas)
{
    Solve20x3OnTheFourth();
    const WindowState before = StateOf(Window());
    WriteText("letter.txt", "##\n#Q\n");
    WriteText("apart.txt", "##\n\n#.\n.#\n");
    WriteText("empty.txt", "; nothing but a comment\n");
    std::filesystem::create_directory(folder / "folder.txt");
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"letter.txt", ":2: piece 1: unknown character 'Q' in column 2; a square is '#' or 'X'"},
        {"apart.txt", ":4: piece 2: the square in column 2 is not joined edge to edge"},
        {"empty.txt", ": no pieces; draw each piece with '#' or 'X'"},
        {"missing.txt", ": no such file"},
        {"folder.txt", ": not a file"},
    };
    for (QAction* item : {Window().PieceSetFromFile1, Window().OneSidedPieceSetFromFile1}) {
        for (const auto& [file, message] : refused) {
            messages.clear();
            ReadSet(item, folder / file);
            ASSERT_EQ(messages.size(), 1u) << file;
            EXPECT_TRUE(messages[0].error) << file;
            EXPECT_TRUE(messages[0].text.contains(Name(folder / file) + QString::fromStdString(message)))
                << messages[0].text.toStdString();
            EXPECT_EQ(StateOf(Window()), before) << file;
        }
        messages.clear();
        dialogAnswers = {QString()};
        item->trigger();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(StateOf(Window()), before) << "cancelled";
    }
}

// Drawn in the box and searched, the one-sided tetrominoes give what the engine
// gives them here, and save the file that the same search saves.
TEST_F(PieceSetCommandsTest, DrawnSetIsSearchedSavedAndOpenedAgain)
{
    ReadSet(Window().OneSidedPieceSetFromFile1, Example("pieces-one-sided-tetrominoes.txt"));
    const std::string box = ExamplePicture("one-sided-tetrominoes-6x5.txt");
    DrawBox(box);
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    const Solved here(box, ReadPiecesFile(Example("pieces-one-sided-tetrominoes.txt"), Turning::TurnOnly));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::FinishedMessage(here.packer->GetSolutionCount()));

    messages.clear();
    dialogAnswers = {Name(folder / "drawn.tlm")};
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(ReadFileBytes(folder / "drawn.tlm"), here.FileBytes());

    ChooseSet(5);
    dialogAnswers = {Name(folder / "drawn.tlm")};
    Window().Open1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(SetRecordBytes(*Window().Pieces), SetRecordBytes(*here.pieces));
    EXPECT_EQ(Window().Packer->GetSolutionCount(), here.packer->GetSolutionCount());
}

TEST_F(PieceSetCommandsTest, ItemsAreDisabledWhileASearchRuns)
{
    StartLongSearch();
    EXPECT_FALSE(Window().PieceSetFromFile1->isEnabled());
    EXPECT_FALSE(Window().OneSidedPieceSetFromFile1->isEnabled());
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(Window().PieceSetFromFile1->isEnabled());
    EXPECT_TRUE(Window().OneSidedPieceSetFromFile1->isEnabled());
}

// The pentominoes and the square: searched, but saved neither by the button
// during the search nor by the menu after it, and no dialog is shown.
TEST_F(PieceSetCommandsTest, SetOfSeveralSizesIsRefusedBeforeAnyDialog)
{
    ReadSet(Window().PieceSetFromFile1, Example("pieces-pentominoes-and-square.txt"));
    EXPECT_EQ(Window().Pattern->GetCapacity(), 64);
    Window().SaveAs1->trigger();
    EXPECT_TRUE(messages.empty()) << "without a search there is nothing to save";

    DrawBox(ExamplePicture("pentominoes-and-square-8x8.txt"));
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().FoundCount >= 1; }, kPatienceMilliseconds));
    const int shownBefore = dialogsShown;
    // A dialog shown by mistake would save here.
    dialogAnswers = {Name(folder / "mixed.tlm"), Name(folder / "mixed.tlm")};
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    Window().SaveAs1->trigger();

    ASSERT_EQ(messages.size(), 2u);
    for (const ShownMessage& message : messages) {
        EXPECT_FALSE(message.error);
        EXPECT_EQ(message.text, QStringLiteral("The pieces of this set differ in size, and a solution file holds "
                                               "pieces of one size only."));
    }
    EXPECT_EQ(dialogsShown, shownBefore);
    EXPECT_TRUE(folder.Files().empty());
}

} // namespace
