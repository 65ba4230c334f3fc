// File > Open Recent: the files last opened or saved, newest first, each with the
// command that opens it again (a solution file, a box picture, a pieces file free
// or one-sided). A file is in the list once, under the command it was last
// opened with, and the list keeps the newest kRecentFileLimit.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

class QSettings;

enum class RecentKind { SolutionFile, BoxPicture, PieceSet, OneSidedPieceSet };

struct RecentFile {
    QString path;
    RecentKind kind = RecentKind::SolutionFile;

    bool operator==(const RecentFile&) const = default;
};

inline constexpr std::size_t kRecentFileLimit = 8;

// The list with `file` in front, its earlier entry taken out and the oldest past
// the limit dropped.
std::vector<RecentFile> WithRecentFile(std::vector<RecentFile> files, const RecentFile& file);
// The list without the entry of `path`.
std::vector<RecentFile> WithoutRecentFile(std::vector<RecentFile> files, const QString& path);

// The menu item of the entry numbered `number` (from 1): its access number, the
// file's name and, but for a solution file, how it opens, e.g. "&2 blob.txt (box
// picture)".
QString RecentFileCaption(const RecentFile& file, int number);

// The list as the settings keep it; entries of an unknown kind or without a name
// are left out.
std::vector<RecentFile> ReadRecentFiles(QSettings& settings);
void WriteRecentFiles(QSettings& settings, const std::vector<RecentFile>& files);
