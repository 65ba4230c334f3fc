/*
 * Checks what a save leaves in its folder when it is killed at a chosen system call.
 * KilledSaveCases crosses the calls with an old file or none and unnamed files allowed or refused.
 * For each case ExpectEveryKillToLeaveOneWholeFile makes one complete save as the yardstick, then
 * gives KillAtEveryCall one callback that resets the folder and saves, and another that judges the
 * result. Where unnamed files are refused, RefuseUnnamedFiles has to trace a save first, because
 * its injection goes into all the later runs.
 */
#include "tests/support/KilledSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// The calls a save makes, from the checks before it to the sync of the folder
// after the new name.
const char* const kSaveCalls[] = {"openat", "newfstatat", "statx",  "faccessat2", "fchown", "fchmod",
                                  "write",  "fsync",      "linkat", "rename",     "unlink", "close"};

// The injection that makes every open of an unnamed file fail as on a file system
// without them. The calls are counted per process, as strace counts them, in a
// run traced first.
std::string RefuseUnnamedFiles(const std::function<ProgramResult(const std::string&)>& save)
{
    // The trace lies in a folder of its own, so it never counts among the files the save left.
    const TempFolder traces;
    const std::string trace = (traces / "trace").string();
    const ProgramResult traced = save(UnderStrace("-e trace=openat", trace));
    EXPECT_EQ(traced.status, 0) << traced.err;
    std::istringstream lines(TextOf(trace));
    std::string line;
    std::map<std::string, int> calls; // by process
    std::string process;
    std::vector<int> unnamed;
    while (std::getline(lines, line)) {
        // The first word of a trace line is taken as the process id. A call that strace splits in
        // two is counted once, since its "resumed" line lacks "openat(".
        const std::string pid = line.substr(0, line.find(' '));
        if (line.find("openat(") == std::string::npos) {
            continue;
        }
        const int n = ++calls[pid];
        if (line.find("O_TMPFILE") != std::string::npos) {
            EXPECT_TRUE(process.empty() || process == pid) << "unnamed files opened by more than one process";
            process = pid;
            unnamed.push_back(n);
        }
    }
    EXPECT_FALSE(unnamed.empty()) << "the save opened no unnamed file";
    EXPECT_LE(unnamed.size(), 2u) << "more unnamed files than the probe's and the save's";
    if (unnamed.empty() || unnamed.size() > 2) {
        return "";
    }
    // Unnamed opens at calls 12 and 15 give "12..15+3", which hits just those two; a single one at
    // 12 gives "12". The step form can't pick out three uneven positions, hence the limit of two
    // above.
    std::string when = std::to_string(unnamed.front());
    if (unnamed.size() == 2) {
        when += ".." + std::to_string(unnamed.back()) + "+" + std::to_string(unnamed.back() - unnamed.front());
    }
    return "-e inject=openat:error=EOPNOTSUPP:when=" + when;
}

