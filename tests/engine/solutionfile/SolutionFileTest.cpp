// Solution files: the byte layout of each record, round trips, short files, extra
// bytes, a reordered set, and saving: whole or not at all, through links to the
// real target, keeping the permission bits, with names as long as allowed.
#include "tests/support/SolutionFileSupport.h"

#include "drawing/BoardPicture.h"
#include "engine/solutionfile/SolutionFile.h"
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/FileErrors.h"
#include "model/FileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

// The first 8 packings of the pentominoes in the 6 x 10 box.
const Solved& Sample()
{
    // Built on the first call and shared by the tests that follow, so the search runs once. The
    // const does not reach through its pointers: a test that edits the box must build a Solved of
    // its own.
    static const Solved solved(RectanglePicture(6, 10), 5, 8);
    return solved;
}

// The stream ends with this call while the returned file is used on, and the name is what the
// error texts begin with.
SolutionFile Read(const Bytes& bytes, const std::string& name = "test.tlm")
{
    FileStream stream = FileStream::FromBytes(bytes);
    return ReadSolutionFile(stream, name);
}

// The other half of a round trip: feeding Read's result through here gives bytes that can be
// compared with the ones read.
Bytes Written(const SolutionFile& file)
{
    FileStream stream = FileStream::InMemory();
    WriteSolutionFile(stream, *file.pattern, *file.pieces, *file.packer);
    return stream.Bytes();
}

// Two steps in a fixed order: ShowSolution puts solution k on view in the packer, then the board
// on view is drawn. The call changes what the file's packer shows.
std::string Shown(const SolutionFile& file, int k)
{
    file.packer->ShowSolution(k);
    return BoardPicture(file.packer->GetBoardOnView(), "ABCDEFGHIJKL");
}

