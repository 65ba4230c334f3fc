// What the window remembers between runs, in the tests' own settings folder:
// its size and place, the zoom, Coloured Pieces, each file dialog's folder and
// File > Open Recent, newest first, each file opened again with its own command;
// a file gone since is said so and taken off. The box, the set and the search
// start as always.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "ui/mainwindow/RecentFiles.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

std::string Example(const std::string& name) { return std::string(TILMERA_EXAMPLES) + "/" + name; }

// The captions of File > Open Recent's files, without the menu's own items.
QStringList RecentCaptions(const TForm1& window)
{
    QStringList captions;
    for (const QAction* item : window.OpenRecent1->actions()) {
        if (!item->isSeparator() && item != window.ClearRecent1) {
            captions << item->text();
        }
    }
    return captions;
}

// Numbers run from 1, as the captions do. The position is looked up among the menu's actions as
// they stand, so it matches RecentCaptions only while the files come before the separator and
// Clear Menu. A number past the end is not checked here.
QAction* RecentItem(const TForm1& window, int number)
{
    return window.OpenRecent1->actions().at(number - 1);
}

TEST(WindowSettings, AreKeptOutsideTheUsersOwnSettings)
{
    // A QSettings built without arguments takes its file from the application's organisation and
    // name, so this is the file that other default-built QSettings objects in the test program use
    // too.
    const QString file = QSettings().fileName();
    EXPECT_FALSE(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)))
        << file.toStdString();
    // On Unix, Qt's native format names the file after the organisation as folder and the
    // application with .conf.
    EXPECT_TRUE(file.endsWith(QStringLiteral("Tilmera/Tilmera.conf"))) << file.toStdString();
}

TEST_F(MainWindowTest, WindowRemembersItsPlaceZoomAndColouredPiecesButStartsWithAnEmptyBox)
{
    TForm1& window = Window();
    EXPECT_FALSE(window.PlaceRestored) << "a new user's window is centred";
    window.SetZoom(30);
    window.ColouredPieces1->trigger();
    window.resize(700, 520);
    Solve20x3();
    // Chosen after solving, so that the window closes with piece size 6. The 5 read after
    // reopening then shows that the set was not carried over.
    ChooseSet(6);
    window.close();

    ReopenWindows();
    TForm1& again = Window();
    EXPECT_TRUE(again.PlaceRestored);
    EXPECT_EQ(again.size(), QSize(700, 520));
    EXPECT_EQ(again.ZoomCell(), 30);
    EXPECT_TRUE(again.ColouredPieces1->isChecked());
    // 60 is the twelve pentominoes' cells, 12 * 5.
    EXPECT_EQ(again.Pattern->GetCapacity(), 60);
    EXPECT_EQ(again.Pattern->GetCount(), 0);
    EXPECT_EQ(again.Pieces->GetPieceSize(), 5);
    EXPECT_EQ(again.Packer, nullptr);
    EXPECT_EQ(again.Searching, 0);
    EXPECT_EQ(again.PieceSetChoice->currentText(), "Pentominoes");

    // The second round turns both settings back, which shows that a stored value is also
    // overwritten by its starting one. It leaves out close() and so relies on ReopenWindows alone
    // to get them stored.
    again.ColouredPieces1->trigger();
    again.ActualSize1->trigger();
    ReopenWindows();
    EXPECT_FALSE(Window().ColouredPieces1->isChecked());
    EXPECT_EQ(Window().ZoomCell(), Window().CellSize);
}

// Gives each test a fresh folder with one file of each kind that the list can hold: a solution, a
// box picture and a piece set.
class RecentFilesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const Solved strip(RectanglePicture(20, 3), 5);
        WriteFileBytes(folder / "strip.tlm", strip.FileBytes());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a test opens it. The picture is 4 by 3, hence the 12 cells expected
        // later.
        std::ofstream(folder / "box.txt") << RectanglePicture(4, 3);
        std::filesystem::copy_file(Example("pieces-one-sided-tetrominoes.txt"), folder / "pieces.txt");
    }

    // The absolute form is what the window is expected to keep, in the item's tooltip, in
    // FileInUse and in the stored list, so comparisons go through this.
    QString Path(const std::string& name) const { return QFileInfo(Name(folder / name)).absoluteFilePath(); }

    TempFolder folder;
};

