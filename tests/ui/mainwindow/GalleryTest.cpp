// View > Gallery: a window of the stored packings as small pictures. On the 9356
// packings of 6 x 10 its model has a row for each, it scrolls to the end drawing
// only the tiles in view, in the palette's colours, and a click shows the packing
// in the main window with the scroll bar and the counter following; with
// Different Packings Only it shows the 2339 first packings of their classes.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "drawing/PieceColours.h"
#include "engine/counting/SolutionClassIndex.h"
#include "engine/search/QuiloPacker.h"
#include "ui/mainwindow/Gallery.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace {

constexpr int kPackings = 9356;

class GalleryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteFileBytes(folder / "all.tlm", Solved(RectanglePicture(6, 10), 5).FileBytes());
        dialogAnswers = {Name(folder / "all.tlm")};
        Window().Open1->trigger();
        ASSERT_EQ(Window().ScrollBar1->maximum(), kPackings);
    }

    GalleryWindow& OpenGallery()
    {
        Window().Gallery1->trigger();
        GalleryWindow* gallery = Window().Gallery;
        EXPECT_NE(gallery, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(gallery));
        return *gallery;
    }

    // Clicks the tile of `row`, scrolled into view first.
    void ClickTile(GalleryWindow& gallery, int row)
    {
        const QModelIndex index = gallery.Model->index(row);
        gallery.Tiles->scrollTo(index);
        QTest::mouseClick(gallery.Tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                          gallery.Tiles->visualRect(index).center());
    }

    TempFolder folder;
};

// The colours of the palette found in a picture.
std::set<QRgb> PaletteColoursIn(const QImage& image)
{
    std::set<QRgb> palette;
    for (const Rgb& colour : kPiecePalette) {
        palette.insert(qRgb(colour.red, colour.green, colour.blue));
    }
    std::set<QRgb> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (palette.count(image.pixel(x, y) | 0xff000000u) == 1) {
                found.insert(image.pixel(x, y) | 0xff000000u);
            }
        }
    }
    return found;
}

TEST_F(GalleryTest, ShowsEveryPackingAndScrollsToTheEndDrawingOnlyWhatIsInView)
{
    GalleryWindow& gallery = OpenGallery();
    EXPECT_EQ(gallery.windowTitle(), "Gallery");
    ASSERT_EQ(gallery.Model->rowCount(), kPackings);
    EXPECT_EQ(gallery.Summary->text(), "9356 packings stored");
    EXPECT_EQ(gallery.Model->index(kPackings - 1).data().toString(), "9356");

    gallery.Tiles->scrollToBottom();
    const std::int64_t before = gallery.Delegate->TilesDrawn;
    const QImage view = gallery.Tiles->viewport()->grab().toImage();
    const std::int64_t drawn = gallery.Delegate->TilesDrawn - before;
    const QRect last = gallery.Tiles->visualRect(gallery.Model->index(kPackings - 1));
    EXPECT_TRUE(gallery.Tiles->viewport()->rect().contains(last)) << "the last tile is in view";
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 400) << "only the tiles in view are drawn";
    RecordProperty("TilesDrawnAtTheEnd", static_cast<int>(drawn));
    EXPECT_GE(PaletteColoursIn(view.copy(last)).size(), 4u) << "the last packing in the pictures' colours";
    EXPECT_LT(gallery.findChildren<QWidget*>().size(), 20) << "no widget per packing";

    ClickTile(gallery, kPackings - 1);
    EXPECT_EQ(Window().Packer->GetShownSolution(), kPackings - 1);
    EXPECT_EQ(Window().ScrollBar1->value(), kPackings);
    EXPECT_EQ(Window().DigitBox1->Value(), static_cast<std::uint32_t>(kPackings));
    ClickTile(gallery, 41);
    EXPECT_EQ(Window().Packer->GetShownSolution(), 41);
    EXPECT_EQ(Window().ScrollBar1->value(), 42);
    EXPECT_EQ(Window().DigitBox1->Value(), 42u);
    EXPECT_TRUE(gallery.Tiles->selectionModel()->isSelected(gallery.Model->index(41)));

    // Browsing in the main window marks the tile on view.
    Window().ScrollBar1->setSliderPosition(100);
    gallery.Refresh();
    EXPECT_TRUE(gallery.Tiles->selectionModel()->isSelected(gallery.Model->index(99)));
}

TEST_F(GalleryTest, WithDifferentPackingsOnlyShowsTheFirstOfEachClass)
{
    GalleryWindow& gallery = OpenGallery();
    Window().DifferentOnly1->trigger();
    gallery.Refresh();
    ASSERT_EQ(gallery.Model->rowCount(), 2339);
    EXPECT_EQ(gallery.Summary->text(), "2339 different packings of 9356 stored");
    const SolutionClassIndex& classes = *Window().PackingClasses();
    for (int row = 0; row < 2339; ++row) {
        ASSERT_EQ(gallery.SolutionAt(row), classes.FirstOf(row));
    }
    ClickTile(gallery, 1000);
    EXPECT_EQ(Window().Packer->GetShownSolution(), classes.FirstOf(1000));
    EXPECT_EQ(Window().ScrollBar1->value(), 1001) << "the scroll bar is on the class";
    EXPECT_EQ(Window().DigitBox1->Value(), static_cast<std::uint32_t>(classes.FirstOf(1000) + 1));

    Window().DifferentOnly1->trigger();
    gallery.Refresh();
    EXPECT_EQ(gallery.Model->rowCount(), kPackings);
}

// Another result replaces the rows: none once the search is dropped, and those of
// a new search as it stores them, with tiles for its box.
TEST_F(GalleryTest, FollowsTheMainWindowsSearch)
{
    GalleryWindow& gallery = OpenGallery();
    Window().ClearBox1->trigger();
    gallery.Refresh();
    EXPECT_EQ(gallery.Model->rowCount(), 0);
    Solve20x3();
    gallery.Refresh();
    EXPECT_EQ(gallery.Model->rowCount(), 8);
    gallery.Tiles->viewport()->grab();
    ClickTile(gallery, 5);
    EXPECT_EQ(Window().Packer->GetShownSolution(), 5);
}

} // namespace
