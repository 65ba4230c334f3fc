/*
 * Turns an argument list into one saved picture: the options are parsed, the picture's name is
 * checked, the file is read, a packer is set to show the chosen solution, and a PackingPicture
 * made from its board is saved. Problem files and solution files take separate branches that both
 * end this way. Expected failures of reading, sizing and saving are rethrown as PictureUserError,
 * so that RunTilmeraPicture, which does all the reporting, can tell them from internal errors.
 */
#include "picture/RunPicture.h"

#include "TilmeraVersion.h"
#include "drawing/PackingPicture.h"
#include "engine/problem/ProblemPacker.h"
#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/SavedFileKind.h"
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFile.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "picture/PictureOptions.h"
#include "platform/PictureFile.h"

#include <QFile>
#include <QString>

#include <exception>
#include <memory>
#include <new>
#include <ostream>

namespace {

// Takes the text by value because it edits its copy: each CR or LF becomes a space, so an error
// text of several lines, or a file name with a line break in it, still gives one line.
void ReportError(std::ostream& err, std::string text)
{
    for (char& ch : text) {
        if (ch == '\n' || ch == '\r') {
            ch = ' ';
        }
    }
    err << "tilmera-picture: " << text << "\n";
}

// Turns a failed save into a PictureUserError, which passes the PictureSizeError handler in
// DrawProblemPicture and reaches RunTilmeraPicture.
void Save(const PackingPicture& picture, const QString& pictureName, PictureFormat format)
{
    try {
        SavePicture(picture, pictureName, format);
    } catch (const PictureFileError& error) {
        throw PictureUserError(TextWithReason(error));
    }
}

// A packing of a problem file, laid on the board of the problem's packer: the
// fixed pieces labelled first, which the picture hatches, and the cells the
// packing leaves empty free, which it leaves white.
void DrawProblemPicture(const PictureOptions& options, const QString& pictureName, PictureFormat format)
{
    ProblemFileContents file;
    try {
        file = ReadProblemFile(options.solutionFile);
    } catch (const ProblemFileError& error) {
        throw PictureUserError(error.what());
    }
    // Counted here because the packings are moved into the packer below.
    const auto count = static_cast<std::int32_t>(file.packings.size());
    // SolutionNumber has already refused numbers below 1, so only the upper end is left to test.
    if (options.solution > count) {
        throw PictureUserError(options.solutionFile + " holds " + std::to_string(count)
                               + " solutions; there is no solution " + std::to_string(options.solution));
    }
    std::unique_ptr<ProblemPacker> packer;
    try {
        packer = std::make_unique<ProblemPacker>(file.problem);
    } catch (const ProblemError& error) {
        throw PictureUserError(options.solutionFile + ": " + error.what());
    }
    packer->SetSolutions(std::move(file.packings));
    // The options count solutions from 1 and ShowSolution from 0, so solution 3 is shown as index
    // 2. The solutions must be set before this call, and the board is read only after it.
    packer->ShowSolution(options.solution - 1);
    try {
        const PackingPicture picture(packer->GetBoardOnView(), packer->GetLabelCount(), options.cellSize,
                                     packer->GetFixedCount());
        Save(picture, pictureName, format);
    } catch (const PictureSizeError& error) {
        throw PictureUserError(error.what());
    }
}

void DrawPicture(const PictureOptions& options)
{
    const QString pictureName = QFile::decodeName(options.pictureFile.c_str());
    // The format is settled from the name before the solution file is read, so a wrong ending is
    // reported without that work.
    const std::optional<PictureFormat> format = PictureFormatOf(pictureName);
    if (!format) {
        throw PictureUserError(options.pictureFile + ": the picture file's name must end in .svg or .png");
    }

    if (SavedFileKindOf(options.solutionFile) == SavedFileKind::ProblemFile) {
        DrawProblemPicture(options, pictureName, *format);
        return;
    }
    // The loader's own texts, with their reasons, as tilmera-solve --open reports them.
    SolutionFile file;
    try {
        file = LoadSolutionFile(options.solutionFile);
    } catch (const StreamError& error) {
        throw PictureUserError(TextWithReason(error));
    } catch (const SolutionFileError& error) {
        throw PictureUserError(error.what());
    }
    QuiloPacker& packer = *file.packer;
    const std::int32_t count = packer.GetSolutionCount();
    if (options.solution > count) {
        throw PictureUserError(options.solutionFile + " holds " + std::to_string(count)
                               + " solutions; there is no solution " + std::to_string(options.solution));
    }
    packer.ShowSolution(options.solution - 1);

    try {
        const PackingPicture picture(packer.GetBoardOnView(), packer.GetPieceCount(), options.cellSize);
        SavePicture(picture, pictureName, *format);
    } catch (const PictureSizeError& error) {
        throw PictureUserError(error.what());
    } catch (const PictureFileError& error) {
        throw PictureUserError(TextWithReason(error));
    }
}

} // namespace

int RunTilmeraPicture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // PictureUserError and std::bad_alloc both derive from std::exception, so their handlers must
    // stand before the general one; otherwise a user's mistake would be reported as an internal
    // error with status 1.
    try {
        const PictureOptions options = ParsePictureOptions(arguments);
        switch (options.action) {
        case PictureOptions::Action::Help:
            out << PictureUsageText();
            return 0;
        case PictureOptions::Action::Version:
            out << "tilmera-picture " << kTilmeraVersion << "\n";
            return 0;
        case PictureOptions::Action::Draw:
            DrawPicture(options);
            return 0;
        }
    } catch (const PictureUserError& error) {
        ReportError(err, error.what());
        return kExitUserError;
    } catch (const std::bad_alloc&) {
        ReportError(err, "out of memory");
        return 1;
    } catch (const std::exception& error) {
        ReportError(err, std::string("internal error: ") + error.what());
        return 1;
    }
    // Reached only if action holds none of the three values the switch names.
    return 1;
}
