// Browsing the stored solutions as a user does: with the window's keys and with
// every kind of item of the scroll bar's context menu, "Scroll here" included;
// and the keys of the menu items and of Find and Stop.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "engine/search/QuiloPacker.h"
#include "platform/PrintDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <ostream>
#include <vector>

namespace {

constexpr int kStored = 30;

// The main window holding a file of 30 solutions of the 6 x 10 box, active, so
// that the keyboard goes to it.
class BrowsingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteFileBytes(folder / "thirty.tlm", Solved(RectanglePicture(6, 10), 5, kStored).FileBytes());
        dialogAnswers = {QString::fromStdString((folder / "thirty.tlm").string())};
        Window().Open1->trigger();
        ASSERT_EQ(Window().ScrollBar1->maximum(), kStored);
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(), kPatienceMilliseconds));
    }

    // Drags the thumb to `position`, then takes the solution off the board, so
    // that only browsing puts one back.
    void StartAt(int position)
    {
        Window().ScrollBar1->setSliderPosition(position);
        ASSERT_EQ(Window().ScrollBar1->value(), position);
        ASSERT_EQ(Window().DigitBox1->Value(), static_cast<std::uint32_t>(position));
        Window().Packer->ShowSearchBoard();
    }

    void ExpectBrowsedTo(int position)
    {
        EXPECT_EQ(Window().ScrollBar1->value(), position);
        EXPECT_EQ(Window().Packer->GetShownSolution(), position - 1) << "the solution is on view";
        EXPECT_EQ(Window().DigitBox1->Value(), static_cast<std::uint32_t>(position)) << "and counted";
    }

    TempFolder folder;
};

// A key as the keyboard delivers it to a window: Qt passes it on to the widget
// with the focus, or to the window when nothing in it has the focus.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

