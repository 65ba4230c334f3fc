// The piece set window: its controls, the undo history of its drawings and
// counts, the judging of them by the pieces file reader and against the box,
// and Open, Save and Use.
#include "ui/pieceset/PieceSetEditor.h"

#include "model/FileStream.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/RecordLimits.h"
#include "model/SmallTextFile.h"
#include "ui/pieceset/PieceCountBox.h"
#include "ui/pieceset/PieceDrawingGrid.h"
#include "ui/pieceset/PieceSetText.h"
#include "platform/CommandGuard.h"
#include "platform/FileDialog.h"
#include "platform/FileSystemName.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

const QString PieceSetEditor::SaveChangesQuestion =
    QStringLiteral("Save the changes to this piece set before the window is closed?");
// Shown in StoredNote for as long as the draft has asStored set; Change clears that flag at the
// first edit of the pieces or of One-sided.
const QString PieceSetEditor::StoredSetNote =
    QStringLiteral("This set is used as its solution file stores it: some of its pieces keep only some of their "
                   "orientations, which no drawing gives. Editing it makes a new set with every orientation of "
                   "each piece.");

namespace {

// Where pieces that come from a set are laid on the grid: one cell in, so that
// the user can draw on every side of them.
constexpr DrawnSquare kPlace{1, 1};
// Both the size of the pixmap that DrawingIcon paints and the icon size of the list, so the icons
// are shown unscaled.
constexpr int kIconPixels = 40;
// The name the reader gives the drawings in its messages; it is cut off again.
constexpr std::string_view kReaderName = "drawn";

Turning TurningOf(bool oneSided) { return oneSided ? Turning::TurnOnly : Turning::TurnAndMirror; }

QString CountText(PieceCount count) { return QString::fromStdString(PieceCountText(count)); }

// The texts of `counts` for `pieces` pieces; each once where they are not one per piece.
std::vector<QString> CountTexts(std::span<const PieceCount> counts, std::size_t pieces)
{
    // The short constructor passes no counts at all, and then every piece gets the text for used
    // once. The result has one text for each piece either way, which the drafts rely on.
    if (counts.size() != pieces) {
        return std::vector<QString>(pieces, CountText(kUsedOnce));
    }
    std::vector<QString> texts;
    for (const PieceCount count : counts) {
        texts.push_back(CountText(count));
    }
    return texts;
}

// The problem style goes with words that leave no set to use, the warning style with words about a
// set that can still be used.
const QString kProblemStyle = QStringLiteral("color: #c0392b");
const QString kWarningStyle = QStringLiteral("color: #9a5b00");

// The reader's message without the name and line it gives for a file, begun
// with a capital: "Piece 3: 9 squares; a piece has at most 8".
QString ReaderWords(const std::string& message)
{
    // For example "drawn:12: piece 3: 9 squares" loses "drawn:", then "12:", then the space, and
    // comes out as "Piece 3: 9 squares". A message without a line number has no leading digits and
    // skips the middle step.
    std::string_view rest(message);
    rest.remove_prefix(std::min(rest.size(), kReaderName.size() + 1)); // the name and its colon
    const auto digits = rest.find_first_not_of("0123456789");
    if (digits > 0 && digits != std::string_view::npos && rest[digits] == ':') {
        rest.remove_prefix(digits + 1); // a line number and its colon
    }
    if (rest.starts_with(' ')) {
        rest.remove_prefix(1);
    }
    // The length is passed because a string_view need not end in a null character.
    QString words = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
    if (!words.isEmpty()) {
        words[0] = words[0].toUpper();
    }
    return words;
}

// What is wrong with the drawings: the reader's words, but for the two faults it
// words for someone writing a file with '#' and 'X', which the window words for
// drawing on its grid.
QString ProblemWordsOf(const PiecesFileError& error)
{
    switch (error.GetKind()) {
    case PiecesFileError::Kind::NoPieces:
        return QStringLiteral("No pieces; click or drag on the grid to draw one, or use the arrow keys and Space");
    case PiecesFileError::Kind::NoSquares:
        return QStringLiteral("Piece %1: no squares; click or drag on the grid to draw them, or use the arrow keys "
                              "and Space")
            .arg(error.GetPiece());
    case PiecesFileError::Kind::Other: break;
    }
    return ReaderWords(error.what());
}

// A piece record written and read back: the only copy a Polyomino allows.
std::unique_ptr<Polyominoes> CopySet(const Polyominoes& set)
{
    // Each piece goes through a memory stream of its own, and the order of the pieces is kept. The
    // caller owns the result, which shares nothing with `set`.
    std::vector<Polyomino> pieces;
    for (std::int32_t j = 0; j < set.GetCount(); ++j) {
        FileStream out = FileStream::InMemory();
        set.GetPiece(j).Write(out);
        FileStream in = FileStream::FromBytes(out.Bytes());
        pieces.emplace_back(in);
    }
    return std::make_unique<Polyominoes>(std::move(pieces));
}

// Drawing j belongs to piece j of the set. Each square is moved by kPlace, so one at row 0, column
// 2 lands at row 1, column 3 of the grid.
std::vector<PieceDrawing> DrawingsOf(const Polyominoes& set)
{
    std::vector<PieceDrawing> drawings;
    for (std::int32_t j = 0; j < set.GetCount(); ++j) {
        PieceDrawing drawing = FirstOrientationDrawing(set, j);
        for (DrawnSquare& square : drawing) {
            square.row += kPlace.row;
            square.column += kPlace.column;
        }
        drawings.push_back(std::move(drawing));
    }
    return drawings;
}

// A piece's orientations without their order: two pieces with the same are copies.
using Shape = std::set<std::vector<std::int32_t>>;

// Collects the square codes of each orientation into a set, so the order in which a piece lists
// its orientations has no effect on the comparison in RefreshList.
Shape ShapeOf(const Polyomino& piece)
{
    Shape shape;
    for (std::int32_t k = 0; k < piece.GetOrientationCount(); ++k) {
        std::vector<std::int32_t> codes;
        for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
            codes.push_back(piece.GetCode(k, m));
        }
        shape.insert(std::move(codes));
    }
    return shape;
}

