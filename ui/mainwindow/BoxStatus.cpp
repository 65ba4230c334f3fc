// The status bar's permanent section: the set in use, the solution file last
// opened or saved, and how many cells the box has of the set's squares, e.g.
// "12 pentominoes · strip.tlm · 57 of 60 cells". It follows every edit, change of
// set, Open and save. An edit that is refused (a full box, a running search) is
// said there for a few seconds instead, where the search's progress, which has a
// section of its own, cannot overwrite it. It is shown whole whenever the
// search's account (SearchStatus.cpp), which wraps, fits beside it on at most
// two lines. Otherwise it takes the room the account leaves on one line, but
// never less than kShareWhenShort percent of the status bar if it needs that
// much, and is shortened in the middle past that: the account then keeps room
// for a few lines instead of a column of words that pushes the grid off the
// window.
//
// Beside it, the stored solution on view and how many there are ("solution 17
// of 9356"), after a search, while browsing and after Open alike; nothing while
// no stored solution is on view. The counter in the tool strip shows the number
// alone.
#include "controls/Digitbox.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetText.h"
#include "ui/widgets/ElidedLabel.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// How long a refused edit is said before the section shows the box again.
constexpr int kNoticeMilliseconds = 3000;
// The share of the status bar's width the section keeps when the account needs
// the rest too.
constexpr int kShareWhenShort = 45;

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
    SolutionPosition = new QLabel(StatusBar1);
    SolutionPosition->hide();
    StatusBar1->addPermanentWidget(SolutionPosition);
    // A new width of the window changes the room the section may take.
    BoxStatus->installEventFilter(this);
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
    QStringList parts{SetInUseText()};
    if (!FileInUse.isEmpty()) {
        parts << QFileInfo(FileInUse).fileName();
    }
    parts << BoxCellsSummary();
    // The class on view comes first, where a shortened text still shows it.
    if (const QString classes = ClassStatusText(); !classes.isEmpty()) {
        parts.prepend(classes);
    }
    BoxStatus->SetText(parts.join(QStringLiteral(" \u00b7 ")));
    FitBoxStatus();
}

QString TForm1::SolutionPositionText(std::int32_t shown, std::int32_t count)
{
    return QStringLiteral("solution %1 of %2").arg(shown).arg(count);
}

void TForm1::UpdateSolutionPosition()
{
    QString text;
    if (SolutionShown == 1 && Result()) {
        const std::int32_t count = Result()->SolutionCount();
        const auto shown = static_cast<std::int32_t>(DigitBox1->Value());
        if (shown >= 1 && shown <= count) {
            text = SolutionPositionText(shown, count);
        }
    }
    if (text != SolutionPosition->text()) {
        SolutionPosition->setText(text);
        SolutionPosition->setVisible(!text.isEmpty());
        FitBoxStatusLater();
    }
}

void TForm1::ShowBoxNotice(const QString& text)
{
    BoxStatus->SetText(text);
    FitBoxStatus();
    NoticeTimer->start();
}

// The layout places the two sections one after the other, each with a resize
// event of its own; in between, their widths need not add up. So after a resize
// the section is fitted once the event loop has finished what is waiting, the
// layout's work among it.
void TForm1::FitBoxStatusLater()
{
    if (BoxFitPending) {
        return;
    }
    BoxFitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            BoxFitPending = false;
            FitBoxStatus();
        },
        Qt::QueuedConnection);
}

// The two sections share what the status bar's layout gives them: the account
// takes whatever the section leaves, so their widths add up to the same room
// however it is shared, whenever the layout is not halfway through placing them.
void TForm1::FitBoxStatus()
{
    // The solution on view is said beside the section and takes its part of the
    // section's share.
    const int position = SolutionPosition->isHidden() ? 0 : SolutionPosition->sizeHint().width();
    const int room = SearchStatus->width() + BoxStatus->width() + position;
    const QString account = SearchStatus->text();
    const QMargins margins = SearchStatus->contentsMargins();
    const int accountWidth = account.isEmpty() ? 0
                                               : SearchStatus->fontMetrics().boundingRect(QRect(), 0, account).width()
                                                     + margins.left() + margins.right();
    const int sectionWidth = BoxStatus->sizeHint().width() + position;
    const int left = room - sectionWidth;
    const int twoLines = 2 * SearchStatus->fontMetrics().lineSpacing() + margins.top() + margins.bottom();
    const bool besideWhole
        = accountWidth + sectionWidth <= room || (left > 0 && SearchStatus->heightForWidth(left) <= twoLines);
    const int most = besideWhole ? QWIDGETSIZE_MAX
                                 : std::max({1, room * kShareWhenShort / 100 - position, room - accountWidth - position});
    if (BoxStatus->maximumWidth() != most) {
        BoxStatus->setMaximumWidth(most);
        // Laid out at once, so that the sections show their new widths now.
        StatusBar1->layout()->activate();
    }
}
