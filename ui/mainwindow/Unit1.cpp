// Construction of the main window: its tool strip, grid, status bar and menu, and
// its initial state: an empty pentomino box and no search.
#include "ui/mainwindow/Unit1.h"

#include "controls/Digitbox.h"
#include "engine/counting/SolutionClassIndex.h"
#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/CommandGuard.h"
#include "platform/FileDialog.h"
#include "platform/Printer.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/WindowSettings.h"
#include "ui/widgets/Glyphs.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/WindowFont.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kToolStripHeight = 57;
constexpr int kGridWidth = 550;
constexpr int kGridHeight = 244;
constexpr int kStatusBarHeight = 19;

// Connects a menu item to a handler that runs guarded: an error it raises is
// shown and the program goes on.
template <typename Handler>
void OnTriggered(QAction* item, QObject* context, Handler handler)
{
    QObject::connect(item, &QAction::triggered, context, [handler] { RunGuarded(handler); });
}

} // namespace

TForm1::TForm1(QWidget* owner)
    : QMainWindow(owner)
    , Pattern(std::make_unique<QuiloPattern>(60))
    , Pieces(std::make_unique<Polyominoes>(5))
    , SetDescription(QStringLiteral("12 pentominoes"))
{
    setWindowTitle(QStringLiteral("Tilmera"));
    setFont(WindowFont());

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    Panel1 = new QWidget(client);
    Panel1->setFixedHeight(kToolStripHeight);
    layout->addWidget(Panel1);
    CreateToolStrip();
    Panel1->installEventFilter(this);
    CreatePieceSetBar();

    GridArea = new GridView(CellSize, client);
    PaintBox1 = GridArea->Area();
    PaintBox1->setToolTip(
        QStringLiteral("Left-click to add square to box, Right-click to delete square from box"));
    PaintBox1->OnPaint = [this](Canvas& canvas) { PaintBox1Paint(canvas); };
    PaintBox1->OnMouseDown = [this](Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys,
                                    int x, int y) {
        if (button == Qt::MiddleButton) {
            GridMiddleClick(x, y);
            return;
        }
        GestureMayStayEmpty = (keys & Qt::ControlModifier) || DrawMayStayEmpty1->isChecked();
        if ((keys & Qt::ShiftModifier) && (button == Qt::LeftButton || button == Qt::RightButton)) {
            StartRectangle(button, x, y);
        } else if (!RectangleDrag) {
            PaintBox1MouseDown(buttons, x, y);
        }
    };
    PaintBox1->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) { PaintBox1MouseMove(buttons, x, y); };
    PaintBox1->OnMouseUp = [this](Qt::MouseButton button, int x, int y) { PaintBox1MouseUp(button, x, y); };
    PaintBox1->OnWheel = [this](QPoint angleDelta) { PaintBox1Wheel(angleDelta); };
    PaintBox1->OnCtrlWheel = [this](QPoint angleDelta, QPointF at) { PaintBox1CtrlWheel(angleDelta, at); };
    layout->addWidget(GridArea, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    StatusBar1->setSizeGripEnabled(true);
    setStatusBar(StatusBar1);
    CreateSearchStatus();
    CreateBoxStatus();

    CreateMenu();
    CreateShortcuts();
    setAcceptDrops(true);

    OpenDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Open);
    OpenDialog1->Filter = QStringLiteral("Varmosk Files|*.tlm|Tilmera Problem Files|*.tlmx");
    SaveDialog1 = std::make_unique<FileDialog>(this, FileDialog::Kind::Save);
    SaveDialog1->Filter = QStringLiteral("Varmosk Files|*.tlm");
    SaveDialog1->DefaultExt = QStringLiteral("tlm");

    IdleTimer = new QTimer(this);
    IdleTimer->setInterval(0);
    connect(IdleTimer, &QTimer::timeout, this, [this] { ApplicationIdle(); });

    // The grid area has its designed size of 550 x 244 when the window first shows.
    resize(kGridWidth, MainMenu1->sizeHint().height() + kToolStripHeight + ToolBar2->sizeHint().height()
                           + kGridHeight + kStatusBarHeight);
    LoadSettings();
    ShowSetInUse();
    UpdateCommandStates();
}

TForm1::~TForm1() = default;

