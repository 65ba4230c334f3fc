// A save killed part way, as a power cut or a kill -9 stops it: the file at the
// name is the old one or the new one whole, and no half-written file is left
// beside it, hidden or not.
#include "SolutionFileSupport.h"

#include "model/FileReplacement.h"

#include <gtest/gtest.h>

#include <csignal>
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

} // namespace
