// File > Open Box Picture... and Save Box Picture...: boxes as the text pictures
// that tilmera-solve reads (model/BoxPicture.h), read by the same reader with the
// same errors. Opening one is an edit of the box like any other, one step of the
// undo history that keeps the search; the box is laid at the grid's top-left
// corner with a margin of one cell, the window grows to show it whole where the
// screen has room (and the grid scrolls where it has not), and a picture of more cells than the set has
// squares is refused with the solver's words, changing nothing.
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/BoxPicture.h"
#include "model/FileErrors.h"
#include "model/FileReplacement.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "platform/FileSystemName.h"
#include "platform/MessageBox.h"
#include "ui/BoxEditCommand.h"
#include "ui/Unit1.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

const QString TForm1::EmptyBoxPictureMessage =
    QStringLiteral("The box has no cells to save.\nDraw a box on the grid first.");

QString TForm1::SavedNotice(const QString& fileName)
{
    return QStringLiteral("Saved %1").arg(QFileInfo(fileName).fileName());
}

namespace {

const QString kBoxPictureFilter = QStringLiteral("Box Pictures|*.txt");

} // namespace

void TForm1::OpenBoxPicture1Click()
{
    if (!OpenBoxDialog1) {
        OpenBoxDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Open);
        OpenBoxDialog1->Filter = kBoxPictureFilter;
    }
    if (!OpenBoxDialog1->Execute()) {
        return;
    }
    OpenBoxPictureFile(OpenBoxDialog1->FileName);
}

// The picture is read and checked whole, and the new box built and checked on its
// own, before the box on the grid changes.
void TForm1::OpenBoxPictureFile(const QString& name)
{
    if (Searching != 0) {
        ShowBoxNotice(EditDuringSearchNotice);
        return;
    }
    const std::string path = FileSystemName(name);
    const std::string picture = ReadBoxPictureFile(path);
    std::vector<GridCell> cells;
    try {
        cells = ParseBoxPicture(picture);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    const std::int32_t capacity = Pattern->GetCapacity();
    if (cells.size() > static_cast<std::size_t>(capacity)) {
        throw std::runtime_error(BoxCellCountMessage(path, cells.size(), SetDescription.toStdString(), capacity));
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    if (!cells.empty()) {
        left = std::min_element(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
                   return a.x < b.x;
               })->x;
        top = cells.front().y; // reading order: the first cell is in the top row
    }
    QuiloPattern opened(capacity);
    for (const GridCell& cell : cells) {
        opened.AddCell(cell.x - left + 1, cell.y - top + 1);
    }
    if (opened.GetCount() > 0) {
        try {
            CheckBoxRecord(opened);
        } catch (const FileFormatError& error) {
            throw std::runtime_error(path + ": " + error.what());
        }
    }

    // The old cells go first and the new ones follow, so the box never holds more
    // than its capacity on the way, forward or back.
    std::vector<CellChange> changes;
    changes.reserve(static_cast<std::size_t>(Pattern->GetCount() + opened.GetCount()));
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        changes.push_back({Pattern->GetX(i), Pattern->GetY(i), false});
    }
    for (std::int32_t i = 0; i < opened.GetCount(); ++i) {
        changes.push_back({opened.GetX(i), opened.GetY(i), true});
    }
    for (const CellChange& change : changes) {
        if (change.added) {
            Pattern->AddCell(change.x, change.y);
        } else {
            Pattern->RemoveCell(change.x, change.y);
        }
    }
    ++Gesture;
    RecordBoxEdit(std::move(changes), QStringLiteral("Open Box Picture"));
    ShowEditedBox();
    ShowWholeBox();
    RememberRecentFile(name, RecentKind::BoxPicture);
}

void TForm1::SaveBoxPicture1Click()
{
    if (Pattern->GetCount() == 0) {
        ShowMessage(EmptyBoxPictureMessage);
        return;
    }
    if (!SaveBoxDialog1) {
        SaveBoxDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Save);
        SaveBoxDialog1->Filter = kBoxPictureFilter;
        SaveBoxDialog1->DefaultExt = QStringLiteral("txt");
    }
    if (!SaveBoxDialog1->Execute()) {
        return;
    }
    const std::string text = BoxPictureText(*Pattern);
    ReplaceFileContents(FileSystemName(SaveBoxDialog1->FileName),
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    ShowBoxNotice(SavedNotice(SaveBoxDialog1->FileName));
    RememberRecentFile(SaveBoxDialog1->FileName, RecentKind::BoxPicture);
}
