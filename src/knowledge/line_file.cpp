// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/line_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "knowledge/file_bytes.h"
#include "knowledge/file_trust.h"
#include "text/failure.h"

namespace velmor {

std::string_view TextOfBytes(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

namespace detail {

std::size_t LineEnd(std::string_view text, std::size_t from) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#else
    // Eight bytes at a time: a word with no byte below 0x0E holds no break.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (((word - kOnes * 0x0E) & ~word & kHigh) != 0) break;
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == '\r' || data[i] == '\n') return i;
    }
    return n;
}

}  // namespace detail

#if defined(__SSE2__)
namespace {

// Set bits of a 16-bit mask, without a call where the target lacks popcnt.
unsigned Bits16(unsigned x) {
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}

}  // namespace
#endif

std::size_t CountLines(std::string_view text) {
    // Each LF ends a line, and so does each CR not followed by LF; a last
    // line without a break counts too.
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        if ((lfs | crs) == 0) continue;
        const unsigned nextIsLf = lfs >> 1 | ((i + 16 < n && data[i + 16] == '\n') ? 0x8000u : 0u);
        count += Bits16(lfs) + Bits16(crs & ~nextIsLf & 0xFFFFu);
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == n || data[i + 1] != '\n'))) ++count;
    }
    if (n > 0 && data[n - 1] != '\n' && data[n - 1] != '\r') ++count;
    return count;
}

std::size_t LinesToReserve(std::string_view text) {
    constexpr std::size_t kSample = 1 << 18;
    constexpr std::size_t kHeadroom = 1024;
    if (text.size() <= kSample) return CountLines(text) + kHeadroom;
    // The sample ends at a line's end, so it holds whole lines only.
    std::size_t end = detail::LineEnd(text, kSample);
    const std::size_t sampled = CountLines(text.substr(0, end));
    const double perByte = static_cast<double>(sampled) / static_cast<double>(end);
    const auto estimate = static_cast<std::size_t>(perByte * static_cast<double>(text.size()));
    // An eighth more covers files whose lines get somewhat shorter further on.
    return estimate + estimate / 8 + kHeadroom;
}

std::vector<Text> SplitLines(std::string_view bytes) {
    const std::string_view text = TextOfBytes(bytes);
    std::vector<Text> lines;
    lines.reserve(CountLines(text));
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool HoldsBreakOrNul(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (((word - kOnes * 0x0E) & ~word & kHigh) == 0) continue;
        for (std::size_t j = i; j < i + 8; ++j) {
            if (text[j] == '\r' || text[j] == '\n' || text[j] == '\0') return true;
        }
    }
    for (; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '\0') return true;
    }
    return false;
}

void CleanLineBytes(char* begin, char* end) {
    // A break or a NUL inside a line would split or cut the file at the
    // next load, so such a byte is written as a space. Words with no byte
    // below 0x0E are passed over whole.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    char* p = begin;
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (((word - kOnes * 0x0E) & ~word & kHigh) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p == '\r' || *p == '\n' || *p == '\0') *p = ' ';
        ++p;
    }
}

void AppendJoinedLine(std::string& out, std::string_view line) {
    const std::size_t start = out.size();
    out += line;
    CleanLineBytes(out.data() + start, out.data() + out.size());
    out += "\r\n";
}

std::string JoinLines(const std::vector<Text>& lines) {
    std::size_t size = 0;
    for (const Text& line : lines) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Text& line : lines) AppendJoinedLine(out, line);
    return out;
}

std::string ReadWholeFile(const NamedFile& file) { return std::string(FileBytes::Read(file).view()); }

std::vector<Text> ReadLineFile(const NamedFile& file) { return SplitLines(ReadWholeFile(file)); }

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

namespace {

// Thrown out of a producer when a piece cannot be written.
struct PieceNotWritten {};

// Where a save of a plain path has to go: a symbolic link is followed to the
// file it names, chains of links included; a dangling link names the file to
// create. A path that is no link is itself.
std::string LinkedTarget(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t got = ::readlink(target.c_str(), link.data(), link.size());
        if (got <= 0 || static_cast<std::size_t>(got) >= link.size()) return target;
        link.resize(static_cast<std::size_t>(got));
        if (link.front() != '/') link.insert(0, FolderOf(target) + "/");
        target = std::move(link);
    }
    return target;
}

// Where a save of file goes, by its rule (see named_file.h); a file of the
// data folder that may not be written so is refused here, before anything
// is made.
std::string SaveTarget(const NamedFile& file) {
    if (file.rule == SaveRule::Named) return LinkedTarget(file.path);
    std::string target = file.path;
    const LinkCheck link = CheckLink(file.path, file.name);
    if (link.link) {
        // A link kept in a synced folder gets what was learned; any other
        // link could lead the save to a file the user never gave the bot.
        if (file.rule != SaveRule::Knowledge || !link.refusal.empty()) FailCannotCreate(file.name);
        target = link.target;
    }
    if (!SharedFolderRefusal(FolderOf(target)).empty()) FailCannotCreate(file.name);
    return target;
}

// The safe replacement of path with what fill writes to the temporary file;
// fill returns false when a write failed. Whatever fill throws removes the
// temporary file and is passed on.
template <class Fill>
void ReplaceFile(const NamedFile& file, Fill fill) {
    const std::string target = SaveTarget(file);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A file with no write permission at all counts as read-only even for a
    // user who could override it, as a read-only attribute would; anything
    // but a regular file is never replaced.
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        FailCannotCreate(file.name);
    }

    const std::string folder = FolderOf(target);
    std::string temp = folder + "/" + std::string(kSaveTempPrefix) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) FailCannotCreate(file.name);

    bool ok;
    try {
        ok = fill(fd);
    } catch (const PieceNotWritten&) {
        ok = false;
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // A replaced file keeps its permissions, and its owner and group where
    // the process may give them; a new one is the user's alone.
    if (ok) {
        mode_t mode = PrivateFileMode();
        if (exists) {
            mode = old.st_mode & 07777;
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            }
        }
        ok = ::fchmod(fd, mode) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        FailCannotCreate(file.name);
    }
    // Make the rename itself durable: a crash right after a close must not
    // bring the old file back. A folder that cannot be flushed is a failed
    // save, though the new file already stands in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool flushed = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) flushed = (::close(dir) == 0) && flushed;
    if (!flushed) FailCannotCreate(file.name);
}

}  // namespace

void WriteWholeFile(const NamedFile& file, std::string_view bytes) {
    ReplaceFile(file, [&](int fd) { return WriteAll(fd, bytes); });
}

void SaveBuffer::Write() {
    if (!WriteAll(fd_, text)) throw PieceNotWritten{};
    text.clear();
}

void WriteWholeFileInPieces(const NamedFile& file, const std::function<void(SaveBuffer&)>& produce) {
    ReplaceFile(file, [&](int fd) {
        SaveBuffer buffer(fd);
        produce(buffer);
        buffer.Write();
        return true;
    });
}

void WriteLineFile(const NamedFile& file, const std::vector<Text>& lines) { WriteWholeFile(file, JoinLines(lines)); }

}  // namespace velmor

namespace velmor {

void RemoveLeftoverSaves(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != kSaveTempPrefix.size() + 6 || name.substr(0, kSaveTempPrefix.size()) != kSaveTempPrefix)
            continue;
        const std::string path = NamedFile(folder, std::string(name)).path;
        struct stat info {};
        // Only the user's own: in a folder others may write, a file of that
        // name could be anyone's.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace velmor
