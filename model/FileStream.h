// The program's file stream: a file created for writing (a new file, or an existing
// one emptied) or opened for reading, or a byte buffer in memory. It moves whole
// blocks: a write either writes every byte of its block or raises "Stream write
// error", and a read fills its block exactly or raises "Stream read error", each
// with the system's reason when the system gave one. A block of zero bytes is
// neither read nor written.
//
// Integers go through it as 32-bit two's complement, least significant byte first,
// whatever the host's byte order; an array of them is one block.
#pragma once

#include "model/FileErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

class FileStream {
public:
    // Raises "Cannot create file NAME", with the system's reason.
    static FileStream Create(const std::string& path);
    // Like Create, but refuses a name that exists already.
    static FileStream CreateNew(const std::string& path);
    // Opens only a regular file; raises "Cannot open file NAME" for anything else
    // (a folder, a pipe, a device), with the reason.
    static FileStream Open(const std::string& path);
    // Reads from a copy of `bytes`.
    static FileStream FromBytes(std::span<const std::uint8_t> bytes);
    // Writes into memory; Bytes() returns what was written.
    static FileStream InMemory();

    FileStream(FileStream&&) noexcept = default;
    FileStream& operator=(FileStream&&) noexcept = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() = default;

    void WriteBlock(const void* data, std::size_t size);
    void ReadBlock(void* data, std::size_t size);

    void WriteInt32(std::int32_t value);
    std::int32_t ReadInt32();
    void WriteInt32s(std::span<const std::int32_t> values);
    void ReadInt32s(std::span<std::int32_t> values);

    // Bytes left to read, so that a reader can check a count before it allocates
    // what the count asks for. A file whose size cannot be known (a pipe) reports
    // the largest value, and its reads fail where it ends.
    std::uint64_t Remaining() const;
    // True when `count` 32-bit integers can still be read.
    bool HasInt32s(std::int64_t count) const;

    // Writes out what is buffered and closes a file; raises "Stream write error"
    // with the system's reason when the data did not reach the file whole. A stream that is destroyed
    // without Close closes quietly.
    void Close();

    const std::vector<std::uint8_t>& Bytes() const { return Memory; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    FileStream() = default;
    static FileStream CreateWithMode(const std::string& path, const char* mode);

    std::unique_ptr<std::FILE, FileCloser> File;
    std::vector<std::uint8_t> Memory;
    std::uint64_t Size = 0;
    std::uint64_t Position = 0;
    bool SizeKnown = true;
    bool Writing = false;
    int WriteError = 0; // the errno of the first write that failed
};