struct SetCase {
    const char* name;
    int pieceSize;
    std::size_t bytes;
    // The first numbers of the record, as few as the case wants to pin; the rest is covered by the
    // size and the round trip.
    Ints start;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

class SetRecord : public testing::TestWithParam<SetCase> {};

TEST_P(SetRecord, HasItsSizeAndStartAndReadsBackToTheSameBytes)
{
    const SetCase& c = GetParam();
    FileStream out = FileStream::InMemory();
    Polyominoes(c.pieceSize).Write(out);
    const Bytes bytes = out.Bytes();
    EXPECT_EQ(bytes.size(), c.bytes);
    const Ints ints = ToInts(bytes);
    // Compares just as many leading numbers as the case lists, so the record must be at least that
    // long.
    EXPECT_EQ(Ints(ints.begin(), ints.begin() + static_cast<std::ptrdiff_t>(c.start.size())), c.start);

    FileStream in = FileStream::FromBytes(bytes);
    const Polyominoes read(in);
    EXPECT_EQ(read.GetOrientationTotal(), Polyominoes(c.pieceSize).GetOrientationTotal());
    // Writing the set that was read compares the codes too, which equal orientation totals alone
    // would not show.
    FileStream again = FileStream::InMemory();
    read.Write(again);
    EXPECT_EQ(again.Bytes(), bytes);
}

// A record is piece size and piece count, then for each piece its squares, its orientations and
// their codes, in 4-byte numbers. Tetrominoes: 2 + 5 * 2 + 19 * 4 = 88 numbers, 352 bytes.
// Pentominoes: 2 + 12 * 2 + 63 * 5 = 341 numbers, 1364 bytes. Hexominoes: 2 + 35 * 2 + 216 * 6 =
// 1368 numbers, 5472 bytes.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, SetRecord,
    testing::Values(SetCase{"Tetrominoes", 4, 352, {4, 5, 4, 2, 0, 1, 2, 3, 0, 4, 8, 12}},
                    SetCase{"Pentominoes", 5, 1364, {5, 12, 5, 4, 0, 1, 2, 6, 11, 2, 5, 6, 7, 12, 1, 6, 10, 11, 12, 0, 5, 6, 7, 10}},
                    SetCase{"Hexominoes", 6, 5472, {6, 35, 6, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxRecord, HoldsOnlyTheStoredCellsAndReadsBackWithMinusOneInTheRest)
{
    QuiloPattern pattern(60);
    // Two cells short of the capacity. The cells run along rows of ten, so the last one, i = 57,
    // is at 7,5.
    for (int i = 0; i < 58; ++i) {
        pattern.AddCell(i % 10, i / 10);
    }
    FileStream out = FileStream::InMemory();
    pattern.Write(out);
    // Two numbers for capacity and count, then two for each stored cell; the two unused places
    // take no bytes.
    ASSERT_EQ(out.Bytes().size(), 8u + 8 * 58);
    const Ints ints = ToInts(out.Bytes());
    // The x values stand together, followed by the y values. With 58 cells, x starts at number 2
    // and y at number 60, so number 117 is the y of the last cell, 5.
    EXPECT_EQ((Ints{ints[0], ints[1], ints[2], ints[3], ints[2 + 58], ints[2 + 58 + 57]}), (Ints{60, 58, 0, 1, 0, 5}));

    FileStream in = FileStream::FromBytes(out.Bytes());
    QuiloPattern read(in);
    EXPECT_EQ(read.GetCapacity(), 60);
    ASSERT_EQ(read.GetCount(), 58);
    EXPECT_EQ((Ints{read.GetX(57), read.GetY(57)}), (Ints{7, 5}));
    EXPECT_EQ((Ints{read.GetX(58), read.GetY(58), read.GetX(59), read.GetY(59)}), (Ints{-1, -1, -1, -1}));
    // The capacity came back as 60, not 58, so exactly two more cells fit. All three cells tried
    // are new ones, which leaves fullness as the reason for the last 0.
    EXPECT_EQ(read.AddCell(9, 5), 1);
    EXPECT_EQ(read.AddCell(8, 5), 1);
    EXPECT_EQ(read.AddCell(0, 9), 0) << "full at its capacity";
}

TEST(SolutionFile, WithoutSolutionsEndsRightAfterTheCount)
{
    // The box has the 20 cells that five tetrominoes cover, yet no packing exists: on a chessboard
    // colouring the T covers 3 and 1, the others 2 and 2, while the box has 10 of each.
    const Solved none(RectanglePicture(5, 4), 4);
    ASSERT_EQ(none.packer->GetSolutionCount(), 0);
    const Bytes bytes = none.FileBytes();
    // 168 bytes of box (8 + 8 * 20), 352 of tetrominoes and 4 of solution count.
    ASSERT_EQ(bytes.size(), 524u);
    EXPECT_EQ(ToInts(bytes).back(), 0);
    EXPECT_EQ(Read(bytes).packer->GetSolutionCount(), 0);
}

TEST(SolutionFile, ReadsBackTheSameSolutionsAndWritesTheSameBytes)
{
    const Bytes bytes = Sample().FileBytes();
    // 488 bytes of box (8 + 8 * 60), 1364 of pentominoes and 4 of count make 1856. A solution
    // takes 96: two 4-byte numbers for each of 12 pieces.
    ASSERT_EQ(bytes.size(), 1856u + 96 * 8);
    const SolutionFile file = Read(bytes);
    ASSERT_EQ(file.packer->GetSolutionCount(), 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(SolutionOf(*file.packer, k), SolutionOf(*Sample().packer, k));
    }
    EXPECT_EQ(Written(file), bytes);
    EXPECT_EQ(file.packer->Step(100), -1) << "solutions read from a file are not searched on from";
}

TEST(SolutionFile, CutShortAnywhereIsRefusedAndNothingIsHandedOver)
{
    const Bytes bytes = Sample().FileBytes();
    SolutionFile held = Read(bytes);
    const QuiloPacker* heldPacker = held.packer.get();
    // Tries each length from 0 to one byte short of the whole, so cuts fall inside numbers as well
    // as between records.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        try {
            // The assignment runs after Read has returned, so a throw inside Read must leave the
            // held file as it was; the checks after the loop rely on that.
            held = Read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)), "cut.tlm");
            ADD_FAILURE() << "a file of " << length << " bytes was opened";
        } catch (const SolutionFileError& error) {
            const std::string text = error.what();
            ASSERT_EQ(text.find("cut.tlm: Stream read error"), 0u) << text;
        }
    }
    EXPECT_EQ(held.packer.get(), heldPacker);
    EXPECT_EQ(held.packer->GetSolutionCount(), 8);
}

