// Link resolution, the checks before a save, and write-sync-link through a file
// beside the real target that has no name until it is whole.
#include "model/FileReplacement.h"

#include "model/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// How a file system without unnamed files answers O_TMPFILE: it has no such
// operation, or (a kernel older than the flag) takes the folder itself for the
// file to open.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

[[noreturn]] void Fail(const std::string& text, int error)
{
    throw StreamError(text, SystemReason(error != 0 ? error : EIO));
}

// A new file in a folder under a short random name, closed and removed when it
// goes out of scope unless it was kept. Only for file systems without unnamed
// files: it has its name while it is written.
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
        Error = Descriptor < 0 ? errno : 0;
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
    int GetError() const { return Error; }
    int GetDescriptor() const { return Descriptor; }
    const std::filesystem::path& GetPath() const { return Path; }

    // 0, or the errno of closing (data that did not reach the file).
    int Close()
    {
        const int descriptor = Descriptor;
        Descriptor = -1;
        return ::close(descriptor) == 0 ? 0 : errno;
    }
    void Keep() { Kept = true; }

private:
    std::filesystem::path Path;
    int Descriptor = -1;
    int Error = 0;
    bool Created = false;
    bool Kept = false;
};

// A new file in a folder that has no name until it is linked in, so that it
// vanishes with the program if the program is killed before. Not every file
// system has such files; IsOpen and GetError tell.
class UnnamedFile {
public:
    explicit UnnamedFile(const std::filesystem::path& folder)
        : Descriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666))
        , Error(Descriptor < 0 ? errno : 0)
        , Self("/proc/self/fd/" + std::to_string(Descriptor))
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
    int GetError() const { return Error; }
    int GetDescriptor() const { return Descriptor; }

    // Linking goes through /proc, which needs no privilege where linking the
    // descriptor itself (AT_EMPTY_PATH) does; without /proc the file cannot be
    // given a name at all.
    bool CanBeLinked() const { return ::faccessat(AT_FDCWD, Self.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0; }

    // Gives the file the name `name`, which must not exist; 0 or the errno.
    int LinkAs(const std::filesystem::path& name) const
    {
        return ::linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }

    // Gives the file a short random name in `folder`; 0 or the errno.
    int LinkUnderRandomName(const std::filesystem::path& folder, std::filesystem::path& name) const
    {
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            name = RandomName(folder);
            error = LinkAs(name);
        }
        return error;
    }

private:
    int Descriptor = -1;
    int Error = 0;
    std::string Self;
};

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The end of the chain of links that starts at `path`; 0, or ELOOP past kMaxLinks
// or the errno of a link that cannot be read.
int FollowLinks(const std::string& path, std::filesystem::path& target)
{
    target = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
            return 0;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return error.value();
        }
        // Joined without normalising, so that ".." in a link is taken from the
        // folder the link really lies in, as the kernel takes it.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return ELOOP;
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

// True when the target is a mount of its own (a file bound onto the name), which
// a file from its folder cannot be renamed over. Told by the mount's number where
// the kernel gives it, else by the device.
bool IsMountPoint(const std::filesystem::path& target, const std::filesystem::path& folder)
{
    struct statx file {};
    struct statx parent {};
    if (::statx(AT_FDCWD, target.c_str(), 0, STATX_MNT_ID, &file) != 0
        || ::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &parent) != 0) {
        return false;
    }
    if ((file.stx_mask & parent.stx_mask & STATX_MNT_ID) != 0) {
        return file.stx_mnt_id != parent.stx_mnt_id;
    }
    return file.stx_dev_major != parent.stx_dev_major || file.stx_dev_minor != parent.stx_dev_minor;
}

// Everything but the probe of the folder; sets `error` with every problem but
// NotAFile.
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
            error = EISDIR;
            return ReplaceProblem::Folder;
        }
        if (!S_ISREG(existing.st_mode)) {
            return ReplaceProblem::NotAFile;
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            error = errno;
            return ReplaceProblem::ReadOnly;
        }
        if (StickyFolderForbids(folder, existing)) {
            error = EPERM;
            return ReplaceProblem::StickyFolder;
        }
        if (IsMountPoint(target, folder)) {
            error = EBUSY;
            return ReplaceProblem::MountPoint;
        }
    }
    if (target.filename().empty()) {
        error = ENOENT; // a name that ends in a slash, of a folder that is not there
        return ReplaceProblem::NoFolder;
    }
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0) {
        error = errno;
        return ReplaceProblem::NoFolder;
    }
    if (!S_ISDIR(folderStatus.st_mode)) {
        error = ENOTDIR;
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

// 0, or the errno of the write that failed.
int WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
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
        if (written < 0) {
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// The new file takes the old one's owner and group where the user may give them,
// and its permission bits; 0 or the errno of setting the bits.
int TakeOverAttributes(int descriptor, const struct stat& existing)
{
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
        // Not ours to give; the bits below still apply.
    }
    return ::fchmod(descriptor, existing.st_mode & 07777) == 0 ? 0 : errno;
}

// Makes the new name itself last through a crash; the file is already in place,
// so a failure here is not reported.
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

std::string ReplaceProblemReason(const ReplaceCheck& check)
{
    if (check.problem == ReplaceProblem::None) {
        return "";
    }
    if (check.problem == ReplaceProblem::NotAFile) {
        return "not a file";
    }
    return SystemReason(check.error != 0 ? check.error : EIO);
}

int ProbeFolder(const std::filesystem::path& folder, FolderProbe probe)
{
    if (probe == FolderProbe::UnnamedFile) {
        const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            return NoUnnamedFiles(errno) ? EOPNOTSUPP : errno;
        }
        ::close(descriptor);
        return 0;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ENOTDIR;
    }
    // A new name needs the right to write the folder and to pass through it.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return errno;
    }
    struct statvfs system {};
    if (::statvfs(folder.c_str(), &system) != 0) {
        return errno;
    }
    if ((system.f_flag & ST_RDONLY) != 0) {
        return EROFS;
    }
    // A file system with a fixed number of inodes and none left can make no file;
    // one that makes them as needed reports no number at all.
    if (system.f_files != 0 && system.f_ffree == 0) {
        return ENOSPC;
    }
    return 0;
}

