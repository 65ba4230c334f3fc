// The commands that choose the piece set: one of the three built-in sets in the
// options window, each piece used once, or the pieces drawn in a pieces file
// (model/PIECES.md), free or one-sided, used as often as its count lines say.
// Each replaces the box by an empty one of the set's squares and drops the
// search, every time, also when the set is the one already in use, once the
// solutions that are in no file have been saved or given up. The choice is a
// step of the box's edit history (PieceSetStep.h): Undo brings the set with its
// counts and the box back as they were, without the search.
#include "engine/search/QuiloPacker.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/FileDialog.h"
#include "platform/FileSystemName.h"
#include "ui/mainwindow/PieceSetStep.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetText.h"
#include "ui/pieceset/Unit2.h"
#include "ui/widgets/PaintBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QUndoStack>

#include <utility>

void TForm1::Polyominoes1Click()
{
    if (!KeepOrDiscardSolutions()) {
        return;
    }
    Windows.Options->exec();
    std::int32_t size = 6;
    if (Windows.Options->RadioButton1->isChecked()) {
        size = 4;
    } else if (Windows.Options->RadioButton2->isChecked()) {
        size = 5;
    }
    auto pieces = std::make_unique<Polyominoes>(size);
    const QString description = PieceSetText(*pieces);
    ReplacePieceSet(std::move(pieces), description, QStringLiteral("Choose Piece Set"), QString(), QString());
}

void TForm1::PieceSetFromFile1Click() { ReadPieceSet(Turning::TurnAndMirror); }

void TForm1::OneSidedPieceSetFromFile1Click() { ReadPieceSet(Turning::TurnOnly); }

// The file is read and checked whole before anything is replaced, so a file that
// is refused (its error shown by the command guard) leaves the window as it was.
void TForm1::ReadPieceSet(Turning turning)
{
    if (!PiecesDialog1) {
        PiecesDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Open);
        PiecesDialog1->Filter = QStringLiteral("Pieces Files|*.txt");
    }
    if (!KeepOrDiscardSolutions() || !PiecesDialog1->Execute()) {
        return;
    }
    ReadPieceSetFile(PiecesDialog1->FileName, turning);
}

void TForm1::ReadPieceSetFile(const QString& name, Turning turning)
{
    CountedPieces read = ReadCountedPiecesFile(FileSystemName(name), turning);
    const SquareRange squares = SquaresOf(*read.pieces, read.counts);
    const std::int32_t count = read.pieces->GetCount();
    const QString countsText = PieceCountsText(read.counts);
    const QString description =
        QStringLiteral("%1%2 from %3%4")
            .arg(PieceSetText(*read.pieces), turning == Turning::TurnOnly ? QStringLiteral(" (one-sided)") : QString(),
                 QFileInfo(name).fileName(), countsText.isEmpty() ? QString() : QStringLiteral(", ") + countsText);
    // The built-in sets' sizes are on the help pages; a drawn set's are said here,
    // until the box is edited.
    // One call fills every marker, so a '%' in the file's name stays as it is.
    const QString note = QStringLiteral("%1 %2 from %3, %4: draw a box of %5")
                             .arg(QString::number(count),
                                  count == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"),
                                  QFileInfo(name).fileName(), SquaresInAllText(squares), BoxCellsText(squares));
    // The drop-down of the tool bar names the set by its file.
    const QString shownName =
        QFileInfo(name).fileName() + (turning == Turning::TurnOnly ? QStringLiteral(" (one-sided)") : QString());
    ReplacePieceSet(std::move(read.pieces), description, QStringLiteral("Piece Set from File"), note, shownName,
                    std::move(read.counts));
    RememberRecentFile(name, turning == Turning::TurnOnly ? RecentKind::OneSidedPieceSet : RecentKind::PieceSet);
}

void TForm1::ReplacePieceSet(std::unique_ptr<Polyominoes> pieces, const QString& description, const QString& step,
                             const QString& note, const QString& name, std::vector<PieceCount> counts)
{
    PieceSetState chosen;
    chosen.pattern = std::make_unique<QuiloPattern>(pieces->GetSquareTotal());
    if (counts.size() != static_cast<std::size_t>(pieces->GetCount())) {
        counts.assign(static_cast<std::size_t>(pieces->GetCount()), kUsedOnce);
    }
    chosen.counts = std::move(counts);
    chosen.pieces = std::move(pieces);
    chosen.description = description;
    chosen.name = name;
    BoxHistory->push(new PieceSetStep(step, std::move(chosen), note,
                                      [this](PieceSetState& other, const QString& shown) {
                                          ExchangePieceSet(other, shown);
                                      }));
}

// The set and box of a step of the history come into use, and the window's go
// into the step; the search goes in every case, its solutions having been asked
// about before.
void TForm1::ExchangePieceSet(PieceSetState& other, const QString& note)
{
    std::swap(Pattern, other.pattern);
    std::swap(Pieces, other.pieces);
    std::swap(PieceCounts, other.counts);
    std::swap(SetDescription, other.description);
    std::swap(FileInUse, other.fileInUse);
    std::swap(SetName, other.name);
    std::swap(Extras, other.extras);
    RectangleDrag = false;
    PaintBox1->SetSelection({}, false);
    SavedCount = 0;
    UpdateBoxStatus();
    SolutionShown = 0;
    DropSearch();
    FitGridToBox();
    SetSearchStatus(note);
    SetScrollBar(1, 1);
    ShowCount(1);
    ShowSetInUse();
    UpdateCommandStates();
    RepaintWindow();
}
