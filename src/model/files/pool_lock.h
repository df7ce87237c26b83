#pragma once

#include "model/files/file_io.h"

#include <filesystem>

namespace tailgate {

class PoolFolder;

// Keeps a second program off a pool folder while this one has it open: an
// exclusive lock on the folder's lock file, held until the object goes. The
// system drops the lock of a program that ends in any way, so a crash never
// leaves a stale lock behind.
class PoolLock {
public:
    PoolLock() = default;
    ~PoolLock();
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;

    // Takes the lock, or fails with a message saying the pool is open
    // elsewhere. Where the file system cannot lock at all, the pool opens
    // unlocked.
    Status acquire(const PoolFolder& folder);
    [[nodiscard]] bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Removes the temporary files a killed save may have left in the folder
// (the saves' unique names and the roster's Temp.dat). Call with the lock
// held, before anything is saved.
void RemoveStaleTemporaries(const PoolFolder& folder);

}  // namespace tailgate
