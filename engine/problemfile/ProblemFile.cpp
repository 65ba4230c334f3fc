// Problem files between their text and the program's objects, and on disk.
#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/StoredProblem.h"

#include "model/FileErrors.h"
#include "model/FileReplacement.h"
#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/SmallTextFile.h"


namespace {

// Flattens the piece's codes orientation by orientation, square by square, into one list of
// orientations * squares numbers. With 2 orientations of 4 squares there are 8 codes, and index 4
// is the first square of the second orientation.
StoredPiece StoredPieceOf(const Polyomino& piece, PieceCount count)
{
    StoredPiece stored;
    stored.squares = piece.GetSquareCount();
    stored.orientations = piece.GetOrientationCount();
    stored.count = count;
    for (std::int32_t k = 0; k < stored.orientations; ++k) {
        for (std::int32_t m = 0; m < stored.squares; ++m) {
            stored.codes.push_back(piece.GetCode(k, m));
        }
    }
    return stored;
}

// Copies the problem into the plain record that is checked and written as text. Failures leave as
// FileFormatError, which ProblemFileText turns into a ProblemFileError with its own wording.
StoredProblem StoredProblemOf(const PackingProblem& problem, std::string_view setName)
{
    if (problem.pieces == nullptr) {
        throw FileFormatError("the problem has no set of pieces");
    }
    const Polyominoes& pieces = *problem.pieces;
    // The loop below reads one count per piece by index, so a shorter list must be refused before
    // it.
    if (problem.counts.size() != static_cast<std::size_t>(pieces.GetCount())) {
        throw FileFormatError("the problem has " + std::to_string(problem.counts.size()) + " counts for the set's "
                              + std::to_string(pieces.GetCount()) + " pieces");
    }
    StoredProblem stored;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        stored.pieces.push_back(StoredPieceOf(pieces.GetPiece(j), problem.counts[static_cast<std::size_t>(j)]));
    }
    stored.cells = problem.cells;
    stored.mayStayEmpty = problem.mayStayEmpty;
    stored.fixed = problem.fixed;
    stored.setName = setName;
    return stored;
}

// A piece taken as stored, through the piece record of a solution file, which
// keeps its orientations as they stand.
Polyomino PieceOf(const StoredPiece& stored)
{
    // The fields must be written in the order in which Polyomino's stream constructor reads them:
    // squares, orientations, codes. The bytes are then opened as a second stream, so that reading
    // starts at the front.
    FileStream record = FileStream::InMemory();
    record.WriteInt32(stored.squares);
    record.WriteInt32(stored.orientations);
    record.WriteInt32s(stored.codes);
    FileStream in = FileStream::FromBytes(record.Bytes());
    return Polyomino(in);
}

// Takes the file by value and moves its lists out, so that a large store of packings is not
// copied. Pieces and counts are filled in the same loop, which keeps count j with piece j.
ProblemFileContents ContentsOf(StoredProblemFile file)
{
    StoredProblem& stored = file.problem;
    std::vector<Polyomino> pieces;
    ProblemFileContents contents;
    for (const StoredPiece& piece : stored.pieces) {
        pieces.push_back(PieceOf(piece));
        contents.problem.counts.push_back(piece.count);
    }
    contents.pieces = std::make_unique<Polyominoes>(std::move(pieces));
    // problem.pieces does not own the set; it points into the one that contents.pieces holds, so
    // it can be set only once that exists. Moving the contents hands over the ownership and leaves
    // the set at its address, so the pointer stays good as long as the owner lives.
    contents.problem.pieces = contents.pieces.get();
    contents.problem.cells = std::move(stored.cells);
    contents.problem.mayStayEmpty = std::move(stored.mayStayEmpty);
    contents.problem.fixed = std::move(stored.fixed);
    contents.packings = std::move(file.packings);
    contents.setName = std::move(stored.setName);
    return contents;
}

// Words the failure for the end of a message that already names the file. The switch has no
// default, so a compiler can warn when a new kind of problem is not handled; the last return
// serves values outside the enumeration.
std::string SmallTextFileReason(const SmallTextFile& file)
{
    switch (file.problem) {
    case SmallTextFile::Problem::None: return "";
    case SmallTextFile::Problem::NoSuchFile: return "no such file";
    case SmallTextFile::Problem::NotAFile: return "not a file";
    case SmallTextFile::Problem::TooLarge:
        // Shifting right by 20 divides by 1,048,576, so a limit of 3,145,728 bytes would read as 3
        // MiB.
        return "larger than " + std::to_string(kMaxProblemFileBytes >> 20) + " MiB, more than any problem file";
    case SmallTextFile::Problem::CannotOpen: return file.detail.empty() ? "cannot be opened" : file.detail;
    case SmallTextFile::Problem::ReadError: return "cannot be read: " + file.detail;
    }
    return "";
}

} // namespace

