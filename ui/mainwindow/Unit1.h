// ui/mainwindow: the main window with the box, the piece set and the search it
// holds, and its commands, a file to each family.
//
// The main window: owns the box design, the piece set and the search with its
// stored solutions; draws the grid, advances the search in idle time and holds the
// commands of its menu and tool buttons. The implementation is split by command
// family: construction here (Unit1.cpp), the search driver (SearchDriver.cpp),
// browsing by scroll bar and keys (Browsing.cpp), box editing and the grid
// (BoxEditing.cpp), opening and saving solution files (FileCommands.cpp), the
// choice of piece set (PieceSetCommands.cpp), printing (PrintCommands.cpp),
// pictures (ExportCommands.cpp), the status bar's account of the search
// (SearchStatus.cpp) and of the set, file and box (BoxStatus.cpp), and the
// question before unsaved solutions are discarded (UnsavedSolutions.cpp), the
// Edit menu with the box's undo history (EditCommands.cpp), box pictures
// (BoxPictureCommands.cpp), files dropped on the window (DroppedFiles.cpp) and
// the grid's size, which follows the box, with the window's (GridSize.cpp);
// the View menu's zoom (ViewCommands.cpp), the tool bar with the set in use
// (PieceSetBar.cpp), the commands enabled as they can act (CommandStates.cpp),
// File > Open Recent (RecentFileCommands.cpp) and what the window remembers
// between runs (WindowSettings.h).
// the View menu (ViewMenu.cpp) with browsing one packing of each class
// (DifferentPackings.cpp) and the gallery (Gallery.h).
// Problems beyond each piece once in a box covered whole: the search held,
// plain or not (HeldSearch.h, WindowProblem.cpp), cells that may stay empty
// (BoxCells.cpp), pieces kept in place (KeptPieces.cpp) and problem files
// (ProblemFiles.cpp).
#pragma once

