// The open and save dialogs for solution files. Tests install a handler that
// answers the dialogs instead of showing them. Each dialog opens in the folder of
// the file last chosen in a dialog of its kind (open or save) and filter, which
// the program's settings keep from one run to the next.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

class FileDialog {
public:
    enum class Kind { Open, Save };

    FileDialog(QWidget* parent, Kind kind);

    // File-type filter as "Description|*.ext", or several as "A|*.a|B|*.b".
    QString Filter;
    // Extension added to a typed name that has none (save dialog), without the dot.
    QString DefaultExt;
    // The chosen name after Execute returned true.
    QString FileName;

    // Shows the dialog; false when the user cancels. The open dialog takes any
    // typed name, also of a file that does not exist; the save dialog replaces an
    // existing file without asking.
    bool Execute();

    // The folder the dialog opens in; empty before a file was first chosen in it.
    QString StartFolder() const;

    Kind GetKind() const { return DialogKind; }

private:
    QString SettingsKey() const;

    QWidget* Parent;
    Kind DialogKind;
};

// Replaces every file dialog: the handler gets the dialog and returns the chosen
// name, or nothing for a cancelled dialog. An empty handler brings the real dialogs back.
using FileDialogHandler = std::function<std::optional<QString>(const FileDialog& dialog)>;
void SetFileDialogHandler(FileDialogHandler handler);
