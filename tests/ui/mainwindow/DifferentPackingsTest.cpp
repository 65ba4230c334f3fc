// View > Different Packings Only in the main window: on the 9356 packings of the
// pentominoes in 6 x 10, the scroll bar, the keys and the wheel step through
// exactly 2339 packings, each the first stored of its class, with the counter
// on the solution's number and the class in the status bar; and back to every
// packing when the option is turned off.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "engine/board/BoardPattern.h"
#include "engine/board/PackingLabels.h"
#include "engine/search/QuiloPacker.h"
#include "engine/symmetry/BoxSymmetry.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <map>
#include <set>
#include <span>
#include <vector>

namespace {

constexpr int kPackings = 9356;
constexpr int kDifferent = 2339;

// For each stored solution, the first stored solution with the same smallest
// image under the box's symmetries: the packing that stands for its class.
std::vector<std::int32_t> FirstOfEachClass(const QuiloPacker& packer, const Polyominoes& pieces)
{
    const BoxSymmetry symmetry(*PatternOfBoard(packer.GetSearchBoard()), SymmetriesOfSet(pieces));
    const PackingLabels labeller(packer.GetSearchBoard(), pieces);
    std::vector<std::int32_t> labels(labeller.CellCount());
    std::vector<std::int32_t> smallest(labeller.CellCount());
    std::vector<std::int32_t> scratch(labeller.CellCount());
    std::map<std::vector<std::int32_t>, std::int32_t> firstWith;
    std::vector<std::int32_t> first;
    for (std::int32_t k = 0; k < packer.GetSolutionCount(); ++k) {
        labeller.LayRecord(std::span(packer.GetSolution(k), 2 * static_cast<std::size_t>(packer.GetPieceCount())),
                           labels);
        symmetry.SmallestImage(labels, smallest, scratch);
        first.push_back(firstWith.try_emplace(smallest, k).first->second);
    }
    return first;
}

class DifferentPackingsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteFileBytes(folder / "all.tlm", Solved(RectanglePicture(6, 10), 5).FileBytes());
        dialogAnswers = {Name(folder / "all.tlm")};
        Window().Open1->trigger();
        ASSERT_EQ(Window().ScrollBar1->maximum(), kPackings);
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    void PressKey(Qt::Key key) { QTest::keyClick(Window().windowHandle(), key); }

    std::int32_t Shown() const { return Window().Packer->GetShownSolution(); }

    TempFolder folder;
};

TEST_F(DifferentPackingsTest, StepsThroughTheFirstPackingOfEachClassOnly)
{
    TForm1& window = Window();
    const std::vector<std::int32_t> first = FirstOfEachClass(*window.Packer, *window.Pieces);
    window.ScrollBar1->setSliderPosition(7);
    ASSERT_EQ(Shown(), 6);
    const std::int32_t before = first[6];

    window.DifferentOnly1->trigger();
    ASSERT_TRUE(window.DifferentOnly1->isChecked());
    EXPECT_EQ(window.ScrollBar1->maximum(), kDifferent);
    EXPECT_EQ(Shown(), before) << "the first packing of the class on view";
    EXPECT_EQ(window.DigitBox1->Value(), static_cast<std::uint32_t>(before + 1)) << "the counter shows its number";

    PressKey(Qt::Key_Home);
    std::vector<std::int32_t> browsed{Shown()};
    for (int step = 1; step < kDifferent; ++step) {
        PressKey(Qt::Key_Right);
        browsed.push_back(Shown());
        ASSERT_EQ(window.DigitBox1->Value(), static_cast<std::uint32_t>(Shown() + 1));
    }
    PressKey(Qt::Key_Right);
    EXPECT_EQ(Shown(), browsed.back()) << "the last class stays on view";

    EXPECT_EQ(std::set<std::int32_t>(browsed.begin(), browsed.end()).size(), static_cast<std::size_t>(kDifferent));
    std::set<std::int32_t> firsts(first.begin(), first.end());
    ASSERT_EQ(firsts.size(), static_cast<std::size_t>(kDifferent));
    EXPECT_EQ(browsed, std::vector<std::int32_t>(firsts.begin(), firsts.end()))
        << "each class once, by its first packing, in the order stored";
}

TEST_F(DifferentPackingsTest, TheStatusBarNamesTheClassAndTheWheelAndPagesStepByClass)
{
    TForm1& window = Window();
    window.DifferentOnly1->trigger();
    EXPECT_TRUE(window.BoxStatus->text().startsWith(QStringLiteral("class 1 of 2339, 4 packings")))
        << window.BoxStatus->text().toStdString();

    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(window.ScrollBar1->value(), 11);
    EXPECT_TRUE(window.BoxStatus->text().startsWith(QStringLiteral("class 11 of 2339, 4 packings")));

    const QPointF at(40, 40);
    QWheelEvent notch(at, window.PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.PaintBox1, &notch);
    EXPECT_EQ(window.ScrollBar1->value(), 12);
    const std::int32_t twelfth = Shown();

    PressKey(Qt::Key_End);
    EXPECT_TRUE(window.BoxStatus->text().startsWith(QStringLiteral("class 2339 of 2339, 4 packings")));

    // Every packing again: the scroll bar counts solutions and stays on the one on view.
    window.ScrollBar1->setSliderPosition(12);
    ASSERT_EQ(Shown(), twelfth);
    window.DifferentOnly1->trigger();
    EXPECT_EQ(window.ScrollBar1->maximum(), kPackings);
    EXPECT_EQ(window.ScrollBar1->value(), twelfth + 1);
    EXPECT_FALSE(window.BoxStatus->text().contains(QStringLiteral("class")));
    PressKey(Qt::Key_Right);
    EXPECT_EQ(Shown(), twelfth + 1);
}

// A new result starts its classes afresh: after Clear Box there is nothing to
// browse; a search of the 20 x 3 strip has 2 classes of its 8 packings.
TEST_F(DifferentPackingsTest, FollowsANewSearch)
{
    TForm1& window = Window();
    window.DifferentOnly1->trigger();
    window.ClearBox1->trigger();
    EXPECT_EQ(window.ScrollBar1->maximum(), 1);
    EXPECT_EQ(window.PackingClasses(), nullptr);
    Solve20x3();
    EXPECT_EQ(window.Packer->GetSolutionCount(), 8);
    EXPECT_EQ(window.ScrollBar1->maximum(), 2);
    PressKey(Qt::Key_Home);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(window.BoxStatus->text().startsWith(QStringLiteral("class 1 of 2, 4 packings")));
}

} // namespace
