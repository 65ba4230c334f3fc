/*
 * Wraps a caller's command in a shell line that sends its streams to files, waits for it to end,
 * then loads those files into the result.
 */
#include "ProgramRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char ch : text) {
        // A single quote cannot be escaped inside single quotes, so the word is closed, the quote
        // escaped and the word reopened: it's becomes 'it'\''s'.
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
    // The braces make the redirections cover a whole command list, not just its last command.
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
