// Link resolution, the checks before a save, and write-sync-rename through a
// temporary file beside the real target.
#include "model/FileReplacement.h"

#include "model/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// The kernel's own limit on links followed in one path (Linux's MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// A short random name in `folder`, for a new file beside the target; short, so
// that a target whose name is as long as the file system allows still leaves room.
std::filesystem::path RandomName(const std::filesystem::path& folder)
{
    constexpr char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof letters - 2);
    std::string name = ".tilmera-";
    for (int i = 0; i < 8; ++i) {
        name += letters[pick(random)];
    }
    return folder / name;
}

// A new file in a folder under a short random name, closed and removed when it
// goes out of scope unless it was kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& folder)
    {
        for (int attempt = 0; attempt < 100 && Descriptor < 0; ++attempt) {
            Path = RandomName(folder);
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

// A new file in a folder that has no name until it is linked in, so that it
// vanishes with the program if the program is killed before. Not every file
// system has such files; IsOpen tells.
class UnnamedFile {
public:
    explicit UnnamedFile(const std::filesystem::path& folder)
        : Descriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666))
    {
    }
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;
    ~UnnamedFile()
    {
        if (Descriptor >= 0) {
            ::close(Descriptor);
        }
    }

    bool IsOpen() const { return Descriptor >= 0; }
    int GetDescriptor() const { return Descriptor; }

    // Gives the file a short random name in `folder`; empty when the system
    // would not. Linking through /proc needs no privilege, where linking the
    // descriptor itself (AT_EMPTY_PATH) does.
    std::filesystem::path Link(const std::filesystem::path& folder) const
    {
        const std::string self = "/proc/self/fd/" + std::to_string(Descriptor);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path name = RandomName(folder);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                return name;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        return {};
    }

private:
    int Descriptor = -1;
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

// True when the program may act as the owner of any file (CAP_FOWNER), as root
// usually may; read from the kernel's own account of the process.
bool MayActAsAnyOwner()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("CapEff:")) {
            constexpr unsigned kCapFowner = 3;
            return (std::stoull(line.substr(7), nullptr, 16) >> kCapFowner & 1u) != 0;
        }
    }
    return ::geteuid() == 0;
}

// In a sticky folder (the system's folder for temporary files is one) only the
// file's owner, the folder's owner or a privileged user may replace a file.
bool StickyFolderForbids(const std::filesystem::path& folder, const struct stat& existing)
{
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || (folderStatus.st_mode & S_ISVTX) == 0) {
        return false;
    }
    const uid_t user = ::geteuid();
    return existing.st_uid != user && folderStatus.st_uid != user && !MayActAsAnyOwner();
}

// Everything but the probe of the folder.
ReplaceProblem CheckTarget(const std::filesystem::path& target, struct stat& existing, bool& exists, int& error)
{
    exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        error = errno; // a name too long, a folder that may not be entered ...
        return ReplaceProblem::SystemError;
    }
    const std::filesystem::path folder = FolderOf(target);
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
        if (StickyFolderForbids(folder, existing)) {
            return ReplaceProblem::StickyFolder;
        }
    }
    std::error_code ignored;
    if (target.filename().empty() || !std::filesystem::is_directory(folder, ignored)) {
        return ReplaceProblem::NoFolder;
    }
    // The kernel checks names against the longest any file system allows; the
    // folder's own file system may allow less.
    errno = 0;
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && target.filename().native().size() > static_cast<std::size_t>(longest)) {
        error = ENAMETOOLONG;
        return ReplaceProblem::SystemError;
    }
    return ReplaceProblem::None;
}

// Writes in blocks of at most this many bytes, so that a large file is never
// one write.
constexpr std::size_t kWriteBlock = 1 << 16;

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    bool first = true;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), std::min(bytes.size(), kWriteBlock));
        if (written > 0 && first) {
            first = false;
            if (ReplacementFaultHook != nullptr) {
                ReplacementFaultHook();
            }
        }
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

void (*ReplacementFaultHook)() = nullptr;

ReplaceCheck CheckReplaceable(const std::string& path)
{
    ReplaceCheck check;
    if (!FollowLinks(path, check.target)) {
        check.problem = ReplaceProblem::LinkLoop;
        return check;
    }
    struct stat existing {};
    bool exists = false;
    check.problem = CheckTarget(check.target, existing, exists, check.error);
    if (check.problem == ReplaceProblem::None && !TemporaryFile(FolderOf(check.target)).IsOpen()) {
        check.problem = ReplaceProblem::FolderReadOnly;
    }
    return check;
}

namespace {

enum class Written {
    Done,
    Unsupported, // the folder's file system has no unnamed files; nothing was made
};

// The data into an unnamed file that takes the target's place only when whole.
// Killed between its link and its rename, the program leaves the whole new file
// under its short name; at any other moment, nothing.
Written ReplaceThroughUnnamedFile(const std::filesystem::path& folder, const std::filesystem::path& target,
                                  const struct stat* existing, std::span<const std::uint8_t> bytes,
                                  const StreamError& cannotCreate)
{
    UnnamedFile file(folder);
    if (!file.IsOpen()) {
        return Written::Unsupported;
    }
    if (existing != nullptr && !TakeOverAttributes(file.GetDescriptor(), *existing)) {
        throw cannotCreate;
    }
    if (!WriteAll(file.GetDescriptor(), bytes) || ::fsync(file.GetDescriptor()) != 0) {
        throw StreamError("Stream write error");
    }
    const std::filesystem::path name = file.Link(folder);
    if (name.empty()) {
        return Written::Unsupported; // no /proc to link through
    }
    if (::rename(name.c_str(), target.c_str()) != 0) {
        ::unlink(name.c_str());
        throw cannotCreate;
    }
    return Written::Done;
}

void ReplaceThroughNamedFile(const std::filesystem::path& folder, const std::filesystem::path& target,
                             const struct stat* existing, std::span<const std::uint8_t> bytes,
                             const StreamError& cannotCreate)
{
    TemporaryFile temporary(folder);
    if (!temporary.IsOpen() || (existing != nullptr && !TakeOverAttributes(temporary.GetDescriptor(), *existing))) {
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
}

} // namespace

void ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const StreamError cannotCreate("Cannot create file " + path);
    std::filesystem::path target;
    if (!FollowLinks(path, target)) {
        throw cannotCreate;
    }
    struct stat existing {};
    bool exists = false;
    int error = 0;
    if (CheckTarget(target, existing, exists, error) != ReplaceProblem::None) {
        throw StreamError("Cannot create file " + path, error != 0 ? std::strerror(error) : "");
    }

    const std::filesystem::path folder = FolderOf(target);
    const struct stat* old = exists ? &existing : nullptr;
    if (ReplaceThroughUnnamedFile(folder, target, old, bytes, cannotCreate) == Written::Unsupported) {
        ReplaceThroughNamedFile(folder, target, old, bytes, cannotCreate);
    }
    SyncFolder(folder);
}
