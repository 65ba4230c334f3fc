// The gallery: a window of the stored packings as small pictures in the
// pictures' colours (drawing/ColouredBoard.h), kept pieces hatched, every one of them or, while the
// View menu's "Different Packings Only" is checked, the first of each class. A
// click shows the packing in the main window, whose scroll bar and counter
// follow; the tile of the packing on view there is selected here.
//
// The view is virtual: the model only counts the packings, and the delegate
// draws a tile when the list asks for it, laying the packing on a board of its
// own, so the 9356 packings of a 6 x 10 box cost no widgets and no images, and
// scrolling to the end draws only the tiles that come into view. The window
// follows the main window a few times a second: new packings of a running
// search are added, and another packer starts the list afresh.
#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QListView;
class QTimer;
class QuiloBox;
class TForm1;

// The packings as rows; the window says which solution each row shows.
class GalleryModel : public QAbstractListModel {
    Q_OBJECT

public:
    // `solutionOf` gives the stored solution of a row, or -1 while the rows are
    // out of date (another packer, not yet taken over).
    GalleryModel(std::function<std::int32_t(int row)> solutionOf, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The solution's number (from 1) as its text and tool tip.
    QVariant data(const QModelIndex& index, int role) const override;

    // Starts afresh with `rows` rows.
    void Reset(int rows);
    // Rows added at the end, for packings the search has stored since.
    void Grow(int rows);
    std::int32_t SolutionOf(int row) const { return RowSolution(row); }

private:
    int Rows = 0;
    std::function<std::int32_t(int row)> RowSolution;
};

// Draws a row's packing on demand: laid on the delegate's own board, filled in
// the palette's colours and outlined, with its number below.
class GalleryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    GalleryDelegate(const GalleryModel& model, TForm1& window, QObject* parent);
    ~GalleryDelegate() override;

    // A board of the box of the main window's packer, and the tile size that
    // fits it; with no packer, empty tiles.
    void TakePacker();
    std::int32_t CellSize() const { return Cell; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Tiles drawn so far, which shows how little a scroll draws.
    mutable std::int64_t TilesDrawn = 0;

private:
    const GalleryModel& Model;
    TForm1& Window;
    std::unique_ptr<QuiloBox> Board;
    std::int32_t Cell = 8;
    QSize Tile{40, 40};
};

class GalleryWindow : public QWidget {
    Q_OBJECT

public:
    explicit GalleryWindow(TForm1& window);
    ~GalleryWindow() override;

    QListView* Tiles = nullptr;
    QLabel* Summary = nullptr; // how many packings are shown, e.g. "2339 different packings of 9356"
    GalleryModel* Model = nullptr;
    GalleryDelegate* Delegate = nullptr;

    // Takes over what the main window holds now: another packer, new packings,
    // the other choice of all or different packings, the packing on view.
    void Refresh();
    // The stored solution row `row` shows, or -1 while the rows are out of date.
    std::int32_t SolutionAt(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowInMainWindow(const QModelIndex& index);
    void SelectSolutionOnView();
    bool IsCurrent();
    void RefreshLater();

    TForm1& Window;
    QTimer* FollowTimer = nullptr;
    std::uint64_t Generation = 0;
    bool HasPacker = false;
    bool DifferentOnly = false;
    bool RefreshPending = false;
    std::int32_t ViewedSolution = -1;
};