bool SameProblemFileContents(const ProblemFileContents& a, const ProblemFileContents& b)
{
    // Each problem must point at the set its own contents hold; contents without a set, or with a
    // pointer leading elsewhere, are equal to nothing, not even themselves. Equal piece counts
    // also keep GetPiece(j) in range on both sides of the loop.
    if (a.pieces == nullptr || b.pieces == nullptr || a.problem.pieces != a.pieces.get()
        || b.problem.pieces != b.pieces.get() || a.pieces->GetCount() != b.pieces->GetCount()) {
        return false;
    }
    for (std::int32_t j = 0; j < a.pieces->GetCount(); ++j) {
        // Two files read separately hold two sets at different addresses, so the pieces are
        // compared by their orientations and not by pointer.
        if (!SameOrientations(a.pieces->GetPiece(j), b.pieces->GetPiece(j))) {
            return false;
        }
    }
    // Packings are compared in their stored order, so the same ones listed in another order do not
    // match.
    return a.problem.counts == b.problem.counts && a.problem.cells == b.problem.cells
        && a.problem.mayStayEmpty == b.problem.mayStayEmpty && a.problem.fixed == b.problem.fixed
        && a.packings == b.packings && a.setName == b.setName;
}

std::string ProblemFileText(const PackingProblem& problem, std::span<const ProblemPacking> packings,
                            std::string_view setName)
{
    std::string text;
    try {
        const StoredProblem stored = StoredProblemOf(problem, setName);
        // The same check runs when a file is read, so a problem or packing that it would refuse on
        // reading is refused here, before any text is made.
        CheckStoredProblem(stored, packings);
        text = StoredProblemText(stored, packings);
    } catch (const FileFormatError& error) {
        throw ProblemFileError(std::string("cannot be saved as a problem file: ") + error.what());
    }
    // The limits keep every file under the bound; should they ever not, the
    // file is not written rather than written unreadable.
    if (text.size() > kMaxProblemFileBytes) {
        throw ProblemFileError("cannot be saved as a problem file: it would be larger than "
                               + std::to_string(kMaxProblemFileBytes >> 20) + " MiB");
    }
    return text;
}

ProblemFileContents ParseProblemFile(std::string_view text, std::string_view name)
{
    try {
        // Tested before parsing, so that an oversized text costs no work. It is thrown as a
        // FileFormatError for the catch below to add the name and the common wording.
        if (text.size() > kMaxProblemFileBytes) {
            throw FileFormatError("it is larger than " + std::to_string(kMaxProblemFileBytes >> 20)
                                  + " MiB, more than any problem file");
        }
        StoredProblemFile file = ParseStoredProblem(text);
        // Comes before ContentsOf, so that pieces are built only from a record that has passed the
        // check.
        CheckStoredProblem(file.problem, file.packings);
        return ContentsOf(std::move(file));
    } catch (const FileFormatError& error) {
        throw ProblemFileError(std::string(name) + ": not a valid problem file: " + error.what());
    }
}

void WriteProblemFile(const std::string& path, const PackingProblem& problem,
                      std::span<const ProblemPacking> packings, std::string_view setName)
{
    std::string text;
    try {
        // The whole text is made before the disk is touched, so a problem that cannot be saved
        // leaves the file at this path as it was.
        text = ProblemFileText(problem, packings, setName);
    } catch (const ProblemFileError& error) {
        // ProblemFileText knows no path, so it is put in front of the message here.
        throw ProblemFileError(path + ": " + error.what());
    }
    try {
        ReplaceFileContents(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const StreamError& error) {
        const std::string what = error.what();
        const std::string reason = error.Reason().empty() ? "" : ": " + error.Reason();
        // The path goes in front unless the message starts with "Cannot create file"; either way
        // the stream's reason follows when there is one.
        throw ProblemFileError(what.starts_with("Cannot create file") ? what + reason : path + ": " + what + reason);
    }
}

ProblemFileContents ReadProblemFile(const std::string& path)
{
    const SmallTextFile file = ReadSmallTextFile(path, kMaxProblemFileBytes);
    if (file.problem != SmallTextFile::Problem::None) {
        throw ProblemFileError("Cannot open file " + path + ": " + SmallTextFileReason(file));
    }
    // The path serves as the name in parse errors, so a file that cannot be read and one that
    // cannot be parsed both raise a ProblemFileError naming it.
    return ParseProblemFile(file.text, path);
}