QIcon DrawingIcon(const PieceDrawing& drawing, const QColor& colour)
{
    QPixmap pixmap(kIconPixels, kIconPixels);
    pixmap.fill(Qt::transparent);
    // An empty drawing gets a blank icon; front() below needs at least one square.
    if (drawing.empty()) {
        return QIcon(pixmap);
    }
    std::int32_t top = drawing.front().row;
    std::int32_t left = drawing.front().column;
    std::int32_t bottom = top;
    std::int32_t right = left;
    for (const DrawnSquare& square : drawing) {
        top = std::min(top, square.row);
        left = std::min(left, square.column);
        bottom = std::max(bottom, square.row);
        right = std::max(right, square.column);
    }
    // The longer side sets the scale, up to 10 pixels a cell. Five squares in a row give 40 / 5 =
    // 8 with x0 = 0 and y0 = (40 - 8) / 2 = 16; a piece 3 by 3 would get 13, is held at 10 and is
    // centred with 5 pixels on each side.
    const int cell = std::min(10, kIconPixels / (std::max(bottom - top, right - left) + 1));
    const int x0 = (kIconPixels - cell * (right - left + 1)) / 2;
    const int y0 = (kIconPixels - cell * (bottom - top + 1)) / 2;
    QPainter painter(&pixmap);
    painter.setPen(QColor(255, 255, 255));
    painter.setBrush(colour);
    for (const DrawnSquare& square : drawing) {
        // The outline adds a pixel to the width and height given to drawRect, so cell - 1 fills
        // exactly one cell.
        painter.drawRect(x0 + (square.column - left) * cell, y0 + (square.row - top) * cell, cell - 1, cell - 1);
    }
    return QIcon(pixmap);
}

// One change of the drawings; the steps of one drag on the grid merge into one.
class DraftChange : public QUndoCommand {
public:
    // Holds whole drafts from before and after the change, so undo and redo need no knowledge of
    // what was edited. The editor is held by reference and must outlive the command; the history
    // that owns the commands is a child of the editor.
    DraftChange(PieceSetEditor& editor, PieceSetDraft before, PieceSetDraft after, const QString& text, int stroke)
        : QUndoCommand(text)
        , Editor(editor)
        , Before(std::move(before))
        , After(std::move(after))
        , Stroke(stroke)
    {
    }

    // QUndoStack offers a new command to the one before it only when their ids are equal and not
    // -1. Changes made without a stroke pass 0 and so never merge.
    int id() const override { return Stroke != 0 ? 1 : -1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        // Change is the one place that pushes onto this history, and it pushes only DraftChange,
        // so an equal id means the cast holds.
        const auto* change = static_cast<const DraftChange*>(other);
        if (change->Stroke != Stroke) {
            return false;
        }
        // Before is left as it was, so a drag over five cells becomes one step that undoes back to
        // the drawing as it stood at the press.
        After = change->After;
        return true;
    }

    void undo() override { Editor.ShowDraft(Before); }
    // QUndoStack::push calls redo at once, so this is also how a new change first reaches the
    // window.
    void redo() override { Editor.ShowDraft(After); }

private:
    PieceSetEditor& Editor;
    PieceSetDraft Before;
    PieceSetDraft After;
    int Stroke;
};

QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Enter is Use wherever the focus is, never the focused button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// With no counts each piece is used once, and a box of 0 cells turns off the comparison with the
// box in Judge.
PieceSetEditor::PieceSetEditor(const Polyominoes& start, UseSet use, QWidget* parent)
    : PieceSetEditor(start, {}, 0, std::move(use), parent)
{
}

// Copies `start`, so the caller's set need not outlive the window. The history must exist before
// CreateControls connects to it, and the controls before ShowDraft fills them. The first draft is
// shown directly and not through Change, so the window opens with nothing to undo and with a clean
// history.
PieceSetEditor::PieceSetEditor(const Polyominoes& start, std::span<const PieceCount> counts, std::int32_t boxCells,
                               UseSet use, QWidget* parent)
    : QDialog(parent)
    , Use(std::move(use))
    , Stored(CopySet(start))
    , BoxCells(boxCells)
{
    setWindowTitle(QStringLiteral("Piece Set"));
    History = new QUndoStack(this);
    CreateControls();
    CreateShortcuts();

    PieceSetDraft draft;
    draft.pieces = DrawingsOf(start);
    draft.counts = CountTexts(counts, draft.pieces.size());
    // A current of -1 stands for no piece chosen, here and in every draft.
    draft.current = draft.pieces.empty() ? -1 : 0;
    // No value means that neither turning accounts for the orientations in the set. The set is
    // then kept as stored, and One-sided starts unchecked because an empty optional equals no
    // turning.
    const std::optional<Turning> turning = DrawnTurning(start);
    draft.oneSided = turning == Turning::TurnOnly;
    draft.asStored = !turning;
    ShowDraft(draft);
}