TEST_F(RecentFilesTest, OpenRecentListsTheNewestFirstAndOpensEachWithItsCommand)
{
    TForm1& window = Window();
    EXPECT_FALSE(window.OpenRecent1->menuAction()->isEnabled()) << "nothing opened yet";
    // Each dialog takes the next answer from the front, so the order here must be that of the
    // three triggers below.
    dialogAnswers = {Name(folder / "strip.tlm"), Name(folder / "box.txt"), Name(folder / "pieces.txt")};
    window.Open1->trigger();
    window.OpenBoxPicture1->trigger();
    window.OneSidedPieceSetFromFile1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_TRUE(window.OpenRecent1->menuAction()->isEnabled());
    EXPECT_EQ(RecentCaptions(window),
              (QStringList{"&1 pieces.txt (one-sided piece set)", "&2 box.txt (box picture)", "&3 strip.tlm"}));
    EXPECT_EQ(RecentItem(window, 3)->toolTip(), Path("strip.tlm"));

    // Opening an item moves it to the front, so the numbers shift each time. After strip.tlm the
    // box picture is third; once that is opened the order is box, strip, pieces, and number 3 is
    // the piece set.
    RecentItem(window, 3)->trigger();
    EXPECT_EQ(window.Pieces->GetPieceSize(), 5);
    // Stops the test here on null, as the next line dereferences the packer.
    ASSERT_NE(window.Packer, nullptr);
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    EXPECT_EQ(window.FileInUse, Path("strip.tlm"));
    EXPECT_EQ(RecentCaptions(window),
              (QStringList{"&1 strip.tlm", "&2 pieces.txt (one-sided piece set)", "&3 box.txt (box picture)"}));

    RecentItem(window, 3)->trigger();
    EXPECT_EQ(window.Pattern->GetCount(), 12) << "the box picture, laid as an edit";
    RecentItem(window, 3)->trigger();
    EXPECT_EQ(window.Pieces->GetCount(), 7);
    EXPECT_EQ(window.SetDescription, "7 tetrominoes (one-sided) from pieces.txt");

    // The list is the next run's too, and Clear Menu empties it.
    const QStringList captions = RecentCaptions(window);
    // The captions were copied beforehand, to compare the earlier run's list with the new
    // window's. From here on Window() is asked afresh instead of using the old reference.
    ReopenWindows();
    EXPECT_EQ(RecentCaptions(Window()), captions);
    Window().ClearRecent1->trigger();
    EXPECT_TRUE(RecentCaptions(Window()).isEmpty());
    // Reopened once more, since the emptied list must be stored too and not just cleared from the
    // menu.
    ReopenWindows();
    EXPECT_TRUE(RecentCaptions(Window()).isEmpty());
}

TEST_F(RecentFilesTest, AMissingRecentFileIsSaidAndTakenOff)
{
    TForm1& window = Window();
    dialogAnswers = {Name(folder / "strip.tlm"), Name(folder / "box.txt")};
    window.Open1->trigger();
    window.OpenBoxPicture1->trigger();
    const std::vector<std::int32_t> box = [&window] {
        std::vector<std::int32_t> cells;
        for (std::int32_t i = 0; i < window.Pattern->GetCount(); ++i) {
            cells.push_back(window.Pattern->GetX(i) * 1000 + window.Pattern->GetY(i));
        }
        return cells;
    }();
    // Removed only after both files were opened, so the list still holds it, second behind the
    // newer box.txt.
    std::filesystem::remove(folder / "strip.tlm");

    RecentItem(window, 2)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, TForm1::MissingRecentFileMessage(Path("strip.tlm")));
    EXPECT_EQ(RecentCaptions(window), QStringList{"&1 box.txt (box picture)"});
    // Reads the stored list apart from the menu: the entry must be gone from the settings as well.
    QSettings settings;
    EXPECT_EQ(ReadRecentFiles(settings), (std::vector<RecentFile>{{Path("box.txt"), RecentKind::BoxPicture}}));
    EXPECT_EQ(window.Pattern->GetCount(), static_cast<std::int32_t>(box.size())) << "nothing else changes";
    // These are still the 8 solutions that came with strip.tlm. Neither laying the box picture nor
    // the failed opening drops them.
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
}