// The hidden name a save gives the new file beside the old one.
bool IsHiddenName(const std::string& name)
{
    // The length is tested first, so the iterator past the prefix stays within the name.
    const std::string start = ".tilmera-";
    return name.size() == start.size() + 8 && name.starts_with(start)
        && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                       [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'); });
}

// An empty part passes, as when the save is killed before its first write.
bool IsPrefix(const Bytes& part, const Bytes& whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

} // namespace

void PrintTo(const KilledSaveCase& c, std::ostream* out) { *out << c.name; }

std::vector<KilledSaveCase> KilledSaveCases()
{
    std::vector<KilledSaveCase> cases;
    for (const bool withoutUnnamedFiles : {false, true}) {
        for (const bool overAnOldFile : {false, true}) {
            for (const char* call : kSaveCalls) {
                // Without unnamed files the opens are where the refusal goes.
                if (withoutUnnamedFiles && std::string(call) == "openat") {
                    // A second injection on openat would compete with the refusal, so these cases
                    // are left out: 24 + 22 = 46 remain.
                    continue;
                }
                cases.push_back({std::string(call) + (overAnOldFile ? "_OverAnOldFile" : "_ToANewName")
                                     + (withoutUnnamedFiles ? "_WithoutUnnamedFiles" : ""),
                                 call, overAnOldFile, withoutUnnamedFiles});
            }
        }
    }
    return cases;
}

void ExpectEveryKillToLeaveOneWholeFile(const KilledSaveCase& c, const TempFolder& folder, const std::string& name,
                                        const std::function<ProgramResult(const std::string& strace)>& save)
{
    const std::filesystem::path target = folder / name;
    const Bytes old(10, 7);
    // Clears whatever an earlier run left, a hidden file included, so that leftovers are blamed on
    // the right run.
    const auto prepare = [&] {
        for (const std::string& file : folder.Files()) {
            std::filesystem::remove(folder / file);
        }
        if (c.overAnOldFile) {
            WriteFileBytes(target, old);
        }
    };

    prepare();
    const std::string refusal = c.withoutUnnamedFiles ? RefuseUnnamedFiles(save) : "";
    if (c.withoutUnnamedFiles && refusal.empty()) {
        // RefuseUnnamedFiles has already recorded the failure; going on would test a save without
        // the refusal.
        return;
    }
    // The traced save has put a new file in place, so the starting state is restored before the
    // yardstick run.
    prepare();
    const ProgramResult whole = save(c.withoutUnnamedFiles ? UnderStrace(refusal) : "");
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(folder.Files(), std::vector<std::string>{name});
    const Bytes saved = ReadFileBytes(target);
    // If both contents were equal, the checks below could not tell the old file from the new one.
    ASSERT_NE(saved, old);

    int kills = 0;
    KillAtEveryCall(
        c.syscall, refusal,
        [&](const std::string& strace) {
            prepare();
            return save(strace);
        },
        [&](int n, bool killed, const ProgramResult& result) {
            const std::string at = c.syscall + " call " + std::to_string(n);
            kills += killed ? 1 : 0;
            std::vector<std::string> others = folder.Files();
            std::erase(others, name);
            // A run that was not killed has to finish like the yardstick: success, the same bytes
            // and no other file.
            if (!killed) {
                EXPECT_EQ(result.status, 0) << at << ": " << result.err;
                EXPECT_TRUE(others.empty()) << at;
                EXPECT_EQ(ReadFileBytes(target), saved) << at;
                return;
            }
            if (std::filesystem::exists(target)) {
                const Bytes there = ReadFileBytes(target);
                EXPECT_TRUE(there == saved || (c.overAnOldFile && there == old)) << at << ": a file neither old nor new";
            } else {
                // A missing target is fine only when there was none to begin with.
                EXPECT_FALSE(c.overAnOldFile) << at << ": the old file is gone";
            }
            const bool renameOverTheOldFile = c.overAnOldFile && c.syscall == "rename";
            // An unnamed file vanishes with its process, so normally nothing stays behind. The
            // exception is a kill at the rename over an old file, when the new content already has
            // its hidden name.
            if (!c.withoutUnnamedFiles && !renameOverTheOldFile) {
                // The message is built only on failure, so front() is not called on an empty list.
                EXPECT_TRUE(others.empty()) << at << ": left " << others.front();
                return;
            }
            // An assertion here leaves only this callback, not the enclosing function.
            ASSERT_LE(others.size(), 1u) << at;
            if (others.empty()) {
                return;
            }
            EXPECT_TRUE(IsHiddenName(others.front())) << at << ": left " << others.front();
            const Bytes left = ReadFileBytes(folder / others.front());
            // Without unnamed files the hidden file has its name while it is being written, so any
            // leading part will do. Otherwise it gets the name once complete and must match in
            // full.
            if (c.withoutUnnamedFiles) {
                EXPECT_TRUE(IsPrefix(left, saved)) << at << ": left a file that is not the start of the new one";
            } else {
                EXPECT_EQ(left, saved) << at << ": left the new file part written";
            }
        });
    // The calls every save makes were met, so the faults did reach the program.
    const bool made = c.syscall == "write" || c.syscall == "fsync"
                   || (c.syscall == "linkat" && !c.withoutUnnamedFiles)
                   || (c.syscall == "rename" && (c.overAnOldFile || c.withoutUnnamedFiles));
    // The other calls may not occur in a given setup, so a case such as statx passes with no
    // kills.
    if (made) {
        EXPECT_GT(kills, 0) << "the program was never killed at " << c.syscall;
    }
}
