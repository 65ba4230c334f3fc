// Solutions found and in no file are never lost without a question: every command
// that would discard them asks whether to save them first, Save saves through the
// save dialog, Cancel (or a cancelled save) leaves everything as it was, a
// running search included, and solutions that cannot be saved are only offered
// to be discarded.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

// The commands that drop the window's solutions.
enum class Command { Exit, CloseWindow, ChooseSet, PieceSetFromFile, Open, LoadButton };

const char* NameOf(Command command)
{
    switch (command) {
    case Command::Exit:
        return "Exit";
    case Command::CloseWindow:
        return "CloseWindow";
    case Command::ChooseSet:
        return "ChooseSet";
    case Command::PieceSetFromFile:
        return "PieceSetFromFile";
    case Command::Open:
        return "Open";
    case Command::LoadButton:
        return "LoadButton";
    }
    return "";
}

// How the question is answered: Save with the save dialog answered or cancelled.
enum class Answer { Cancel, Discard, SaveToFile, SaveCancelled };

const char* NameOf(Answer answer)
{
    switch (answer) {
    case Answer::Cancel:
        return "Cancel";
    case Answer::Discard:
        return "Discard";
    case Answer::SaveToFile:
        return "SaveToFile";
    case Answer::SaveCancelled:
        return "SaveCancelled";
    }
    return "";
}

class UnsavedSolutionsTest : public MainWindowTest {
protected:
    // Runs the command as the user does, its own dialog answered with a file that
    // it takes; a save dialog, when the question leads to one, comes first.
    void Run(Command command)
    {
        TForm1& window = Window();
        switch (command) {
        case Command::Exit:
            window.Exit1->trigger();
            break;
        case Command::CloseWindow:
            window.close();
            break;
        case Command::ChooseSet:
            Form2->RadioButton1->setChecked(true);
            // Closed only if it opens: a cancelled question shows no options window.
            QTimer::singleShot(0, [] {
                if (QWidget* open = QApplication::activeModalWidget()) {
                    open->close();
                }
            });
            window.Polyominoes1->trigger();
            QApplication::processEvents();
            break;
        case Command::PieceSetFromFile:
            dialogAnswers.push_back(Name(Example("pieces-two-tetromino-sets.txt")));
            window.PieceSetFromFile1->trigger();
            break;
        case Command::Open:
            dialogAnswers.push_back(Name(Example("hexominoes-16.tlm")));
            window.Open1->trigger();
            break;
        case Command::LoadButton:
            dialogAnswers.push_back(Name(Example("hexominoes-16.tlm")));
            QTest::mouseClick(window.SpeedButton3, Qt::LeftButton);
            break;
        }
    }

    // Whether the command got past the question: the window closed, or the
    // solutions it held replaced.
    bool WentOn(const QuiloPacker* before) const { return !Window().isVisible() || Window().Packer.get() != before; }

    TempFolder folder;
};

class EveryAnswerToEveryCommand : public UnsavedSolutionsTest,
                                  public testing::WithParamInterface<std::tuple<Command, Answer>> {};

TEST_P(EveryAnswerToEveryCommand, DoesWhatTheAnswerSays)
{
    const auto [command, answer] = GetParam();
    Solve20x3();
    const QuiloPacker* before = Window().Packer.get();
    const std::filesystem::path saved = folder / "strip.tlm";
    switch (answer) {
    case Answer::Cancel:
        questionAnswers = {DiscardAnswer::Cancel};
        break;
    case Answer::Discard:
        questionAnswers = {DiscardAnswer::Discard};
        break;
    case Answer::SaveToFile:
        questionAnswers = {DiscardAnswer::Save};
        dialogAnswers = {Name(saved)};
        break;
    case Answer::SaveCancelled:
        questionAnswers = {DiscardAnswer::Save};
        dialogAnswers = {QString()};
        break;
    }
    Run(command);

    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Save the 8 solutions found before they are discarded?");
    EXPECT_TRUE(questions[0].canSave);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const bool goesOn = answer == Answer::Discard || answer == Answer::SaveToFile;
    EXPECT_EQ(WentOn(before), goesOn);
    if (!goesOn) {
        EXPECT_TRUE(Window().isVisible());
        EXPECT_EQ(Window().Packer->GetSolutionCount(), 8);
        EXPECT_EQ(Window().Pattern->GetCount(), 60);
        const int saveDialogs = answer == Answer::SaveCancelled ? 1 : 0;
        EXPECT_EQ(dialogsShown, saveDialogs) << "the command's own dialog never opened";
    }
    if (answer == Answer::SaveToFile) {
        const SolutionFile file = LoadSolutionFile(saved.string());
        EXPECT_EQ(file.packer->GetSolutionCount(), 8);
    } else {
        EXPECT_TRUE(folder.Files().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryAnswerToEveryCommand,
                         testing::Combine(testing::Values(Command::Exit, Command::CloseWindow, Command::ChooseSet,
                                                          Command::PieceSetFromFile, Command::Open,
                                                          Command::LoadButton),
                                          testing::Values(Answer::Cancel, Answer::Discard, Answer::SaveToFile,
                                                          Answer::SaveCancelled)),
                         [](const auto& info) {
                             return std::string(NameOf(std::get<0>(info.param))) + NameOf(std::get<1>(info.param));
                         });

class CancelDuringASearch : public UnsavedSolutionsTest, public testing::WithParamInterface<Command> {};

// The commands that can be given while a search runs; Cancel leaves it running.
TEST_P(CancelDuringASearch, LeavesTheSearchRunning)
{
    StartLongSearch();
    const QuiloPacker* searching = Window().Packer.get();
    questionAnswers = {DiscardAnswer::Cancel};
    Run(GetParam());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].canSave);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().Packer.get(), searching);
    EXPECT_EQ(Window().Searching, 1);
    EXPECT_FALSE(Window().Open1->isEnabled()) << "still in the searching state";
    const std::uint64_t nodes = searching->GetNodeCount();
    EXPECT_TRUE(QTest::qWaitFor([&] { return searching->GetNodeCount() > nodes; }, kPatienceMilliseconds))
        << "the search goes on";
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelDuringASearch,
                         testing::Values(Command::Exit, Command::CloseWindow, Command::LoadButton),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Solutions that cannot be saved are offered only to be discarded, with the reason.
