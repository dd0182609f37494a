#include "knowledge/line_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/failure.h"

namespace velmor {

std::vector<Text> SplitLines(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::vector<Text> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        lines.emplace_back(bytes.substr(start, end - start));
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') end += 2;
        else if (end < n) end += 1;
        start = end;
    }
    return lines;
}

std::string JoinLines(const std::vector<Text>& lines) {
    std::size_t size = 0;
    for (const Text& line : lines) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Text& line : lines) {
        const std::size_t start = out.size();
        out += line;
        // A break or a NUL inside a line would split or cut the file at the
        // next load, so such a byte is written as a space.
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] == '\r' || out[i] == '\n' || out[i] == '\0') out[i] = ' ';
        }
        out += "\r\n";
    }
    return out;
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FailCannotOpen(path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        FailCannotOpen(path);
    }
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            FailCannotOpen(path);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::vector<Text> ReadLineFile(const std::string& path) {
    return SplitLines(ReadWholeFile(path));
}

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // A file with no write permission at all counts as read-only even for a
    // user who could override it, as a read-only attribute would.
    if (exists && (S_ISDIR(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        FailCannotCreate(path);
    }

    const std::string folder = FolderOf(path);
    std::string temp = folder + "/.velmor-save-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) FailCannotCreate(path);

    bool ok = WriteAll(fd, bytes);
    // A replaced file keeps its permissions; a new one gets the usual mode.
    if (ok) {
        mode_t mode = 0666;
        if (exists) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        ok = ::fchmod(fd, mode) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        FailCannotCreate(path);
    }
    // Make the rename itself durable: a crash right after a close must not
    // bring the old file back.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteLineFile(const std::string& path, const std::vector<Text>& lines) {
    WriteWholeFile(path, JoinLines(lines));
}

}  // namespace velmor
