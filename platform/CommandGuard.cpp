/*
 * Runs a command and shows a standard exception as an error box; anything not derived from
 * std::exception still leaves RunGuarded.
 */
#include "platform/CommandGuard.h"

#include "platform/MessageBox.h"

#include <QString>

#include <exception>
#include <new>

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        ShowErrorMessage(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    }
}
