// Running one of the project's programs from a test through the shell, with its
// standard streams caught in files, as a user's script would run it, and under
// strace, killed or failed at a chosen system call.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// How a program run ended, and what it printed.
struct ProgramResult {
    int status = -1; // the exit status; -1 when the program was killed
    std::string out;
    std::string err;
};

// `text` as one word of a shell command, whatever characters it holds.
std::string ShellQuoted(const std::string& text);

// The whole text of a file; empty when it cannot be read.
std::string TextOf(const std::filesystem::path& path);

// Runs the shell command `command` with standard input from `input` and the
// output streams written to `output` and `errors`, and reads them back (the
// output only when it went into a regular file, not a device).
ProgramResult RunCaught(const std::string& command, const std::string& input,
                        const std::filesystem::path& output, const std::filesystem::path& errors);

// Whether strace is installed and may trace a program here (some containers
// forbid one process to trace another).
bool StraceWorks();

// The words that run a program under strace with `options` (faults to inject, as
// "-e inject=..."; calls to trace), to stand before the program in a command; the
// trace goes to the file `trace`.
std::string UnderStrace(const std::string& options, const std::string& trace = "/dev/null");

// The injection that kills a program as it enters its n-th call of `syscall`.
std::string KillAtCall(const std::string& syscall, int n);

// Runs `run` with the words that put the program under strace, killed as it
// enters its n-th call of `syscall`, for n = 1, 2, ... until a run makes fewer
// calls and ends by itself; `afterRun` is called after every run with n and
// whether the program was killed. Every moment of the run at which it makes
// that call is tried, in order, without depending on any timing.
void KillAtEveryCall(const std::string& syscall, const std::string& otherInjections,
                     const std::function<ProgramResult(const std::string& strace)>& run,
                     const std::function<void(int n, bool killed, const ProgramResult& result)>& afterRun);
