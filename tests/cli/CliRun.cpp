/*
 * Builds one shell command line that runs the program under test, hands it to RunCaught, and makes
 * and checks the texts that the tests compare. Solve joins the parts of a Redirect in a fixed
 * order: folder, setup, memory limit, time limit, dropped capabilities, prefix, program,
 * arguments. Checked works out the expected check line with Fnv1a64, apart from the program that
 * is being tested.
 */
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <unistd.h>

ProgramResult Solve(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                    const Redirect& redirect)
{
    // One folder serves every call in this process, so a run overwrites the streams of the run
    // before it.
    static const TempFolder streams;
    std::string command = "cd " + ShellQuoted(folder.string()) + " && " + redirect.setup;
    if (redirect.memoryKB > 0) {
        command += "ulimit -v " + std::to_string(redirect.memoryKB) + " && ";
    }
    if (redirect.seconds > 0) {
        command += "timeout -s KILL " + std::to_string(redirect.seconds) + " ";
    }
    // Only root has these capabilities to lose. They let it pass over permission bits and over the
    // sticky bit's rule that only an owner replaces a file.
    if (redirect.asUser && geteuid() == 0) {
        command += "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner -- ";
    }
    // The prefix goes in unquoted, since it holds several shell words and must end with its own
    // space; the program and its arguments are quoted one by one.
    command += redirect.prefix + ShellQuoted(TILMERA_SOLVE);
    for (const std::string& argument : arguments) {
        command.append(1, ' ').append(ShellQuoted(argument));
    }
    const std::string output = redirect.output.empty() ? (streams / "out").string() : redirect.output;
    return RunCaught(command, redirect.input, output, streams / "err");
}

std::string Example(const std::string& name)
{
    return std::string(TILMERA_EXAMPLES) + "/" + name;
}

void ExpectRefusal(const ProgramResult& result, const std::string& message)
{
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("tilmera-solve: "), 0u) << result.err;
    // The first line feed must be the last character, which rules out a second line as well as a
    // missing line end.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
}

Redirect AsUser()
{
    Redirect redirect;
    redirect.asUser = true;
    return redirect;
}

std::string Fnv1a64(const Bytes& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3;
    }
    // Room for 16 digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string Checked(const std::string& lines, const std::string& version)
{
    const std::string written = "written by tilmera-solve " + version;
    const std::string checked = lines + written;
    // The check value covers the version's words too, but not the ", check " after them.
    return checked + ", check " + Fnv1a64(Bytes(checked.begin(), checked.end())) + "\n";
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const char* const kSmallProblemFile =
    "{\n"
    "  \"format\": \"tilmera-problem\",\n"
    "  \"version\": 1,\n"
    "  \"set name\": \"Small pieces\",\n"
    "  \"pieces\": [\n"
    "    {\"squares\": 1, \"count\": \"0-2\", \"orientations\": [[0]]},\n"
    "    {\"squares\": 2, \"count\": \"any\", \"orientations\": [[0, 1], [0, 2]]},\n"
    "    {\"squares\": 3, \"count\": \"1\", \"orientations\": [[0, 1, 4], [1, 3, 4], [0, 3, 4], [0, 1, 3]]},\n"
    "    {\"squares\": 3, \"count\": \"0-1\", \"orientations\": [[0, 1, 4], [1, 3, 4], [0, 3, 4], [0, 1, 3]]}\n"
    "  ],\n"
    "  \"box\": {\n"
    "    \"cells\": [\n"
    "      [0, 0], [1, 0], [2, 0],\n"
    "      [0, 1], [2, 1], [3, 1],\n"
    "      [2, 2], [3, 2]\n"
    "    ],\n"
    "    \"may stay empty\": [\n"
    "      [3, 0]\n"
    "    ]\n"
    "  },\n"
    "  \"fixed pieces\": [\n"
    "    {\"piece\": 3, \"orientation\": 2, \"anchor\": [1, 1]}\n"
    "  ],\n"
    "  \"packings\": [\n"
    "    [[2, 2, 0, 0], [2, 1, 1, 0], [1, 1, 3, 1], [4, 3, 2, 1]],\n"
    "    [[2, 2, 0, 0], [2, 1, 1, 0], [2, 2, 3, 0], [2, 2, 2, 1], [1, 1, 3, 2]]\n"
    "  ]\n"
    "}\n";
