// Each command is enabled when it can act, and greyed when it cannot: Stop, its
// button and its key while no search runs; Save As, the save button, Print,
// Print Preview and Export Picture while there is no search result at all (a
// result of no solutions can still be saved and printed). During a search the
// four buttons stay enabled and Save As, Open and the set commands wait for it
// (SetFileCommandsEnabled). Find always stays enabled: its message says what a
// box lacks. The buttons show their glyphs' disabled looks when greyed.
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

void TForm1::UpdateCommandStates()
{
    const bool searching = Searching != 0;
    const bool result = Result() != nullptr;
    SpeedButton2->setEnabled(searching);
    StopFinding1->setEnabled(searching);
    SpeedButton4->setEnabled(result);
    SaveAs1->setEnabled(result && !searching);
    Print1->setEnabled(result);
    PrintPreview1->setEnabled(result);
    ExportPicture1->setEnabled(result);
    KeepPiece1->setEnabled(!searching);
    PieceSetChoice->setEnabled(!searching);
    OpenRecent1->menuAction()->setEnabled(!searching && !RecentFiles.empty());
    UpdateSolutionPosition();
}
