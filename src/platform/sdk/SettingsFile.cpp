/*
 * Replaces a file through a temporary sibling and a rename, and moves a bad file aside under a
 * free name. The temporary is flushed before the rename, so `file` does not come to name content
 * that is still unwritten. Both functions report failure by return value and fill `error` only
 * when it is not null.
 */
#include "platform/sdk/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/LocalTimestamp.h"

namespace {

// write() may take only part of the text, so what was taken is cut off the front and the rest
// tried again: 4 of 10 bytes written leaves 6. An empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

bool SettingsFile::WriteAtomically(const std::filesystem::path& file, std::string_view text,
                                   std::string* error) {
    // The same folder keeps the rename within one file system; the process id keeps two processes
    // off one temporary.
    const std::filesystem::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = what + ": " + std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temporary.string());
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close() may change errno, and fail() builds its reason from it.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!written) return fail("cannot write " + temporary.string());
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot rename it to " + file.string());
    // The rename itself is on disk only once the folder is.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::filesystem::path> SettingsFile::SetAside(const std::filesystem::path& file,
                                                            std::string* error) {
    const std::string base = file.string() + ".bad-" + LocalTimestamp();
    std::filesystem::path candidate = base;
    std::error_code ec;
    // symlink_status also counts a dangling link as taken. After the plain name come "-2", "-3"
    // and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, candidate, ec);
    if (ec) {
        if (error != nullptr) *error = "cannot rename it to " + candidate.string() + ": " + ec.message();
        return std::nullopt;
    }
    return candidate;
}
