// Asking before solutions are lost. The solutions stored since the last Open or
// save are in no file; before a command drops them (Exit, closing the window, a
// new piece set, Open) the window asks whether to save them first, as a document
// program asks before an unsaved document is closed. Save goes through the save
// dialog, and cancelling that dialog cancels the command. When the solutions
// cannot be saved the question says why and offers only to discard them. Find is
// not asked about: it searches the box on view again.
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/Polyominoes.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/Unit1.h"

QString TForm1::SaveBeforeDiscardQuestion(std::int32_t count)
{
    return count == 1 ? QStringLiteral("Save the 1 solution found before it is discarded?")
                      : QStringLiteral("Save the %1 solutions found before they are discarded?").arg(count);
}

QString TForm1::CannotSaveBeforeDiscardQuestion(std::int32_t count, const QString& reason)
{
    // Multi-argument arg() fills the lowest marker first, so the text for one
    // solution, which has no count marker, takes the reason alone.
    if (count == 1) {
        return QStringLiteral("The 1 solution found cannot be saved: %1\nDiscard it?").arg(reason);
    }
    return QStringLiteral("The %1 solutions found cannot be saved: %2\nDiscard them?")
        .arg(QString::number(count), reason);
}

std::int32_t TForm1::UnsavedCount() const { return Result() ? Result()->SolutionCount() - SavedCount : 0; }

// A problem's packings go into a problem file, which holds sets of any sizes.
QString TForm1::WhyNotSaveable() const
{
    if (Packer && !Pieces->HasOneSize()) {
        return QStringLiteral("the pieces of this set differ in size, and a solution file holds pieces of one size only.");
    }
    if (!ResultFitsBox()) {
        return QStringLiteral("the box has been edited since the search.");
    }
    return {};
}

bool TForm1::KeepOrDiscardSolutions()
{
    if (UnsavedCount() <= 0) {
        return true;
    }
    // Saving writes every stored solution, so the question counts them all.
    const std::int32_t count = Result()->SolutionCount();
    const QString reason = WhyNotSaveable();
    const bool canSave = reason.isEmpty();
    const QString question = canSave ? SaveBeforeDiscardQuestion(count) : CannotSaveBeforeDiscardQuestion(count, reason);
    switch (AskBeforeDiscarding(question, canSave)) {
    case DiscardAnswer::Save:
        return canSave && SaveSolutions();
    case DiscardAnswer::Discard:
        return true;
    case DiscardAnswer::Cancel:
        break;
    }
    return false;
}
