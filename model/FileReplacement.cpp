// Link resolution, the checks before a save, and write-sync-rename through a
// temporary file beside the real target.
#include "model/FileReplacement.h"

#include "model/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// The kernel's own limit on links followed in one path (Linux's MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// A new file in a folder under a short random name, closed and removed when it
// goes out of scope unless it was kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& folder)
    {
        constexpr char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        std::random_device random;
        std::uniform_int_distribution<int> pick(0, sizeof letters - 2);
        for (int attempt = 0; attempt < 100 && Descriptor < 0; ++attempt) {
            std::string name = ".tilmera-";
            for (int i = 0; i < 8; ++i) {
                name += letters[pick(random)];
            }
            Path = folder / name;
            // Mode 0666 lets the umask and the folder's default ACL decide, as for
            // any new file.
            Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (Descriptor < 0 && errno != EEXIST) {
                break;
            }
        }
        Created = Descriptor >= 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (Descriptor >= 0) {
            ::close(Descriptor);
        }
        if (Created && !Kept) {
            ::unlink(Path.c_str());
        }
    }

    bool IsOpen() const { return Descriptor >= 0; }
    int GetDescriptor() const { return Descriptor; }
    const std::filesystem::path& GetPath() const { return Path; }

    // False when closing reports an error (data that did not reach the file).
    bool Close()
    {
        const int descriptor = Descriptor;
        Descriptor = -1;
        return ::close(descriptor) == 0;
    }
    void Keep() { Kept = true; }

private:
    std::filesystem::path Path;
    int Descriptor = -1;
    bool Created = false;
    bool Kept = false;
};

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The end of the chain of links that starts at `path`, or nothing past kMaxLinks.
bool FollowLinks(const std::string& path, std::filesystem::path& target)
{
    target = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
            return true;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return false;
        }
        // Joined without normalising, so that ".." in a link is taken from the
        // folder the link really lies in, as the kernel takes it.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return false;
}

// Everything but the probe of the folder.
ReplaceProblem CheckTarget(const std::filesystem::path& target, struct stat& existing, bool& exists)
{
    exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            return ReplaceProblem::Folder;
        }
        if (!S_ISREG(existing.st_mode)) {
            return ReplaceProblem::NotAFile;
        }
        if (::access(target.c_str(), W_OK) != 0) {
            return ReplaceProblem::ReadOnly;
        }
    }
    std::error_code error;
    if (target.filename().empty() || !std::filesystem::is_directory(FolderOf(target), error)) {
        return ReplaceProblem::NoFolder;
    }
    return ReplaceProblem::None;
}

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The new file takes the old one's owner and group where the user may give them,
// and its permission bits.
bool TakeOverAttributes(int descriptor, const struct stat& existing)
{
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
        // Not ours to give; the bits below still apply.
    }
    return ::fchmod(descriptor, existing.st_mode & 07777) == 0;
}

// Makes the rename itself last through a crash; the file is already in place, so
// a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

ReplaceCheck CheckReplaceable(const std::string& path)
{
    ReplaceCheck check;
    if (!FollowLinks(path, check.target)) {
        check.problem = ReplaceProblem::LinkLoop;
        return check;
    }
    struct stat existing {};
    bool exists = false;
    check.problem = CheckTarget(check.target, existing, exists);
    if (check.problem == ReplaceProblem::None && !TemporaryFile(FolderOf(check.target)).IsOpen()) {
        check.problem = ReplaceProblem::FolderReadOnly;
    }
    return check;
}

void ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const StreamError cannotCreate("Cannot create file " + path);
    std::filesystem::path target;
    if (!FollowLinks(path, target)) {
        throw cannotCreate;
    }
    struct stat existing {};
    bool exists = false;
    if (CheckTarget(target, existing, exists) != ReplaceProblem::None) {
        throw cannotCreate;
    }

    const std::filesystem::path folder = FolderOf(target);
    TemporaryFile temporary(folder);
    if (!temporary.IsOpen() || (exists && !TakeOverAttributes(temporary.GetDescriptor(), existing))) {
        throw cannotCreate;
    }
    if (!WriteAll(temporary.GetDescriptor(), bytes) || ::fsync(temporary.GetDescriptor()) != 0
        || !temporary.Close()) {
        throw StreamError("Stream write error");
    }
    if (::rename(temporary.GetPath().c_str(), target.c_str()) != 0) {
        throw cannotCreate;
    }
    temporary.Keep();
    SyncFolder(folder);
}
