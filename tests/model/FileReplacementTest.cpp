// A save killed part way, as a power cut or a kill -9 stops it: the file at the
// name is the old one or the new one whole, and no half-written file is left
// beside it, hidden or not. The checks before a save, which create no name, and
// the reasons they and the save give, in the system's words.
#include "tests/support/SolutionFileSupport.h"

#include "model/FileErrors.h"
#include "model/FileReplacement.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class KilledSave : public testing::TestWithParam<bool> {};

TEST_P(KilledSave, LeavesNoPartialFile)
{
    const bool targetExists = GetParam();
    TempFolder folder;
    const std::filesystem::path target = folder / "saved.tlm";
    const Bytes old(10, 7);
    if (targetExists) {
        WriteFileBytes(target, old);
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed right after the first block of a file of several blocks.
        ReplacementFaultHook = [] { ::raise(SIGKILL); };
        ReplaceFileContents(target.string(), Bytes(std::size_t{1} << 20, 5));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save ran to its end";

    EXPECT_EQ(folder.Files(), targetExists ? std::vector<std::string>{"saved.tlm"} : std::vector<std::string>{});
    if (targetExists) {
        EXPECT_EQ(ReadFileBytes(target), old);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KilledSave, testing::Bool(),
                         [](const auto& info) { return info.param ? "OverAnOldFile" : "ToANewName"; });

// Runs `action` in a child process, there without the capabilities that let
// root pass permission bits when `asUser` is set, so that it meets them as a user
// does, and returns the text the action returned.
std::string InChild(bool asUser, const std::function<std::string()>& action)
{
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (asUser) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            std::array<__user_cap_data_struct, 2> data{};
            ::syscall(SYS_capget, &header, data.data());
            for (const unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
                data[capability / 32].effective &= ~(1u << capability % 32);
                data[capability / 32].permitted &= ~(1u << capability % 32);
            }
            if (::syscall(SYS_capset, &header, data.data()) != 0) {
                ::_exit(1);
            }
        }
        const std::string text = action();
        const bool written = ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string text;
    char block[256];
    for (ssize_t got = 0; (got = ::read(pipe[0], block, sizeof block)) > 0;) {
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed";
}

// Names made, removed or moved in the folders watched, as the kernel reports them
// while the calls run; an unnamed file makes none.
class NameWatch {
public:
    explicit NameWatch(std::initializer_list<std::filesystem::path> folders)
        : Descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const std::filesystem::path& folder : folders) {
            ::inotify_add_watch(Descriptor, folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
        }
    }
    NameWatch(const NameWatch&) = delete;
    NameWatch& operator=(const NameWatch&) = delete;
    ~NameWatch() { ::close(Descriptor); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        alignas(inotify_event) char events[4096];
        for (ssize_t got = 0; (got = ::read(Descriptor, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                names.emplace_back(event->len > 0 ? event->name : "");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int Descriptor;
};

// The two ways of asking a folder whether a new file can be made in it, on the
// same folders: the same answer, and no name made anywhere.
struct ProbeCase {
    const char* name;
    std::string folder; // in the test's folder
    bool asUser;
    int error;
};

void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

class FolderProbes : public testing::TestWithParam<ProbeCase> {};

TEST_P(FolderProbes, AnswerAlikeAndMakeNoName)
{
    const ProbeCase& c = GetParam();
    TempFolder folder;
    std::filesystem::create_directory(folder / "open");
    std::filesystem::create_directory(folder / "locked");
    std::filesystem::create_directory(folder / "closed");
    WriteFileBytes(folder / "file", Bytes(3, 1));
    ASSERT_EQ(::chmod((folder / "locked").c_str(), 0555), 0);
    ASSERT_EQ(::chmod((folder / "closed").c_str(), 0), 0);
    const NameWatch watch{folder / "", folder / "open", folder / "locked"};
    for (const FolderProbe probe : {FolderProbe::UnnamedFile, FolderProbe::Permissions}) {
        const std::string error =
            InChild(c.asUser, [&] { return std::to_string(ProbeFolder(folder / c.folder, probe)); });
        EXPECT_EQ(error, std::to_string(c.error))
            << (probe == FolderProbe::UnnamedFile ? "unnamed file: " : "permissions: ") << std::strerror(std::stoi(error));
    }
    EXPECT_EQ(watch.Names(), std::vector<std::string>{});
    ::chmod((folder / "closed").c_str(), 0755);
    ::chmod((folder / "locked").c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderProbes,
    testing::Values(ProbeCase{"Writable", "open", false, 0}, ProbeCase{"WritableForAUser", "open", true, 0},
                    ProbeCase{"ReadOnly", "locked", true, EACCES}, ProbeCase{"ClosedToAUser", "closed", true, EACCES},
                    ProbeCase{"Missing", "missing", false, ENOENT}, ProbeCase{"AFile", "file", false, ENOTDIR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckReplaceable, MakesNoNameToANewFileOrOverAnOldOne)
{
    TempFolder folder;
    WriteFileBytes(folder / "old.tlm", Bytes(3, 1));
    const NameWatch watch{folder / ""};
    EXPECT_EQ(CheckReplaceable((folder / "new.tlm").string()).problem, ReplaceProblem::None);
    EXPECT_EQ(CheckReplaceable((folder / "old.tlm").string()).problem, ReplaceProblem::None);
    EXPECT_EQ(watch.Names(), std::vector<std::string>{});
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"old.tlm"});
}

// Saving to a new name makes one name, the file's own, and no other on the way.
TEST(ReplaceFileContents, GivesANewFileItsOwnNameAndNoOther)
{
    TempFolder folder;
    const NameWatch watch{folder / ""};
    ReplaceFileContents((folder / "new.tlm").string(), Bytes(100, 3));
    EXPECT_EQ(watch.Names(), std::vector<std::string>{"new.tlm"});
    EXPECT_EQ(ReadFileBytes(folder / "new.tlm"), Bytes(100, 3));
}

// What stops a save, found before it and met by it alike, with the system's
// reason; nothing is made or changed.
struct RefusalCase {
    const char* name;
    std::string path; // in the test's folder, or absolute
    bool asUser;
    ReplaceProblem problem;
    std::string reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, AreFoundBeforeTheSaveAndGiveTheSystemsReason)
{
    const RefusalCase& c = GetParam();
    TempFolder folder;
    std::filesystem::create_directory(folder / "dir.tlm");
    ASSERT_EQ(::mkfifo((folder / "pipe.tlm").c_str(), 0644), 0);
    std::filesystem::create_symlink("loop.tlm", folder / "loop.tlm");
    std::filesystem::create_directory(folder / "locked");
    ASSERT_EQ(::chmod((folder / "locked").c_str(), 0555), 0);
    WriteFileBytes(folder / "kept.tlm", Bytes(3, 1));
    ASSERT_EQ(::chmod((folder / "kept.tlm").c_str(), 0444), 0);
    const std::vector<std::string> before = folder.Files();
    const std::string path = c.path.starts_with("/") ? c.path : (folder / c.path).string();

    const std::string found = InChild(c.asUser, [&] {
        const ReplaceCheck check = CheckReplaceable(path);
        return std::to_string(static_cast<int>(check.problem)) + " " + ReplaceProblemReason(check);
    });
    EXPECT_EQ(found, std::to_string(static_cast<int>(c.problem)) + " " + c.reason);
    const std::string met = InChild(c.asUser, [&] {
        try {
            ReplaceFileContents(path, Bytes(10, 2));
        } catch (const StreamError& error) {
            return TextWithReason(error);
        }
        return std::string("saved");
    });
    EXPECT_EQ(met, "Cannot create file " + path + ": " + c.reason);
    EXPECT_EQ(folder.Files(), before);
    ::chmod((folder / "locked").c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Refusals,
    testing::Values(
        RefusalCase{"Folder", "dir.tlm", false, ReplaceProblem::Folder, "Is a directory"},
        RefusalCase{"Pipe", "pipe.tlm", false, ReplaceProblem::NotAFile, "not a file"},
        RefusalCase{"Device", "/dev/null", false, ReplaceProblem::NotAFile, "not a file"},
        RefusalCase{"MissingFolder", "missing/new.tlm", false, ReplaceProblem::NoFolder, "No such file or directory"},
        RefusalCase{"LinkLoop", "loop.tlm", false, ReplaceProblem::LinkLoop, "Too many levels of symbolic links"},
        RefusalCase{"NameTooLong", std::string(300, 'n'), false, ReplaceProblem::SystemError, "File name too long"},
        RefusalCase{"ReadOnlyFolder", "locked/new.tlm", true, ReplaceProblem::FolderReadOnly, "Permission denied"},
        RefusalCase{"ReadOnlyFile", "kept.tlm", true, ReplaceProblem::ReadOnly, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
