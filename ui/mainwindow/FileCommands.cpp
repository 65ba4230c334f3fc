// The commands that replace or store the window's whole state: opening and saving
// solution files. Choosing the piece set is in PieceSetCommands.cpp; problem
// files, which hold the problems a solution file cannot, in ProblemFiles.cpp.
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFile.h"
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/MixedSizeSets.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "platform/FileSystemName.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetText.h"

#include <QFile>
#include <QFileInfo>

#include <string>

const QString TForm1::BoxChangedMessage =
    QStringLiteral("The box has been changed since its solutions were found, so they no longer fit it.\n"
                   "Find the solutions again before saving.");
const QString TForm1::MixedSizesMessage = QString::fromUtf8(kMixedSizesCannotBeSaved);

void TForm1::SpeedButton3Click() { Open1Click(); }

// Opening is whole or nothing: the file is read and checked completely before
// anything the window holds is replaced, so a refused file leaves it as it was.
void TForm1::Open1Click()
{
    if (!KeepOrDiscardSolutions() || !OpenDialog1->Execute()) {
        return;
    }
    OpenSolutionFile(OpenDialog1->FileName);
}

void TForm1::OpenSolutionFile(const QString& name)
{
    if (IsProblemFile(name)) {
        OpenProblemFile(name);
        return;
    }
    SolutionFile loaded = LoadSolutionFile(FileSystemName(name));

    // The file's solutions take the place of a running search's.
    if (Searching == 1) {
        StopDriver();
    }
    DropSearch();
    Pattern = std::move(loaded.pattern);
    Pieces = std::move(loaded.pieces);
    Packer = std::move(loaded.packer);
    // A solution file's set is used each piece once, in a box covered whole.
    PieceCounts.assign(static_cast<std::size_t>(Pieces->GetCount()), kUsedOnce);
    Extras = BoxExtras();
    ShowOpenedFile(name);
}

// The window follows a file opened: its set, box and first solution on view.
void TForm1::ShowOpenedFile(const QString& name)
{
    ClearSearchStatus();
    const std::int32_t count = Result()->SolutionCount();
    SavedCount = count;
    FileInUse = name;
    SetDescription = CountedPieceSetText(*Pieces, PieceCounts);
    // A set that is none of the built-in ones is named by the file it came from.
    SetName = QFileInfo(name).fileName();
    // The edits of the box that was replaced cannot be made on this one.
    ForgetBoxHistory();
    UpdateBoxStatus();
    ShowWholeBox();

    SetScrollBar(count > 0 ? count : 1, 1);
    if (count > 0) {
        ShowCount(1);
        Result()->ShowSolution(0);
        SolutionShown = 1;
    } else {
        // Nothing is stored: the box alone, and a count of nothing.
        ShowCount(0);
        SolutionShown = 0;
    }
    ShowSetInUse();
    UpdateCommandStates();
    RepaintWindow();
    RememberRecentFile(name, RecentKind::SolutionFile);
}

void TForm1::Save1Click() { (void)SaveSolutions(); }

void TForm1::SpeedButton4Click() { Save1Click(); }

void TForm1::SaveAs1Click() { (void)SaveSolutions(); }

// Writes the box, the set and the solutions stored so far; a running search goes
// on afterwards. Without a search there is nothing to save, a set of pieces of
// several sizes has no set record, and a box edited since its search no longer
// matches its solutions. A problem's search is saved in a problem file.
bool TForm1::SaveSolutions()
{
    if (!Packer) {
        return Problem && SaveProblem();
    }
    if (!Pieces->HasOneSize()) {
        ShowMessage(MixedSizesMessage);
        return false;
    }
    if (!ResultFitsBox()) {
        ShowMessage(BoxChangedMessage);
        return false;
    }
    if (!SaveDialog1->Execute()) {
        return false;
    }
    // A running search may store more while the dialog is open; what is written
    // is what is stored now.
    const std::int32_t written = Packer->GetSolutionCount();
    SaveSolutionFile(FileSystemName(SaveDialog1->FileName), *Pattern, PackerPieces ? *PackerPieces : *Pieces, *Packer);
    SavedCount = written;
    FileInUse = SaveDialog1->FileName;
    UpdateBoxStatus();
    RememberRecentFile(SaveDialog1->FileName, RecentKind::SolutionFile);
    return true;
}