ReplaceCheck CheckReplaceable(const std::string& path)
{
    ReplaceCheck check;
    if (const int error = FollowLinks(path, check.target); error != 0) {
        check.problem = ReplaceProblem::LinkLoop;
        check.error = error;
        return check;
    }
    struct stat existing {};
    bool exists = false;
    check.problem = CheckTarget(check.target, existing, exists, check.error);
    if (check.problem != ReplaceProblem::None) {
        return check;
    }
    const std::filesystem::path folder = FolderOf(check.target);
    int error = ProbeFolder(folder, FolderProbe::UnnamedFile);
    if (error == EOPNOTSUPP) {
        error = ProbeFolder(folder, FolderProbe::Permissions);
    }
    if (error != 0) {
        check.problem = ReplaceProblem::FolderReadOnly;
        check.error = error;
    }
    return check;
}

namespace {

enum class Written {
    Done,
    Unsupported, // the folder's file system has no unnamed files; nothing was made
};

// The data into an unnamed file that takes the target's name only when whole. A
// new target is linked straight in, so a program killed at any moment leaves
// nothing behind. An existing one cannot be replaced by a link, so the file is
// linked in under a short hidden name and renamed over the target right after:
// killed between the two, the program leaves the new file, whole, under that
// name; at any other moment, nothing.
Written ReplaceThroughUnnamedFile(const std::filesystem::path& folder, const std::filesystem::path& target,
                                  const struct stat* existing, std::span<const std::uint8_t> bytes,
                                  const std::string& cannotCreate)
{
    UnnamedFile file(folder);
    if (!file.IsOpen()) {
        if (NoUnnamedFiles(file.GetError())) {
            return Written::Unsupported;
        }
        Fail(cannotCreate, file.GetError());
    }
    if (!file.CanBeLinked()) {
        return Written::Unsupported; // no /proc to link through
    }
    if (existing != nullptr) {
        if (const int error = TakeOverAttributes(file.GetDescriptor(), *existing); error != 0) {
            Fail(cannotCreate, error);
        }
    }
    if (const int error = WriteAll(file.GetDescriptor(), bytes); error != 0) {
        Fail("Stream write error", error);
    }
    if (::fsync(file.GetDescriptor()) != 0) {
        Fail("Stream write error", errno);
    }
    if (existing == nullptr) {
        const int error = file.LinkAs(target);
        if (error == 0) {
            return Written::Done;
        }
        if (error != EEXIST) {
            Fail(cannotCreate, error);
        }
        // Another program made the file since it was checked; it is replaced as
        // any existing file is.
    }
    std::filesystem::path name;
    if (const int error = file.LinkUnderRandomName(folder, name); error != 0) {
        Fail(cannotCreate, error);
    }
    if (::rename(name.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(name.c_str());
        Fail(cannotCreate, error);
    }
    return Written::Done;
}

// Where the file system has no unnamed files, the new file has its short hidden
// name from its creation to the rename.
void ReplaceThroughNamedFile(const std::filesystem::path& folder, const std::filesystem::path& target,
                             const struct stat* existing, std::span<const std::uint8_t> bytes,
                             const std::string& cannotCreate)
{
    TemporaryFile temporary(folder);
    if (!temporary.IsOpen()) {
        Fail(cannotCreate, temporary.GetError());
    }
    if (existing != nullptr) {
        if (const int error = TakeOverAttributes(temporary.GetDescriptor(), *existing); error != 0) {
            Fail(cannotCreate, error);
        }
    }
    if (const int error = WriteAll(temporary.GetDescriptor(), bytes); error != 0) {
        Fail("Stream write error", error);
    }
    if (::fsync(temporary.GetDescriptor()) != 0) {
        Fail("Stream write error", errno);
    }
    if (const int error = temporary.Close(); error != 0) {
        Fail("Stream write error", error);
    }
    if (::rename(temporary.GetPath().c_str(), target.c_str()) != 0) {
        Fail(cannotCreate, errno);
    }
    temporary.Keep();
}

} // namespace

void ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::string cannotCreate = "Cannot create file " + path;
    ReplaceCheck check;
    if (const int error = FollowLinks(path, check.target); error != 0) {
        Fail(cannotCreate, error);
    }
    struct stat existing {};
    bool exists = false;
    check.problem = CheckTarget(check.target, existing, exists, check.error);
    if (check.problem != ReplaceProblem::None) {
        throw StreamError(cannotCreate, ReplaceProblemReason(check));
    }

    const std::filesystem::path folder = FolderOf(check.target);
    const struct stat* old = exists ? &existing : nullptr;
    if (ReplaceThroughUnnamedFile(folder, check.target, old, bytes, cannotCreate) == Written::Unsupported) {
        ReplaceThroughNamedFile(folder, check.target, old, bytes, cannotCreate);
    }
    SyncFolder(folder);
}
