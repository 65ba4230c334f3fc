/*
 * Puts a question to an installed handler or, when there is none, to a modal box with a button for
 * each choice. The handler is kept in a function-local static that AskChoice consults on every
 * call, so a change takes effect with the next question.
 */
#include "platform/ChoiceBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

ChoiceHandler& Handler()
{
    static ChoiceHandler handler;
    return handler;
}

} // namespace

int AskChoice(const QString& text, const QStringList& choices)
{
    if (Handler()) {
        return Handler()(text, choices);
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Kept in the order of `choices`, so a button's position here is the index to return.
    std::vector<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons.push_back(box.addButton(choice, QMessageBox::AcceptRole));
    }
    box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    if (!buttons.empty()) {
        box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return static_cast<int>(i);
        }
    }
    // Cancel is not among `buttons`, so it falls through to here.
    return -1;
}

void SetChoiceHandler(ChoiceHandler handler) { Handler() = std::move(handler); }