// One call of WithRecentFile: the list before, the file added and the whole list expected, in
// order and with each file's kind.
struct RecentListCase {
    const char* name;
    std::vector<RecentFile> before;
    RecentFile added;
    std::vector<RecentFile> after;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const RecentListCase& c, std::ostream* out) { *out << c.name; }

class RecentListTest : public testing::TestWithParam<RecentListCase> {};

TEST_P(RecentListTest, PutsTheFileFirstOnceAndKeepsTheNewest)
{
    EXPECT_EQ(WithRecentFile(GetParam().before, GetParam().added), GetParam().after);
}

// Both ends are included, and a `from` above `to` gives an empty list. The first number stands at
// the front, as the newest: Numbered(1, 3) is 1, 2, 3.
std::vector<RecentFile> Numbered(int from, int to)
{
    std::vector<RecentFile> files;
    for (int i = from; i <= to; ++i) {
        files.push_back({QStringLiteral("/r/%1.tlm").arg(i), RecentKind::SolutionFile});
    }
    return files;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. In the third case "/r/x/../1.tlm" comes down to "/r/1.tlm", which
// replaces that entry, and its kind turns from SolutionFile to PieceSet.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecentListTest,
    testing::Values(
        RecentListCase{"IntoAnEmptyList", {}, {"/r/a.txt", RecentKind::BoxPicture}, {{"/r/a.txt", RecentKind::BoxPicture}}},
        RecentListCase{"AgainMovesToTheFront",
                       Numbered(1, 3),
                       {"/r/3.tlm", RecentKind::SolutionFile},
                       {{"/r/3.tlm", RecentKind::SolutionFile}, {"/r/1.tlm", RecentKind::SolutionFile}, {"/r/2.tlm", RecentKind::SolutionFile}}},
        RecentListCase{"AnotherNameOfTheSameFileAndItsLastCommand",
                       Numbered(1, 2),
                       {"/r/x/../1.tlm", RecentKind::PieceSet},
                       {{"/r/1.tlm", RecentKind::PieceSet}, {"/r/2.tlm", RecentKind::SolutionFile}}},
        RecentListCase{"TheOldestGoesPastEight", Numbered(1, 8), {"/r/9.tlm", RecentKind::SolutionFile}, [] {
                           // With eight files in the list, adding 9 pushes out 8, the last and so
                           // the oldest, leaving 9 followed by 1 to 7.
                           std::vector<RecentFile> files{{"/r/9.tlm", RecentKind::SolutionFile}};
                           const auto rest = Numbered(1, 7);
                           files.insert(files.end(), rest.begin(), rest.end());
                           return files;
                       }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Each file dialog opens in the folder of the file last chosen in it, also in the
// next run; dialogs for other files keep their own.
TEST_F(RecentFilesTest, FileDialogsOpenInTheFolderTheyWereLastUsedIn)
{
    std::vector<QString> started;
    // Stands in for the dialogs and notes each one's start folder before answering. With no answer
    // left it returns nothing, as a cancelled dialog does.
    SetFileDialogHandler([this, &started](const FileDialog& dialog) -> std::optional<QString> {
        started.push_back(dialog.StartFolder());
        if (dialogAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    });
    const QString there = QFileInfo(Name(folder / "strip.tlm")).absolutePath();
    // Just one answer, so only the first Open chooses a file and the four later dialogs are
    // cancelled.
    dialogAnswers = {Name(folder / "strip.tlm")};
    Window().Open1->trigger();
    Window().Open1->trigger();
    Window().SaveAs1->trigger();
    Window().OpenBoxPicture1->trigger();
    ReopenWindows();
    Window().Open1->trigger();
    // In order: the first Open has no folder yet, the second starts where strip.tlm was chosen,
    // Save As and the box picture have none of their own, and Open after the restart still has its
    // folder. The cancelled second Open did not clear it.
    EXPECT_EQ(started, (std::vector<QString>{QString(), there, QString(), QString(), there}));
}

} // namespace
