/*
 * Calls the command inside one try block and shows what it catches through ShowErrorMessage.
 */
#include "platform/CommandGuard.h"

#include "model/FileErrors.h"
#include "platform/MessageBox.h"

#include <QString>

#include <exception>
#include <new>

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so this handler must come before the general one.
        ShowErrorMessage(QStringLiteral("Out of memory"));
    } catch (const StreamError& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()), QString::fromUtf8(error.Reason()));
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    }
}
