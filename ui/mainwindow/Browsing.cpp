// Browsing the stored solutions: with the scroll bar, and with the wheel over the
// grid and the arrow, page and Home/End keys, which move the scroll bar as the
// user would, so that every way of browsing goes through the scroll bar's one
// handler.
#include "platform/CommandGuard.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Solutions moved by Page Up and Page Down; the scroll bar's own page is one.
constexpr int kBrowsePage = 10;

} // namespace

const QString TForm1::EditedBoxNote = QStringLiteral("These solutions were found for the box before it was edited");

// Every change of the position that the user makes browses, and so does a scroll
// action that leaves the position where it was (an arrow at the end of the
// range), which shows the solution there again. Most actions change the value;
// the context menu's "Scroll here" sets the value without an action. The
// program's own changes of range and position go through SetScrollBar and are
// not browsing.
void TForm1::ConnectScrollBar()
{
    connect(ScrollBar1, &QAbstractSlider::valueChanged, this, [this](int position) {
        if (!SettingScrollBar) {
            RunGuarded([this, position] { ScrollBar1Scroll(position); });
        }
    });
    // During an action the slider already holds the new position, and the value
    // follows after the action has been reported.
    connect(ScrollBar1, &QAbstractSlider::actionTriggered, this, [this](int) {
        if (ScrollBar1->sliderPosition() == ScrollBar1->value()) {
            RunGuarded([this] { ScrollBar1Scroll(ScrollBar1->value()); });
        }
    });
}

void TForm1::SetScrollBar(std::int32_t maximum, std::int32_t position)
{
    // While only different packings are browsed, the positions are the classes.
    const bool classes = DifferentOnly();
    if (classes) {
        const ClassList* index = ResultClasses();
        maximum = index != nullptr ? std::max(1, index->ClassCount()) : 1;
        position = std::max(1, ClassPosition(position));
    }
    SettingScrollBar = true;
    ScrollBar1->setMaximum(maximum);
    ScrollBar1->setValue(position);
    SettingScrollBar = false;
    if (classes) {
        ShowClassStatus();
    }
}

void TForm1::ScrollBar1Scroll(int scrollPos)
{
    // A position names a class, shown by its first stored packing.
    if (DifferentOnly()) {
        scrollPos = FirstOfClassAt(scrollPos);
    }
    // Positions beyond the stored solutions (the range of an earlier result, before
    // a new search stores its first) name nothing and are ignored.
    HeldSearch* search = Result();
    if (search == nullptr || scrollPos < 1 || scrollPos > search->SolutionCount()) {
        return;
    }
    SolutionShown = 1;
    search->ShowSolution(scrollPos - 1);
    PaintBox1->InvalidateAndUpdate();
    ShowCount(scrollPos);
    if (DifferentOnly()) {
        ShowClassStatus();
    }
    // The solution is laid where the searched box was, which an edit since may
    // have changed; the status bar says so rather than let it pass for a packing
    // of the box on view.
    if (!ResultFitsBox()) {
        SetSearchStatus(EditedBoxNote);
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Up and Left go back toward the first solution, as in a list.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        DragScrollBarTo(ScrollBar1->value() - kBrowsePage);
        break;
    case Qt::Key_PageDown:
        DragScrollBarTo(ScrollBar1->value() + kBrowsePage);
        break;
    case Qt::Key_Home:
        ScrollBar1->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        ScrollBar1->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A notch of the wheel, 120 units of its turn, steps one packing as an arrow key
// does: down (toward the user) on, up back. A touchpad reports a swipe as many
// small turns, which add up to notches here rather than each taking a step; a
// turn the other way starts the count again.
void TForm1::PaintBox1Wheel(QPoint angleDelta)
{
    constexpr int kNotch = 120;
    const int turn = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    if (turn == 0) {
        return;
    }
    if ((turn > 0) != (WheelAngle > 0) && WheelAngle != 0) {
        WheelAngle = 0;
    }
    WheelAngle += turn;
    while (WheelAngle >= kNotch || WheelAngle <= -kNotch) {
        const bool back = WheelAngle > 0;
        WheelAngle += back ? -kNotch : kNotch;
        ScrollBar1->triggerAction(back ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    }
}

// As a drag of the thumb: the scroll bar tracks the thumb, so moving it is a
// scroll action that sets the value.
void TForm1::DragScrollBarTo(int position)
{
    const int bounded = std::clamp(position, ScrollBar1->minimum(), ScrollBar1->maximum());
    if (bounded != ScrollBar1->sliderPosition()) {
        ScrollBar1->setSliderPosition(bounded);
    } else {
        ScrollBar1->triggerAction(QAbstractSlider::SliderMove);
    }
}
