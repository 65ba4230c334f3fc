/*
 * Shows messages, errors and the discard question in blocking boxes, unless a handler is
 * installed, which is then called in the box's place. The two handlers live in separate
 * function-local statics, one used by Show and one by AskBeforeDiscarding, so each can be replaced
 * without the other. Errors pass through ErrorDisplayText first, so a message handler gets the
 * finished text.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

void Show(MessageKind kind, const QString& text)
{
    if (Handler()) {
        Handler()(kind, text);
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationName(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QuestionHandler& Questions()
{
    static QuestionHandler handler;
    return handler;
}

// A text that already ends a sentence keeps its own ending.
QString AsSentence(const QString& text)
{
    // Empty text is returned as it is, so it does not become a lone full stop.
    if (text.isEmpty() || text.endsWith('.') || text.endsWith('!') || text.endsWith('?')) {
        return text;
    }
    return text + '.';
}

} // namespace

void ShowMessage(const QString& text) { Show(MessageKind::Information, text); }

void ShowErrorMessage(const QString& text, const QString& reason)
{
    Show(MessageKind::Error, ErrorDisplayText(text, reason));
}

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

DiscardAnswer AskBeforeDiscarding(const QString& text, bool canSave)
{
    if (Questions()) {
        return Questions()(text, canSave);
    }
    const QMessageBox::StandardButtons buttons =
        canSave ? QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel : QMessageBox::Discard | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, buttons, QApplication::activeWindow());
    // Enter saves when saving is possible; otherwise it keeps the solutions, as Esc does.
    box.setDefaultButton(canSave ? QMessageBox::Save : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return DiscardAnswer::Save;
    case QMessageBox::Discard:
        return DiscardAnswer::Discard;
    // Takes in Cancel, Esc and a closed box, so only a press of the Discard button answers
    // Discard.
    default:
        return DiscardAnswer::Cancel;
    }
}

void SetQuestionHandler(QuestionHandler handler) { Questions() = std::move(handler); }

// "Cannot open it" with the reason "not a file" gives "Cannot open it." and, on the next line,
// "Not a file."
QString ErrorDisplayText(const QString& errorText, const QString& reason)
{
    if (reason.isEmpty()) {
        return AsSentence(errorText);
    }
    // The system's words start lower case only where the program words them
    // itself ("not a file").
    return AsSentence(errorText) + '\n' + AsSentence(reason.left(1).toUpper() + reason.mid(1));
}
