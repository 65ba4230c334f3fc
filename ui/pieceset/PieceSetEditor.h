// ui/pieceset: choosing a piece set and drawing one of the user's own, with the
// words the windows name a set in.
//
// The piece set window: a set of the user's own drawn piece by piece on a small
// grid, starting from the set in use, a built-in set (each piece once, or any
// number of each) or nothing, with the number of times each piece is used
// beside it in the list. Every drawing is judged with its count by the pieces
// file reader, so what is wrong is said in its words (but where they tell how to
// write a file: a piece or a set without squares is told how to draw on the
// grid) and the set and counts that Use hands over are the ones a pieces file of
// the same drawings and count lines gives. The squares the set covers with its
// counts are said, and weighed against the main window's box where it has
// cells: a box they cannot fill or that cannot hold them is warned of, but
// Use goes on (the box may still be edited).
// Open and Save read and write pieces files with their counts; every change,
// counts included, can be undone.
//
// The window holds the drawings; the set it hands over goes to the owner through
// a callback, which may refuse it (when the owner's user cancels), and then the
// window stays open.
#pragma once

#include "model/PieceCount.h"
#include "model/PiecesFileWriter.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class FileDialog;
class PieceCountBox;
class PieceDrawingGrid;
class Polyominoes;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QUndoStack;

// The drawings as the editor holds them, one state of its undo history.
struct PieceSetDraft {
    std::vector<PieceDrawing> pieces; // on the grid, where they were drawn
    // One per piece: its count as entered, in its text form ("1", "0-2", "any"),
    // or a text that is no count, which is what is wrong until it is mended.
    std::vector<QString> counts;
    bool oneSided = false;
    // The set the window started from, unchanged, whose orientation lists no
    // drawing gives (a set a solution file stores with some orientations left
    // out): it is handed over as stored.
    bool asStored = false;
    int current = -1; // the piece on the grid, -1 for none

    bool operator==(const PieceSetDraft&) const = default;
};

class PieceSetEditor : public QDialog {
    Q_OBJECT

public:
    // Hands the finished set over with its counts, one per piece; false when the
    // owner did not take it.
    using UseSet =
        std::function<bool(std::unique_ptr<Polyominoes> pieces, std::vector<PieceCount> counts, bool oneSided)>;

    // Starts from `start`, each piece used once.
    PieceSetEditor(const Polyominoes& start, UseSet use, QWidget* parent = nullptr);
    // Starts from `start` with `counts` (one per piece; none for each once),
    // weighing the set's squares against a box of `boxCells` cells (0: no box yet).
    PieceSetEditor(const Polyominoes& start, std::span<const PieceCount> counts, std::int32_t boxCells, UseSet use,
                   QWidget* parent = nullptr);
    ~PieceSetEditor() override;

    // Controls, in the order of the window.
    QPushButton* StartFrom = nullptr; // a menu of the built-in sets and the empty set
    QAction* StartTetrominoes = nullptr;
    QAction* StartPentominoes = nullptr;
    QAction* StartHexominoes = nullptr;
    QAction* StartEmpty = nullptr;
    // "Any Number of Each": its submenu starts from a built-in set with every
    // piece used any number of times.
    QAction* StartAnyNumber = nullptr;
    QAction* StartTetrominoesAny = nullptr;
    QAction* StartPentominoesAny = nullptr;
    QAction* StartHexominoesAny = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QCheckBox* OneSided = nullptr;
    QLabel* CountsLabel = nullptr; // above the count boxes, the current piece's its buddy
    QListWidget* PieceList = nullptr; // each row with its PieceCountBox
    PieceDrawingGrid* Grid = nullptr;
    QPushButton* NewPiece = nullptr;
    QPushButton* AddCopy = nullptr;
    QPushButton* DeletePiece = nullptr;
    QPushButton* MoveUp = nullptr;
    QPushButton* MoveDown = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* RedoButton = nullptr;
    QLabel* StoredNote = nullptr; // shown for a set handed over as stored
    QLabel* Problem = nullptr;    // what is wrong, in the reader's words, or else the box's warning
    QLabel* Summary = nullptr;    // the set's pieces and squares when nothing is wrong
    QPushButton* UseButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QUndoStack* History = nullptr;

    const PieceSetDraft& Draft() const { return Current; }
    // The set as Use would hand it over, or null while something is wrong.
    const Polyominoes* Set() const { return Built.get(); }
    // Its counts, one per piece, as Use would hand them over (empty while
    // something is wrong).
    const std::vector<PieceCount>& Counts() const { return BuiltCounts; }
    // What is wrong, or an empty text.
    const QString& ProblemText() const { return ProblemWords; }
    // The warning that the squares the set covers do not fit the box, or an
    // empty text; said where nothing is wrong, and Use goes on.
    const QString& WarningText() const { return WarningWords; }
    // The count box beside piece `row` (from 0) of the list.
    PieceCountBox* CountBox(int row) const;

    // The question asked when the window is closed with changes neither used nor saved.
    static const QString SaveChangesQuestion;
    // The note for a set that is handed over as stored.
    static const QString StoredSetNote;

    // Shows `draft` (a step of the undo history); only the history calls it.
    void ShowDraft(const PieceSetDraft& draft);

protected:
    // Esc and Close: asks first when there are changes neither used nor saved.
    void reject() override;

private:
    void CreateControls();
    void CreateShortcuts();
    // Makes `draft` the editor's state as one step of the undo history; steps with
    // the same non-zero `stroke` (one press and drag on the grid) merge into one.
    void Change(PieceSetDraft draft, const QString& text, int stroke = 0);
    void Judge();
    void RefreshList();
    void RefreshControls();

    void DrawCell(DrawnSquare cell, bool filled, int stroke);
    void SelectPiece(int row);
    void StartFromBuiltIn(int pieceSize, PieceCount count);
    void CountFinished(int row, const QString& text);
    void StartFromNothing();
    void NewPieceClick();
    void AddCopyClick();
    void DeletePieceClick();
    void MovePiece(int by);
    void OneSidedClick(bool checked);
    void OpenClick();
    // Saves through the save dialog; false when nothing was written.
    bool SaveSet();
    void UseClick();
    // True when the window may close: nothing unsaved, or the user saved or gave
    // the changes up.
    bool MayClose();

    UseSet Use;
    // A copy of the starting set, handed over while the draft is asStored.
    std::unique_ptr<Polyominoes> Stored;
    PieceSetDraft Current;
    std::unique_ptr<Polyominoes> Built;
    std::vector<PieceCount> BuiltCounts;
    std::int32_t BoxCells = 0;
    QString ProblemWords;
    QString WarningWords;
    bool Refreshing = false; // the count boxes are being given the draft's texts
    std::unique_ptr<FileDialog> OpenDialog;
    std::unique_ptr<FileDialog> SaveDialog;
    bool Closing = false;
};
