/*
 * Reads a whole file into a string under a byte limit, and strips a leading byte-order mark from
 * text already in memory. The size the system reports only sets the first buffer and turns away
 * files that are plainly too large; the bytes actually read decide the result. Each failure comes
 * back in the returned record with `text` empty, so a caller looks at `problem` first.
 */
#include "model/SmallTextFile.h"

#include "model/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

SmallTextFile ReadSmallTextFile(const std::string& path, std::uintmax_t maxBytes)
{
    SmallTextFile file;
    RegularFile opened(path);
    switch (opened.GetProblem()) {
    case RegularFile::Problem::None: break;
    case RegularFile::Problem::NoSuchFile: file.problem = SmallTextFile::Problem::NoSuchFile; return file;
    case RegularFile::Problem::NotAFile: file.problem = SmallTextFile::Problem::NotAFile; return file;
    case RegularFile::Problem::SystemError:
        file.problem = SmallTextFile::Problem::CannotOpen;
        file.detail = opened.Reason();
        return file;
    }
    // Room for the file as large as it is now and one byte more, which tells a
    // file that grows while it is read; never more than one byte past the limit.
    const std::size_t limit = static_cast<std::size_t>(maxBytes) + 1;
    // If fstat fails, the size counts as 0: reading then starts with a one-byte buffer that grows
    // as needed.
    struct stat status {};
    const std::size_t size = ::fstat(opened.Descriptor(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
    if (size >= limit) {
        file.problem = SmallTextFile::Problem::TooLarge;
        return file;
    }
    file.text.resize(size + 1);
    std::size_t filled = 0;
    // With maxBytes 10 the limit is 11. A file of 10 bytes leaves one byte of the buffer free,
    // meets a read of 0 and is kept; one that has grown to 11 fills the buffer, ends the loop and
    // is refused below.
    while (filled < limit) {
        // A full buffer must grow before the next read: asking for 0 bytes would return 0 and pass
        // for the end of the file.
        if (filled == file.text.size()) {
            file.text.resize(std::min(2 * file.text.size(), limit));
        }
        const ssize_t got = ::read(opened.Descriptor(), file.text.data() + filled, file.text.size() - filled);
        // A signal interrupted the read before it got anything; that is no error of the file, so
        // it is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file.problem = SmallTextFile::Problem::ReadError;
            file.detail = std::strerror(errno);
            file.text.clear();
            return file;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    file.text.resize(filled);
    if (file.text.size() > maxBytes) {
        file.problem = SmallTextFile::Problem::TooLarge;
        file.text.clear();
    }
    return file;
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}