TEST(SolutionFile, EndingAtTheSolutionCountNamesTheSolutionRecord)
{
    Bytes bytes = Sample().FileBytes();
    // Drops the eight solutions and the 4-byte count, which leaves 1852 bytes: the box and the set
    // are whole and the solution record has not begun.
    bytes.resize(bytes.size() - 96 * 8 - 4);
    // The inner catch checks the text and throws again, so that EXPECT_THROW still sees the type.
    // Without the second throw the outer check would fail.
    EXPECT_THROW(
        {
            try {
                Read(bytes, "x.tlm");
            } catch (const SolutionFileError& error) {
                EXPECT_STREQ(error.what(), "x.tlm: Stream read error: the file ends inside its solution record");
                throw;
            }
        },
        SolutionFileError);
}

TEST(SolutionFile, BytesAfterTheSolutionRecordAreIgnored)
{
    const Bytes bytes = Sample().FileBytes();
    Bytes longer = bytes;
    // Four bytes that would read as the number -1, then three that do not fill a number. Neither
    // may count as a solution or as an error.
    longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3});
    const SolutionFile file = Read(longer);
    EXPECT_EQ(file.packer->GetSolutionCount(), 8);
    EXPECT_EQ(Written(file), bytes);
}

// Piece 1's orientations stored in reverse order, with the solutions' placement
// indexes renumbered to match: the set is read as stored, and the same packings
// come out.
TEST(SolutionFile, ReorderedSetIsReadAsStoredAndIndexesCountOverIt)
{
    const Bytes original = Sample().FileBytes();
    Ints ints = ToInts(original);
    const std::size_t setStart = 2 + 2 * 60;
    // Skips the set's size and count and the piece's own two numbers; the codes follow, five to an
    // orientation.
    const std::size_t codes = setStart + 4; // piece 1: 5 squares, 4 orientations
    ASSERT_EQ((Ints{ints[setStart + 2], ints[setStart + 3]}), (Ints{5, 4}));
    // Two swaps reverse four orientations: 0 with 3, then 1 with 2. A third pass would start
    // undoing them.
    for (int k = 0; k < 2; ++k) {
        std::swap_ranges(ints.begin() + static_cast<std::ptrdiff_t>(codes + 5 * k),
                         ints.begin() + static_cast<std::ptrdiff_t>(codes + 5 * k + 5),
                         ints.begin() + static_cast<std::ptrdiff_t>(codes + 5 * (3 - k)));
    }
    // The set takes 1364 / 4 = 341 numbers and the count one more, so the solutions start at
    // number 122 + 341 + 1 = 464.
    const std::size_t solutionsStart = setStart + 1364 / 4 + 1;
    // The placement index is the first number of each pair, hence the step of two.
    for (std::size_t i = solutionsStart; i < ints.size(); i += 2) {
        // Indexes run over the orientations of the whole set, and piece 1 holds 0 to 3. There i
        // becomes 3 - i, so 0 becomes 3; the later pieces keep theirs.
        if (ints[i] < 4) {
            ints[i] = 3 - ints[i];
        }
    }
    const SolutionFile reordered = Read(ToBytes(ints));
    EXPECT_EQ(reordered.pieces->GetPiece(0).GetCode(0, 0), 0);
    EXPECT_EQ(reordered.pieces->GetPiece(0).GetCode(0, 4), 10) << "stored orientation 3 comes first";
    const SolutionFile plain = Read(original);
    // Equal pictures would prove little if the indexes had stayed the same, so at least one
    // solution has to differ in its stored form.
    bool renumbered = false;
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Shown(reordered, k), Shown(plain, k));
        renumbered = renumbered || SolutionOf(*reordered.packer, k) != SolutionOf(*plain.packer, k);
    }
    EXPECT_TRUE(renumbered);
    EXPECT_EQ(Written(reordered), ToBytes(ints));
}

