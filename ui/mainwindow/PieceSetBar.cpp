// The second tool bar, below the tool strip: a drop-down that shows the set in
// use and chooses another. A built-in set is shown by the name the options window
// gives it, each piece used once or, below them, any number of each
// ("Tetrominoes, any number of each"); any other set, or a built-in set with
// other counts, by the pieces file it came from, as "Edited set" when it was
// drawn in the piece set window, or by the solution file it was opened from. A
// built-in set chosen there takes the place of the set and the box as "Options >
// Polyominoes..." does: after the same question about solutions in no file, and
// as one step of the undo history. Choosing the set already in use, with the
// same counts, changes nothing. "From File...", "One-Sided From File..." and "Edit..." run the
// commands of the Options menu. The options window keeps its own selection, as it
// does when a file is opened. The drop-down takes neither keys nor wheel turns,
// so the arrow keys and the wheel go on browsing solutions and no set is chosen
// by a key or a turn meant for something else; it waits while a search runs.
#include "model/Polyominoes.h"
#include "platform/CommandGuard.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetText.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

namespace {

// The data of the drop-down's entries: the piece size of a built-in set used
// once, kAnyNumberOf plus the size for any number of each, or one of these.
constexpr int kAnyNumberOf = 10;
constexpr int kSetInUse = 0;
constexpr int kFromFile = -1;
constexpr int kOneSidedFromFile = -2;
constexpr int kEdit = -3;

// 4, 5 or 6 when `pieces` is that built-in set as it is built: the same pieces in
// the same order with every orientation; 0 for any other set.
int BuiltInSize(const Polyominoes& pieces)
{
    for (const int size : {4, 5, 6}) {
        if (pieces.GetPieceSize() != size) {
            continue;
        }
        const Polyominoes builtIn(size);
        if (builtIn.GetCount() != pieces.GetCount()) {
            return 0;
        }
        for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
            if (!SameOrientations(pieces.GetPiece(j), builtIn.GetPiece(j))) {
                return 0;
            }
        }
        return size;
    }
    return 0;
}

bool AllCountsAre(std::span<const PieceCount> counts, PieceCount count)
{
    return std::all_of(counts.begin(), counts.end(), [count](PieceCount each) { return each == count; });
}

// The entry of the built-in set `pieces` and `counts` are, or kSetInUse for
// any other set or counts.
int BuiltInEntry(const Polyominoes& pieces, std::span<const PieceCount> counts)
{
    const int size = BuiltInSize(pieces);
    if (size == 0) {
        return kSetInUse;
    }
    if (AllCountsAre(counts, kUsedOnce)) {
        return size;
    }
    return !counts.empty() && AllCountsAre(counts, kAnyNumber) ? kAnyNumberOf + size : kSetInUse;
}

// Keeps wheel turns from the drop-down, which would choose another set.
class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Wheel || QObject::eventFilter(watched, event);
    }
};

} // namespace

void TForm1::CreatePieceSetBar()
{
    ToolBar2 = new QToolBar(QStringLiteral("Piece Set"), centralWidget());
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    auto* label = new QLabel(QStringLiteral("Piece set: "), ToolBar2);
    label->setContentsMargins(8, 0, 0, 0);
    ToolBar2->addWidget(label);
    PieceSetChoice = new QComboBox(ToolBar2);
    PieceSetChoice->setFocusPolicy(Qt::NoFocus);
    PieceSetChoice->installEventFilter(new WheelGuard(PieceSetChoice));
    PieceSetChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PieceSetChoice->setMinimumContentsLength(24);
    PieceSetChoice->addItem(QStringLiteral("Tetrominoes"), 4);
    PieceSetChoice->addItem(QStringLiteral("Pentominoes"), 5);
    PieceSetChoice->addItem(QStringLiteral("Hexominoes"), 6);
    PieceSetChoice->insertSeparator(PieceSetChoice->count());
    PieceSetChoice->addItem(QStringLiteral("Tetrominoes, any number of each"), kAnyNumberOf + 4);
    PieceSetChoice->addItem(QStringLiteral("Pentominoes, any number of each"), kAnyNumberOf + 5);
    PieceSetChoice->addItem(QStringLiteral("Hexominoes, any number of each"), kAnyNumberOf + 6);
    PieceSetChoice->insertSeparator(PieceSetChoice->count());
    PieceSetChoice->addItem(QStringLiteral("From File..."), kFromFile);
    PieceSetChoice->addItem(QStringLiteral("One-Sided From File..."), kOneSidedFromFile);
    PieceSetChoice->addItem(QStringLiteral("Edit..."), kEdit);
    ToolBar2->addWidget(PieceSetChoice);
    connect(PieceSetChoice, &QComboBox::activated, this, [this](int index) { PieceSetChoiceActivated(index); });
    centralWidget()->layout()->addWidget(ToolBar2);
}

void TForm1::ShowSetInUse()
{
    const int entry = BuiltInEntry(*Pieces, PieceCounts);
    const int other = PieceSetChoice->findData(kSetInUse);
    if (entry != kSetInUse) {
        if (other >= 0) {
            PieceSetChoice->removeItem(other);
        }
        PieceSetChoice->setCurrentIndex(PieceSetChoice->findData(entry));
        PieceSetChoice->setToolTip(SetDescription);
        return;
    }
    const QString name = SetName.isEmpty() ? SetDescription : SetName;
    if (other >= 0) {
        PieceSetChoice->setItemText(other, name);
    } else {
        // After the built-in sets, before the separator and the commands.
        PieceSetChoice->insertItem(3, name, kSetInUse);
    }
    PieceSetChoice->setCurrentIndex(PieceSetChoice->findData(kSetInUse));
    PieceSetChoice->setToolTip(SetDescription);
}

// Whatever the command did (a set chosen, a question or a dialog cancelled, a
// file refused), the drop-down shows the set in use afterwards.
void TForm1::PieceSetChoiceActivated(int index)
{
    const int choice = PieceSetChoice->itemData(index).toInt();
    RunGuarded([this, choice] {
        switch (choice) {
        case kFromFile:
            PieceSetFromFile1Click();
            break;
        case kOneSidedFromFile:
            OneSidedPieceSetFromFile1Click();
            break;
        case kEdit:
            EditPieceSet1Click();
            break;
        case kSetInUse:
            break;
        default:
            if (Searching == 0 && BuiltInEntry(*Pieces, PieceCounts) != choice && KeepOrDiscardSolutions()) {
                auto pieces = std::make_unique<Polyominoes>(choice % kAnyNumberOf);
                const std::vector<PieceCount> counts(static_cast<std::size_t>(pieces->GetCount()),
                                                     choice > kAnyNumberOf ? kAnyNumber : kUsedOnce);
                const QString description = CountedPieceSetText(*pieces, counts);
                ReplacePieceSet(std::move(pieces), description, QStringLiteral("Choose Piece Set"), QString(),
                                QString(), counts);
            }
            break;
        }
    });
    ShowSetInUse();
}