// The dialog hides as it goes, and a count box that had the keys finishes its
// text then, when the drafts it would change are gone.
PieceSetEditor::~PieceSetEditor()
{
    // The boxes are children of the list and are still there at this point; cutting their
    // connections keeps a late TextFinished from reaching CountFinished.
    for (int row = 0; row < PieceList->count(); ++row) {
        disconnect(CountBox(row), nullptr, this, nullptr);
    }
}

// Lays out the window from top to bottom and then connects it. The widgets belong to the dialog
// through their parents. Nothing is filled in here; the constructor does that with ShowDraft once
// the shortcuts exist too.
void PieceSetEditor::CreateControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    StartFrom = Button(QStringLiteral("St&art From"), this);
    auto* starts = new QMenu(StartFrom);
    StartTetrominoes = starts->addAction(QStringLiteral("&Tetrominoes"));
    StartPentominoes = starts->addAction(QStringLiteral("&Pentominoes"));
    StartHexominoes = starts->addAction(QStringLiteral("&Hexominoes"));
    StartEmpty = starts->addAction(QStringLiteral("&Empty Set"));
    starts->addSeparator();
    QMenu* anyNumber = starts->addMenu(QStringLiteral("&Any Number of Each"));
    StartAnyNumber = anyNumber->menuAction();
    StartTetrominoesAny = anyNumber->addAction(QStringLiteral("&Tetrominoes"));
    StartPentominoesAny = anyNumber->addAction(QStringLiteral("&Pentominoes"));
    StartHexominoesAny = anyNumber->addAction(QStringLiteral("&Hexominoes"));
    StartFrom->setMenu(starts);
    OpenButton = Button(QStringLiteral("&Open..."), this);
    SaveButton = Button(QStringLiteral("&Save..."), this);
    OneSided = new QCheckBox(QStringLiteral("One-s&ided"), this);
    OneSided->setToolTip(QStringLiteral("Turn the pieces but never mirror them"));
    top->addWidget(StartFrom);
    top->addWidget(OpenButton);
    top->addWidget(SaveButton);
    top->addStretch();
    top->addWidget(OneSided);
    layout->addLayout(top);

    auto* middle = new QGridLayout;
    auto* piecesLabel = new QLabel(QStringLiteral("&Pieces"), this);
    CountsLabel = new QLabel(QStringLiteral("&Times used"), this);
    CountsLabel->setToolTip(QStringLiteral("Beside each piece: a number (2), a range (0-2), any number (any) or a "
                                           "least number and more (1+)"));
    auto* drawingLabel = new QLabel(QStringLiteral("Dra&wing"), this);
    auto* listLabels = new QHBoxLayout;
    listLabels->addWidget(piecesLabel);
    listLabels->addStretch();
    listLabels->addWidget(CountsLabel);
    PieceList = new QListWidget(this);
    // The delegate keeps the row texts clear of the count boxes that RefreshList puts on the right
    // of each row.
    PieceList->setItemDelegate(new PieceRowDelegate(PieceList));
    PieceList->setIconSize(QSize(kIconPixels, kIconPixels));
    // Adds the room for the count boxes to the 220 pixels for icon and text: 64 + 2 * 6 = 76, so
    // 296 in all.
    PieceList->setMinimumWidth(220 + PieceRowDelegate::CountRoom());
    PieceList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A piece's problem is said in full under its drawing, so the list wraps it.
    PieceList->setWordWrap(true);
    PieceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid = new PieceDrawingGrid(this);
    // A buddy takes the focus when its label's Alt key is pressed, so Alt+P goes to the list and
    // Alt+W to the grid. The buddy of CountsLabel changes with the chosen piece and is set in
    // RefreshControls.
    piecesLabel->setBuddy(PieceList);
    drawingLabel->setBuddy(Grid);
    middle->addLayout(listLabels, 0, 0);
    middle->addWidget(drawingLabel, 0, 1);
    middle->addWidget(PieceList, 1, 0);
    middle->addWidget(Grid, 1, 1, Qt::AlignTop);
    layout->addLayout(middle);

    auto* edits = new QHBoxLayout;
    NewPiece = Button(QStringLiteral("&New Piece"), this);
    AddCopy = Button(QStringLiteral("Add &Copy"), this);
    DeletePiece = Button(QStringLiteral("De&lete"), this);
    MoveUp = Button(QStringLiteral("Move &Up"), this);
    MoveDown = Button(QStringLiteral("Move &Down"), this);
    UndoButton = Button(QStringLiteral("Undo"), this);
    RedoButton = Button(QStringLiteral("&Redo"), this);
    DeletePiece->setToolTip(QStringLiteral("Delete the piece (Del)"));
    MoveUp->setToolTip(QStringLiteral("Move the piece up the set (Ctrl+Up)"));
    MoveDown->setToolTip(QStringLiteral("Move the piece down the set (Ctrl+Down)"));
    UndoButton->setToolTip(QStringLiteral("Undo (Ctrl+Z)"));
    RedoButton->setToolTip(QStringLiteral("Redo (Ctrl+Y)"));
    for (QPushButton* button : {NewPiece, AddCopy, DeletePiece, MoveUp, MoveDown, UndoButton, RedoButton}) {
        edits->addWidget(button);
    }
    layout->addLayout(edits);

    StoredNote = new QLabel(StoredSetNote, this);
    StoredNote->setWordWrap(true);
    Problem = new QLabel(this);
    Problem->setWordWrap(true);
    Problem->setStyleSheet(kProblemStyle);
    // Room for two lines at all times, so the window does not jump as it is drawn.
    Problem->setMinimumHeight(2 * Problem->fontMetrics().lineSpacing());
    Problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Summary = new QLabel(this);
    layout->addWidget(StoredNote);
    layout->addWidget(Problem);
    layout->addWidget(Summary);

    auto* bottom = new QHBoxLayout;
    // Made without Button(), which turns off autoDefault, since this is the one button that Enter
    // is meant to press.
    UseButton = new QPushButton(QStringLiteral("Us&e"), this);
    UseButton->setDefault(true);
    UseButton->setToolTip(QStringLiteral("Use this set in the main window (Enter)"));
    CloseButton = Button(QStringLiteral("Close"), this);
    CloseButton->setToolTip(QStringLiteral("Close the window (Esc)"));
    bottom->addStretch();
    bottom->addWidget(UseButton);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);

    // Turns a member function into a slot that runs it through RunGuarded. Both lambdas capture by
    // value, so the slot stays valid after this method returns.
    const auto guarded = [this](auto member) { return [this, member] { RunGuarded([this, member] { (this->*member)(); }); }; };
    connect(StartTetrominoes, &QAction::triggered, this, [this] { StartFromBuiltIn(4, kUsedOnce); });
    connect(StartPentominoes, &QAction::triggered, this, [this] { StartFromBuiltIn(5, kUsedOnce); });
    connect(StartHexominoes, &QAction::triggered, this, [this] { StartFromBuiltIn(6, kUsedOnce); });
    connect(StartTetrominoesAny, &QAction::triggered, this, [this] { StartFromBuiltIn(4, kAnyNumber); });
    connect(StartPentominoesAny, &QAction::triggered, this, [this] { StartFromBuiltIn(5, kAnyNumber); });
    connect(StartHexominoesAny, &QAction::triggered, this, [this] { StartFromBuiltIn(6, kAnyNumber); });
    connect(StartEmpty, &QAction::triggered, this, [this] { StartFromNothing(); });
    connect(OpenButton, &QPushButton::clicked, this, guarded(&PieceSetEditor::OpenClick));
    connect(SaveButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveSet(); }); });
    // Uses clicked and not toggled: clicked comes only from the user, so the setChecked in
    // RefreshControls does not start another change.
    connect(OneSided, &QCheckBox::clicked, this, [this](bool checked) { OneSidedClick(checked); });
    // This signal also comes when code sets the row, which is why RefreshList and SelectPiece
    // block the list's signals around setCurrentRow.
    connect(PieceList, &QListWidget::currentRowChanged, this, [this](int row) { SelectPiece(row); });
    connect(Grid, &PieceDrawingGrid::CellWished, this,
            [this](DrawnSquare cell, bool filled, int stroke) { DrawCell(cell, filled, stroke); });
    connect(NewPiece, &QPushButton::clicked, this, [this] { NewPieceClick(); });
    connect(AddCopy, &QPushButton::clicked, this, [this] { AddCopyClick(); });
    connect(DeletePiece, &QPushButton::clicked, this, [this] { DeletePieceClick(); });
    connect(MoveUp, &QPushButton::clicked, this, [this] { MovePiece(-1); });
    connect(MoveDown, &QPushButton::clicked, this, [this] { MovePiece(1); });
    connect(UndoButton, &QPushButton::clicked, History, &QUndoStack::undo);
    connect(RedoButton, &QPushButton::clicked, History, &QUndoStack::redo);
    // The stack reports only changes of these states, so the buttons are given their first state
    // by hand at the end of this method.
    connect(History, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
    connect(History, &QUndoStack::canRedoChanged, RedoButton, &QPushButton::setEnabled);
    connect(UseButton, &QPushButton::clicked, this, guarded(&PieceSetEditor::UseClick));
    // Goes through reject, as Esc does, so both ask about unsaved changes.
    connect(CloseButton, &QPushButton::clicked, this, [this] { reject(); });
    UndoButton->setEnabled(false);
    RedoButton->setEnabled(false);
}

