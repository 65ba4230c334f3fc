/*
 * Tells the two saved file kinds apart, by the name's ending first and by content only when
 * neither ending matches. The file is then opened, and a small view over its first bytes is
 * trimmed from the front, step by step, until the opening of a JSON object is confirmed or ruled
 * out.
 */
#include "engine/problemfile/SavedFileKind.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EndsWithInAnyCase(std::string_view name, std::string_view ending)
{
    // The size test comes first because stepping back from the end of a shorter name would leave
    // its range.
    return name.size() >= ending.size()
        && std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first bytes of a regular file; empty for anything else. Opened without
// waiting, so that a pipe named here never holds the program up.
std::string FirstBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string bytes;
    struct stat info {};
    // Asked of the open descriptor, so the type checked belongs to the very file that is read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char block[256];
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got > 0) {
            bytes.assign(block, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace

bool HasProblemFileExtension(std::string_view name) { return EndsWithInAnyCase(name, ".tlmx"); }

bool HasSolutionFileExtension(std::string_view name) { return EndsWithInAnyCase(name, ".tlm"); }

SavedFileKind SavedFileKindOf(const std::string& path)
{
    if (HasProblemFileExtension(path)) {
        return SavedFileKind::ProblemFile;
    }
    if (HasSolutionFileExtension(path)) {
        return SavedFileKind::SolutionFile;
    }
    const std::string first = FirstBytes(path);
    std::string_view bytes = first;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // Captures the view by reference, so each call moves the same front onwards.
    const auto skipSpace = [&bytes] {
        while (!bytes.empty() && IsJsonSpace(bytes.front())) {
            bytes.remove_prefix(1);
        }
    };
    skipSpace();
    if (!bytes.starts_with('{')) {
        return SavedFileKind::SolutionFile;
    }
    bytes.remove_prefix(1);
    skipSpace();
    // Empty input has already returned above; "{}" or a brace ending the block read gives
    // SolutionFile here.
    return bytes.starts_with('"') ? SavedFileKind::ProblemFile : SavedFileKind::SolutionFile;
}