void TForm1::CreateToolStrip()
{
    SpeedButton3 = new SpeedButton(Panel1, LoadGlyph(), QStringLiteral("Load File"));
    SpeedButton3->setGeometry(16, 16, 25, 25);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton3Click(); }); });
    SpeedButton4 = new SpeedButton(Panel1, SaveGlyph(), QStringLiteral("Save File"));
    SpeedButton4->setGeometry(48, 16, 25, 25);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton4Click(); }); });
    SpeedButton1 = new SpeedButton(Panel1, FindGlyph(), QStringLiteral("Find Solutions"));
    SpeedButton1->setGeometry(112, 16, 25, 25);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton1Click(); }); });
    SpeedButton2 = new SpeedButton(Panel1, StopGlyph(), QStringLiteral("Stop Finding Solutions"));
    SpeedButton2->setGeometry(144, 16, 25, 25);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton2Click(); }); });

    ScrollBar1 = new QScrollBar(Qt::Horizontal, Panel1);
    ScrollBar1->setGeometry(192, 16, 241, 17);
    ScrollBar1->setRange(1, 1);
    ScrollBar1->setValue(1);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setToolTip(QStringLiteral("Slide to see solutions"));
    // The browse keys belong to the window, whatever the scroll bar's style does
    // with keys of its own.
    ScrollBar1->setFocusPolicy(Qt::NoFocus);
    ConnectScrollBar();

    DigitBox1 = new TDigitBox(Panel1);
    DigitBox1->setColor1(Qt::red);
    DigitBox1->setDigits(5);
    DigitBox1->setDelay(100);
    DigitBox1->setValue(1);
    DigitBox1->setTarget(1);
    DigitBox1->move(456, 16);
}

void TForm1::CreateMenu()
{
    MainMenu1 = menuBar();

    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    Open1 = File1->addAction(QStringLiteral("&Open..."));
    OnTriggered(Open1, this, [this] { Open1Click(); });
    CreateRecentMenu();
    SaveAs1 = File1->addAction(QStringLiteral("Save &As..."));
    OnTriggered(SaveAs1, this, [this] { SaveAs1Click(); });
    ExportPicture1 = File1->addAction(QStringLiteral("&Export Picture..."));
    OnTriggered(ExportPicture1, this, [this] { ExportPicture1Click(); });
    OpenBoxPicture1 = File1->addAction(QStringLiteral("Open &Box Picture..."));
    OnTriggered(OpenBoxPicture1, this, [this] { OpenBoxPicture1Click(); });
    SaveBoxPicture1 = File1->addAction(QStringLiteral("Save Box Pic&ture..."));
    OnTriggered(SaveBoxPicture1, this, [this] { SaveBoxPicture1Click(); });
    File1->addSeparator();
    PageSetup1 = File1->addAction(QStringLiteral("Page &Setup..."));
    OnTriggered(PageSetup1, this, [this] { PageSetup1Click(); });
    Print1 = File1->addAction(QStringLiteral("&Print"));
    OnTriggered(Print1, this, [this] { Print1Click(); });
    PrintPreview1 = File1->addAction(QStringLiteral("Print Pre&view"));
    OnTriggered(PrintPreview1, this, [this] { PrintPreview1Click(); });
    AddPrintHeaders();
    File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    OnTriggered(Exit1, this, [this] { Exit1Click(); });

    CreateEditMenu();
    AddCopyPicture();
    CreateProblemCommands();
    CreateViewMenu();
    AddBrowsingViews();

    Search1 = MainMenu1->addMenu(QStringLiteral("&Search"));
    FindSolutions1 = Search1->addAction(QStringLiteral("&Find Solutions"));
    OnTriggered(FindSolutions1, this, [this] { SpeedButton1Click(); });
    StopFinding1 = Search1->addAction(QStringLiteral("&Stop"));
    OnTriggered(StopFinding1, this, [this] { SpeedButton2Click(); });

    Options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
    Polyominoes1 = Options1->addAction(QStringLiteral("&Polyominoes..."));
    OnTriggered(Polyominoes1, this, [this] { Polyominoes1Click(); });
    PieceSetFromFile1 = Options1->addAction(QStringLiteral("Piece Set from File..."));
    OnTriggered(PieceSetFromFile1, this, [this] { PieceSetFromFile1Click(); });
    OneSidedPieceSetFromFile1 = Options1->addAction(QStringLiteral("One-Sided Piece Set from File..."));
    OnTriggered(OneSidedPieceSetFromFile1, this, [this] { OneSidedPieceSetFromFile1Click(); });
    EditPieceSet1 = Options1->addAction(QStringLiteral("&Edit Piece Set..."));
    OnTriggered(EditPieceSet1, this, [this] { EditPieceSet1Click(); });
    ColouredPieces1 = Options1->addAction(QStringLiteral("&Coloured Pieces"));
    ColouredPieces1->setCheckable(true);
    OnTriggered(ColouredPieces1, this, [this] { PaintBox1->InvalidateAndUpdate(); });

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    About1 = Help1->addAction(QStringLiteral("&Contents..."));
    OnTriggered(About1, this, [this] { About1Click(); });
    Help1->addSeparator();
    About3 = Help1->addAction(QStringLiteral("&About..."));
    OnTriggered(About3, this, [this] { About3Click(); });
}

