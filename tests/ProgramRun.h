// Running one of the project's programs from a test through the shell, with its
// standard streams caught in files, as a user's script would run it.
#pragma once

#include <filesystem>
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
