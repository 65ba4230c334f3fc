/*
 * Lists stored packings as tiles and keeps them in step with the main window by polling it. While
 * the window is visible, a timer calls Refresh, which compares the remembered generation, packer
 * presence and filter choice with the main window's, then either starts the rows afresh or appends
 * new ones. Text, painting and clicks all turn a row into a solution through SolutionAt, which
 * answers -1 and queues a Refresh once those remembered values no longer match. The delegate keeps
 * one board for all tiles and lays a packing on it just before drawing.
 */
#include "ui/mainwindow/Gallery.h"

#include "drawing/ColouredBoard.h"
#include "drawing/PackingPicture.h"
#include "drawing/ProblemLooks.h"
#include "engine/board/QuiloBox.h"
#include "platform/CommandGuard.h"
#include "platform/PainterCanvas.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/WindowFont.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The longer side of a tile's box, in pixels, and the cell sizes it may take.
constexpr std::int32_t kTileSide = 96;
constexpr std::int32_t kMinTileCell = 2;
constexpr std::int32_t kMaxTileCell = 12;
constexpr int kTilePadding = 4;
// How often the window follows the main window.
constexpr int kFollowMilliseconds = 200;

} // namespace

GalleryModel::GalleryModel(std::function<std::int32_t(int row)> solutionOf, QObject* parent)
    : QAbstractListModel(parent)
    , RowSolution(std::move(solutionOf))
{
}

// A valid parent is a tile, and tiles have no children; only the root of the list reports rows.
int GalleryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows; }

QVariant GalleryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Rows || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    // Stale rows give -1 and so have no text until the refresh. Indexes count from 0 and the shown
    // numbers from 1, so solution 0 reads "1".
    const std::int32_t k = RowSolution(index.row());
    if (k < 0) {
        return {};
    }
    return role == Qt::DisplayRole ? QString::number(k + 1) : QStringLiteral("Solution %1").arg(k + 1);
}

void GalleryModel::Reset(int rows)
{
    // A model reset also clears the view's selection, which is why Refresh forgets ViewedSolution
    // before calling this and selects again afterwards.
    beginResetModel();
    Rows = rows;
    endResetModel();
}

void GalleryModel::Grow(int rows)
{
    // Refresh calls this on every tick where nothing else changed, so an unchanged count must not
    // announce an insertion.
    if (rows <= Rows) {
        return;
    }
    // The last row is inclusive: growing from 10 to 13 rows announces 10 to 12. Rows may change
    // only between the begin and end calls, since the view reads the count around them.
    beginInsertRows(QModelIndex(), Rows, rows - 1);
    Rows = rows;
    endInsertRows();
}

GalleryDelegate::GalleryDelegate(const GalleryModel& model, TForm1& window, QObject* parent)
    : QStyledItemDelegate(parent)
    , Model(model)
    , Window(window)
{
}

GalleryDelegate::~GalleryDelegate() = default;

void GalleryDelegate::TakePacker()
{
    const HeldSearch* search = Window.Result();
    // With no search the board stays null, which makes paint skip the picture; Cell and Tile then
    // keep their last values.
    Board.reset();
    if (search == nullptr) {
        return;
    }
    Board = search->NewBoard();
    // The board has a border of one cell on each side, which the picture leaves out.
    const std::int32_t width = Board->GetBoxColumns() - 2;
    const std::int32_t height = Board->GetBoxRows() - 2;
    // The longer side decides the cell size. A 6 x 10 box gets 96 / 10 = 9 pixels; a side of 60
    // would give 1 and is raised to 2, a side of 5 would give 19 and is lowered to 12.
    Cell = std::clamp(kTileSide / std::max(width, height), kMinTileCell, kMaxTileCell);
    const QFontMetrics metrics(Window.font());
    // Narrow boxes still get a tile wide enough for a five-digit number.
    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("10000"));
    Tile = QSize(std::max(width * Cell, numberWidth) + 2 * kTilePadding,
                 height * Cell + 2 * kTilePadding + metrics.height());
}

