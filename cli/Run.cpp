#include "Run.h"

#include "CommandLine.h"
#include "CountCommand.h"
#include "OpenCommand.h"
#include "SolveCommand.h"
#include "UserError.h"

#include <exception>

namespace {

void ReportError(std::ostream& err, std::string text)
{
    for (char& ch : text) {
        if (ch == '\n' || ch == '\r') {
            ch = ' ';
        }
    }
    err << "tilmera-solve: " << text << "\n";
}

} // namespace

int RunTilmeraSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool errIsTerminal)
{
    try {
        const CommandLine line = ParseCommandLine(arguments);
        switch (line.command) {
        case Command::Help:
            out << UsageText();
            return 0;
        case Command::Open:
            return RunOpen(line, out);
        case Command::Solve:
            return RunSolve(line, out, err, errIsTerminal);
        case Command::Count:
            return RunCount(line, out, err, errIsTerminal);
        }
    } catch (const UserError& error) {
        ReportError(err, error.what());
        return EXIT_USER_ERROR;
    } catch (const std::exception& error) {
        ReportError(err, std::string("internal error: ") + error.what());
        return 1;
    }
    return 1;
}
