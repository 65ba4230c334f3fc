// Messages to the user: a plain box with an OK button, the display of an error
// that ended a command, and the one question the program asks, before it discards
// solutions. Tests install handlers that record what would be shown, and answer
// the question, instead of opening a blocking box.
#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageKind {
    Information, // a message of the program, e.g. the end of a search
    Error,       // an error that ended a command
};

// Shows `text` in a plain message box with an OK button and returns when it is closed.
void ShowMessage(const QString& text);

// Shows the text of an error that ended a command, with a full stop added, in an
// error box, and after it the reason, when there is one, as a sentence of its own
// on the next line ("Stream write error.\nNo space left on device."); the program
// then goes on.
void ShowErrorMessage(const QString& text, const QString& reason = QString());

// Replaces the boxes: every message goes to `handler` instead, which returns at once.
// An empty handler brings the real boxes back.
using MessageHandler = std::function<void(MessageKind kind, const QString& text)>;
void SetMessageHandler(MessageHandler handler);

// The answer to the question asked before solutions that are in no file are
// discarded.
enum class DiscardAnswer { Save, Discard, Cancel };

// Asks `text` with the buttons Save, Discard and Cancel, or only Discard and Cancel
// when `canSave` is false; closing the box answers Cancel.
DiscardAnswer AskBeforeDiscarding(const QString& text, bool canSave);

// Replaces the question box: `handler` gets the question and answers at once.
// An empty handler brings the real box back.
using QuestionHandler = std::function<DiscardAnswer(const QString& text, bool canSave)>;
void SetQuestionHandler(QuestionHandler handler);

// The text an error box shows for an error's own text and its reason: the text
// as it stands, ended as a sentence, then the reason as the next sentence.
QString ErrorDisplayText(const QString& errorText, const QString& reason = QString());