TEST(SolutionFileOnDisk, SavesWholeFilesAndOpensThemAgain)
{
    TempFolder folder;
    const std::string path = (folder / "sample.tlm").string();
    // Longer than the 2624 bytes saved over it, so that a tail of the old file left behind would
    // show.
    WriteFileBytes(path, Bytes(5000, 1));
    SaveSolutionFile(path, *Sample().pattern, *Sample().pieces, *Sample().packer);
    EXPECT_EQ(ReadFileBytes(path), Sample().FileBytes());
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"sample.tlm"});
    EXPECT_EQ(LoadSolutionFile(path).packer->GetSolutionCount(), 8);
}

TEST(SolutionFileOnDisk, FailedSaveLeavesNoFileBehind)
{
    TempFolder folder;
    // Three targets that cannot be written: a folder, a path whose folder does not exist, and a
    // link that points to itself.
    std::filesystem::create_directory(folder / "taken.tlm");
    std::filesystem::create_symlink("loop.tlm", folder / "loop.tlm");
    const std::string taken = (folder / "taken.tlm").string();
    const std::string missing = (folder / "no" / "x.tlm").string();
    const std::string loop = (folder / "loop.tlm").string();
    std::vector<std::string> reasons;
    for (const std::string& path : {taken, missing, loop}) {
        try {
            SaveSolutionFile(path, *Sample().pattern, *Sample().pieces, *Sample().packer);
            ADD_FAILURE() << "saved to " << path;
        } catch (const StreamError& error) {
            EXPECT_EQ(error.what(), "Cannot create file " + path);
            reasons.push_back(error.Reason());
        }
    }
    // In the order of the loop above. A save that went through would also leave this list short.
    EXPECT_EQ(reasons, (std::vector<std::string>{"Is a directory", "No such file or directory",
                                                 "Too many levels of symbolic links"}));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"loop.tlm", "taken.tlm"}));
}

TEST(SolutionFileOnDisk, WriteStoppedPartWayLeavesTheOldFileAndNoOther)
{
    TempFolder folder;
    const std::string path = (folder / "kept.tlm").string();
    const Bytes old(100, 7);
    WriteFileBytes(path, old);
    // Stays empty if the save succeeds, and the comparison below then fails.
    std::string error;
    {
        // The file needs 2624 bytes, so the write is stopped after it has begun. The block ends
        // the limit's life before the files are looked at.
        const FileSizeLimit limit(1000);
        try {
            SaveSolutionFile(path, *Sample().pattern, *Sample().pieces, *Sample().packer);
        } catch (const StreamError& thrown) {
            error = TextWithReason(thrown);
        }
    }
    EXPECT_EQ(error, "Stream write error: File too large");
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"kept.tlm"});
}

// Where a save lands. Links are made in the order given, relative to the folder;
// "@" at the start of a link's target stands for the folder itself.
struct LandingCase {
    const char* name;
    // Made first, then the old files, then the links, since a file or link needs its folder to be
    // there.
    std::vector<std::string> folders;
    std::vector<std::string> oldFiles;
    std::vector<std::pair<std::string, std::string>> links;
    std::string saveTo;
    // The path that must hold the saved bytes and be no link itself; it may be a file that did not
    // exist before.
    std::string landsIn;
};

void PrintTo(const LandingCase& c, std::ostream* out) { *out << c.name; }