// Standard keys for the menu items, shown beside their captions; the keys of
// Find and Stop are also named in their buttons' hints.
void TForm1::CreateShortcuts()
{
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    About1->setShortcut(QKeySequence(Qt::Key_F1));
    FindSolutions1->setShortcut(QKeySequence(Qt::Key_F5));
    SpeedButton1->SetKey(FindSolutions1->shortcut());
    StopFinding1->setShortcut(QKeySequence(Qt::Key_Escape));
    SpeedButton2->SetKey(StopFinding1->shortcut());

    // A menu closed with Esc leaves the menu bar with its title highlighted and
    // the focus, and the menu bar then takes the next Esc for itself, before any
    // shortcut sees it.
    MainMenu1->installEventFilter(this);
}

// The scroll bar takes the width the tool strip gains beyond its designed 550
// pixels, and the counter keeps its place at the right end; at the designed size
// both stand where they were designed.
void TForm1::LayoutToolStrip()
{
    constexpr int kScrollBarLeft = 192;
    constexpr int kDesignedScrollBarWidth = 241;
    constexpr int kCounterFromRight = kGridWidth - 456;
    constexpr int kScrollBarFromRight = kGridWidth - kScrollBarLeft - kDesignedScrollBarWidth;
    constexpr int kMinScrollBarWidth = 60;
    const int width = Panel1->width();
    ScrollBar1->setGeometry(kScrollBarLeft, 16,
                            std::max(kMinScrollBarWidth, width - kScrollBarLeft - kScrollBarFromRight), 17);
    DigitBox1->move(std::max(kScrollBarLeft + kMinScrollBarWidth + 23, width - kCounterFromRight), 16);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MainMenu1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier && !key->isAutoRepeat()) {
            if (key->key() == Qt::Key_Escape) {
                StopFinding1->trigger();
            } else if (key->key() == Qt::Key_F5) {
                FindSolutions1->trigger();
            }
        }
        // The menu bar still gets the key: Esc also takes the highlight off its title.
        return false;
    }
    if (watched == SearchStatus && event->type() == QEvent::Resize) {
        FitStatusBar();
        FitBoxStatusLater();
    }
    if (watched == BoxStatus && event->type() == QEvent::Resize) {
        FitBoxStatusLater();
    }
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        LayoutToolStrip();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Exit1Click() { close(); }

// Closing the main window ends the program, also while a search is going, once
// the solutions that are in no file have been saved or given up; Cancel keeps the
// window open and the search going.
void TForm1::closeEvent(QCloseEvent* event)
{
    bool close = false;
    RunGuarded([this, &close] { close = KeepOrDiscardSolutions(); });
    if (!close) {
        event->ignore();
        return;
    }
    Searching = 0;
    IdleTimer->stop();
    SaveWindowPlace(saveGeometry());
    event->accept();
    QCoreApplication::quit();
}

void TForm1::SetFileCommandsEnabled(bool enabled)
{
    Open1->setEnabled(enabled);
    SaveAs1->setEnabled(enabled);
    Polyominoes1->setEnabled(enabled);
    PieceSetFromFile1->setEnabled(enabled);
    OneSidedPieceSetFromFile1->setEnabled(enabled);
    EditPieceSet1->setEnabled(enabled);
    // The box does not change while a search runs; the history waits for it.
    OpenBoxPicture1->setEnabled(enabled);
    ClearBox1->setEnabled(enabled);
    Undo1->setEnabled(enabled && BoxHistory->canUndo());
    Redo1->setEnabled(enabled && BoxHistory->canRedo());
    UpdateCommandStates();
}

// The counter is always given the same number as value and as target, so it shows
// the number at once.
void TForm1::ShowCount(std::int32_t count)
{
    DigitBox1->setValue(static_cast<std::uint32_t>(count));
    DigitBox1->setTarget(static_cast<std::uint32_t>(count));
    UpdateSolutionPosition();
}

void TForm1::RepaintWindow()
{
    UpdateSolutionPosition();
    PaintBox1->InvalidateAndUpdate();
    repaint();
}
