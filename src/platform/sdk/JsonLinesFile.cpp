/*
 * Appends newline-ended records to a file and repairs its end, opening and closing the file within
 * each call. DropTornLine belongs before a run's first Append: it searches backwards for the last
 * newline and truncates the file just after it.
 */
#include "platform/sdk/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/log/Log.h"

bool JsonLinesFile::DropTornLine(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    // An absent file has no torn line, so it counts as success; other open errors do not.
    if (fd < 0) return errno == ENOENT;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
        ::close(fd);
        return true;
    }
    // Read back from the end in blocks until a line end shows.
    off_t end = info.st_size;
    // Stays 0 when no newline is found, so a file holding nothing but an unfinished line is
    // emptied.
    off_t keep = 0;
    char block[4096];
    bool found = false;
    while (end > 0 && !found) {
        // A 10000-byte file is read from offset 5904, then 1808, then 0, where the last block is
        // 1808 bytes.
        const off_t start = end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
        const ssize_t got = ::pread(fd, block, static_cast<size_t>(end - start), start);
        if (got != end - start) {
            ::close(fd);
            Log::Error("cannot read " + file.string() + " to check its last line");
            return false;
        }
        for (ssize_t i = got - 1; i >= 0; --i) {
            if (block[i] != '\n') continue;
            if (start + i + 1 == info.st_size) {
                ::close(fd);
                return true;  // whole
            }
            // In a 100-byte file whose last newline is at offset 79, keep is 80 and 20 bytes are
            // dropped.
            keep = start + i + 1;
            found = true;
            break;
        }
        end = start;
    }
    const bool cut = ::ftruncate(fd, keep) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    const std::string dropped = std::to_string(info.st_size - keep) + " byte(s)";
    if (!cut) {
        Log::Error("cannot cut the torn last line (" + dropped + ") off " + file.string());
        return false;
    }
    Log::Warning("dropped the torn last line (" + dropped + ") of " + file.string() +
                 ", left by a run that ended while writing it");
    return true;
}

bool JsonLinesFile::Append(const std::filesystem::path& file, std::string_view line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole += '\n';
    // Usually one pass; the loop goes on after an interrupted or partial write.
    std::string_view left = whole;
    bool ok = true;
    while (!left.empty()) {
        const ssize_t written = ::write(fd, left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        left.remove_prefix(static_cast<size_t>(written));
    }
    ::close(fd);
    return ok;
}