TEST_F(UnsavedSolutionsTest, UnsaveableSolutionsOfferOnlyDiscardAndCancel)
{
    Solve20x3();
    ClickCell(0, 0, Qt::RightButton);
    questionAnswers = {DiscardAnswer::Cancel, DiscardAnswer::Discard};
    Window().Exit1->trigger();
    EXPECT_TRUE(Window().isVisible());
    Window().Exit1->trigger();
    EXPECT_FALSE(Window().isVisible());
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text,
              "The 8 solutions found cannot be saved: the box has been edited since the search.\nDiscard them?");
    EXPECT_FALSE(questions[0].canSave);
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(UnsavedSolutionsTest, SolutionsOfASetOfSeveralSizesOfferOnlyDiscardAndCancel)
{
    dialogAnswers = {Name(Example("pieces-pentominoes-and-square.txt"))};
    Window().PieceSetFromFile1->trigger();
    DrawBox(ExamplePicture("pentominoes-and-square-8x8.txt"));
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().FoundCount >= 1; }, kPatienceMilliseconds));
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    const int found = Window().Packer->GetSolutionCount();
    questionAnswers = {DiscardAnswer::Save};
    Window().Exit1->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(questions[0].canSave);
    EXPECT_TRUE(questions[0].text.startsWith(found == 1 ? QStringLiteral("The 1 solution found cannot be saved: ")
                                                        : QStringLiteral("The %1 solutions found cannot be saved: ")
                                                              .arg(found)))
        << questions[0].text.toStdString();
    EXPECT_TRUE(questions[0].text.contains("differ in size")) << questions[0].text.toStdString();
    EXPECT_TRUE(Window().isVisible()) << "Save is no answer to this question";
    EXPECT_EQ(dialogsShown, 1) << "only the pieces file's dialog";
}

// Nothing is asked when nothing would be lost: no solutions, solutions just saved
// or opened, or a new search of the box on view.
TEST_F(UnsavedSolutionsTest, NothingIsAskedWhenNothingIsLost)
{
    Run(Command::ChooseSet); // nothing found yet
    ChooseSet(5);
    Solve20x3();
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton); // Find searches the box again
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_TRUE(questions.empty()) << questions.front().text.toStdString();

    dialogAnswers = {Name(folder / "strip.tlm")};
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    ClickCell(0, 0, Qt::RightButton); // an edit of the box loses no solution
    Run(Command::Open);
    ASSERT_EQ(Window().Pieces->GetPieceSize(), 6);
    Run(Command::PieceSetFromFile);
    EXPECT_EQ(Window().Pattern->GetCapacity(), 40);
    EXPECT_TRUE(questions.empty()) << questions.front().text.toStdString();

    // A box without a packing stores nothing to lose: the tetrominoes fill no rectangle.
    ChooseSet(4);
    DrawBox(RectanglePicture(5, 4));
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    Window().Exit1->trigger();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(questions.empty()) << questions.front().text.toStdString();
}

// Solutions found after a save, by a search that went on, are asked about again.
TEST_F(UnsavedSolutionsTest, SolutionsFoundAfterASaveAreAskedAbout)
{
    StartLongSearch();
    dialogAnswers = {Name(folder / "first.tlm")};
    QTest::mouseClick(Window().SpeedButton4, Qt::LeftButton);
    const int saved = LoadSolutionFile((folder / "first.tlm").string()).packer->GetSolutionCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Packer->GetSolutionCount() > saved; }, kPatienceMilliseconds));
    QTest::mouseClick(Window().SpeedButton2, Qt::LeftButton);
    questionAnswers = {DiscardAnswer::Cancel};
    Window().Exit1->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, TForm1::SaveBeforeDiscardQuestion(Window().Packer->GetSolutionCount()));
}

// The reason is in the question for one solution as for many (a search stopped
// right after its first packing asks the first).
TEST(CannotSaveQuestion, NamesTheReasonWhateverTheCount)
{
    const QString reason = QStringLiteral("the box has been edited since the search.");
    EXPECT_EQ(TForm1::CannotSaveBeforeDiscardQuestion(1, reason),
              "The 1 solution found cannot be saved: the box has been edited since the search.\nDiscard it?");
    EXPECT_EQ(TForm1::CannotSaveBeforeDiscardQuestion(2, reason),
              "The 2 solutions found cannot be saved: the box has been edited since the search.\nDiscard them?");
}

} // namespace
