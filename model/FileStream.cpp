// Block reads and writes on a C file or a byte buffer, and the little-endian
// coding of 32-bit integers.
#include "model/FileStream.h"

#include "model/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

// The shifts work on the unsigned value, not on its bytes in memory, so the result is the same on
// every host: -2 becomes FE FF FF FF.
void EncodeInt32(std::int32_t value, std::uint8_t* out)
{
    const auto bits = static_cast<std::uint32_t>(value);
    out[0] = static_cast<std::uint8_t>(bits);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits >> 16);
    out[3] = static_cast<std::uint8_t>(bits >> 24);
}

std::int32_t DecodeInt32(const std::uint8_t* in)
{
    // Each byte is widened to 32 unsigned bits before its shift. Left as a plain byte it would be
    // promoted to int, and a top byte of 0x80 or more would be shifted into the sign bit.
    const std::uint32_t bits = std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16
                             | std::uint32_t{in[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

} // namespace

FileStream FileStream::CreateWithMode(const std::string& path, const char* mode)
{
    FileStream stream;
    stream.File.reset(std::fopen(path.c_str(), mode));
    if (!stream.File) {
        throw StreamError("Cannot create file " + path, SystemReason(errno));
    }
    stream.Writing = true;
    return stream;
}

FileStream FileStream::Create(const std::string& path)
{
    return CreateWithMode(path, "wb");
}

FileStream FileStream::CreateNew(const std::string& path)
{
    // With "x" the open itself fails when the name exists, so there is no gap between a check and
    // the creation.
    return CreateWithMode(path, "wbx");
}

FileStream FileStream::Open(const std::string& path)
{
    RegularFile opened(path);
    if (opened.GetProblem() != RegularFile::Problem::None) {
        throw StreamError("Cannot open file " + path, opened.Reason());
    }
    FileStream stream;
    // fdopen wraps the same descriptor, not a copy, so ownership may pass only after it has
    // succeeded. When it fails, the stream holds nothing and the descriptor still belongs to
    // opened.
    stream.File.reset(::fdopen(opened.Descriptor(), "rb"));
    if (!stream.File) {
        throw StreamError("Cannot open file " + path, SystemReason(errno));
    }
    opened.Release(); // the stream closes it now
    std::FILE* file = stream.File.get();
    struct stat status {};
    // The size is taken once, here; bytes added to the file later are not counted by Remaining.
    if (::fstat(::fileno(file), &status) == 0) {
        stream.Size = static_cast<std::uint64_t>(status.st_size);
    } else {
        stream.SizeKnown = false;
    }
    return stream;
}

FileStream FileStream::FromBytes(std::span<const std::uint8_t> bytes)
{
    FileStream stream;
    stream.Memory.assign(bytes.begin(), bytes.end());
    stream.Size = bytes.size();
    return stream;
}

FileStream FileStream::InMemory()
{
    FileStream stream;
    stream.Writing = true;
    return stream;
}

void FileStream::WriteBlock(const void* data, std::size_t size)
{
    // Returning early means data is never looked at, so the null pointer an empty vector may give
    // is allowed.
    if (size == 0) {
        return;
    }
    if (File) {
        // Cleared first so that an error left by an earlier call is not reported as this one's.
        // The error is also kept in WriteError, so that Close raises it again even if the caller
        // swallowed this exception.
        errno = 0;
        if (std::fwrite(data, 1, size, File.get()) != size) {
            WriteError = errno != 0 ? errno : EIO;
            throw StreamError("Stream write error", SystemReason(WriteError));
        }
    } else {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        Memory.insert(Memory.end(), bytes, bytes + size);
        Size = Memory.size();
    }
    Position += size;
}

void FileStream::ReadBlock(void* data, std::size_t size)
{
    if (size == 0) {
        return;
    }
    if (File) {
        errno = 0;
        if (std::fread(data, 1, size, File.get()) != size) {
            // A file that ends early is no fault of the system's and has no reason
            // of its own; the reader says where it ended.
            const int error = std::ferror(File.get()) != 0 && errno != 0 ? errno : 0;
            throw StreamError("Stream read error", error != 0 ? SystemReason(error) : "");
        }
    } else {
        // Written as a subtraction because Position + size could wrap round. With 10 bytes and
        // Position 8, a block of 3 is refused and Position stays at 8.
        if (size > Memory.size() - Position) {
            throw StreamError("Stream read error");
        }
        std::memcpy(data, Memory.data() + Position, size);
    }
    Position += size;
}

void FileStream::WriteInt32(std::int32_t value)
{
    std::uint8_t bytes[4];
    EncodeInt32(value, bytes);
    WriteBlock(bytes, sizeof bytes);
}

std::int32_t FileStream::ReadInt32()
{
    std::uint8_t bytes[4];
    ReadBlock(bytes, sizeof bytes);
    return DecodeInt32(bytes);
}

void FileStream::WriteInt32s(std::span<const std::int32_t> values)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EncodeInt32(values[i], &bytes[4 * i]);
    }
    WriteBlock(bytes.data(), bytes.size());
}

void FileStream::ReadInt32s(std::span<std::int32_t> values)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    // The whole block is read before anything is decoded, so a read that fails leaves values
    // untouched.
    ReadBlock(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = DecodeInt32(&bytes[4 * i]);
    }
}

std::uint64_t FileStream::Remaining() const
{
    if (!SizeKnown) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    // A file being written keeps Size 0 while Position grows, and the plain subtraction would wrap
    // to a huge number.
    return Position < Size ? Size - Position : 0;
}

bool FileStream::HasInt32s(std::int64_t count) const
{
    // The negative count is refused before the cast would make it huge, and dividing avoids
    // overflow in count * 4. With 11 bytes left, 2 integers fit and 3 do not.
    return count >= 0 && static_cast<std::uint64_t>(count) <= Remaining() / 4;
}

void FileStream::Close()
{
    if (!File) {
        return;
    }
    if (!Writing) {
        File.reset();
        return;
    }
    // The first error wins: the one a write met, or the one that flushing or
    // closing meets (a full disk often shows only then).
    int error = WriteError;
    errno = 0;
    if ((std::fflush(File.get()) != 0 || std::ferror(File.get()) != 0) && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    errno = 0;
    // The pointer is released, not reset, because the deleter would drop fclose's result. It also
    // leaves File null, so a second Close does nothing and the file is closed once even when
    // fclose fails.
    if (std::fclose(File.release()) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        throw StreamError("Stream write error", SystemReason(error));
    }
}
