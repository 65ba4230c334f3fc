#include "Run.h"

#include "CommandLine.h"
#include "CountCommand.h"
#include "OpenCommand.h"
#include "SolveCommand.h"
#include "StandardOutput.h"
#include "SumCommand.h"
#include "UserError.h"

#include "TilmeraVersion.h"

#include "model/ShownText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

// Error texts carry names from the command line and characters from the user's
// files; each is shown so that the message stays one whole line.
void ReportError(std::ostream& err, const std::string& text)
{
    err << "tilmera-solve: " << EscapedText(text) << "\n";
}

// Each command is handed only the options it takes, filled here and nowhere else.
PieceSetOptions PieceSetOptionsOf(const CommandLine& line)
{
    return {.pieceSize = line.pieceSize, .pieceSetFile = line.pieceSetFile, .piecesFile = line.piecesFile,
            .oneSided = line.oneSided, .each = line.each};
}

SolveOptions SolveOptionsOf(const CommandLine& line)
{
    return {.set = PieceSetOptionsOf(line), .boxFile = line.boxFile, .outFile = line.outFile,
            .maxSolutions = line.maxSolutions, .budget = line.budget, .estimateOnly = line.estimateOnly};
}

CountOptions CountOptionsOf(const CommandLine& line)
{
    return {.set = PieceSetOptionsOf(line), .boxFile = line.boxFile, .threads = line.threads,
            .part = {line.part, line.parts}, .estimateOnly = line.estimateOnly};
}

int RunCommand(const CommandLine& line, std::ostream& out, std::ostream& err, Terminals terminals)
{
    switch (line.command) {
    case Command::Help:
        WriteStandardOutput(out, UsageText());
        return 0;
    case Command::Version:
        out << "tilmera-solve " << kTilmeraVersion << "\n";
        return 0;
    case Command::Open:
        return RunOpen({.file = line.openFile, .show = line.show}, out);
    case Command::Solve:
        return RunSolve(SolveOptionsOf(line), out, err, terminals.err, terminals.out);
    case Command::Count:
        return RunCount(CountOptionsOf(line), out, err, terminals.err);
    case Command::Sum:
        return RunSum({.partFiles = line.partFiles}, out);
    }
    return 1;
}

} // namespace

int RunTilmeraSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    Terminals terminals)
{
    try {
        const int status = RunCommand(ParseCommandLine(arguments), out, err, terminals);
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
    } catch (const std::bad_alloc&) {
        // The machine's limit, not a fault of the program.
        ReportError(err, "not enough memory");
        return EXIT_USER_ERROR;
    } catch (const std::exception& error) {
        ReportError(err, std::string("internal error: ") + error.what());
        return 1;
    }
}
