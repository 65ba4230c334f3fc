#include "model/SmallTextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

SmallTextFile ReadSmallTextFile(const std::string& path, std::uintmax_t maxBytes)
{
    SmallTextFile file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        file.problem = std::filesystem::exists(path, error) ? SmallTextFile::Problem::NotAFile
                                                            : SmallTextFile::Problem::NoSuchFile;
        return file;
    }
    if (std::filesystem::file_size(path, error) > maxBytes) {
        file.problem = SmallTextFile::Problem::TooLarge;
        return file;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int code = errno;
        file.problem = SmallTextFile::Problem::CannotOpen;
        file.detail = code != 0 ? std::strerror(code) : "";
        return file;
    }
    // One byte past the limit tells a file that grew after its size was looked at.
    file.text.resize(static_cast<std::size_t>(maxBytes) + 1);
    in.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
    if (in.bad()) {
        file.problem = SmallTextFile::Problem::ReadError;
        file.text.clear();
        return file;
    }
    file.text.resize(static_cast<std::size_t>(in.gcount()));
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
