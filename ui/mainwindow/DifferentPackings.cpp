// Browsing one packing of each class: with "Different Packings Only" of the View
// menu checked, the scroll bar's positions are the classes of the stored
// solutions (SolutionClassIndex.h) in the order of their first stored packing,
// and each position shows that first packing; the keys and the wheel, which move
// the scroll bar, step through the classes the same way. The counter still
// shows the number of the solution on view, and the status bar's permanent
// section says which class it is and how many packings the class has.
//
// The classes are kept for the packer in use and grow with its search. A packer
// is recognised by what it holds, not by its address, since a new packer can be
// given the memory of the one it replaced. A problem's search keeps the classes
// of its own packings (HeldSearch.h), and counts the generation up when it
// takes the place of another (WindowProblem.cpp).
#include "engine/counting/SolutionClassIndex.h"
#include "engine/search/QuiloPacker.h"
#include "ui/mainwindow/Unit1.h"

#include <QAction>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

bool TForm1::DifferentOnly() const { return DifferentOnly1 != nullptr && DifferentOnly1->isChecked(); }

const SolutionClassIndex* TForm1::PackingClasses()
{
    if (!Packer) {
        if (ClassIndex) {
            ClassIndex.reset();
            ++ClassGeneration;
        }
        return nullptr;
    }
    if (!ClassIndex || !ClassIndex->Describes(*Packer)) {
        ClassIndex = std::make_unique<SolutionClassIndex>(*Packer, PackerPieces ? *PackerPieces : *Pieces);
        ++ClassGeneration;
    }
    ClassIndex->Update(*Packer);
    return ClassIndex.get();
}

std::int32_t TForm1::ClassPosition(std::int32_t solution)
{
    const ClassList* classes = ResultClasses();
    if (classes == nullptr || solution < 1 || solution > classes->SolutionCount()) {
        return 0;
    }
    return classes->ClassOf(solution - 1) + 1;
}

std::int32_t TForm1::FirstOfClassAt(std::int32_t position)
{
    const ClassList* classes = ResultClasses();
    if (classes == nullptr || position < 1 || position > classes->ClassCount()) {
        return 0;
    }
    return classes->FirstOf(position - 1) + 1;
}

// The scroll bar changes from solutions to classes or back and stays on the
// packing on view; switched on, the view moves to the first packing of its class.
void TForm1::DifferentOnly1Click()
{
    const std::int32_t shown = SolutionOnView();
    const std::int32_t count = Result() ? Result()->SolutionCount() : 0;
    SetScrollBar(count > 0 ? count : 1, shown >= 0 ? shown + 1 : 1);
    if (DifferentOnly() && shown >= 0) {
        ScrollBar1Scroll(ScrollBar1->value());
    }
    UpdateBoxStatus();
}

void TForm1::ShowClassStatus()
{
    // A notice in the section has its few seconds; the class shows after it.
    if (!NoticeTimer->isActive()) {
        UpdateBoxStatus();
    }
}

QString TForm1::ClassStatusText()
{
    if (!DifferentOnly()) {
        return {};
    }
    const std::int32_t shown = SolutionOnView();
    const ClassList* classes = ResultClasses();
    if (classes == nullptr || shown < 0 || shown >= classes->SolutionCount()) {
        return {};
    }
    const std::int32_t c = classes->ClassOf(shown);
    const std::int32_t size = classes->SizeOf(c);
    return QStringLiteral("class %1 of %2, %3")
        .arg(c + 1)
        .arg(classes->ClassCount())
        .arg(size == 1 ? QStringLiteral("1 packing") : QStringLiteral("%1 packings").arg(size));
}

void TForm1::BrowseToSolution(std::int32_t k)
{
    if (!Result() || k < 0 || k >= Result()->SolutionCount()) {
        return;
    }
    DragScrollBarTo(DifferentOnly() ? ClassPosition(k + 1) : k + 1);
}
