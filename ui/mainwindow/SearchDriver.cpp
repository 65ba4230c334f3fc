// The search driver and the commands that start and stop a search.
//
// The driver runs from a zero-interval timer while a search is going, so the
// search advances whenever the event loop has nothing else to do, in modal windows
// too, without waiting for input. Each turn steps the search for one time slice,
// also past the solutions it stores meanwhile, and then shows the newest of them
// once: the grid, the scroll bar and the counter change at most once a slice, and
// only the part of the grid that holds the box is repainted. Showing every
// solution as it is found would cost a repaint each, and the 9356 of a 6 x 10
// box come far faster than a screen can show them.
//
// Find runs the plain search for a plain problem, exactly as it always has,
// and a problem's search for any other (WindowProblem.cpp); the driver steps
// whichever it is.
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>

namespace {

// Steps of the search per call, and the length of a driver turn: the longest the
// event loop waits for the driver, and about two frames of a 60 Hz screen.
constexpr std::int32_t kStepBudget = 100;
constexpr qint64 kSliceMilliseconds = 30;

} // namespace

const QString TForm1::NotEnoughSquaresMessage =
    QStringLiteral("You have not defined enough squares for the box!\nPress the left mouse button to add squares.");

QString TForm1::FinishedMessage(std::int32_t count)
{
    return QStringLiteral("Finished finding solutions\n%1 solutions found!").arg(count);
}

void TForm1::ApplicationIdle()
{
    if (Searching != 1) {
        IdleTimer->stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    HeldSearch& search = *Result();
    do {
        StepResult = search.Step(kStepBudget);
    } while (StepResult != -1 && !slice.hasExpired(kSliceMilliseconds));

    const std::int32_t stored = search.SolutionCount();
    if (stored > FoundCount) {
        FoundCount = stored;
        ShowNewestSolution();
    }
    if (StepResult == -1) {
        Searching = 0;
        IdleTimer->stop();
        SetFileCommandsEnabled(true);
        EndSearchStatus(false);
        ShowMessage(FinishedMessage(FoundCount));
    } else {
        UpdateSearchStatus();
    }
}

// The search's board has moved on since the solution was stored, so the solution
// is laid on the display board, where it stays on view until the next one.
void TForm1::ShowNewestSolution()
{
    Result()->ShowSolution(FoundCount - 1);
    PaintBox1->InvalidateArea(BoardArea());
    SetScrollBar(FoundCount, FoundCount);
    ShowCount(FoundCount);
}

void TForm1::StartDriver() { IdleTimer->start(); }

void TForm1::SpeedButton1Click()
{
    FoundCount = 0;
    ClearSearchStatus();
    FitPatternCapacity();
    const PackingProblem problem = CurrentProblem();
    if (IsPlainProblem(problem)) {
        // Each piece used exactly: the set of copies, which is the set itself
        // while each piece is used once.
        const bool once = CountsAllOnce();
        std::unique_ptr<Polyominoes> copies = once ? nullptr : PlainPieceSet(problem);
        if (once || copies) {
            // The capacity is the set's squares while each piece is used once.
            const std::int32_t squares = once ? Pattern->GetCapacity() : copies->GetSquareTotal();
            if (Pattern->GetCount() < squares) {
                ShowMessage(NotEnoughSquaresMessage);
                return;
            }
            if (Pattern->GetCount() > squares) {
                ShowMessage(TooManyCellsMessage(Pattern->GetCount(), squares));
                return;
            }
            DropSearch();
            if (copies) {
                for (std::int32_t j = 0; j < Pieces->GetCount(); ++j) {
                    PackerPieceOf.insert(PackerPieceOf.end(),
                                         static_cast<std::size_t>(problem.counts[static_cast<std::size_t>(j)].least), j);
                }
                PackerPieces = std::move(copies);
            }
            Packer = std::make_unique<QuiloPacker>(*Pattern, PackerPieces ? *PackerPieces : *Pieces);
            StartSearching();
            return;
        }
    }
    if (StartProblemSearch(problem)) {
        StartSearching();
    }
}

void TForm1::StartSearching()
{
    SavedCount = 0;
    Searching = 1;
    SolutionShown = 1;
    SetFileCommandsEnabled(false);
    StartSearchStatus();
    StartDriver();
}

void TForm1::SpeedButton2Click()
{
    const bool searching = Searching == 1;
    StopDriver();
    if (searching) {
        EndSearchStatus(true);
    }
}

void TForm1::StopDriver()
{
    Searching = 0;
    IdleTimer->stop();
    SetFileCommandsEnabled(true);
}
