// The status bar's permanent section: the set in use, the solution file last
// opened or saved, and how many cells the box has of the set's squares, e.g.
// "12 pentominoes · strip.tlm · 57 of 60 cells". It follows every edit, change of
// set, Open and save. An edit that is refused (a full box, a running search) is
// said there for a few seconds instead, where the search's progress, which has a
// section of its own, cannot overwrite it. It takes at most kMostOfTheWidth
// percent of the status bar and is shortened in the middle past that, so that a
// long account of the search (SearchStatus.cpp) keeps room for a few lines
// instead of a column of words that pushes the grid off the window.
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/ElidedLabel.h"
#include "ui/PieceSetText.h"
#include "ui/Unit1.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// How long a refused edit is said before the section shows the box again.
constexpr int kNoticeMilliseconds = 3000;
// The share of the status bar's width the section takes at most.
constexpr int kMostOfTheWidth = 45;

} // namespace

const QString TForm1::EditDuringSearchNotice = QStringLiteral("The box cannot be edited while the search runs");

QString TForm1::BoxFullNotice(std::int32_t capacity)
{
    return QStringLiteral("The box is full: %1 of %1 cells").arg(capacity);
}

void TForm1::CreateBoxStatus()
{
    BoxStatus = new ElidedLabel(StatusBar1);
    StatusBar1->addPermanentWidget(BoxStatus);
    // A new width of the window changes the room the section may take.
    StatusBar1->installEventFilter(this);
    NoticeTimer = new QTimer(this);
    // Named, so that a test can see the notice's time without waiting it out.
    NoticeTimer->setObjectName(QStringLiteral("BoxNoticeTimer"));
    NoticeTimer->setSingleShot(true);
    NoticeTimer->setInterval(kNoticeMilliseconds);
    connect(NoticeTimer, &QTimer::timeout, this, [this] { UpdateBoxStatus(); });
    UpdateBoxStatus();
}

void TForm1::UpdateBoxStatus()
{
    NoticeTimer->stop();
    QStringList parts{SetDescription};
    if (!FileInUse.isEmpty()) {
        parts << QFileInfo(FileInUse).fileName();
    }
    parts << QStringLiteral("%1 of %2 cells").arg(Pattern->GetCount()).arg(Pattern->GetCapacity());
    BoxStatus->SetText(parts.join(QStringLiteral(" \u00b7 ")));
}

void TForm1::ShowBoxNotice(const QString& text)
{
    BoxStatus->SetText(text);
    NoticeTimer->start();
}

void TForm1::FitBoxStatus()
{
    BoxStatus->setMaximumWidth(std::max(1, StatusBar1->width() * kMostOfTheWidth / 100));
}
