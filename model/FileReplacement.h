// Replacing a file's contents whole or not at all, where the user's name points.
//
// The bytes go to a new file in the folder of the real target (the end of a chain
// of symbolic links), are synced to disk, and the new file is renamed over the
// target. Where the file system allows it the new file has no name while it is
// written (O_TMPFILE) and is linked in under a short name only when it is whole,
// so a program killed in the middle leaves nothing behind; elsewhere it has that
// name from the start. So a link stays a link and the file it points to gets
// the new contents; a name as long as the file system allows still leaves room
// for the temporary one; an existing file keeps its permission bits (and, where
// the user may set them, its owner and group); and a failure at any step leaves
// the old file as it was and no temporary file behind.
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
    SystemError,    // the system refuses the name itself; `error` holds its errno
};

struct ReplaceCheck {
    std::filesystem::path target; // where the data would land
    ReplaceProblem problem = ReplaceProblem::None;
    int error = 0; // with SystemError: ENAMETOOLONG, EACCES, ENOTDIR ...
};

// Follows `path` through its symbolic links (a relative link counts from its own
// folder) and checks that its contents could be replaced, the folder by creating
// and removing a temporary file there. Neither creates nor changes `path` or its
// target.
ReplaceCheck CheckReplaceable(const std::string& path);

// Replaces the contents of the file that `path` names, creating it (or the missing
// target of a link) when needed. Raises StreamError "Cannot create file PATH" when
// the file cannot be made or replaced, "Stream write error" when the data does not
// reach the disk whole.
void ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// Called, when set, right after the first block of a replacement's data is
// written, for tests that stop the program at that moment.
extern void (*ReplacementFaultHook)();
