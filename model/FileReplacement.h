// Replacing a file's contents whole or not at all, where the user's name points.
//
// The bytes go to a new file in the folder of the real target (the end of a chain
// of symbolic links), are synced to disk, and only then take the target's name.
// Where the file system allows it the new file has no name while it is written
// (O_TMPFILE): a new target is linked straight in under its own name, and an
// existing one is replaced by giving the new file a short hidden name and renaming
// it over the target at once, the one moment at which a program killed leaves a
// file behind (the new one, whole). Elsewhere the new file has that name from the
// start. So a link stays a link and the file it points to gets the new contents; a
// name as long as the file system allows still leaves room for the temporary one;
// an existing file keeps its permission bits (and, where the user may set them,
// its owner and group); and a failure at any step leaves the old file as it was
// and no temporary file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// What stops a file from being replaced, found without writing anything.
enum class ReplaceProblem {
    None,
    LinkLoop,       // the links go round in a circle or too far
    NoFolder,       // the target's folder does not exist
    Folder,         // the target is a folder
    NotAFile,       // the target is a device, a pipe or a socket
    ReadOnly,       // the target exists and may not be written
    FolderReadOnly, // no new file can be made in the target's folder
    StickyFolder,   // the folder lets only the file's owner or its own replace it
    MountPoint,     // another file system is mounted on the target, so no file can take its place
    SystemError,    // the system refuses the name itself
};

struct ReplaceCheck {
    std::filesystem::path target; // where the data would land
    ReplaceProblem problem = ReplaceProblem::None;
    // The errno behind the problem, as the system would give it when the save
    // went ahead: ELOOP, ENOENT, EISDIR, EACCES, EROFS, EPERM, EBUSY,
    // ENAMETOOLONG ...; 0 for NotAFile, which has no errno of its own.
    int error = 0;
};

// The reason for a problem in the system's words: "Is a directory", "Permission
// denied", "Read-only file system", or "not a file" for a device, a pipe or a
// socket; empty for None.
std::string ReplaceProblemReason(const ReplaceCheck& check);

// Follows `path` through its symbolic links (a relative link counts from its own
// folder) and checks that its contents could be replaced. Creates no name
// anywhere and changes neither `path` nor its target.
ReplaceCheck CheckReplaceable(const std::string& path);

// How a folder is asked whether a new file can be made in it.
enum class FolderProbe {
    // Makes a file without a name (O_TMPFILE) and closes it, which frees it: the
    // file system itself answers, and nothing is left to remove, even when the
    // program is killed in between.
    UnnamedFile,
    // Asks the permission bits with the effective ids (faccessat with
    // AT_EACCESS) and the file system's read-only flag and free inodes (statvfs),
    // for file systems without unnamed files.
    Permissions,
};

// 0 when a new file can be made in `folder`, otherwise the errno that says why
// not. FolderProbe::UnnamedFile gives EOPNOTSUPP where the file system has no
// unnamed files; CheckReplaceable then asks FolderProbe::Permissions.
int ProbeFolder(const std::filesystem::path& folder, FolderProbe probe);

// Replaces the contents of the file that `path` names, creating it (or the missing
// target of a link) when needed. Raises StreamError "Cannot create file PATH" when
// the file cannot be made or replaced, "Stream write error" when the data does not
// reach the disk whole, each with the system's reason.
void ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// Called, when set, right after the first block of a replacement's data is
// written, for tests that stop the program at that moment.
extern void (*ReplacementFaultHook)();
