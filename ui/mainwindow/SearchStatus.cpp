// The status bar's account of the search: while it runs, how much of it is done,
// the solutions found and the time taken, a few times a second; when it ends or
// is stopped, the same with the number of classes the stored solutions fall
// into when the box has symmetries; for a box that cannot be packed, why. A
// search that ends because the store is full says so, never that it searched
// the whole box: with the number of all the packings when the search met them
// all (QuiloPacker::GetPackingTotal), or else where they are counted.
// Editing the box or starting a new search clears it. An account too long for
// one line of the status bar is laid over more, and the status bar grows to
// show every word; it is one line high again for a short one, once a running
// search has ended. The window grows and shrinks with it, so that the grid keeps
// its rows.
#include "engine/counting/SolutionClasses.h"
#include "engine/problem/ProblemPacker.h"
#include "engine/progress/ProgressText.h"
#include "engine/search/QuiloPacker.h"
#include "ui/mainwindow/Unit1.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// How often the account is redrawn during a search.
constexpr qint64 kStatusMilliseconds = 250;
// The status bar's height for one line of text, as the window is designed.
constexpr int kOneLineHeight = 19;

// A no-break space keeps "17.8 s" together where the account wraps.
QString Seconds(qint64 milliseconds) { return QString::number(milliseconds / 1000.0, 'f', 1) + QStringLiteral("\u00a0s"); }

QString Solutions(std::int32_t count)
{
    return count == 1 ? QStringLiteral("1 solution") : QStringLiteral("%1 solutions").arg(count);
}

} // namespace

void TForm1::CreateSearchStatus()
{
    SearchStatus = new QLabel(StatusBar1);
    // A long account (a proof's sentence, a stopped search with its classes) is
    // wrapped rather than widening the window.
    SearchStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SearchStatus->setWordWrap(true);
    StatusBar1->addWidget(SearchStatus, 1);
    // A new width may need more lines or fewer.
    SearchStatus->installEventFilter(this);
}

void TForm1::SetSearchStatus(const QString& text)
{
    SearchStatus->setText(text);
    FitBoxStatus();
    FitStatusBar();
}

void TForm1::FitStatusBar()
{
    const QString text = SearchStatus->text();
    const int width = SearchStatus->contentsRect().width();
    int height = kOneLineHeight;
    if (!text.isEmpty() && width > 0 && SearchStatus->fontMetrics().horizontalAdvance(text) > width) {
        // The label's own measure breaks the lines where it draws them (after a
        // hyphen in a file's name too), so no line is left below the status bar.
        const int lines = SearchStatus->heightForWidth(SearchStatus->width());
        height = std::max(kOneLineHeight, lines + kOneLineHeight - SearchStatus->fontMetrics().height());
    }
    const int before = StatusBar1->height();
    // A running search's account changes a few times a second, a line longer or
    // shorter as its numbers grow; the status bar keeps the lines it has had
    // until the search ends, so that the window does not jump up and down.
    if (Searching != 0) {
        height = std::max(height, before);
    }
    if (before != height) {
        StatusBar1->setFixedHeight(height);
        KeepGridHeight(height - before);
    }
}

void TForm1::ClearSearchStatus() { SetSearchStatus(QString()); }

void TForm1::StartSearchStatus()
{
    SearchClock.start();
    LastStatus = -kStatusMilliseconds;
    if (HeldSearch* search = Result()) {
        search->StartEstimate();
    }
    ClearSearchStatus();
}

void TForm1::UpdateSearchStatus()
{
    const qint64 now = SearchClock.elapsed();
    if (now - LastStatus < kStatusMilliseconds) {
        return;
    }
    LastStatus = now;
    HeldSearch& search = *Result();
    const double share = search.Progress();
    QString text = QStringLiteral("Searching: %1 done, %2, %3")
                       .arg(QString::fromStdString(PercentageText(share)), Solutions(search.SolutionCount()),
                            Seconds(now));
    if (const std::optional<std::string> estimate = search.Estimate(static_cast<double>(now) / 1000, share)) {
        text += QStringLiteral(", ") + QString::fromStdString(*estimate);
    }
    SetSearchStatus(text);
}

void TForm1::EndSearchStatus(bool stopped)
{
    if (!Packer) {
        EndProblemSearchStatus(stopped);
        return;
    }
    if (!Packer->GetNoPackingProof().empty()) {
        SetSearchStatus(QString::fromStdString(Packer->GetNoPackingProof()));
        return;
    }
    const std::int32_t count = Packer->GetSolutionCount();
    const std::int64_t total = Packer->GetPackingTotal();
    const SolutionClasses classes = CountSolutionClasses(*Pattern, PackerPieces ? *PackerPieces : *Pieces, *Packer);
    const auto different = [&classes](std::int64_t number) {
        return classes.symmetries > 1 ? QStringLiteral(", %1 different up to turning and mirroring the box").arg(number)
                                      : QString();
    };
    const QString time = QStringLiteral(", ") + Seconds(SearchClock.elapsed());
    if (Packer->IsFinished() || (!stopped && total == count)) {
        SetSearchStatus(QStringLiteral("Finished: %1").arg(Solutions(count))
                        + (count > 0 ? different(classes.classes) : QString()) + time);
        return;
    }
    // The search has met every packing, and the store holds only some: the ones
    // the store was full before, or, stopped, those handed out so far.
    if (total > count) {
        const std::int64_t allClasses = Packer->GetClassTotal();
        SetSearchStatus((stopped ? QStringLiteral("Stopped: ") : QString())
                        + QStringLiteral("%1 of %2 solutions stored").arg(QString::number(count), QString::number(total))
                        + (allClasses >= 0 ? different(allClasses) : QString()) + time);
        return;
    }
    if (stopped) {
        SetSearchStatus(QStringLiteral("Stopped at %1 of the search: %2")
                            .arg(QString::fromStdString(PercentageText(Packer->GetProgress())), Solutions(count))
                        + (count > 0 ? different(classes.classes) : QString()) + time);
        return;
    }
    // The store is full; how many packings lie beyond it is not known here.
    SetSearchStatus(QStringLiteral("Stopped at the %1 stored solutions").arg(count) + different(classes.classes) + time
                    + QStringLiteral("; tilmera-solve --count counts them all"));
}

// A problem's search says the same, its classes sorted as browsing sorts them.
void TForm1::EndProblemSearchStatus(bool stopped)
{
    if (!Problem->NoPackingProof().empty()) {
        SetSearchStatus(QString::fromStdString(Problem->NoPackingProof()));
        return;
    }
    const std::int32_t count = Problem->SolutionCount();
    const ClassList& classes = *ResultClasses();
    const QString different = count > 0 && classes.Symmetries() > 1
                                  ? QStringLiteral(", %1 different up to turning and mirroring the box")
                                        .arg(classes.ClassCount())
                                  : QString();
    const QString time = QStringLiteral(", ") + Seconds(SearchClock.elapsed());
    if (stopped && !Problem->IsFinished()) {
        SetSearchStatus(QStringLiteral("Stopped at %1 of the search: %2")
                            .arg(QString::fromStdString(PercentageText(Problem->Progress())), Solutions(count))
                        + different + time);
        return;
    }
    if (count >= ProblemPacker::MAX_SOLUTIONS) {
        SetSearchStatus(QStringLiteral("Stopped at the %1 stored solutions").arg(count) + different + time
                        + QStringLiteral("; tilmera-solve --count counts them all"));
        return;
    }
    SetSearchStatus(QStringLiteral("Finished: %1").arg(Solutions(count)) + different + time);
}
