// Opening a file to read only when it is a regular file, decided on the open
// descriptor itself. Asking about the path first and opening it after races with
// a change of the file in between, and opening a named pipe the ordinary way
// waits for a writer that may never come; so the file is opened without
// blocking, its type read with fstat, and anything but a regular file (a folder,
// a pipe, a device, a socket) closed again and refused.
#pragma once

#include <string>

class RegularFile {
public:
    enum class Problem {
        None,
        NoSuchFile,
        NotAFile,
        SystemError, // the system refused; Error() holds its errno
    };

    explicit RegularFile(const std::string& path);
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    Problem GetProblem() const { return FoundProblem; }
    int Error() const { return ErrorCode; }
    // Why the file cannot be read, in words for a message: "no such file", "not
    // a file" or the system's own reason ("Permission denied").
    std::string Reason() const;

    // The open descriptor, in blocking mode, or -1 when there is a problem.
    int Descriptor() const { return OpenDescriptor; }
    // Hands the descriptor over to the caller, who closes it from then on.
    int Release();

private:
    int OpenDescriptor = -1;
    Problem FoundProblem = Problem::None;
    int ErrorCode = 0;
};