// Every entry under `root`, links not followed, as paths relative to it, sorted.
std::vector<std::string> EntriesUnder(const std::filesystem::path& root)
{
    // A root that ends in a separator has no filename; its parent path is the same folder without
    // the separator, "a/b/" giving "a/b".
    const std::filesystem::path base = root.has_filename() ? root : root.parent_path();
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
        entries.push_back(entry.path().lexically_relative(base).string());
    }
    // Directory iteration has no fixed order, and the lists are compared as wholes.
    std::sort(entries.begin(), entries.end());
    return entries;
}

class SaveLanding : public testing::TestWithParam<LandingCase> {};

TEST_P(SaveLanding, WritesTheRealTargetAndKeepsTheLinks)
{
    const LandingCase& c = GetParam();
    TempFolder folder;
    // Joining an empty name adds the trailing separator that the "@" targets need: "@real.tlm"
    // becomes the folder's path with "real.tlm" put straight after it.
    const std::filesystem::path root = folder / "";
    for (const std::string& sub : c.folders) {
        std::filesystem::create_directories(root / sub);
    }
    for (const std::string& file : c.oldFiles) {
        WriteFileBytes(root / file, Bytes(5000, 1));
    }
    for (const auto& [link, target] : c.links) {
        const std::string to = target.starts_with('@') ? root.string() + target.substr(1) : target;
        std::filesystem::create_symlink(to, root / link);
    }
    // Taken before the save, so the one change allowed is the landing file, added when it is new.
    std::vector<std::string> expected = EntriesUnder(root);
    if (std::find(expected.begin(), expected.end(), c.landsIn) == expected.end()) {
        expected.push_back(c.landsIn);
        std::sort(expected.begin(), expected.end());
    }

    SaveSolutionFile((root / c.saveTo).string(), *Sample().pattern, *Sample().pieces, *Sample().packer);
    EXPECT_EQ(EntriesUnder(root), expected) << "no temporary file left";
    EXPECT_FALSE(std::filesystem::is_symlink(root / c.landsIn));
    EXPECT_EQ(ReadFileBytes(root / c.landsIn), Sample().FileBytes());
    for (const auto& [link, target] : c.links) {
        EXPECT_TRUE(std::filesystem::is_symlink(root / link)) << link;
    }
}

// 255 bytes, the longest name that common Linux file systems take. A temporary name made by adding
// to it would be too long.
const std::string kLongName = std::string(251, 'n') + ".tlm";

// In ChainOfLinks, first.tlm leads to a/second.tlm, whose "../b/third.tlm" counts from a, and
// third.tlm's "real.tlm" counts from b, so the bytes land in b/real.tlm.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveLanding,
    testing::Values(
        LandingCase{"NewFile", {}, {}, {}, "new.tlm", "new.tlm"},
        LandingCase{"LongestName", {}, {}, {}, kLongName, kLongName},
        LandingCase{"LongestNameReplaced", {}, {kLongName}, {}, kLongName, kLongName},
        LandingCase{"AbsoluteLink", {}, {"real.tlm"}, {{"link.tlm", "@real.tlm"}}, "link.tlm", "real.tlm"},
        // "../" is taken from the link's own folder, not from where the saving runs.
        LandingCase{"RelativeLinkInASubfolder", {"sub"}, {"real.tlm"}, {{"sub/link.tlm", "../real.tlm"}},
                    "sub/link.tlm", "real.tlm"},
        LandingCase{"ChainOfLinks",
                    {"a", "b"},
                    {"b/real.tlm"},
                    {{"first.tlm", "a/second.tlm"}, {"a/second.tlm", "../b/third.tlm"}, {"b/third.tlm", "real.tlm"}},
                    "first.tlm",
                    "b/real.tlm"},
        LandingCase{"LinkToALongName", {}, {kLongName}, {{"link.tlm", kLongName}}, "link.tlm", kLongName},
        LandingCase{"LinkWhoseTargetIsMissing", {"sub"}, {}, {{"link.tlm", "sub/new.tlm"}}, "link.tlm", "sub/new.tlm"}),
    [](const auto& info) { return std::string(info.param.name); });

