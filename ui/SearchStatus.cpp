// The status bar's account of the search: while it runs, how much of it is done,
// the solutions found and the time taken, a few times a second; when it ends or
// is stopped, the same with the number of classes the stored solutions fall
// into when the box has symmetries; for a box that cannot be packed, why.
// Editing the box or starting a new search clears it.
#include "engine/ProgressText.h"
#include "engine/QuiloPacker.h"
#include "engine/SolutionClasses.h"
#include "ui/Unit1.h"

#include <QLabel>
#include <QStatusBar>

namespace {

// How often the account is redrawn during a search.
constexpr qint64 kStatusMilliseconds = 250;

QString Seconds(qint64 milliseconds) { return QString::number(milliseconds / 1000.0, 'f', 1) + QStringLiteral(" s"); }

QString Solutions(std::int32_t count)
{
    return count == 1 ? QStringLiteral("1 solution") : QStringLiteral("%1 solutions").arg(count);
}

} // namespace

void TForm1::CreateSearchStatus()
{
    SearchStatus = new QLabel(StatusBar1);
    // A long account (a proof's sentence, a stopped search with its classes) is
    // cut at the window's edge rather than widening the window.
    SearchStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(SearchStatus, 1);
}

void TForm1::ClearSearchStatus() { SearchStatus->clear(); }

void TForm1::StartSearchStatus()
{
    SearchClock.start();
    LastStatus = -kStatusMilliseconds;
    ClearSearchStatus();
}

void TForm1::UpdateSearchStatus()
{
    const qint64 now = SearchClock.elapsed();
    if (now - LastStatus < kStatusMilliseconds) {
        return;
    }
    LastStatus = now;
    SearchStatus->setText(QStringLiteral("Searching: %1 done, %2, %3")
                              .arg(QString::fromStdString(PercentageText(Packer->GetProgress())),
                                   Solutions(Packer->GetSolutionCount()), Seconds(now)));
}

void TForm1::EndSearchStatus(bool stopped)
{
    if (!Packer->GetNoPackingProof().empty()) {
        SearchStatus->setText(QString::fromStdString(Packer->GetNoPackingProof()));
        return;
    }
    const std::int32_t count = Packer->GetSolutionCount();
    QString text;
    if (Packer->IsFinished()) {
        text = QStringLiteral("Finished: %1").arg(Solutions(count));
    } else {
        text = QStringLiteral("%1 at %2 of the search: %3")
                   .arg(stopped ? QStringLiteral("Stopped") : QStringLiteral("Stopped at the limit of stored solutions"),
                        QString::fromStdString(PercentageText(Packer->GetProgress())), Solutions(count));
    }
    const SolutionClasses classes = CountSolutionClasses(*Pattern, *Pieces, *Packer);
    if (classes.symmetries > 1 && count > 0) {
        text += QStringLiteral(", %1 different up to turning and mirroring the box").arg(classes.classes);
    }
    SearchStatus->setText(text + QStringLiteral(", ") + Seconds(SearchClock.elapsed()));
}
