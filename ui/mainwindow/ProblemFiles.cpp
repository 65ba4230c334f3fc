// Problem files (.tlmx, engine/problemfile/FORMAT.md): the problems a solution
// file cannot hold, with the packings found for them. Save As writes one for
// the search of any problem that is not plain, through a dialog of its own
// filter; a plain problem is saved as a solution file exactly as it always
// was. Open, Open Recent and a file dropped on the window open either kind:
// a problem file restores the set with its counts, the box with its cells
// that may stay empty and its kept pieces, and the packings, whole or not at
// all, as a solution file is opened.
#include "engine/problem/ProblemPacker.h"
#include "engine/problemfile/ProblemFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "platform/FileSystemName.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/Unit1.h"

#include <QFile>

namespace {

const QString kProblemFilter = QStringLiteral("Tilmera Problem Files|*.tlmx");

} // namespace

bool TForm1::IsProblemFile(const QString& name)
{
    if (name.endsWith(QStringLiteral(".tlmx"), Qt::CaseInsensitive)) {
        return true;
    }
    if (name.endsWith(QStringLiteral(".tlm"), Qt::CaseInsensitive)) {
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const char c : file.read(64)) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return c == '{';
        }
    }
    return false;
}

// Read and checked whole, and its search built, before anything the window
// holds is replaced, so a refused file leaves the window as it was.
void TForm1::OpenProblemFile(const QString& name)
{
    ProblemFileContents contents = ReadProblemFile(FileSystemName(name));
    auto search = std::make_unique<ProblemSearch>(contents.problem);
    search->Packer().SetSolutions(std::move(contents.packings));
    auto pattern = std::make_unique<QuiloPattern>(static_cast<std::int32_t>(contents.problem.cells.size()));
    for (const GridCell& cell : contents.problem.cells) {
        pattern->AddCell(cell.x, cell.y);
    }
    BoxExtras extras;
    extras.mayStayEmpty = contents.problem.mayStayEmpty;
    for (const FixedPiece& fixed : contents.problem.fixed) {
        extras.kept.push_back({fixed, FixedPieceCells(fixed, *contents.pieces), {}});
    }

    if (Searching == 1) {
        StopDriver();
    }
    DropSearch();
    // The search's problem names the set it was read with, which becomes the window's.
    Pieces = std::move(contents.pieces);
    PieceCounts = contents.problem.counts;
    Pattern = std::move(pattern);
    Extras = std::move(extras);
    Problem = std::move(search);
    ++ClassGeneration;
    FitPatternCapacity();
    ShowOpenedFile(name);
}

bool TForm1::SaveProblem()
{
    if (!ResultFitsBox()) {
        ShowMessage(BoxChangedMessage);
        return false;
    }
    if (!SaveProblemDialog1) {
        SaveProblemDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Save);
        SaveProblemDialog1->Filter = kProblemFilter;
        SaveProblemDialog1->DefaultExt = QStringLiteral("tlmx");
    }
    if (!SaveProblemDialog1->Execute()) {
        return false;
    }
    // What is written is what is stored now; a running search goes on.
    const std::vector<ProblemPacking> packings = Problem->Packings();
    WriteProblemFile(FileSystemName(SaveProblemDialog1->FileName), Problem->Problem(), packings,
                     SetDescription.toStdString());
    SavedCount = static_cast<std::int32_t>(packings.size());
    FileInUse = SaveProblemDialog1->FileName;
    UpdateBoxStatus();
    RememberRecentFile(SaveProblemDialog1->FileName, RecentKind::SolutionFile);
    return true;
}