// The shortcuts work wherever the focus is in the window and do not look at whether the matching
// button is enabled. The commands they call must therefore check for themselves that there is a
// piece to act on or a set to save.
void PieceSetEditor::CreateShortcuts()
{
    // Gives one QShortcut all the keys of a command. The command is copied into the slot, since
    // the argument is gone by the time a key is pressed.
    const auto add = [this](QList<QKeySequence> keys, const std::function<void()>& command) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, [command] { RunGuarded(command); });
    };
    // Ctrl+Y redoes everywhere; some desktops already count it among their redo
    // keys, and one key on two shortcuts would trigger neither.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) {
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    }
    add(QKeySequence::keyBindings(QKeySequence::Undo), [this] { History->undo(); });
    add(redoKeys, [this] { History->redo(); });
    add({QKeySequence(Qt::Key_Delete)}, [this] { DeletePieceClick(); });
    add({QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { MovePiece(-1); });
    add({QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { MovePiece(1); });
    add(QKeySequence::keyBindings(QKeySequence::Open), [this] { OpenClick(); });
    add(QKeySequence::keyBindings(QKeySequence::Save), [this] { SaveSet(); });
}

// The way by which every undoable edit takes effect. Callers copy Current, or begin an empty
// draft, edit that and hand it over; the push runs DraftChange::redo, which calls ShowDraft, so
// Current is already the new draft when this returns. Steps that had been undone are dropped by
// the push.
void PieceSetEditor::Change(PieceSetDraft draft, const QString& text, int stroke)
{
    // Only the pieces and One-sided are compared, so changing a count or the chosen piece keeps
    // the stored orientations. This comes before the comparison below so that it sees the draft in
    // its final form.
    if (draft.pieces != Current.pieces || draft.oneSided != Current.oneSided) {
        draft.asStored = false; // an edited set is judged from its drawings
    }
    // Keeps edits without effect, such as a wish for a square that is already there, out of the
    // history.
    if (draft == Current) {
        return;
    }
    History->push(new DraftChange(*this, Current, std::move(draft), text, stroke));
}

// Makes `draft` the window's state, for the first draft and for each change, undo and redo. The
// order matters: Judge works from Current, and RefreshControls needs both its findings and the
// count boxes that RefreshList creates.
void PieceSetEditor::ShowDraft(const PieceSetDraft& draft)
{
    Current = draft;
    Judge();
    RefreshList();
    Grid->SetDrawing(Current.current >= 0 ? Current.pieces[static_cast<std::size_t>(Current.current)]
                                          : PieceDrawing{});
    RefreshControls();
}

// The reader reads the drawings laid as they are on the grid, with a count line
// above each piece not used once, so the columns it names are the grid's. A
// text that is no count is said first, in the reader's words for a count line.
void PieceSetEditor::Judge()
{
    // Cleared first, so that each early return below leaves no set. Built is non-null exactly when
    // the draft can be used, and the Save and Use buttons and their commands rely on that.
    Built.reset();
    BuiltCounts.clear();
    ProblemWords.clear();
    WarningWords.clear();
    std::vector<PieceCount> counts;
    for (std::size_t j = 0; j < Current.counts.size(); ++j) {
        std::string why;
        const std::optional<PieceCount> count = ParsePieceCount(Current.counts[j].toStdString(), why);
        // Only the first bad count is reported, and it also takes precedence over a fault in the
        // drawings found further down.
        if (!count && ProblemWords.isEmpty()) {
            ProblemWords = QStringLiteral("Piece %1: a bad count: %2").arg(j + 1).arg(QString::fromStdString(why));
        }
        // A bad count stands in as used once, so that `counts` keeps one entry for each piece and
        // the drawings can still be read.
        counts.push_back(count.value_or(kUsedOnce));
    }
    std::unique_ptr<Polyominoes> set;
    if (Current.asStored) {
        // Takes the orientations from Stored, because reading the drawings would give each piece
        // every orientation of its turning. The counts still come from the draft.
        set = CopySet(*Stored);
    } else {
        const Turning turning = TurningOf(Current.oneSided);
        try {
            // The drawings are written out as the text of a pieces file and read back, so the
            // window accepts what the file reader accepts.
            CountedPieces read = ParseCountedPieces(
                PiecesFileText(Current.pieces, counts, turning, DrawingPlace::AsPlaced), kReaderName, turning);
            set = std::move(read.pieces);
            counts = std::move(read.counts);
        } catch (const PiecesFileError& error) {
            if (ProblemWords.isEmpty()) {
                ProblemWords = ProblemWordsOf(error);
            }
        }
    }
    // This return must come before `set` is used: drawings that the reader refused leave it null.
    if (!ProblemWords.isEmpty()) {
        return;
    }
    // A set that covers no square, or more than any box holds, packs no box.
    const SquareRange squares = SquaresOf(*set, counts);
    // Testing the most that can be covered lets a count such as 0-2 pass, since its piece may
    // still be used.
    if (squares.most == 0) {
        ProblemWords = QStringLiteral("No piece is used: every count is 0; give a piece a count above 0");
        return;
    }
    // The least is tested here, so a set whose upper end is too large is still accepted when fewer
    // pieces would fit.
    if (squares.least > MAX_BOX_CAPACITY) {
        ProblemWords = QStringLiteral("The pieces cover %1; a box has at most %2 cells")
                           .arg(SquaresText(squares), QString::number(MAX_BOX_CAPACITY));
        return;
    }
    // Warns only when the box lies outside the range. For a box of 60 cells, a range of 40 to 80
    // is accepted silently, while eleven pentominoes used once cover 55 and are reported. The set
    // is still built after a warning, so it can be used.
    if (BoxCells > 0 && (squares.least > BoxCells || squares.most < BoxCells)) {
        WarningWords = QStringLiteral("The pieces cover %1; the box has %2 %3")
                           .arg(SquaresText(squares), QString::number(BoxCells),
                                BoxCells == 1 ? QStringLiteral("cell") : QStringLiteral("cells"));
    }
    Built = std::move(set);
    BuiltCounts = std::move(counts);
}

// Brings the list in line with Current: first the number of rows, then the shape or fault of each
// piece, then the texts. The shapes are all gathered before a text is written, because the number
// of copies depends on the whole set.
void PieceSetEditor::RefreshList()
{
    // Adding, removing and choosing rows would otherwise send currentRowChanged to SelectPiece
    // while the list is half updated.
    const QSignalBlocker blocker(PieceList);
    // The rows stay, with their count boxes, so that a box keeps the keys while
    // its count is taken; the rows beyond the drawings go.
    Refreshing = true;
    const int rows = static_cast<int>(Current.pieces.size());
    while (PieceList->count() > rows) {
        // takeItem hands the item over to the caller, so it is deleted here.
        delete PieceList->takeItem(PieceList->count() - 1);
    }
    while (PieceList->count() < rows) {
        const int row = PieceList->count();
        auto* item = new QListWidgetItem(PieceList);
        auto* box = new PieceCountBox;
        box->setAccessibleName(QStringLiteral("Times piece %1 is used").arg(row + 1));
        // The row number is fixed when the box is made. It stays right because rows are added and
        // removed only at the end; moving or deleting a piece changes what the rows show, not
        // which box sits in which row.
        connect(box, &PieceCountBox::TextFinished, this, [this, row](const QString& text) { CountFinished(row, text); });
        // The box was made without a parent; the list takes it over here.
        PieceList->setItemWidget(item, box);
    }
    const Turning turning = TurningOf(Current.oneSided);
    // Each piece alone, as the reader takes it: its shape, or what is wrong with it.
    std::vector<std::optional<Shape>> shapes;
    std::vector<QString> problems;
    for (std::size_t j = 0; j < Current.pieces.size(); ++j) {
        // A stored set is compared by its own orientations. Piece j of Stored still matches
        // drawing j, since Change clears asStored as soon as the pieces differ.
        if (Current.asStored) {
            shapes.emplace_back(ShapeOf(Stored->GetPiece(static_cast<std::int32_t>(j))));
            problems.emplace_back();
            continue;
        }
        try {
            // Reading each piece alone lets every faulty one show its own fault, where Judge
            // reports one problem for the whole set.
            const std::unique_ptr<Polyominoes> alone = ParsePieces(
                PiecesFileText(std::span(&Current.pieces[j], 1), turning, DrawingPlace::AsPlaced), kReaderName,
                turning);
            shapes.emplace_back(ShapeOf(alone->GetPiece(0)));
            problems.emplace_back();
        } catch (const PiecesFileError& error) {
            shapes.emplace_back();
            // "Piece 1: ..." names the piece alone; the list names it by its place.
            QString words = ProblemWordsOf(error);
            // "Piece 1: no squares" has its colon at 7, so nine characters go and "no squares" is
            // left.
            words.remove(0, words.indexOf(QStringLiteral(": ")) + 2);
            problems.push_back(words);
        }
    }
    for (std::size_t j = 0; j < Current.pieces.size(); ++j) {
        const PieceDrawing& drawing = Current.pieces[j];
        QString text = QStringLiteral("%1. %2 %3")
                           .arg(QString::number(j + 1), QString::number(drawing.size()),
                                drawing.size() == 1 ? QStringLiteral("square") : QStringLiteral("squares"));
        if (shapes[j]) {
            // The piece counts itself, so anything above 1 means it has copies. An L and a J
            // tetromino are copies when pieces may be mirrored, but not when One-sided is checked,
            // as their orientations then differ.
            const auto copies = std::count(shapes.begin(), shapes.end(), shapes[j]);
            if (copies > 1) {
                text += QStringLiteral(", %1 copies").arg(copies);
            }
        } else {
            text += QStringLiteral(" \u2014 ") + problems[j];
        }
        QListWidgetItem* item = PieceList->item(static_cast<int>(j));
        item->setIcon(DrawingIcon(drawing, shapes[j] ? QColor(0x1f, 0x3a, 0x93) : QColor(0xc0, 0x39, 0x2b)));
        item->setText(text);
        item->setToolTip(text);
        // An empty QVariant takes the red away again and gives the row its normal text colour.
        item->setData(Qt::ForegroundRole, shapes[j] ? QVariant() : QVariant(QColor(0xc0, 0x39, 0x2b)));
        // ShowText leaves a text that is already right alone, so a box in use is not rewritten by
        // its own change.
        CountBox(static_cast<int>(j))->ShowText(Current.counts[j]);
    }
    // A current of -1 leaves no row chosen.
    PieceList->setCurrentRow(Current.current);
    // Cleared only after the last change to the rows, since CountFinished ignores the boxes while
    // this is set.
    Refreshing = false;
}

// Gives null for a row that the list does not have, -1 included.
PieceCountBox* PieceSetEditor::CountBox(int row) const
{
    QListWidgetItem* item = PieceList->item(row);
    return item != nullptr ? qobject_cast<PieceCountBox*>(PieceList->itemWidget(item)) : nullptr;
}

void PieceSetEditor::RefreshControls()
{
    const int count = static_cast<int>(Current.pieces.size());
    const bool hasPiece = Current.current >= 0;
    AddCopy->setEnabled(hasPiece);
    DeletePiece->setEnabled(hasPiece);
    MoveUp->setEnabled(Current.current > 0);
    MoveDown->setEnabled(hasPiece && Current.current + 1 < count);
    // A stored set can be used but not saved: a pieces file holds drawings, and those cannot give
    // its orientations.
    SaveButton->setEnabled(Built && !Current.asStored);
    UseButton->setEnabled(Built != nullptr);
    OneSided->setChecked(Current.oneSided);
    StoredNote->setVisible(Current.asStored);
    // A problem outranks a warning, as both share one label.
    const bool warning = ProblemWords.isEmpty() && !WarningWords.isEmpty();
    Problem->setText(warning ? WarningWords : ProblemWords);
    Problem->setStyleSheet(warning ? kWarningStyle : kProblemStyle);
    // Alt+T goes to the count box of the chosen piece, or to the list when there is none.
    PieceCountBox* countBox = hasPiece ? CountBox(Current.current) : nullptr;
    CountsLabel->setBuddy(countBox != nullptr ? static_cast<QWidget*>(countBox) : PieceList);
    if (Built) {
        const SquareRange squares = SquaresOf(*Built, BuiltCounts);
        Summary->setText(QStringLiteral("%1 %2, %3: a box of %4")
                             .arg(QString::number(Built->GetCount()),
                                  Built->GetCount() == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"),
                                  SquaresInAllText(squares), BoxCellsText(squares)));
    } else {
        Summary->clear();
    }
}

// Carries out a wish from the grid on a copy of Current. When the first cell of a drag also
// creates the piece, both belong to the same stroke, so a single undo takes away the squares and
// the piece.
void PieceSetEditor::DrawCell(DrawnSquare cell, bool filled, int stroke)
{
    PieceSetDraft draft = Current;
    if (draft.current < 0) {
        // With no piece chosen there is no square to clear.
        if (!filled) {
            return;
        }
        // Drawing with no piece chosen begins a new piece.
        draft.pieces.emplace_back();
        draft.counts.push_back(CountText(kUsedOnce));
        draft.current = static_cast<int>(draft.pieces.size()) - 1;
    }
    PieceDrawing& drawing = draft.pieces[static_cast<std::size_t>(draft.current)];
    const auto at = std::find(drawing.begin(), drawing.end(), cell);
    if (filled && at == drawing.end()) {
        drawing.push_back(cell);
    } else if (!filled && at != drawing.end()) {
        drawing.erase(at);
    }
    Change(std::move(draft), QStringLiteral("Draw"), stroke);
}

// Choosing another piece is no change of the set, so it is not undone.
void PieceSetEditor::SelectPiece(int row)
{
    // Leaves when nothing would change, and for the -1 that the list reports when it has no
    // current row.
    if (row == Current.current || row < 0 || row >= static_cast<int>(Current.pieces.size())) {
        return;
    }
    // Written straight into Current, past the history. The next change copies it into its Before,
    // so undoing that change comes back to this piece.
    Current.current = row;
    {
        // Without the blocker, setCurrentRow would send currentRowChanged and call this method
        // again.
        const QSignalBlocker blocker(PieceList);
        PieceList->setCurrentRow(row);
    }
    Grid->SetDrawing(Current.pieces[static_cast<std::size_t>(row)]);
    RefreshControls();
}

// The piece whose count is set becomes the one on the grid; the list makes it
// the current row already when its box takes the keys. A text that names the
// count already there ("2-2" for "2") changes nothing and is shown as the count
// is written; one that is no count is kept, as a step of the history, for the
// window to say what is wrong with it until it is mended.
void PieceSetEditor::CountFinished(int row, const QString& text)
{
    // A box can finish its text when it loses the focus as its row is removed; a change made then
    // would call RefreshList within itself.
    if (Refreshing || row < 0 || row >= static_cast<int>(Current.counts.size())) {
        return;
    }
    std::string why;
    const std::optional<PieceCount> count = ParsePieceCount(text.toStdString(), why);
    const QString entered = count ? CountText(*count) : text.trimmed();
    // Also ends the second report of one text, as when Enter hands it over and the box later loses
    // the focus.
    if (entered == Current.counts[static_cast<std::size_t>(row)]) {
        CountBox(row)->ShowText(entered);
        return;
    }
    PieceSetDraft draft = Current;
    draft.counts[static_cast<std::size_t>(row)] = entered;
    draft.current = row;
    Change(std::move(draft), QStringLiteral("Count"));
}

// The built-in sets are free sets, so starting from one clears One-sided.
void PieceSetEditor::StartFromBuiltIn(int pieceSize, PieceCount count)
{
    // Begins from an empty draft, so nothing of the old set is carried over. It goes through
    // Change like any other edit, so one undo brings the old set back.
    PieceSetDraft draft;
    draft.pieces = DrawingsOf(Polyominoes(pieceSize));
    draft.counts.assign(draft.pieces.size(), CountText(count));
    draft.current = 0;
    Change(std::move(draft), count == kUsedOnce ? QStringLiteral("Start From Built-in Set")
                                                : QStringLiteral("Start From Built-in Set, Any Number of Each"));
}

void PieceSetEditor::StartFromNothing()
{
    PieceSetDraft draft;
    // One-sided is carried over, so the pieces drawn next are judged with the turning already
    // chosen.
    draft.oneSided = Current.oneSided;
    Change(std::move(draft), QStringLiteral("Start From Empty Set"));
}

void PieceSetEditor::NewPieceClick()
{
    PieceSetDraft draft = Current;
    draft.pieces.emplace_back();
    // Each piece has its count at the same index, so the two lists must grow, shrink and swap
    // together in every edit.
    draft.counts.push_back(CountText(kUsedOnce));
    draft.current = static_cast<int>(draft.pieces.size()) - 1;
    Change(std::move(draft), QStringLiteral("New Piece"));
    // Moves the keys to the grid, so that the arrow keys and Space draw the new piece at once.
    Grid->setFocus();
}

// The copy goes right after the piece, where it is easy to see, and is used as
// many times as the piece.
void PieceSetEditor::AddCopyClick()
{
    if (Current.current < 0) {
        return;
    }
    PieceSetDraft draft = Current;
    const auto at = draft.pieces.begin() + draft.current;
    // The piece is copied before the insert, which may move the vector's storage. After it `at` is
    // no longer valid, so the counts use an iterator of their own.
    draft.pieces.insert(at + 1, PieceDrawing(*at));
    const auto countAt = draft.counts.begin() + draft.current;
    draft.counts.insert(countAt + 1, QString(*countAt));
    ++draft.current;
    Change(std::move(draft), QStringLiteral("Add Copy"));
}

void PieceSetEditor::DeletePieceClick()
{
    if (Current.current < 0) {
        return;
    }
    PieceSetDraft draft = Current;
    draft.pieces.erase(draft.pieces.begin() + draft.current);
    draft.counts.erase(draft.counts.begin() + draft.current);
    // The next piece moves up into the gap and becomes the current one. After the last of three is
    // deleted, min(2, 1) chooses the new last piece; after the only one, min(0, -1) gives -1, no
    // piece.
    draft.current = std::min(draft.current, static_cast<int>(draft.pieces.size()) - 1);
    Change(std::move(draft), QStringLiteral("Delete Piece"));
}

// `by` is -1 for up and 1 for down. The piece trades places with its neighbour, its count goes
// with it, and it stays the chosen one.
void PieceSetEditor::MovePiece(int by)
{
    const int to = Current.current + by;
    // The shortcuts reach this at either end of the list too, where the buttons are disabled.
    if (Current.current < 0 || to < 0 || to >= static_cast<int>(Current.pieces.size())) {
        return;
    }
    PieceSetDraft draft = Current;
    std::swap(draft.pieces[static_cast<std::size_t>(Current.current)], draft.pieces[static_cast<std::size_t>(to)]);
    std::swap(draft.counts[static_cast<std::size_t>(Current.current)], draft.counts[static_cast<std::size_t>(to)]);
    draft.current = to;
    Change(std::move(draft), QStringLiteral("Move Piece"));
}

void PieceSetEditor::OneSidedClick(bool checked)
{
    // The drawings stay as they are; Judge and RefreshList read them again with the other turning,
    // which can change which pieces count as copies.
    PieceSetDraft draft = Current;
    draft.oneSided = checked;
    Change(std::move(draft), QStringLiteral("One-sided"));
}

// The drawings and their counts are read by the one reader, with the One-sided
// box's turning, or one-sided when the file says so in the note that Save writes.
void PieceSetEditor::OpenClick()
{
    // Made at the first use and then kept, so later openings use the same dialog object.
    if (!OpenDialog) {
        OpenDialog = std::make_unique<FileDialog>(this, FileDialog::Kind::Open);
        OpenDialog->Filter = QStringLiteral("Pieces Files|*.txt");
    }
    if (!OpenDialog->Execute()) {
        return;
    }
    const std::string path = FileSystemName(OpenDialog->FileName);
    const SmallTextFile file = ReadSmallTextFile(path, MAX_PIECES_FILE_BYTES);
    // The text is loaded first only to look for the one-sided note, as the turning must be known
    // before the pieces are read. A file that could not be loaded here counts as having no note.
    const bool oneSided = Current.oneSided || (file.problem == SmallTextFile::Problem::None && MarkedOneSided(file.text));
    const CountedPieces read = ReadCountedPiecesFile(path, TurningOf(oneSided));
    PieceSetDraft draft;
    draft.pieces = DrawingsOf(*read.pieces);
    draft.counts = CountTexts(read.counts, draft.pieces.size());
    draft.oneSided = oneSided;
    draft.current = 0;
    // Reached only after the whole file has been read, so a file that is refused leaves the
    // current set untouched.
    Change(std::move(draft), QStringLiteral("Open"));
    // Must follow Change, since it marks the state the history is in now: the set as opened has
    // nothing to save.
    History->setClean();
}

// Returns true only once the file is written. MayClose depends on this: a cancelled dialog gives
// false and keeps the window open.
bool PieceSetEditor::SaveSet()
{
    // Ctrl+S comes here even when the Save button is disabled, so the button's condition is tested
    // again.
    if (!Built || Current.asStored) {
        return false;
    }
    if (!SaveDialog) {
        SaveDialog = std::make_unique<FileDialog>(this, FileDialog::Kind::Save);
        SaveDialog->Filter = QStringLiteral("Pieces Files|*.txt");
        SaveDialog->DefaultExt = QStringLiteral("txt");
    }
    if (!SaveDialog->Execute()) {
        return false;
    }
    WritePiecesFile(FileSystemName(SaveDialog->FileName), *Built, BuiltCounts, TurningOf(Current.oneSided));
    // Comes after the write, so a write that fails with an exception leaves the changes marked as
    // unsaved.
    History->setClean();
    return true;
}

void PieceSetEditor::UseClick()
{
    // Use receives a copy of its own, so Built is still there if it answers false; the window then
    // stays open with the set unchanged.
    if (!Built || !Use(CopySet(*Built), BuiltCounts, Current.oneSided)) {
        return;
    }
    History->setClean();
    accept();
}

bool PieceSetEditor::MayClose()
{
    if (History->isClean()) {
        return true;
    }
    // The same condition as for the Save button; without a set that can be saved, the question is
    // asked with canSave false.
    const bool canSave = Built && !Current.asStored;
    switch (AskBeforeDiscarding(SaveChangesQuestion, canSave)) {
    // Closes only if the file was really written.
    case DiscardAnswer::Save: return canSave && SaveSet();
    case DiscardAnswer::Discard: return true;
    case DiscardAnswer::Cancel: break;
    }
    return false;
}

void PieceSetEditor::reject()
{
    // While the question is shown, another request to close would come back here and ask a second
    // time.
    if (Closing) {
        return;
    }
    Closing = true;
    // Starts as false, so the window stays open if RunGuarded returns without MayClose having
    // given its answer.
    bool close = false;
    RunGuarded([this, &close] { close = MayClose(); });
    Closing = false;
    if (close) {
        QDialog::reject();
    }
}
