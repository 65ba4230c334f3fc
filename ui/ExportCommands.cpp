// Pictures of the solution on view: Export Picture saves it as an SVG or PNG
// picture, the format chosen by the ending of the file name, and Copy Picture
// puts it on the clipboard as an image. The picture is the one tilmera-picture
// draws (drawing/PackingPicture.h), at the cell size last chosen in Export
// Picture's question (24 pixels until then), which Copy Picture uses too.
#include "drawing/PackingPicture.h"
#include "engine/board/BoardPattern.h"
#include "engine/board/QuiloBox.h"
#include "engine/search/QuiloPacker.h"
#include "model/QuiloPattern.h"
#include "platform/CommandGuard.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PictureFile.h"
#include "ui/CellSizeDialog.h"
#include "ui/Unit1.h"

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
// board on view, and a running search, alone.
class SolutionOnBoard {
public:
    SolutionOnBoard(const QuiloPacker& packer, std::int32_t k)
        : Board(*PatternOfBoard(packer.GetSearchBoard()), packer.GetPieceSize())
    {
        packer.LaySolution(Board, k);
    }

    QuiloBox Board;
};

// The picture's size for a cell size, as the question shows it; empty when
// PackingPicture would refuse it.
QString PictureSizeOf(const QuiloPacker& packer, std::int32_t cellSize)
{
    const std::int64_t width = std::int64_t{packer.GetBoxColumns() - 2} * cellSize + 2 * (cellSize / 2);
    const std::int64_t height = std::int64_t{packer.GetBoxRows() - 2} * cellSize + 2 * (cellSize / 2);
    if (width > PackingPicture::kMaxSide || height > PackingPicture::kMaxSide
        || width * height > PackingPicture::kMaxPixels) {
        return {};
    }
    return QStringLiteral("%1 x %2 pixels").arg(width).arg(height);
}

} // namespace

std::int32_t TForm1::SolutionOnView() const
{
    if (!Packer || SolutionShown != 1 || Packer->GetSolutionCount() == 0) {
        return -1;
    }
    const std::int32_t shown = Packer->GetShownSolution();
    return shown >= 0 ? shown : Packer->GetSolutionCount() - 1;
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
    QuiloPacker* const packer = Packer.get();
    if (!ExportDialog1->Execute() || Packer.get() != packer) {
        return;
    }
    const std::optional<PictureFormat> format = PictureFormatOf(ExportDialog1->FileName);
    if (!format) {
        ShowMessage(PictureNameMessage);
        return;
    }
    const std::optional<std::int32_t> cellSize = AskPictureCellSize(
        this, PictureCellSize, [packer](std::int32_t size) { return PictureSizeOf(*packer, size); });
    if (!cellSize || Packer.get() != packer) {
        return;
    }
    PictureCellSize = *cellSize;

    const SolutionOnBoard shown(*packer, solution);
    const PackingPicture picture(shown.Board, packer->GetPieceCount(), PictureCellSize);
    SavePicture(picture, ExportDialog1->FileName, *format);
    ShowBoxNotice(SavedNotice(ExportDialog1->FileName));
}

void TForm1::CopyPicture1Click()
{
    const std::int32_t solution = SolutionOnView();
    if (solution < 0) {
        ShowMessage(NothingToCopyMessage);
        return;
    }
    const SolutionOnBoard shown(*Packer, solution);
    const PackingPicture picture(shown.Board, Packer->GetPieceCount(), PictureCellSize);
    const QImage image = PictureImage(picture);
    if (image.isNull()) {
        throw PictureSizeError("not enough memory for a picture of " + std::to_string(picture.Width()) + " x "
                               + std::to_string(picture.Height()) + " pixels");
    }
    QGuiApplication::clipboard()->setImage(image);
    ShowBoxNotice(QStringLiteral("Copied the picture of solution %1").arg(solution + 1));
}
