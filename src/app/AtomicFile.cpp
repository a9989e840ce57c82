/*
 * Writes the text to a temporary file in the target's own folder and renames it over the target,
 * which swaps the contents in one step. The message for a failed step is built from errno, so
 * errno has to survive the cleanup between the failure and the message.
 */
#include "app/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gillwick::app {
namespace {

bool WriteAll(int fd, std::string_view text) {
    // A write may take only part of the text: if 4 of 10 bytes go out, the next round sends the
    // other 6.
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A return of zero sets no errno, so one is supplied for the message.
        if (written == 0) {
            errno = EIO;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text,
                       std::string& error) {
    // The pid keeps two games writing the same file from sharing a temporary file.
    std::filesystem::path temporary = path;
    temporary += ".tmp." + std::to_string(::getpid());
    auto fail = [&](const char* step) {
        error = "cannot write " + path.string() + ": " + step + ": " + std::strerror(errno);
        return false;
    };

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot create a temporary file beside it");
    }
    // The flush comes before the rename, or a crash could leave the final name on data that never
    // reached the disk.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The close and unlink below may overwrite errno, so the first failure's value is kept.
    int cause = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        cause = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        errno = cause;
        return fail("writing failed");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        cause = errno;
        ::unlink(temporary.c_str());
        errno = cause;
        return fail("cannot move the new file into place");
    }
    return true;
}

}  // namespace gillwick::app