QSize GalleryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return Tile; }

void GalleryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The list paints all its tiles with the same painter, so the pen and font set here must not
    // leak into the next one.
    painter->save();
    const QRect tile = option.rect;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(tile, option.palette.highlight());
    }
    // A row that is out of date gives -1; its tile then shows at most the selection's background
    // until the refresh.
    const std::int32_t k = Model.SolutionOf(index.row());
    const HeldSearch* search = Window.Result();
    if (k >= 0 && search != nullptr && Board) {
        ++TilesDrawn;
        // This overwrites whatever packing the previous tile left on the shared board, so it must
        // come before both drawing calls. The returned label count tells the drawing how many
        // pieces were laid.
        const std::int32_t labels = search->LaySolution(*Board, k);
        const std::int32_t boxWidth = (Board->GetBoxColumns() - 2) * Cell;
        const int left = tile.left() + (tile.width() - boxWidth) / 2;
        {
            PainterCanvas canvas(*painter);
            DrawColouredBoard(canvas, *Board, labels, Cell, left, tile.top() + kTilePadding, 1);
            HatchFixedPieces(canvas, *Board, search->FixedCount(), Cell, left, tile.top() + kTilePadding,
                             kPictureOutline, 1);
        }
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(Window.font());
        // QRect::bottom() is the last pixel row inside the tile, hence the + 1. With a bottom of
        // 113 and a font height of 15 the number takes rows 97 to 111, leaving two rows free below
        // it.
        const QRect number(tile.left(), tile.bottom() - option.fontMetrics.height() - kTilePadding / 2 + 1,
                           tile.width(), option.fontMetrics.height());
        painter->drawText(number, Qt::AlignHCenter | Qt::AlignTop, QString::number(k + 1));
    }
    painter->restore();
}