// The replaced file keeps its bits; a new one gets what the umask leaves.
TEST(SolutionFileOnDisk, ReplacedFileKeepsItsPermissionBits)
{
    TempFolder folder;
    const std::filesystem::path real = folder / "real.tlm";
    std::filesystem::create_symlink(real, folder / "link.tlm");
    for (const mode_t bits : {0600, 0640, 0604, 0750}) {
        WriteFileBytes(real, Bytes(10, 1));
        // Set by chmod, which the umask does not touch, after the write that may have created the
        // file.
        ASSERT_EQ(::chmod(real.c_str(), bits), 0);
        // Once under its own name and once through the link; the bits are read from the real file
        // both times.
        for (const std::filesystem::path& name : {real, folder / "link.tlm"}) {
            SaveSolutionFile(name.string(), *Sample().pattern, *Sample().pieces, *Sample().packer);
            struct stat saved {};
            ASSERT_EQ(::stat(real.c_str(), &saved), 0);
            EXPECT_EQ(saved.st_mode & 07777, bits) << std::oct << bits << " saved as " << name;
        }
    }
    // The umask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);
    const std::filesystem::path fresh = folder / "fresh.tlm";
    SaveSolutionFile(fresh.string(), *Sample().pattern, *Sample().pieces, *Sample().packer);
    struct stat saved {};
    ASSERT_EQ(::stat(fresh.c_str(), &saved), 0);
    // A umask of 022 gives 0644. The mask 07777 drops the file type, which st_mode also holds.
    EXPECT_EQ(saved.st_mode & 07777, 0666 & ~umaskBits);
}

TEST(SolutionFileOnDisk, OpeningAMissingFileNamesIt)
{
    TempFolder folder;
    const std::string path = (folder / "none.tlm").string();
    try {
        LoadSolutionFile(path);
        ADD_FAILURE();
    } catch (const StreamError& error) {
        EXPECT_EQ(error.what(), "Cannot open file " + path);
    }
}

TEST(SolutionFileOnDisk, BoxEditedAfterItsSearchIsNotSaved)
{
    const Solved solved(RectanglePicture(6, 10), 5, 1);
    ASSERT_TRUE(BoxMatchesSearch(*solved.pattern, *solved.packer));
    // Trades the corner cell for one just outside the 6 x 10 box. The count stays 60, so comparing
    // counts would not notice the edit.
    solved.pattern->RemoveCell(5, 9);
    solved.pattern->AddCell(6, 9);
    EXPECT_FALSE(BoxMatchesSearch(*solved.pattern, *solved.packer));
    TempFolder folder;
    EXPECT_THROW(SaveSolutionFile((folder / "x.tlm").string(), *solved.pattern, *solved.pieces, *solved.packer),
                 SolutionFileError);
    EXPECT_TRUE(folder.Files().empty());
    solved.pattern->RemoveCell(6, 9);
    EXPECT_FALSE(BoxMatchesSearch(*solved.pattern, *solved.packer)) << "a cell short";
    solved.pattern->AddCell(5, 9);
    EXPECT_TRUE(BoxMatchesSearch(*solved.pattern, *solved.packer));
}

TEST(SolutionFileOnDisk, FuzzSeedsAreValidFiles)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TILMERA_FUZZ_SEEDS)) {
        // The folders beside them hold the seeds of other files' fuzz targets.
        if (!entry.is_regular_file() || entry.path().extension() != ".tlm") {
            continue;
        }
        const Bytes bytes = ReadFileBytes(entry.path());
        // Stricter than loading: a seed with bytes after its solutions would load but not be
        // written back the same.
        EXPECT_EQ(Written(LoadSolutionFile(entry.path().string())), bytes) << entry.path();
        ++seeds;
    }
    // An empty folder would pass the loop with nothing checked.
    EXPECT_GE(seeds, 3);
}

} // namespace
