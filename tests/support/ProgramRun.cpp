/*
 * Builds shell command lines as text, runs them with std::system and turns the exit status and the
 * caught files into a ProgramResult. The strace helpers only make words to stand before a program:
 * KillAtEveryCall joins them and hands them to `run`, which puts them into its own command. File
 * names are quoted here, but commands and strace options go in as they are, so callers quote
 * inside those themselves.
 */
#include "tests/support/ProgramRun.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char ch : text) {
        // A single quote cannot stand inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

std::string TextOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramResult RunCaught(const std::string& command, const std::string& input,
                        const std::filesystem::path& output, const std::filesystem::path& errors)
{
    // The braces make the redirections cover the whole command, even when it is a list or a
    // pipeline.
    const std::string caught = "{ " + command + "; } >" + ShellQuoted(output.string()) + " 2>"
                               + ShellQuoted(errors.string()) + " <" + ShellQuoted(input);
    const int raw = std::system(caught.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (std::filesystem::is_regular_file(output)) {
        result.out = TextOf(output);
    }
    result.err = TextOf(errors);
    return result;
}

bool StraceWorks()
{
    // Being static, the trial runs once per process and later calls reuse its answer.
    static const bool works = std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
    return works;
}

// The shell expands ASAN_OPTIONS when the command runs: a value of a=1 becomes a=1:detect_leaks=0,
// and an unset one leaves detect_leaks=0 without a stray colon.
std::string UnderStrace(const std::string& options, const std::string& trace)
{
    // LeakSanitizer cannot run in a traced program; the other sanitizers can.
    return "strace -f -o " + ShellQuoted(trace) + " -E \"ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
         + options + " ";
}

std::string KillAtCall(const std::string& syscall, int n)
{
    return "-e inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(n);
}

void KillAtEveryCall(const std::string& syscall, const std::string& otherInjections,
                     const std::function<ProgramResult(const std::string& strace)>& run,
                     const std::function<void(int n, bool killed, const ProgramResult& result)>& afterRun)
{
    // strace ends as its program did, so a program killed shows as the shell's
    // status for a command killed by SIGKILL.
    constexpr int kKilled = 128 + SIGKILL;
    // strace counts calls up to 65535; no run here comes near.
    constexpr int kMostCalls = 65535;
    // A program making three such calls is killed for n = 1, 2 and 3 and ends by itself at n = 4;
    // afterRun sees that last run too.
    for (int n = 1; n <= kMostCalls; ++n) {
        const ProgramResult result = run(UnderStrace(otherInjections + " " + KillAtCall(syscall, n)));
        const bool killed = result.status == kKilled;
        afterRun(n, killed, result);
        if (!killed) {
            return;
        }
    }
}
