// F5 and Esc reach the search whatever part of the main window has the keys: also
// after a menu was opened with the mouse and closed with Esc, which leaves the
// menu bar holding the focus with its title highlighted.
#include "tests/support/MainWindowFixture.h"

#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <string>

namespace {

void PressKey(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

class KeysAfterAMenu : public MainWindowTest, public testing::WithParamInterface<int> {
protected:
    void ActivateWindow()
    {
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(), kPatienceMilliseconds));
    }

    // Opens the menu bar's menu with a click on its title and closes it with Esc.
    void OpenAndCloseMenu()
    {
        QMenuBar* bar = Window().MainMenu1;
        QAction* title = bar->actions().at(GetParam());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kPatienceMilliseconds));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kPatienceMilliseconds));
    }
};

TEST_P(KeysAfterAMenu, StartAndStopTheSearch)
{
    TForm1& window = Window();
    ChooseSet(6);
    DrawBox(MirrorSymmetricHexominoBox());
    ActivateWindow();

    OpenAndCloseMenu();
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(window.Searching, 1) << "F5 after the menu started the search";

    OpenAndCloseMenu();
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(window.Searching, 0) << "the first Esc after the menu stopped the search";
    EXPECT_EQ(window.MainMenu1->activeAction(), nullptr) << "and took the highlight off the menu's title";

    // Once the menu bar has let go, the keys still work, each once.
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(window.Searching, 1);
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(window.Searching, 0);
    EXPECT_TRUE(messages.empty());
}

std::string MenuName(const testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"File", "Search", "Options", "Help"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, KeysAfterAMenu, testing::Values(0, 1, 2, 3), MenuName);

// The Search menu's items run Find and Stop, as their buttons do.
TEST_F(MainWindowTest, SearchMenuFindsAndStops)
{
    TForm1& window = Window();
    DrawBox(RectanglePicture(20, 3));
    window.FindSolutions1->trigger();
    EXPECT_EQ(window.Searching, 1);
    window.StopFinding1->trigger();
    EXPECT_EQ(window.Searching, 0);
    EXPECT_TRUE(window.Open1->isEnabled());
}

} // namespace
