/*
 * Asks for a file name, through the installed handler or else a QFileDialog, and remembers the
 * folder of the answer. Callers set Filter and DefaultExt, call Execute, and read FileName when it
 * returns true. Execute stores the folder in QSettings under a key made from the dialog's kind and
 * filter, where StartFolder of a later dialog finds it.
 */
#include "platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <utility>

namespace {

FileDialogHandler& Handler()
{
    static FileDialogHandler handler;
    return handler;
}

// "Description|*.ext" becomes Qt's "Description (*.ext)", and filters after
// the first ("A|*.a|B|*.b") Qt's further filters, ";;" between them.
QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    if (parts.size() < 2) {
        return filter;
    }
    QStringList filters;
    // Parts are taken in pairs, and one left over at the end is dropped: "A|*.a|B" gives "A
    // (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + ')';
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

FileDialog::FileDialog(QWidget* parent, Kind kind)
    : Parent(parent)
    , DialogKind(kind)
{
}

bool FileDialog::Execute()
{
    std::optional<QString> chosen;
    if (Handler()) {
        chosen = Handler()(*this);
    } else {
        QFileDialog dialog(Parent);
        dialog.setNameFilter(QtFilter(Filter));
        const QString folder = StartFolder();
        // A remembered folder may be gone by now; the dialog then keeps its own starting folder.
        if (!folder.isEmpty() && QDir(folder).exists()) {
            dialog.setDirectory(folder);
        }
        if (DialogKind == Kind::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.setDefaultSuffix(DefaultExt);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
        }
    }
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    // Reached only with a name, so a cancelled dialog leaves FileName and the stored folder as
    // they were.
    FileName = *chosen;
    QSettings().setValue(SettingsKey(), QFileInfo(FileName).absolutePath());
    return true;
}

QString FileDialog::StartFolder() const { return QSettings().value(SettingsKey()).toString(); }

// One key for each kind and filter, as "Folders/OpenVarmoskFiles".
QString FileDialog::SettingsKey() const
{
    // Without a '|' indexOf gives -1, for which left returns the whole filter.
    QString name = Filter.left(Filter.indexOf('|'));
    // Dropping all but letters and digits also removes any slash, which QSettings would take as
    // the start of a further group.
    name.removeIf([](QChar ch) { return !ch.isLetterOrNumber(); });
    return QStringLiteral("Folders/") + (DialogKind == Kind::Open ? QStringLiteral("Open") : QStringLiteral("Save"))
           + name;
}

void SetFileDialogHandler(FileDialogHandler handler) { Handler() = std::move(handler); }
