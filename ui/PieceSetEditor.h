// The piece set window: a set of the user's own drawn piece by piece on a small
// grid, starting from the set in use, a built-in set or nothing. Every drawing is
// judged by the pieces file reader, so what is wrong is said in its words (but
// where they tell how to write a file: a piece or a set without squares is told
// how to draw on the grid) and the set that Use hands over is the one a pieces
// file of the same drawings gives.
// Open and Save read and write pieces files; every change can be undone.
//
// The window holds the drawings; the set it hands over goes to the owner through
// a callback, which may refuse it (when the owner's user cancels), and then the
// window stays open.
#pragma once

#include "model/PiecesFileWriter.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FileDialog;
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
    // Hands the finished set over; false when the owner did not take it.
    using UseSet = std::function<bool(std::unique_ptr<Polyominoes> pieces, bool oneSided)>;

    PieceSetEditor(const Polyominoes& start, UseSet use, QWidget* parent = nullptr);
    ~PieceSetEditor() override;

    // Controls, in the order of the window.
    QPushButton* StartFrom = nullptr; // a menu of the built-in sets and the empty set
    QAction* StartTetrominoes = nullptr;
    QAction* StartPentominoes = nullptr;
    QAction* StartHexominoes = nullptr;
    QAction* StartEmpty = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QCheckBox* OneSided = nullptr;
    QListWidget* PieceList = nullptr;
    PieceDrawingGrid* Grid = nullptr;
    QPushButton* NewPiece = nullptr;
    QPushButton* AddCopy = nullptr;
    QPushButton* DeletePiece = nullptr;
    QPushButton* MoveUp = nullptr;
    QPushButton* MoveDown = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* RedoButton = nullptr;
    QLabel* StoredNote = nullptr; // shown for a set handed over as stored
    QLabel* Problem = nullptr;    // what is wrong, in the reader's words
    QLabel* Summary = nullptr;    // the set's pieces and squares when nothing is wrong
    QPushButton* UseButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QUndoStack* History = nullptr;

    const PieceSetDraft& Draft() const { return Current; }
    // The set as Use would hand it over, or null while something is wrong.
    const Polyominoes* Set() const { return Built.get(); }
    // What is wrong, or an empty text.
    const QString& ProblemText() const { return ProblemWords; }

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
    void StartFromBuiltIn(int pieceSize);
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
    QString ProblemWords;
    std::unique_ptr<FileDialog> OpenDialog;
    std::unique_ptr<FileDialog> SaveDialog;
    bool Closing = false;
};
