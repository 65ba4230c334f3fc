// The checks of an --out name before a search.
#include "OutputFile.h"

#include "BoxFile.h"
#include "PieceSetChoice.h"
#include "UserError.h"

#include "engine/problemfile/SavedFileKind.h"
#include "model/FileReplacement.h"

#include <sys/stat.h>
#include <utility>

// Refuses an --out that cannot be written before a long search, not after. Nothing
// is created or changed at the name: an existing file stays as it is until the
// search is over and the save replaces it whole. Where the words cannot tell the
// system's reason (a folder or a file that may not be written, for want of
// permission, on a read-only disk, or with no inode left), they end with it.
void CheckOutputName(const std::string& path)
{
    const ReplaceCheck check = CheckReplaceable(path);
    const std::string start = "cannot save to " + path + ": ";
    const std::string reason = ": " + ReplaceProblemReason(check);
    const std::string folder = check.target.parent_path().empty() ? "." : check.target.parent_path().string();
    switch (check.problem) {
    case ReplaceProblem::None:
        return;
    case ReplaceProblem::LinkLoop:
        throw UserError(start + "its symbolic links go round in a circle or too far");
    case ReplaceProblem::NoFolder:
        throw UserError(start + "there is no folder " + folder);
    case ReplaceProblem::Folder:
        throw UserError(start + "it is a folder");
    case ReplaceProblem::NotAFile:
        throw UserError(start + "it is not a plain file");
    case ReplaceProblem::ReadOnly:
        throw UserError(start + "the file is read-only" + reason);
    case ReplaceProblem::FolderReadOnly:
        throw UserError(start + "no file can be created in the folder " + folder + reason);
    case ReplaceProblem::StickyFolder:
        throw UserError(start + "the file belongs to another user, and the folder " + folder
                        + " lets only a file's owner replace it");
    case ReplaceProblem::MountPoint:
        throw UserError(start + "another file system is mounted on it" + reason);
    case ReplaceProblem::SystemError:
        throw UserError(start + ReplaceProblemReason(check));
    }
}

// Saving over a file the search reads would lose it: a box picture or a pieces
// file replaced by a solution file or a problem file. Compared by device and inode, so a link or
// another spelling of the same name is caught too.
void CheckOutputIsNoInput(const std::string& path, const std::string& boxFile, const PieceSetOptions& set)
{
    struct stat output {};
    if (::stat(path.c_str(), &output) != 0) {
        return; // nothing there yet to lose
    }
    const bool setInProblemFile = SavedFileKindOf(set.pieceSetFile) == SavedFileKind::ProblemFile;
    const std::pair<const std::string*, const char*> inputs[] = {
        {&boxFile, "the box file"},
        {&set.piecesFile, "the pieces file"},
        {&set.pieceSetFile, setInProblemFile ? "the problem file whose set is searched"
                                             : "the solution file whose set is searched"},
    };
    for (const auto& [input, role] : inputs) {
        struct stat read {};
        if (!input->empty() && *input != kStandardInput && ::stat(input->c_str(), &read) == 0
            && read.st_dev == output.st_dev && read.st_ino == output.st_ino) {
            throw UserError("cannot save to " + path + ": it is " + role + " " + *input);
        }
    }
}

void CheckOutputExtension(const std::string& path, bool solutionFile, const std::string& why)
{
    if (solutionFile && HasProblemFileExtension(path)) {
        throw UserError("cannot save to " + path + ": this problem is saved as a solution file: name it "
                        + path.substr(0, path.size() - 5) + ".tlm");
    }
    if (!solutionFile && HasSolutionFileExtension(path)) {
        throw UserError("cannot save to " + path + ": this problem is saved as a problem file, since " + why
                        + ": name it " + path + "x");
    }
}
