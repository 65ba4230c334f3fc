/*
 * Edits the recent-files list as a vector taken and handed back by value, and stores it as an
 * array in QSettings. Adding a file goes through removal first, which compares absolute paths.
 * Reading and writing share one table of kind names, so changing a string there would make entries
 * already stored under it unknown.
 */
#include "ui/mainwindow/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <array>

namespace {

// The names the settings file gives each kind.
constexpr std::array<std::pair<RecentKind, const char*>, 4> kKindNames = {{
    {RecentKind::SolutionFile, "solutions"},
    {RecentKind::BoxPicture, "box-picture"},
    {RecentKind::PieceSet, "pieces"},
    {RecentKind::OneSidedPieceSet, "one-sided-pieces"},
}};

const QString kGroup = QStringLiteral("RecentFiles");

// Two names of the same file are one entry.
QString Canonical(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

std::vector<RecentFile> WithRecentFile(std::vector<RecentFile> files, const RecentFile& file)
{
    // Removing first moves a reopened file to the front under its new kind instead of listing it
    // twice.
    files = WithoutRecentFile(std::move(files), file.path);
    files.insert(files.begin(), RecentFile{Canonical(file.path), file.kind});
    // Eight entries and a new file make nine, so the last is cut; reopening one of the eight drops
    // none.
    if (files.size() > kRecentFileLimit) {
        files.resize(kRecentFileLimit);
    }
    return files;
}

std::vector<RecentFile> WithoutRecentFile(std::vector<RecentFile> files, const QString& path)
{
    // Making a path absolute needs no file on disk, so the entry of a deleted file is still found.
    const QString name = Canonical(path);
    std::erase_if(files, [&name](const RecentFile& entry) { return Canonical(entry.path) == name; });
    return files;
}

// The file name goes in with the last arg call, so a "%1" within it stays as text.
QString RecentFileCaption(const RecentFile& file, int number)
{
    // A '&' in the file's name is shown as itself, not taken as an access key.
    QString caption = QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(file.path).fileName().replace('&', "&&"));
    switch (file.kind) {
    case RecentKind::SolutionFile:
        break;
    case RecentKind::BoxPicture:
        caption += QStringLiteral(" (box picture)");
        break;
    case RecentKind::PieceSet:
        caption += QStringLiteral(" (piece set)");
        break;
    case RecentKind::OneSidedPieceSet:
        caption += QStringLiteral(" (one-sided piece set)");
        break;
    }
    return caption;
}

std::vector<RecentFile> ReadRecentFiles(QSettings& settings)
{
    std::vector<RecentFile> files;
    const int count = settings.beginReadArray(kGroup);
    // Only entries kept count towards the limit: ten stored, three of them unusable, give seven.
    for (int i = 0; i < count && files.size() < kRecentFileLimit; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(QStringLiteral("path")).toString();
        const QString kind = settings.value(QStringLiteral("kind")).toString();
        const auto known = std::find_if(kKindNames.begin(), kKindNames.end(),
                                        [&kind](const auto& entry) { return kind == QLatin1String(entry.second); });
        if (!path.isEmpty() && known != kKindNames.end()) {
            files.push_back({path, known->first});
        }
    }
    settings.endArray();
    return files;
}

void WriteRecentFiles(QSettings& settings, const std::vector<RecentFile>& files)
{
    // Without this, going from eight files to three would leave the keys of the other five in the
    // settings.
    settings.remove(kGroup);
    settings.beginWriteArray(kGroup, static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(QStringLiteral("path"), files[i].path);
        // Each RecentKind must have its row in kKindNames, as the row found is read straight away.
        const auto known = std::find_if(kKindNames.begin(), kKindNames.end(),
                                        [&files, i](const auto& entry) { return entry.first == files[i].kind; });
        settings.setValue(QStringLiteral("kind"), QString::fromLatin1(known->second));
    }
    settings.endArray();
}
