// The program's file stream: byte order, whole blocks, and its error texts.
#include "tests/support/Patience.h"
#include "tests/support/SolutionFileSupport.h"

#include "model/FileStream.h"

#include <gtest/gtest.h>

#include <array>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string ErrorText(auto&& action)
{
    try {
        action();
    } catch (const StreamError& error) {
        return error.what();
    }
    return "no error";
}

std::string ErrorReason(auto&& action)
{
    try {
        action();
    } catch (const StreamError& error) {
        return error.Reason();
    }
    return "no error";
}

TEST(FileStream, WritesIntegersLeastSignificantByteFirst)
{
    FileStream out = FileStream::InMemory();
    out.WriteInt32(-2);
    out.WriteInt32s(std::array<std::int32_t, 2>{0x01020304, INT32_MIN});
    EXPECT_EQ(out.Bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x80}));

    FileStream in = FileStream::FromBytes(out.Bytes());
    EXPECT_EQ(in.Remaining(), 12u);
    EXPECT_EQ(in.ReadInt32(), -2);
    std::array<std::int32_t, 2> pair{};
    in.ReadInt32s(pair);
    EXPECT_EQ(pair, (std::array<std::int32_t, 2>{0x01020304, INT32_MIN}));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(FileStream, ReadsWholeBlocksOrRaisesStreamReadError)
{
    FileStream in = FileStream::FromBytes(Bytes{1, 0, 0, 0, 2, 0});
    std::array<std::int32_t, 2> pair{};
    EXPECT_EQ(ErrorText([&] { in.ReadInt32s(pair); }), "Stream read error");
    EXPECT_EQ(in.ReadInt32(), 1) << "a failed read takes nothing";
    EXPECT_FALSE(in.HasInt32s(1));
    EXPECT_EQ(ErrorText([&] { in.ReadInt32(); }), "Stream read error");
}

TEST(FileStream, ZeroByteBlocksAreNeitherReadNorWritten)
{
    FileStream out = FileStream::InMemory();
    out.WriteInt32s({});
    EXPECT_TRUE(out.Bytes().empty());
    FileStream in = FileStream::FromBytes({});
    EXPECT_NO_THROW(in.ReadInt32s({}));
    EXPECT_TRUE(in.HasInt32s(0));
}

TEST(FileStream, ErrorsNameTheFile)
{
    TempFolder folder;
    const std::string missing = (folder / "missing" / "x.tlm").string();
    EXPECT_EQ(ErrorText([&] { FileStream::Open(missing); }), "Cannot open file " + missing);
    EXPECT_EQ(ErrorText([&] { FileStream::Create(missing); }), "Cannot create file " + missing);
    EXPECT_EQ(ErrorReason([&] { FileStream::Create(missing); }), "No such file or directory");
    EXPECT_EQ(ErrorReason([&] { FileStream::Create(folder / ""); }), "Is a directory");
    const std::string here = (folder / "").string();
    EXPECT_EQ(ErrorText([&] { FileStream::Open(here); }), "Cannot open file " + here) << "a folder is no file";
}

// Opening a named pipe the ordinary way waits for a writer for ever; only a
// regular file is opened, with the reason for anything else. An alarm ends the
// test if the open hangs all the same.
TEST(FileStream, OpensOnlyRegularFilesAndNeverWaits)
{
    TempFolder folder;
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string missing = (folder / "missing.tlm").string();
    ::alarm(kPatienceSeconds);
    for (const auto& [path, reason] : {std::pair{pipe, "not a file"}, std::pair{(folder / "").string(), "not a file"},
                                       std::pair{std::string("/dev/zero"), "not a file"},
                                       std::pair{missing, "no such file"}}) {
        try {
            FileStream::Open(path);
            ADD_FAILURE() << path << " was opened";
        } catch (const StreamError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
            EXPECT_EQ(error.Reason(), reason) << path;
        }
    }
    ::alarm(0);
}

TEST(FileStream, CreateEmptiesAnExistingFileAndCreateNewRefusesIt)
{
    TempFolder folder;
    const std::string path = (folder / "x.tlm").string();
    WriteFileBytes(path, Bytes(10, 7));
    FileStream out = FileStream::Create(path);
    out.WriteInt32(5);
    out.Close();
    EXPECT_EQ(ReadFileBytes(path), (Bytes{5, 0, 0, 0}));
    EXPECT_EQ(ErrorText([&] { FileStream::CreateNew(path); }), "Cannot create file " + path);
    EXPECT_EQ(ErrorReason([&] { FileStream::CreateNew(path); }), "File exists");

    FileStream in = FileStream::Open(path);
    EXPECT_EQ(in.Remaining(), 4u);
    EXPECT_EQ(in.ReadInt32(), 5);
    EXPECT_EQ(ErrorText([&] { in.ReadInt32(); }), "Stream read error");
}

// The system's reason comes with the stream's text: a full disk (/dev/full
// refuses every write with ENOSPC), where the buffered data meets it when the
// stream is closed; a read the system fails (the process's own memory at address
// 0, which is no memory, reads as EIO); and a file that merely ends, which has no
// reason of the system's.
TEST(FileStream, ErrorsOfTheSystemSayItsReason)
{
    FileStream full = FileStream::Create("/dev/full");
    full.WriteInt32(5);
    EXPECT_EQ(ErrorText([&] { full.Close(); }), "Stream write error");
    FileStream again = FileStream::Create("/dev/full");
    again.WriteInt32(5);
    EXPECT_EQ(ErrorReason([&] { again.Close(); }), "No space left on device");

    FileStream memory = FileStream::Open("/proc/self/mem");
    EXPECT_EQ(ErrorText([&] { memory.ReadInt32(); }), "Stream read error");
    FileStream memoryAgain = FileStream::Open("/proc/self/mem");
    EXPECT_EQ(ErrorReason([&] { memoryAgain.ReadInt32(); }), "Input/output error");

    FileStream ends = FileStream::FromBytes(Bytes{1, 2});
    EXPECT_EQ(ErrorReason([&] { ends.ReadInt32(); }), "");
}

} // namespace