GalleryWindow::GalleryWindow(TForm1& window)
    : QWidget(&window, Qt::Window)
    , Window(window)
{
    setWindowTitle(QStringLiteral("Gallery"));
    setFont(WindowFont());
    resize(640, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The model holds no solutions itself: each lookup comes back to SolutionAt, so the check for
    // stale rows sits in one place.
    Model = new GalleryModel([this](int row) { return SolutionAt(row); }, this);
    Delegate = new GalleryDelegate(*Model, window, this);

    Tiles = new QListView(this);
    Tiles->setViewMode(QListView::ListMode);
    Tiles->setFlow(QListView::LeftToRight);
    Tiles->setWrapping(true);
    Tiles->setResizeMode(QListView::Adjust);
    // Every tile has the size of the first, so the list lays out thousands
    // without asking each for its size.
    Tiles->setUniformItemSizes(true);
    Tiles->setSpacing(2);
    Tiles->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Tiles->setSelectionMode(QAbstractItemView::SingleSelection);
    Tiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tiles->setModel(Model);
    Tiles->setItemDelegate(Delegate);
    Tiles->setToolTip(QStringLiteral("Click a packing to show it in the main window"));
    layout->addWidget(Tiles, 1);
    connect(Tiles, &QAbstractItemView::clicked, this, &GalleryWindow::ShowInMainWindow);
    // Activation adds the keyboard's Enter key. Where the platform activates on a click, both
    // signals arrive and the second asks for the same packing again.
    connect(Tiles, &QAbstractItemView::activated, this, &GalleryWindow::ShowInMainWindow);

    Summary = new QLabel(this);
    layout->addWidget(Summary);

    FollowTimer = new QTimer(this);
    FollowTimer->setInterval(kFollowMilliseconds);
    connect(FollowTimer, &QTimer::timeout, this, [this] { Refresh(); });
}

GalleryWindow::~GalleryWindow() = default;

void GalleryWindow::showEvent(QShowEvent* event)
{
    FollowTimer->start();
    QWidget::showEvent(event);
}

void GalleryWindow::hideEvent(QHideEvent* event)
{
    FollowTimer->stop();
    QWidget::hideEvent(event);
}

// The rows belong to the classes and the packer they were made for; a tile asked
// for after the main window changed either waits for the refresh.
bool GalleryWindow::IsCurrent()
{
    const ClassList* classes = Window.ResultClasses();
    // The number of packings is deliberately not compared: a running search that stores more
    // leaves existing rows valid, and Refresh only has to append.
    return (classes != nullptr) == HasPacker && Window.PackingGeneration() == Generation
        && Window.DifferentOnly1->isChecked() == DifferentOnly;
}

void GalleryWindow::RefreshLater()
{
    // One repaint can ask for many stale rows, so the flag lets just one call into the queue. The
    // call is queued because SolutionAt runs inside data and paint, where resetting the model
    // would pull the rows away from the view in use.
    if (!RefreshPending) {
        RefreshPending = true;
        QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
    }
}

std::int32_t GalleryWindow::SolutionAt(int row)
{
    if (!IsCurrent()) {
        RefreshLater();
        return -1;
    }
    const ClassList* classes = Window.ResultClasses();
    if (classes == nullptr || row < 0) {
        return -1;
    }
    // With the filter on, a row is a class and stands for the first solution of that class;
    // otherwise row and solution are the same number.
    if (DifferentOnly) {
        return row < classes->ClassCount() ? classes->FirstOf(row) : -1;
    }
    return row < classes->SolutionCount() ? row : -1;
}

void GalleryWindow::Refresh()
{
    RefreshPending = false;
    const ClassList* classes = Window.ResultClasses();
    const bool different = Window.DifferentOnly1->isChecked();
    const int rows = classes == nullptr ? 0 : (different ? classes->ClassCount() : classes->SolutionCount());
    if (!IsCurrent()) {
        // These values must be taken over before the model is reset: lookups caused by the reset
        // pass through IsCurrent, and would otherwise answer -1 and queue yet another refresh.
        Generation = Window.PackingGeneration();
        HasPacker = classes != nullptr;
        DifferentOnly = different;
        ViewedSolution = -1;
        // The tile size has to be settled before the reset, after which the list lays itself out
        // again from sizeHint.
        Delegate->TakePacker();
        Model->Reset(rows);
    } else {
        Model->Grow(rows);
    }
    if (classes == nullptr) {
        Summary->setText(QStringLiteral("No packings: find solutions or open a solution file"));
    } else if (different) {
        Summary->setText(QStringLiteral("%1 different packings of %2 stored")
                             .arg(classes->ClassCount())
                             .arg(classes->SolutionCount()));
    } else {
        Summary->setText(QStringLiteral("%1 packings stored").arg(classes->SolutionCount()));
    }
    SelectSolutionOnView();
}

// The tile of the packing on view in the main window is selected, without
// scrolling the list away from where the user has it.
void GalleryWindow::SelectSolutionOnView()
{
    const std::int32_t shown = Window.SolutionOnView();
    // An unchanged solution leaves the selection alone, so the timer does not undo what the user
    // has selected here until the main window moves to another packing.
    if (shown == ViewedSolution) {
        return;
    }
    ViewedSolution = shown;
    const ClassList* classes = Window.ResultClasses();
    int row = -1;
    if (classes != nullptr && shown >= 0 && shown < classes->SolutionCount()) {
        // With the filter on, each member of a class selects the tile of its class: solution 7 of
        // class 3 selects row 3.
        row = DifferentOnly ? classes->ClassOf(shown) : shown;
    }
    if (row >= 0 && row < Model->rowCount()) {
        // Only the selection changes, not the current index; setting the current index would make
        // the view scroll to it.
        Tiles->selectionModel()->select(Model->index(row), QItemSelectionModel::ClearAndSelect);
    } else {
        Tiles->selectionModel()->clearSelection();
    }
}

void GalleryWindow::ShowInMainWindow(const QModelIndex& index)
{
    const std::int32_t k = SolutionAt(index.row());
    if (k < 0) {
        return;
    }
    RunGuarded([this, k] { Window.BrowseToSolution(k); });
    // Done here so that the selection does not wait up to 200 ms for the next tick.
    SelectSolutionOnView();
}
