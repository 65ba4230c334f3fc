// Export Picture: the solution on view saved as an SVG or PNG picture, the format
// chosen by the ending of the file name. The picture is the one tilmera-picture
// draws (drawing/PackingPicture.h), at its default cell size.
#include "drawing/PackingPicture.h"
#include "engine/search/QuiloPacker.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PictureFile.h"
#include "ui/Unit1.h"

#include <optional>

const QString TForm1::NothingToExportMessage =
    QStringLiteral("There is no solution on view to export.\nFind solutions or open a solution file first.");
const QString TForm1::PictureNameMessage =
    QStringLiteral("Pictures are saved as SVG or PNG files.\nEnd the file name with .svg or .png.");

namespace {

// The stored solution the grid shows: the one browsed to or opened, or, while the
// search's own board is on view, the latest the search stored, which is the one
// it drew and counted. -1 when the grid shows no solution.
std::int32_t SolutionOnView(const TForm1& window)
{
    const QuiloPacker* packer = window.Packer.get();
    if (packer == nullptr || window.SolutionShown != 1 || packer->GetSolutionCount() == 0) {
        return -1;
    }
    const std::int32_t shown = packer->GetShownSolution();
    return shown >= 0 ? shown : packer->GetSolutionCount() - 1;
}

// Puts the search's board back on view when it goes, also after an error.
class SearchBoardBack {
public:
    explicit SearchBoardBack(QuiloPacker* packer)
        : Packer(packer)
    {
    }
    ~SearchBoardBack()
    {
        if (Packer != nullptr) {
            Packer->ShowSearchBoard();
        }
    }
    SearchBoardBack(const SearchBoardBack&) = delete;
    SearchBoardBack& operator=(const SearchBoardBack&) = delete;

private:
    QuiloPacker* Packer;
};

} // namespace

void TForm1::ExportPicture1Click()
{
    const std::int32_t solution = SolutionOnView(*this);
    if (solution < 0) {
        ShowMessage(NothingToExportMessage);
        return;
    }
    if (!ExportDialog1) {
        ExportDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Save);
        ExportDialog1->Filter = QStringLiteral("Pictures (SVG or PNG)|*.svg *.png");
        ExportDialog1->DefaultExt = QStringLiteral("png");
    }
    // The search goes on while the dialog is open; the solution chosen above stays
    // stored, in the same packer, since no command can replace it meanwhile.
    QuiloPacker* const packer = Packer.get();
    if (!ExportDialog1->Execute() || Packer.get() != packer) {
        return;
    }
    const std::optional<PictureFormat> format = PictureFormatOf(ExportDialog1->FileName);
    if (!format) {
        ShowMessage(PictureNameMessage);
        return;
    }

    // With the search's own board on view, the solution is laid on the display
    // board for the drawing, and the search's board goes back on view afterwards.
    const SearchBoardBack back(packer->GetShownSolution() < 0 ? packer : nullptr);
    packer->ShowSolution(solution);
    const PackingPicture picture(packer->GetBoardOnView(), packer->GetPieceCount(), kDefaultPictureCellSize);
    SavePicture(picture, ExportDialog1->FileName, *format);
    ShowBoxNotice(SavedNotice(ExportDialog1->FileName));
}
