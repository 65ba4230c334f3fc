// Pictures of the solution on view: Export Picture saves it as an SVG or PNG
// picture, the format chosen by the ending of the file name, and Copy Picture
// puts it on the clipboard as an image. The picture is the one tilmera-picture
// draws (drawing/PackingPicture.h), at the cell size last chosen in Export
// Picture's question (24 pixels until then), which Copy Picture uses too. The
// pieces a problem's packing keeps in place are hatched over it, as the grid
// shows them (drawing/ProblemLooks.h), and the cells it leaves empty are white.
#include "drawing/PackingPicture.h"
#include "drawing/ProblemLooks.h"
#include "engine/board/QuiloBox.h"
#include "platform/CommandGuard.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PictureFile.h"
#include "ui/mainwindow/CellSizeDialog.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <optional>

const QString TForm1::NothingToExportMessage =
    QStringLiteral("There is no solution on view to export.\nFind solutions or open a solution file first.");
const QString TForm1::NothingToCopyMessage =
    QStringLiteral("There is no solution on view to copy.\nFind solutions or open a solution file first.");
const QString TForm1::PictureNameMessage =
    QStringLiteral("Pictures are saved as SVG or PNG files.\nEnd the file name with .svg or .png.");

namespace {

// A board of its own holding one stored solution, so that drawing it leaves the
// board on view, and a running search, alone; and its picture, with the kept
// pieces hatched over it.
class SolutionOnBoard {
public:
    SolutionOnBoard(const HeldSearch& search, std::int32_t k)
        : Board(search.NewBoard())
        , Labels(search.LaySolution(*Board, k))
        , Fixed(search.FixedCount())
    {
    }

    PictureOverlay KeptPieces(const PackingPicture& picture) const
    {
        if (Fixed == 0) {
            return {};
        }
        return [this, &picture](Canvas& canvas) {
            HatchFixedPieces(canvas, *Board, Fixed, picture.CellSize(), picture.Margin(), picture.Margin(),
                             kPictureOutline, picture.OutlineWidth());
        };
    }

    std::unique_ptr<QuiloBox> Board;
    std::int32_t Labels;
    std::int32_t Fixed;
};

// The picture's size for a cell size, as the question shows it; empty when
// PackingPicture would refuse it.
QString PictureSizeOf(const QuiloBox& board, std::int32_t cellSize)
{
    const std::int64_t width = std::int64_t{board.GetBoxColumns() - 2} * cellSize + 2 * (cellSize / 2);
    const std::int64_t height = std::int64_t{board.GetBoxRows() - 2} * cellSize + 2 * (cellSize / 2);
    if (width > PackingPicture::kMaxSide || height > PackingPicture::kMaxSide
        || width * height > PackingPicture::kMaxPixels) {
        return {};
    }
    return QStringLiteral("%1 x %2 pixels").arg(width).arg(height);
}

} // namespace

std::int32_t TForm1::SolutionOnView() const
{
    const HeldSearch* search = Result();
    if (search == nullptr || SolutionShown != 1 || search->SolutionCount() == 0) {
        return -1;
    }
    const std::int32_t shown = search->ShownSolution();
    return shown >= 0 ? shown : search->SolutionCount() - 1;
}

void TForm1::AddCopyPicture()
{
    Edit1->addSeparator();
    CopyPicture1 = Edit1->addAction(QStringLiteral("Copy &Picture"));
    CopyPicture1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(CopyPicture1, &QAction::triggered, this, [this] { RunGuarded([this] { CopyPicture1Click(); }); });
}

void TForm1::ExportPicture1Click()
{
    const std::int32_t solution = SolutionOnView();
    if (solution < 0) {
        ShowMessage(NothingToExportMessage);
        return;
    }
    if (!ExportDialog1) {
        ExportDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Save);
        ExportDialog1->Filter = QStringLiteral("Pictures (SVG or PNG)|*.svg *.png");
        ExportDialog1->DefaultExt = QStringLiteral("png");
    }
    // The search goes on while the dialogs are open; the solution chosen above
    // stays stored, in the same packer, since no command can replace it meanwhile.
    const void* const searched = Result()->Identity();
    const auto same = [this, searched] { return Result() != nullptr && Result()->Identity() == searched; };
    if (!ExportDialog1->Execute() || !same()) {
        return;
    }
    const std::optional<PictureFormat> format = PictureFormatOf(ExportDialog1->FileName);
    if (!format) {
        ShowMessage(PictureNameMessage);
        return;
    }
    const SolutionOnBoard shown(*Result(), solution);
    const std::optional<std::int32_t> cellSize = AskPictureCellSize(
        this, PictureCellSize, [&shown](std::int32_t size) { return PictureSizeOf(*shown.Board, size); });
    if (!cellSize || !same()) {
        return;
    }
    PictureCellSize = *cellSize;

    const PackingPicture picture(*shown.Board, shown.Labels, PictureCellSize);
    SavePicture(picture, ExportDialog1->FileName, *format, shown.KeptPieces(picture));
    ShowBoxNotice(SavedNotice(ExportDialog1->FileName));
}

void TForm1::CopyPicture1Click()
{
    const std::int32_t solution = SolutionOnView();
    if (solution < 0) {
        ShowMessage(NothingToCopyMessage);
        return;
    }
    const SolutionOnBoard shown(*Result(), solution);
    const PackingPicture picture(*shown.Board, shown.Labels, PictureCellSize);
    const QImage image = PictureImage(picture, shown.KeptPieces(picture));
    if (image.isNull()) {
        throw PictureSizeError("not enough memory for a picture of " + std::to_string(picture.Width()) + " x "
                               + std::to_string(picture.Height()) + " pixels");
    }
    QGuiApplication::clipboard()->setImage(image);
    ShowBoxNotice(QStringLiteral("Copied the picture of solution %1").arg(solution + 1));
}