#include "drawing/PackingPicture.h"
#include "engine/progress/SearchEstimate.h"
#include "model/PieceCount.h"
#include "ui/mainwindow/BoxExtras.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/mainwindow/RecentFiles.h"
#include "ui/mainwindow/HeldSearch.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class Canvas;
class GalleryWindow;
class FileDialog;
class GridView;
class PaintBox;
class Printer;
class Polyominoes;
class ProblemClassIndex;
class QAction;
class QComboBox;
class QLabel;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QUndoStack;
class QuiloPacker;
class QuiloPattern;
class SolutionClassIndex;
class SpeedButton;
class TDigitBox;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
enum class Turning;
struct CellChange;
struct PieceSetState;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // The five windows that commands show modally. Whoever makes the program's
    // windows (ui/Forms.cpp) makes them beside this one and hands them over here
    // before any command runs; the commands show and read them, never make them.
    struct OtherWindows {
        TForm2* Options = nullptr; // the choice of piece set
        TForm3* About = nullptr;
        TForm4* Help = nullptr;
        TForm5* Preview = nullptr; // the print preview
        TForm6* PageSetup = nullptr;
    };
    OtherWindows Windows;

    // Controls.
    QStatusBar* StatusBar1 = nullptr;
    QLabel* SearchStatus = nullptr; // in the status bar: how the search goes, or why it cannot
    ElidedLabel* BoxStatus = nullptr; // the status bar's permanent section: set, file and box count
    QWidget* Panel1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr; // Find
    SpeedButton* SpeedButton2 = nullptr; // Stop
    GridView* GridArea = nullptr; // the grid's room in the window, scrolled where the box needs more
    PaintBox* PaintBox1 = nullptr; // the part of the grid on view, in GridArea
    QScrollBar* ScrollBar1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* ExportPicture1 = nullptr;
    QAction* OpenBoxPicture1 = nullptr; // a box drawn as text, as tilmera-solve reads it
    QAction* SaveBoxPicture1 = nullptr;
    QAction* Exit1 = nullptr;
    TDigitBox* DigitBox1 = nullptr;
    SpeedButton* SpeedButton3 = nullptr; // Load File
    SpeedButton* SpeedButton4 = nullptr; // Save File
    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr; // the box's edits, one drag or command a step
    QAction* Redo1 = nullptr;
    QAction* ClearBox1 = nullptr;
    QUndoStack* BoxHistory = nullptr;
    QMenu* Search1 = nullptr;
    QAction* FindSolutions1 = nullptr; // F5, as the Find button
    QAction* StopFinding1 = nullptr;   // Esc, as the Stop button
    QMenu* Options1 = nullptr;
    QAction* Polyominoes1 = nullptr;
    QAction* PieceSetFromFile1 = nullptr;         // the pieces drawn in a pieces file
    QAction* OneSidedPieceSetFromFile1 = nullptr; // the same, turned but never mirrored
    QAction* EditPieceSet1 = nullptr;             // the piece set window
    QAction* ColouredPieces1 = nullptr; // fills the pieces of the solution on view
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* About3 = nullptr;
    QAction* Print1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* PageSetup1 = nullptr;
    std::unique_ptr<FileDialog> OpenDialog1;
    std::unique_ptr<FileDialog> SaveDialog1;
    std::unique_ptr<FileDialog> ExportDialog1; // made when first used
    std::unique_ptr<FileDialog> PiecesDialog1; // made when first used
    std::unique_ptr<FileDialog> OpenBoxDialog1; // made when first used
    std::unique_ptr<FileDialog> SaveBoxDialog1; // made when first used

    // Handlers.
    void PaintBox1Paint(Canvas& canvas);
    void PaintBox1MouseDown(Qt::MouseButtons shift, int x, int y);
    void PaintBox1MouseMove(Qt::MouseButtons shift, int x, int y);
    void SpeedButton1Click(); // Find
    void SpeedButton2Click(); // Stop
    void ScrollBar1Scroll(int scrollPos);
    void Exit1Click();
    void Save1Click();          // the save routine of the "Save File" button
    void Open1Click();
    void SpeedButton3Click();   // Load File
    void SpeedButton4Click();   // Save File
    void Polyominoes1Click();   // choose the piece set
    void PieceSetFromFile1Click();
    void OneSidedPieceSetFromFile1Click();
    void EditPieceSet1Click();
    void SaveAs1Click();
    void ExportPicture1Click(); // the solution on view as an SVG or PNG picture
    void OpenBoxPicture1Click();
    void SaveBoxPicture1Click();
    void ClearBox1Click();
    void About1Click();         // help contents
    void About3Click();         // about window
    void Print1Click();
    void PrintPreview1Click();
    // Draws the solutions of one page (counting from 0) on `canvas`, laid out in the
    // printer's pixels by the page setup values and with every length divided by
    // `divisor` (1 on paper). Returns the next page, or -1 when this is the last.
    std::int32_t print(Canvas& canvas, std::int32_t divisor, double left, double right, double top, double bottom,
                       double gap, std::int32_t columns, std::int32_t page);
    void PageSetup1Click();

    // The grid's mouse handler: adds (left button) or removes (right button) the
    // cell under pixel (x, y) of the grid (counted from the grid's corner,
    // wherever it is scrolled to).
    void EditBoxCell(int x, int y, Qt::MouseButtons shift);
    // One turn of the search driver; run from idle time while a search is going.
    void ApplicationIdle();

    // State.
    std::int32_t CellSize = 15;
    std::int32_t SolutionShown = 0;
    std::unique_ptr<QuiloPattern> Pattern;
    std::unique_ptr<Polyominoes> Pieces;
    // How many times each piece of `Pieces` is used, one per piece in set order;
    // empty or all kUsedOnce for each piece once. Set wherever the set is: a
    // built-in set each once (or any number of each from the piece set bar), a
    // pieces file its count lines, the piece set window its counts, a solution
    // file each once; the set's undo step (PieceSetStep) keeps it with the set.
    std::vector<PieceCount> PieceCounts;
    std::unique_ptr<QuiloPacker> Packer;
    std::int32_t Searching = 0;
    std::int32_t FoundCount = 0;
    std::int32_t StepResult = 0;

    // The texts of the end of a search and of a Find with too few cells.
    static QString FinishedMessage(std::int32_t count);
    static const QString NotEnoughSquaresMessage;
    static const QString BoxChangedMessage;
    static const QString MixedSizesMessage;
    static const QString NothingToExportMessage;
    static const QString NothingToCopyMessage;
    static const QString PictureNameMessage;
    static const QString EmptyBoxPictureMessage;
    // The status bar's word that a file was written, e.g. "Saved sol5.svg".
    static QString SavedNotice(const QString& fileName);
    // The question a dropped text file asks, and its answers in order.
    static QString DroppedTextQuestion(const QString& fileName);
    static const QStringList DroppedTextChoices;
    // The note shown while the solutions on view belong to the box before an edit.
    static const QString EditedBoxNote;
    // The question asked before `count` solutions in no file are discarded: to save
    // them, or, with the reason, to discard them without saving.
    static QString SaveBeforeDiscardQuestion(std::int32_t count);
    static QString CannotSaveBeforeDiscardQuestion(std::int32_t count, const QString& reason);
    // What the permanent section shows for a moment when an edit is refused.
    static QString BoxFullNotice(std::int32_t capacity);
    static const QString EditDuringSearchNotice;

    // The printer that printing and the preview use: the system's, made when first
    // asked for, unless another has been put in its place.
    Printer& CurrentPrinter();
    void SetPrinter(std::unique_ptr<Printer> printer);

    // Viewing the stored packings: one of each class, a gallery of them, and
    // pictures and printed pages of them (the View menu itself is below).
    QAction* DifferentOnly1 = nullptr; // browse the first stored packing of each class only
    QAction* Gallery1 = nullptr;
    QAction* PrintHeaders1 = nullptr;  // a line in each page's top margin saying what it shows
    QAction* CopyPicture1 = nullptr;   // the packing on view to the clipboard as an image
    GalleryWindow* Gallery = nullptr;  // made when first asked for
    void DifferentOnly1Click();
    void Gallery1Click();
    void CopyPicture1Click();
    // The stored solution on view (counting from 0): the one browsed to or opened,
    // or, while the search's own board is on view, the latest stored. -1 for none.
    std::int32_t SolutionOnView() const;
    // Shows stored solution k as browsing to it does: the scroll bar moves to it
    // (to its class while only different packings are browsed) and the counter follows.
    void BrowseToSolution(std::int32_t k);
    // The classes of the stored solutions, brought up to date with the search;
    // none without a packer. Made afresh whenever the packer is another one, and
    // PackingGeneration then counts up.
    const SolutionClassIndex* PackingClasses();
    std::uint64_t PackingGeneration() const { return ClassGeneration; }
    // The pages the stored solutions take with the page setup on the current
    // printer; raises the conversion's error for a setup text that is not a number.
    std::int32_t PrintedPageCount();
    // What the status bar's permanent section says of the class on view while
    // only different packings are browsed, e.g. "class 5 of 2339, 4 packings".
    QString ClassStatusText();
    // The cell size of exported and copied pictures, as last chosen.
    std::int32_t PictureCellSize = kDefaultPictureCellSize;

    // The stored solutions that are in no file: found since the last Open or save.
    std::int32_t UnsavedCount() const;
    // The name of the solution file last opened or saved, empty when there is none.
    QString FileInUse;
    // The set as the permanent section names it, e.g. "12 pentominoes".
    QString SetDescription;

    // The View menu: the grid's zoom (ViewCommands.cpp). The grid's own pixels,
    // CellSize to a cell, stay as they are; the zoom draws each cell ZoomCell()
    // pixels of the window wide and maps the mouse back to the grid's pixels.
    QMenu* View1 = nullptr;
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* ActualSize1 = nullptr; // a cell of CellSize pixels, as designed
    QAction* FitBox1 = nullptr;     // the box's cells as large as the window allows
    static constexpr std::int32_t kSmallestZoom = 8;
    static constexpr std::int32_t kLargestZoom = 120;
    std::int32_t ZoomCell() const;
    // Zooms to `cellPixels` (kept within the smallest and largest zoom), keeping the
    // middle of the grid's view where it is.
    void SetZoom(std::int32_t cellPixels);
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ActualSize1Click();
    void FitBox1Click();

    // The status bar's permanent section also says which stored solution is on
    // view, e.g. "solution 17 of 9356" (BoxStatus.cpp).
    QLabel* SolutionPosition = nullptr;
    static QString SolutionPositionText(std::int32_t shown, std::int32_t count);

    // The second tool bar, below the tool strip: the set in use, chosen there as
    // in the Options menu (PieceSetBar.cpp).
    QToolBar* ToolBar2 = nullptr;
    QComboBox* PieceSetChoice = nullptr;
    // The set as the drop-down names it when it is none of the built-in sets (a
    // pieces file's name, "Edited set", a solution file's name); empty for those.
    QString SetName;

    // Enables each command as it can act (CommandStates.cpp); the window calls it
    // whenever the search or its result changes, and so may whoever puts a result
    // in place from outside.
    void UpdateCommandStates();

    // File > Open Recent (RecentFileCommands.cpp).
    QMenu* OpenRecent1 = nullptr;
    QAction* ClearRecent1 = nullptr;
    std::vector<RecentFile> RecentFiles;
    void OpenRecentFile(const RecentFile& file);
    static QString MissingRecentFileMessage(const QString& path);
    // False until the window's size and place have been read from the settings.
    bool PlaceRestored = false;

    // Problems beyond each piece once in a box covered whole. The box is Pattern,
    // its cells to cover, with Extras beside it; Find searches it with the plain
    // search (Packer) when each piece is used exactly and the box is covered
    // whole with no piece kept, and with a problem's search (Problem) otherwise.
    // At most one of the two is held; Result() is whichever it is.
    BoxExtras Extras;
    std::unique_ptr<ProblemSearch> Problem;
    // The set Packer searched when it is not Pieces itself (the pieces repeated as
    // their exact counts say), and the piece of Pieces each of its pieces is.
    std::unique_ptr<Polyominoes> PackerPieces;
    std::vector<std::int32_t> PackerPieceOf;
    HeldSearch* Result();
    const HeldSearch* Result() const;
    // The classes of the stored packings of either search, brought up to date;
    // none without a search.
    const ClassList* ResultClasses();
    // The counts of the set's pieces: PieceCounts, or each once where it is empty
    // or does not fit the set.
    std::vector<PieceCount> CountsInUse() const;
    bool CountsAllOnce() const;
    // The problem the window states now (its set is Pieces).
    PackingProblem CurrentProblem() const;
    // Each piece once, no cell that may stay empty, no piece kept: the box of
    // the plain rules, whose capacity is the set's squares.
    bool IsPlainBox() const;
    // The most cells to cover the box may have: the most squares the set
    // covers less the kept pieces', within a box of MAX_BOX_CAPACITY cells.
    std::int32_t CoverRoom() const;
    // The same for a box with the given kept pieces and no cells that may stay empty.
    std::int32_t CoverRoomWith(const std::vector<FixedPiece>& kept) const;
    // Edit > Keep Piece Here and Draw Cells That May Stay Empty (KeptPieces.cpp,
    // BoxCells.cpp); the middle button keeps or releases the piece it clicks.
    QAction* KeepPiece1 = nullptr;
    QAction* DrawMayStayEmpty1 = nullptr;
    void KeepPiece1Click();
    void KeepOrReleasePieceAt(GridCell cell);
    // The texts of Find for a problem whose box has too few or too many cells.
    static QString TooFewCellsMessage(std::int64_t cells, std::int64_t least);
    static QString TooManyCellsMessage(std::int64_t cells, std::int64_t most);
    static const QString NoPieceHereNotice;
    static const QString PieceNotOnBoxNotice;
    static QString KeptTooOftenNotice(std::int32_t piece, std::int32_t most);
    static QString CoverRoomNotice(std::int32_t room);
    static const QString BoxLimitNotice;
    // The box as the permanent section names it: "57 of 60 cells" for the plain
    // box of a set whose counts are exact, else e.g. "64 cells, 4 may stay
    // empty" or "36 cells" for any number of each.
    QString BoxCellsSummary() const;
    // The set with its counts, e.g. "12 pentominoes, any number of each"
    // (SetDescription, which names the counts wherever the set is chosen).
    QString SetInUseText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc and F5 that a focused part of the window (the menu bar, after a menu was
    // closed with Esc) takes for itself still reach the search.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The browse keys: arrows, Page Up and Page Down, Home and End.
    void keyPressEvent(QKeyEvent* event) override;
    // A solution file or a text file dropped on the window (DroppedFiles.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateToolStrip();
    void CreateMenu();
    // The View menu's browsing of classes and the gallery, Print Headers in
    // File and Copy Picture in Edit.
    void AddBrowsingViews();
    void AddPrintHeaders();
    void AddCopyPicture();
    // Scroll bar positions while only different packings are browsed: the class
    // (from 1) of solution number `solution` (from 1), and the solution number of
    // the class at `position`; 0 where there is none.
    std::int32_t ClassPosition(std::int32_t solution);
    std::int32_t FirstOfClassAt(std::int32_t position);
    bool DifferentOnly() const;
    // The class on view in the permanent section, unless a notice is showing.
    void ShowClassStatus();
    void CreateShortcuts();
    void ConnectScrollBar();
    void SetFileCommandsEnabled(bool enabled);
    void ShowCount(std::int32_t count);
    // The program's own change of the scroll bar's range and position, which does
    // not browse.
    void SetScrollBar(std::int32_t maximum, std::int32_t position);
    void DragScrollBarTo(int position);
    void ShowNewestSolution();
    // The pixels of the grid that the search's board covers: the box and a border
    // of one cell around it, where its outlines are drawn.
    QRect BoardArea() const;
    void RepaintWindow();
    void StartDriver();
    void StopDriver();
    void StartSearching();
    // The status bar's account of the search (SearchStatus.cpp).
    void CreateSearchStatus();
    void ClearSearchStatus();
    void StartSearchStatus();
    void UpdateSearchStatus();
    void EndSearchStatus(bool stopped);
    // Saves through the save dialog; false when nothing was written.
    bool SaveSolutions();
    // Asks before solutions that are in no file are discarded, and saves them when
    // asked to; true when the command that would discard them may go on.
    bool KeepOrDiscardSolutions();
    // Why the stored solutions cannot be saved, or an empty text when they can.
    QString WhyNotSaveable() const;
    // The permanent section of the status bar (BoxStatus.cpp).
    void CreateBoxStatus();
    void UpdateBoxStatus();
    // Gives the section its whole width when it fits beside the search's account,
    // and its share of the status bar's width when the two do not fit together.
    void FitBoxStatus();
    void FitBoxStatusLater();
    void ShowBoxNotice(const QString& text);
    // Lays a long account over as many lines as it needs, so every word shows.
    void FitStatusBar();
    void SetSearchStatus(const QString& text);
    // Edits every cell on the straight line from the last pointer position of a
    // drag to (x, y), as if the pointer had passed each.
    void EditCellsAlong(int x, int y, Qt::MouseButtons shift);
    // Reads a pieces file chosen in the dialog and makes it the set (PieceSetCommands.cpp).
    void ReadPieceSet(Turning turning);
    void ReadPieceSetFile(const QString& name, Turning turning);
    // Opens a solution file as File > Open does, once asked (FileCommands.cpp).
    void OpenSolutionFile(const QString& name);
    // Lays the box of a box picture on the grid as one edit (BoxPictureCommands.cpp).
    void OpenBoxPictureFile(const QString& name);
    void OpenBoxDesign(const BoxDesign& design, const std::string& path);
    // The box as a box picture draws it, its kept pieces marked a, b, c, ...
    BoxDesign CurrentDesign() const;
    // The box's undo history (EditCommands.cpp): an edit made, gathered with the
    // others of the same mouse gesture into one step; the changes laid again or
    // taken back; the history forgotten when the box is replaced.
    void CreateEditMenu();
    void RecordBoxEdit(std::vector<CellChange> changes, const QString& text);
    void ReplayBoxChanges(const std::vector<CellChange>& changes, bool forward);
    // The whole box replaced, cells to cover, cells that may stay empty and kept
    // pieces, as one step named `text`.
    void ReplaceBox(const std::vector<GridCell>& cells, const std::vector<GridCell>& mayStayEmpty,
                    const std::vector<KeptPiece>& kept, const QString& text);
    void ForgetBoxHistory();
    // After an edit of many cells: the status bar and the grid follow the box.
    void ShowEditedBox();
    // Shift+drag: the rectangle between press and release filled or erased.
    void StartRectangle(Qt::MouseButton button, int x, int y);
    void EndRectangle(int x, int y);
    QRect RectangleCells(int x, int y) const;
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
    // The wheel over the grid browses one stored packing a notch (Browsing.cpp).
    void PaintBox1Wheel(QPoint angleDelta);
    // The scroll bar and the counter follow the tool strip's width.
    void LayoutToolStrip();
    // The grid's whole cells across and down, which is all it draws.
    std::int32_t GridColumns() const;
    std::int32_t GridRows() const;
    // The grid's size follows the box (GridSize.cpp): the pixels of the grid that
    // the box's cells, and the box that the search was built from, reach to.
    QSize BoxExtent() const;
    // Makes every cell of the box reachable, scrolling the grid where it needs
    // more room than the window gives it.
    void FitGridToBox();
    // The grid cells of the box (to cover, that may stay empty, kept), as a
    // rectangle of cells; empty for an empty box.
    QRect BoxCellBounds() const;
    // After a box is opened: the window grows to show it whole, as far as the
    // screen allows, and the grid scrolls to it.
    void ShowWholeBox();
    // Makes the window larger by up to `by`, within the screen; what it grew by.
    QSize GrowWindow(QSize by);
    // The window grows as the status bar does by `change` pixels, and gives that
    // back when it shrinks, so that the grid keeps every row it shows.
    void KeepGridHeight(int change);
    // The set in use from now on, with an empty box of its squares and no search,
    // as a step of the box's history named `step`; `note` is what the status bar
    // says of the set, or empty (PieceSetCommands.cpp).
    // `counts`: one per piece, or none for each once.
    void ReplacePieceSet(std::unique_ptr<Polyominoes> pieces, const QString& description, const QString& step,
                         const QString& note, const QString& name, std::vector<PieceCount> counts = {});
    void ExchangePieceSet(PieceSetState& other, const QString& note);
    // Edit > Undo and Redo, which ask first about solutions in no file when the
    // step changes the set and so drops the search (EditCommands.cpp).
    void UndoClick();
    void RedoClick();
    // Makes a set drawn in the piece set window the one in use; false when the user
    // kept the unsaved solutions (PieceSetEditorCommands.cpp).
    bool UseDrawnPieceSet(std::unique_ptr<Polyominoes> pieces, std::vector<PieceCount> counts, bool oneSided);

    QTimer* IdleTimer = nullptr;
    QElapsedTimer SearchClock;
    qint64 LastStatus = 0;
    bool SettingScrollBar = false;
    std::int32_t SavedCount = 0;    // stored solutions that are also in a file
    QTimer* NoticeTimer = nullptr;  // ends a notice in the permanent section
    bool BoxFitPending = false;     // FitBoxStatus is to run once the layout is done
    bool HasDragPoint = false;      // a drag's last pointer position is known
    QPoint DragPoint;
    std::int32_t Gesture = 0;             // counts presses on the grid; a drag's edits share one
    bool RectangleDrag = false;           // a Shift+drag is going
    Qt::MouseButton RectangleButton = Qt::NoButton;
    QPoint RectangleStart;                // the pixel the Shift+drag began on
    int WheelAngle = 0;                   // the wheel's turn not yet taken as a notch
    int StatusGrowth = 0;                 // pixels the window grew by for the status bar
    std::unique_ptr<Printer> PrinterDevice;

    // The View menu and the zoom (ViewCommands.cpp): Ctrl+wheel zooms about the
    // pointer, a notch a step.
    void CreateViewMenu();
    void ZoomAt(std::int32_t cellPixels, QPointF anchor);
    void PaintBox1CtrlWheel(QPoint angleDelta, QPointF position);
    int ZoomAngle = 0; // the Ctrl+wheel's turn not yet taken as a notch
    void UpdateSolutionPosition();
    // The tool bar's drop-down (PieceSetBar.cpp): built, made to show the set in
    // use, and a choice made in it.
    void CreatePieceSetBar();
    void ShowSetInUse();
    void PieceSetChoiceActivated(int index);
    // File > Open Recent (RecentFileCommands.cpp).
    void CreateRecentMenu();
    void FillRecentMenu();
    void RememberRecentFile(const QString& path, RecentKind kind);
    // The settings read when the window is built (WindowSettings.h).
    void LoadSettings();
    std::unique_ptr<SolutionClassIndex> ClassIndex;
    std::uint64_t ClassGeneration = 0;

    // Problems (WindowProblem.cpp, BoxCells.cpp, KeptPieces.cpp, ProblemFiles.cpp).
    std::unique_ptr<PlainSearch> PlainResult;
    // ClassListOf the plain search's and of a problem's class index, made when first used.
    std::unique_ptr<ClassList> PlainClasses;
    std::unique_ptr<ClassList> ProblemClasses;
    bool GestureMayStayEmpty = false; // the press that began the drag held Ctrl
    bool HasPointedAt = false;        // the pointer has been over the grid
    QPoint PointedAt;                 // where it was last, in the grid's pixels
    void CreateProblemCommands();
    // The middle button on the grid: keeps or releases the piece under it.
    void GridMiddleClick(int x, int y);
    // Keeps Pattern's capacity at CoverRoom (never below the cells it holds).
    void FitPatternCapacity();
    // Puts a cell into Pattern whatever its capacity, growing it (undo and redo).
    void PutCoverCell(std::int32_t x, std::int32_t y);
    bool IsMayStayEmpty(std::int32_t x, std::int32_t y) const;
    bool AddMayStayEmpty(std::int32_t x, std::int32_t y);
    bool RemoveMayStayEmpty(std::int32_t x, std::int32_t y);
    // The kept piece on a cell, or -1.
    std::int32_t KeptPieceAt(std::int32_t x, std::int32_t y) const;
    bool IsCoverCell(std::int32_t x, std::int32_t y) const;
    std::int32_t BoxCellTotal() const;
    // A click's edit for a cell that may stay empty: adds it, or makes a cell to
    // cover one; true when the box changed.
    bool EditMayStayEmpty(std::int32_t cx, std::int32_t cy, std::vector<CellChange>& changes);
    // A left click's cell to cover where a cell that may stay empty is: it
    // becomes one to cover, where there is room.
    bool CoverMayStayEmpty(std::int32_t cx, std::int32_t cy, std::vector<CellChange>& changes);
    // Draws the cell as it now is, at once, outside the paint cycle.
    void DrawCellNow(std::int32_t cx, std::int32_t cy);
    // The grid's look of the cells beyond the plain box, and of a problem's
    // packing on view: cells left empty and kept pieces.
    void PaintProblemCells(Canvas& canvas);
    void PaintPackingOnView(Canvas& canvas);
    // Keeping and releasing (KeptPieces.cpp), done and undone.
    void ReplayKeptPiece(const KeptPiece& piece, bool keep, bool movesCells);
    void RecordKeptPiece(const KeptPiece& piece, bool keep, bool movesCells, const QString& text);
    // The problem's search, started by Find once the box is checked (WindowProblem.cpp).
    bool StartProblemSearch(const PackingProblem& problem);
    void EndProblemSearchStatus(bool stopped);
    // Drops whichever search is held.
    void DropSearch();
    // Problem files (ProblemFiles.cpp).
    std::unique_ptr<FileDialog> SaveProblemDialog1; // made when first used
    void OpenProblemFile(const QString& name);
    void ShowOpenedFile(const QString& name);
    // A problem file: by its name's ending (.tlmx; .tlm is a solution file), or
    // under another name by its text, which begins with a brace.
    static bool IsProblemFile(const QString& name);
    bool SaveProblem();
    // The search held was built from the box and set as they are now, so that its
    // packings are packings of the box on view.
    bool ResultFitsBox() const;
};
