// The search driver and the commands that start, stop and browse a search.
//
// The driver runs from a zero-interval timer while a search is going, so the
// search advances whenever the event loop has nothing else to do, in modal windows
// too, without waiting for input. Each turn steps the search until it stores a
// new solution, ends, or has used its time slice, so the window answers input and
// repaints between turns; each new solution is shown once.
#include "engine/QuiloPacker.h"
#include "model/QuiloPattern.h"
#include "ui/PaintBox.h"
#include "ui/Unit1.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

namespace {

// Steps of the search per call, and the longest a driver turn keeps the event loop.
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
    do {
        StepResult = Packer->Step(kStepBudget);
    } while (StepResult == FoundCount && !slice.hasExpired(kSliceMilliseconds));

    if (StepResult > FoundCount) {
        FoundCount = StepResult;
        // The search's board holds the solution just stored.
        PaintBox1->InvalidateAndUpdate();
        ScrollBar1->setMaximum(FoundCount);
        ScrollBar1->setValue(FoundCount);
        ShowCount(FoundCount);
    }
    if (StepResult == -1) {
        Searching = 0;
        IdleTimer->stop();
        SetFileCommandsEnabled(true);
        ShowMessage(FinishedMessage(FoundCount));
    }
}

void TForm1::StartDriver() { IdleTimer->start(); }

void TForm1::SpeedButton1Click()
{
    FoundCount = 0;
    if (Pattern->GetCount() != Pattern->GetCapacity()) {
        ShowMessage(NotEnoughSquaresMessage);
        return;
    }
    Packer.reset();
    Packer = std::make_unique<QuiloPacker>(*Pattern, *Pieces);
    Searching = 1;
    SolutionShown = 1;
    SetFileCommandsEnabled(false);
    StartDriver();
}

void TForm1::SpeedButton2Click() { StopDriver(); }

void TForm1::StopDriver()
{
    Searching = 0;
    IdleTimer->stop();
    SetFileCommandsEnabled(true);
}

void TForm1::ScrollBar1Scroll(int scrollPos)
{
    // Positions beyond the stored solutions (the range of an earlier result, before
    // a new search stores its first) name nothing and are ignored.
    if (!Packer || scrollPos < 1 || scrollPos > Packer->GetSolutionCount()) {
        return;
    }
    SolutionShown = 1;
    Packer->ShowSolution(scrollPos - 1);
    PaintBox1->InvalidateAndUpdate();
    ShowCount(scrollPos);
}
