/*
 * Keeps a second running copy off a pool folder by holding an exclusive, non-blocking flock on the
 * folder's lock file, whose descriptor PoolLock keeps open until it is destroyed. It also clears
 * what interrupted saves left behind. Acquire the lock before calling RemoveStaleTemporaries, so
 * that no other copy is mid-save while its temporaries are deleted.
 */
#include "model/files/pool_lock.h"

#include "model/files/pool_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tailgate {

PoolLock::~PoolLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Status PoolLock::acquire(const PoolFolder& folder)
{
    const auto file = folder.lockFile();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return Status::Failure(std::string("Could not open \"").append(file.string()) + "\": " + std::strerror(errno)
                               + ".");
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Status::Failure(std::string("The pool in \"").append(folder.path().string())
                                   + "\" is open in another copy of the program. Close that one first.");
        }
        // m_fd stays -1 here, so held() is false although the call succeeded.
        if (error == ENOLCK || error == EOPNOTSUPP)
            return Status::Ok();  // a file system without locks: nothing to hold
        return Status::Failure(std::string("Could not lock \"").append(file.string()) + "\": " + std::strerror(error)
                               + ".");
    }
    m_fd = fd;
    return Status::Ok();
}

void RemoveStaleTemporaries(const PoolFolder& folder)
{
    std::error_code error;
    // Errors are collected, not thrown; an unreadable folder or a failed step just ends the scan.
    for (std::filesystem::directory_iterator it(folder.path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (IsTemporarySaveName(name) && it->is_regular_file(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
    std::error_code ignored;
    if (std::filesystem::is_regular_file(folder.rosterTempFile(), ignored))
        std::filesystem::remove(folder.rosterTempFile(), ignored);
}

}  // namespace tailgate