struct KeyCase {
    const char* name;
    int start;
    Qt::Key key;
    int expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class BrowsingKeyTest : public BrowsingTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(BrowsingKeyTest, MovesTheScrollBarAndShowsTheSolution)
{
    const KeyCase& c = GetParam();
    StartAt(c.start);
    PressKey(&Window(), c.key);
    ExpectBrowsedTo(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowsingKeyTest,
    testing::Values(KeyCase{"RightStepsForward", 1, Qt::Key_Right, 2},
                    KeyCase{"DownStepsForward", 1, Qt::Key_Down, 2},
                    KeyCase{"LeftStepsBack", 5, Qt::Key_Left, 4},
                    KeyCase{"UpStepsBack", 5, Qt::Key_Up, 4},
                    KeyCase{"LeftOnTheFirstShowsItAgain", 1, Qt::Key_Left, 1},
                    KeyCase{"RightOnTheLastShowsItAgain", kStored, Qt::Key_Right, kStored},
                    KeyCase{"PageDownMovesTen", 1, Qt::Key_PageDown, 11},
                    KeyCase{"PageDownStopsOnTheLast", 25, Qt::Key_PageDown, kStored},
                    KeyCase{"PageUpMovesTen", 15, Qt::Key_PageUp, 5},
                    KeyCase{"PageUpStopsOnTheFirst", 4, Qt::Key_PageUp, 1},
                    KeyCase{"PageUpOnTheFirstShowsItAgain", 1, Qt::Key_PageUp, 1},
                    KeyCase{"HomeGoesToTheFirst", 17, Qt::Key_Home, 1},
                    KeyCase{"EndGoesToTheLast", 3, Qt::Key_End, kStored}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Turns of the wheel over the grid, in eighths of a degree as the window system
// reports them: a mouse's notch is 120, a touchpad's swipe many small turns.
struct WheelCase {
    const char* name;
    int start;
    std::vector<int> turns; // negative: toward the user
    int expected;
};

void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }

class WheelTest : public BrowsingTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, StepsOnePackingANotch)
{
    const WheelCase& c = GetParam();
    StartAt(c.start);
    PaintBox* grid = Window().PaintBox1;
    const QPointF at(40, 40);
    for (int turn : c.turns) {
        QWheelEvent wheel(at, grid->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &wheel);
    }
    EXPECT_EQ(Window().ScrollBar1->value(), c.expected);
    if (c.expected != c.start) {
        ExpectBrowsedTo(c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, WheelTest,
    testing::Values(WheelCase{"NotchTowardTheUserStepsOn", 1, {-120}, 2},
                    WheelCase{"NotchAwayStepsBack", 5, {120}, 4},
                    WheelCase{"ThreeNotchesStepThree", 5, {-120, -120, -120}, 8},
                    WheelCase{"DoubleNotchInOneEventStepsTwo", 5, {-240}, 7},
                    WheelCase{"TouchpadTurnsAddUpToANotch", 5, {-40, -40, -40}, 6},
                    WheelCase{"LessThanANotchDoesNothing", 5, {-60, -50}, 5},
                    WheelCase{"ARemainderCountsTowardTheNext", 5, {-90, -90, -60}, 7},
                    WheelCase{"TurningBackStartsAgain", 5, {-100, 100}, 5},
                    WheelCase{"StopsOnTheLast", kStored - 1, {-120, -120, -120}, kStored}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST_F(BrowsingTest, KeysWithModifiersDoNotBrowse)
{
    StartAt(5);
    PressKey(&Window(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Window().ScrollBar1->value(), 5);
    EXPECT_EQ(Window().Packer->GetShownSolution(), -1);
}

// Where the context menu is opened along the scroll bar, as a share of its width;
// only "Scroll here" looks at it.
struct MenuCase {
    const char* name;
    int start;
    const char* item;
    double at;
    int expected;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class ScrollMenuTest : public BrowsingTest, public testing::WithParamInterface<MenuCase> {};

// Opens the scroll bar's own context menu at `at` and clicks `item` in it, as a
// user does. False when the menu did not show or had no such item.
bool ChooseFromContextMenu(QScrollBar* bar, QPoint at, const QString& item)
{
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == item) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    return chosen;
}

TEST_P(ScrollMenuTest, EveryItemBrowses)
{
    const MenuCase& c = GetParam();
    StartAt(c.start);
    QScrollBar* bar = Window().ScrollBar1;
    const QPoint at(static_cast<int>(c.at * (bar->width() - 1)), bar->height() / 2);
    ASSERT_TRUE(ChooseFromContextMenu(bar, at, QString::fromUtf8(c.item)));
    ExpectBrowsedTo(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ScrollMenuTest,
    testing::Values(MenuCase{"ScrollHereAtTheRightEnd", 1, "Scroll here", 1.0, kStored},
                    MenuCase{"ScrollHereAtTheLeftEnd", kStored, "Scroll here", 0.0, 1},
                    MenuCase{"LeftEdge", 12, "Left edge", 0.5, 1},
                    MenuCase{"RightEdge", 12, "Right edge", 0.5, kStored},
                    MenuCase{"PageRight", 12, "Page right", 0.5, 13},
                    MenuCase{"ScrollLeft", 12, "Scroll left", 0.5, 11}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

struct MenuKey {
    QAction* TForm1::*item;
    const char* caption;
    QKeySequence key;
};

// The standard keys stand beside the unchanged captions and work from the
// keyboard; Exit comes last, since it closes the window. Save As and Print act
// on a search's result, so there is one; their dialogs are cancelled.
TEST_F(MainWindowTest, MenuItemsHaveTheirStandardKeys)
{
    TForm1& window = Window();
    Solve20x3();
    int printDialogs = 0;
    SetPrintDialogHandler([&printDialogs](Printer&) {
        ++printDialogs;
        return false;
    });
    const MenuKey keys[] = {
        {&TForm1::Open1, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&TForm1::SaveAs1, "Save &As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&TForm1::Print1, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {&TForm1::About1, "&Contents...", QKeySequence(Qt::Key_F1)},
        {&TForm1::Exit1, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const MenuKey& k : keys) {
        QAction* item = window.*k.item;
        EXPECT_EQ(item->text(), k.caption);
        EXPECT_EQ(item->shortcut(), k.key) << k.caption;
        // The keys are the window's, so it must be active again after the help window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kPatienceMilliseconds));
        QSignalSpy triggered(item, &QAction::triggered);
        // Contents opens the help window; close it as soon as it shows.
        if (item == window.About1) {
            QTimer::singleShot(0, [] {
                if (QWidget* open = QApplication::activeModalWidget()) {
                    open->close();
                }
            });
        }
        PressKey(&window, static_cast<Qt::Key>(k.key[0].key()), k.key[0].keyboardModifiers());
        EXPECT_EQ(triggered.count(), 1) << k.caption;
    }
    SetPrintDialogHandler({});
    EXPECT_EQ(dialogsShown, 2) << "Ctrl+O and Ctrl+S asked for a file";
    EXPECT_EQ(printDialogs, 1) << "Ctrl+P asked for a printer";
    EXPECT_FALSE(window.isVisible()) << "Ctrl+Q closed the window";
}

TEST_F(MainWindowTest, FindAndStopHaveKeysNamedInTheirHints)
{
    TForm1& window = Window();
    EXPECT_EQ(window.SpeedButton1->toolTip(), "Find Solutions");
    EXPECT_EQ(window.SpeedButton1->ShownHint(), "Find Solutions (F5)");
    EXPECT_EQ(window.SpeedButton2->toolTip(), "Stop Finding Solutions");
    EXPECT_EQ(window.SpeedButton2->ShownHint(), "Stop Finding Solutions (Esc)");
    EXPECT_EQ(window.SpeedButton3->ShownHint(), "Load File");
    EXPECT_EQ(window.SpeedButton4->ShownHint(), "Save File");

    ChooseSet(6);
    DrawBox(MirrorSymmetricHexominoBox());
    // The keys are the window's, so it must have the focus again after the
    // options window.
    window.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                                kPatienceMilliseconds));
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(window.Searching, 1);
    EXPECT_NE(window.Packer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.FoundCount >= 1; }, kPatienceMilliseconds));
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(window.Searching, 0);
    EXPECT_TRUE(window.Open1->isEnabled());
    EXPECT_TRUE(messages.empty());
}

} // namespace
