// Whole-or-nothing opening of solution files, and saving through a temporary file.
#include "engine/SolutionFile.h"

#include "engine/QuiloPacker.h"
#include "engine/SolutionFileCheck.h"
#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

namespace {

// A file that is removed when it goes out of scope, unless it was kept.
class TemporaryFile {
public:
    // Construct this only once the file has been created, because from then on the destructor
    // removes whatever has this name.
    explicit TemporaryFile(std::filesystem::path&& path) noexcept
        : Path(std::move(path))
    {
    }
    // A copy would be a second owner, and could remove a file that the first was told to keep.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!Kept) {
            // The overload with an error code keeps a failed removal from throwing out of the
            // destructor.
            std::error_code ignored;
            std::filesystem::remove(Path, ignored);
        }
    }

    const std::filesystem::path& GetPath() const { return Path; }
    void Keep() { Kept = true; }

private:
    std::filesystem::path Path;
    bool Kept = false;
};

// A hidden name beside `path` that no file has yet.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path, std::uint32_t tag)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string name(1, '.');
    name.append(path.filename().string()).append(1, '.');
    // Writes the tag as eight hex digits, highest first: `box.dat` with tag 0x1a2b becomes
    // `.box.dat.00001a2b.tmp`.
    for (int shift = 28; shift >= 0; shift -= 4) {
        name += digits[(tag >> shift) & 0xF];
    }
    name.append(".tmp");
    // Staying in the target's directory lets the later rename replace the target without crossing
    // file systems.
    return path.parent_path() / name;
}

bool PiecesMatchSearch(const Polyominoes& pieces, const QuiloPacker& packer)
{
    return pieces.GetCount() == packer.GetPieceCount() && pieces.GetPieceSize() == packer.GetPieceSize()
        && pieces.GetOrientationTotal() == packer.GetOrientationTotal();
}

} // namespace

SolutionFile ReadSolutionFile(FileStream& stream, const std::string& name)
{
    // Names the record being read for the error message, so it must be updated before each read
    // starts.
    const char* record = "box record";
    try {
        auto pattern = std::make_unique<QuiloPattern>(stream);
        // Each record is checked before the next is built on it, and nothing is returned until all
        // three have passed.
        CheckBoxRecord(*pattern);
        record = "piece-set record";
        auto pieces = std::make_unique<Polyominoes>(stream);
        CheckPieceSet(*pieces, *pattern);
        record = "solution record";
        auto packer = std::make_unique<QuiloPacker>(*pattern, *pieces);
        packer->ReadSolutions(stream);
        CheckSolutionRecord(*pieces, *packer);
        return {std::move(pattern), std::move(pieces), std::move(packer)};
    } catch (const StreamError& error) {
        throw SolutionFileError(name + ": " + error.what() + ": the file ends inside its " + record);
    } catch (const FileFormatError& error) {
        throw SolutionFileError(name + ": not a valid solution file: " + error.what());
    }
}

SolutionFile LoadSolutionFile(const std::string& path)
{
    // Opening happens outside ReadSolutionFile's try block, so a failure to open is not reported
    // as a file that ends too early.
    FileStream stream = FileStream::Open(path);
    return ReadSolutionFile(stream, path);
}

void WriteSolutionFile(FileStream& stream, const QuiloPattern& pattern, const Polyominoes& pieces,
                       const QuiloPacker& packer)
{
    // The order must match the one in which ReadSolutionFile reads the records.
    pattern.Write(stream);
    pieces.Write(stream);
    packer.WriteSolutions(stream);
}

void SaveSolutionFile(const std::string& path, const QuiloPattern& pattern, const Polyominoes& pieces,
                      const QuiloPacker& packer)
{
    // Both checks come before any file is created, so a refused save leaves the disk untouched.
    if (!PiecesMatchSearch(pieces, packer)) {
        throw SolutionFileError("The piece set is not the one the solutions were found with");
    }
    if (!BoxMatchesSearch(pattern, packer)) {
        throw SolutionFileError("The box was changed after its solutions were found; find them again before saving");
    }

    std::random_device random;
    // Declared before the stream, so it is destroyed after it: when an exception leaves this
    // function, the stream goes first and the file is removed next.
    std::optional<TemporaryFile> temporary;
    std::optional<FileStream> stream;
    for (int attempt = 0; !temporary; ++attempt) {
        std::filesystem::path name = TemporaryNameBeside(path, random());
        try {
            stream.emplace(FileStream::CreateNew(name.string()));
            temporary.emplace(std::move(name));
        } catch (const StreamError&) {
            std::error_code ignored;
            // Only a name already taken is worth another tag, up to eight tries in all; any other
            // failure is reported at once. `name` is still intact here if creation failed, as it
            // is moved from only afterwards.
            if (attempt == 7 || !std::filesystem::exists(name, ignored)) {
                throw StreamError("Cannot create file " + path);
            }
        }
    }

    WriteSolutionFile(*stream, pattern, pieces, packer);
    // The file must be complete and closed before it takes the target's name; until the rename, an
    // existing file at `path` is unchanged.
    stream->Close();
    std::error_code error;
    std::filesystem::rename(temporary->GetPath(), path, error);
    if (error) {
        throw StreamError("Cannot create file " + path);
    }
    // Reached only after the rename succeeded; every earlier exit by exception leaves the removal
    // to the destructor.
    temporary->Keep();
}
