#include "Run.h"

#include "CommandLine.h"
#include "CountCommand.h"
#include "OpenCommand.h"
#include "SolveCommand.h"
#include "SumCommand.h"
#include "UserError.h"

#include "TilmeraVersion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Error texts carry names from the command line and characters from the user's
// files; a control character among them would break the one line or steer the
// terminal, so each is shown as its C escape. The program's own texts hold none.
std::string Escaped(const std::string& text)
{
    std::string shown;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\a': shown += "\\a"; continue;
        case '\b': shown += "\\b"; continue;
        case '\t': shown += "\\t"; continue;
        case '\n': shown += "\\n"; continue;
        case '\v': shown += "\\v"; continue;
        case '\f': shown += "\\f"; continue;
        case '\r': shown += "\\r"; continue;
        default: break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            shown += code;
        } else {
            shown += ch;
        }
    }
    return shown;
}

void ReportError(std::ostream& err, const std::string& text)
{
    err << "tilmera-solve: " << Escaped(text) << "\n";
}

int RunCommand(const CommandLine& line, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    switch (line.command) {
    case Command::Help:
        out << UsageText();
        return 0;
    case Command::Version:
        out << "tilmera-solve " << kTilmeraVersion << "\n";
        return 0;
    case Command::Open:
        return RunOpen(line, out);
    case Command::Solve:
        return RunSolve(line, out, err, errIsTerminal);
    case Command::Count:
        return RunCount(line, out, err, errIsTerminal);
    case Command::Sum:
        return RunSum(line, out);
    }
    return 1;
}

} // namespace

int RunTilmeraSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool errIsTerminal)
{
    try {
        const int status = RunCommand(ParseCommandLine(arguments), out, err, errIsTerminal);
        // A full disk shows only when the buffered output is written out.
        errno = 0;
        out.flush();
        if (!out) {
            const int code = errno;
            throw UserError(std::string("cannot write standard output") + (code != 0 ? ": " : "")
                            + (code != 0 ? std::strerror(code) : ""));
        }
        return status;
    } catch (const UserError& error) {
        ReportError(err, error.what());
        return EXIT_USER_ERROR;
    } catch (const std::exception& error) {
        ReportError(err, std::string("internal error: ") + error.what());
        return 1;
    }
}
