// File > Open Box Picture... and Save Box Picture...: boxes as the text pictures
// that tilmera-solve reads (model/BoxPicture.h), read by the same reader with the
// same errors. Opening one is an edit of the box like any other, one step of the
// undo history that keeps the search; the box is laid at the grid's top-left
// corner with a margin of one cell, the window grows to show it whole where the
// screen has room (and the grid scrolls where it has not), and a picture of more cells than the set has
// squares is refused with the solver's words, changing nothing.
//
// A picture may also draw cells that may stay empty ('+') and pieces kept in
// place (a letter or digit for each, model/BoxDesign.h): they open as they are
// drawn, each kept piece matched against the set, and the box is saved with
// them the same way. A plain box reads and writes exactly as before.
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/BoxDesign.h"
#include "model/BoxPicture.h"
#include "model/RecordLimits.h"
#include "model/FileErrors.h"
#include "model/FileReplacement.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "platform/FileSystemName.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/BoxEditCommand.h"
#include "ui/mainwindow/Unit1.h"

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
    // A plain picture reads as the solver reads it. One that is not plain is a
    // design; but where the plain reader's only complaint is a letter whose
    // cells are no piece of the set, that letter is taken for a mistake and
    // refused in the plain reader's words.
    BoxDesign design;
    std::string plainError;
    try {
        design.cells = ParseBoxPicture(picture);
    } catch (const std::invalid_argument& error) {
        plainError = path + ": " + error.what();
        try {
            design = ParseBoxDesign(picture);
        } catch (const std::invalid_argument& designError) {
            throw std::runtime_error(path + ": " + designError.what());
        }
    }
    if (!design.IsPlain()) {
        try {
            OpenBoxDesign(design, path);
        } catch (const ProblemError&) {
            if (design.mayStayEmpty.empty()) {
                throw std::runtime_error(plainError);
            }
            throw;
        }
    } else {
        const std::vector<GridCell>& cells = design.cells;
        const std::int32_t capacity = IsPlainBox() ? Pattern->GetCapacity() : CoverRoomWith({});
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
        QuiloPattern opened(std::max<std::int32_t>(capacity, 1));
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
        std::vector<GridCell> moved;
        for (std::int32_t i = 0; i < opened.GetCount(); ++i) {
            moved.push_back({opened.GetX(i), opened.GetY(i)});
        }
        ReplaceBox(moved, {}, {}, QStringLiteral("Open Box Picture"));
    }
    ShowEditedBox();
    ShowWholeBox();
    RememberRecentFile(name, RecentKind::BoxPicture);
}

// The design moved to the grid's top-left corner with a margin of one cell, its
// kept pieces matched against the set, and its cells to cover held to what the
// set can cover, before the box changes.
void TForm1::OpenBoxDesign(const BoxDesign& design, const std::string& path)
{
    std::vector<GridCell> all = design.cells;
    all.insert(all.end(), design.mayStayEmpty.begin(), design.mayStayEmpty.end());
    for (const FixedPieceMark& mark : design.fixed) {
        all.insert(all.end(), mark.cells.begin(), mark.cells.end());
    }
    std::int32_t left = all.front().x;
    std::int32_t top = all.front().y;
    for (const GridCell& c : all) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
    }
    const auto move = [left, top](GridCell c) { return GridCell{c.x - left + 1, c.y - top + 1}; };
    BoxDesign moved;
    for (const GridCell& c : design.cells) {
        moved.cells.push_back(move(c));
    }
    for (const GridCell& c : design.mayStayEmpty) {
        moved.mayStayEmpty.push_back(move(c));
    }
    for (const FixedPieceMark& mark : design.fixed) {
        FixedPieceMark shifted = mark;
        for (GridCell& c : shifted.cells) {
            c = move(c);
        }
        moved.fixed.push_back(std::move(shifted));
    }
    PackingProblem problem;
    try {
        problem = MakePackingProblem(*Pieces, CountsInUse(), moved);
    } catch (const ProblemError& error) {
        throw ProblemError(path + ": " + error.what());
    }
    std::vector<KeptPiece> kept;
    for (const FixedPiece& fixed : problem.fixed) {
        kept.push_back({fixed, FixedPieceCells(fixed, *Pieces), {}});
    }
    if (all.size() > static_cast<std::size_t>(MAX_BOX_CAPACITY)) {
        throw std::runtime_error(path + ": the box has " + std::to_string(all.size()) + " cells; a box holds at most "
                                 + std::to_string(MAX_BOX_CAPACITY));
    }
    const std::int32_t room = CoverRoomWith(problem.fixed);
    if (moved.cells.size() > static_cast<std::size_t>(room)) {
        throw std::runtime_error(path + " has " + std::to_string(moved.cells.size())
                                 + " cells to cover, but the " + SetInUseText().toStdString() + " cover at most "
                                 + std::to_string(room) + " of them");
    }
    QuiloPattern whole(static_cast<std::int32_t>(all.size()));
    for (const GridCell& c : all) {
        whole.AddCell(move(c).x, move(c).y);
    }
    try {
        CheckBoxRecord(whole);
    } catch (const FileFormatError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    ReplaceBox(moved.cells, moved.mayStayEmpty, kept, QStringLiteral("Open Box Picture"));
}

void TForm1::SaveBoxPicture1Click()
{
    if (BoxCellTotal() == 0) {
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
    const std::string text = Extras.IsPlain() ? BoxPictureText(*Pattern) : BoxDesignText(CurrentDesign());
    ReplaceFileContents(FileSystemName(SaveBoxDialog1->FileName),
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    ShowBoxNotice(SavedNotice(SaveBoxDialog1->FileName));
    RememberRecentFile(SaveBoxDialog1->FileName, RecentKind::BoxPicture);
}

// The kept pieces marked a to z, then A to Z without X, then 0 to 9; a box has
// room for far fewer pieces than that before they would have to share a mark.
BoxDesign TForm1::CurrentDesign() const
{
    static const std::string kMarks = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWYZ0123456789";
    BoxDesign design;
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        design.cells.push_back({Pattern->GetX(i), Pattern->GetY(i)});
    }
    design.mayStayEmpty = Extras.mayStayEmpty;
    for (std::size_t i = 0; i < Extras.kept.size(); ++i) {
        design.fixed.push_back({kMarks[i % kMarks.size()], Extras.kept[i].cells, 0});
    }
    return design;
}
