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

} // namespace

void ShowMessage(const QString& text) { Show(MessageKind::Information, text); }

void ShowErrorMessage(const QString& text) { Show(MessageKind::Error, ErrorDisplayText(text)); }

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

QString ErrorDisplayText(const QString& errorText)
{
    // A text that already ends a sentence keeps its own ending.
    if (errorText.isEmpty() || errorText.endsWith('.') || errorText.endsWith('!') || errorText.endsWith('?')) {
        return errorText;
    }
    return errorText + '.';
}
