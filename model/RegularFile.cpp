/*
 * Opens a path in the constructor and keeps either a descriptor ready for reading or the reason
 * there is none. OpenDescriptor is set only after the last check, so each early return leaves it
 * at -1. The destructor closes what is still held, and Release clears the field first so that a
 * descriptor handed over is not closed twice.
 */
#include "model/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const std::string& path)
{
    int descriptor = -1;
    // A signal may interrupt the open, which is no fault of the file, so it is tried again.
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        ErrorCode = errno;
        FoundProblem = ErrorCode == ENOENT ? Problem::NoSuchFile : Problem::SystemError;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // Saved before the close, which may overwrite errno.
        ErrorCode = errno;
        FoundProblem = Problem::SystemError;
        ::close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        FoundProblem = Problem::NotAFile;
        ::close(descriptor);
        return;
    }
    // Reads of a regular file never wait on a writer; blocking mode only keeps
    // the reads that follow as every reader expects them.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ErrorCode = errno;
        FoundProblem = Problem::SystemError;
        ::close(descriptor);
        return;
    }
    OpenDescriptor = descriptor;
}

RegularFile::~RegularFile()
{
    if (OpenDescriptor >= 0) {
        ::close(OpenDescriptor);
    }
}

std::string RegularFile::Reason() const
{
    switch (FoundProblem) {
    case Problem::None: return "";
    case Problem::NoSuchFile: return "no such file";
    case Problem::NotAFile: return "not a file";
    case Problem::SystemError: break;
    }
    return std::strerror(ErrorCode);
}

int RegularFile::Release()
{
    const int descriptor = OpenDescriptor;
    OpenDescriptor = -1;
    return descriptor;
}
