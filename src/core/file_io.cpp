/*
 * Implements the file helpers with POSIX calls: whole-file reads that treat a missing file as no
 * data, creating an empty file, and replacing a file through a temporary sibling. FileDescriptor
 * closes each opened descriptor on every return, and its close() lets WriteFileVia see an error
 * that only shows up at close. WriteFileVia writes and fsyncs the temporary file, closes it,
 * renames it over the target and then fsyncs the folder; each failure removes the temporary file
 * and returns a Status whose text Describe builds from errno.
 */
#include "core/file_io.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tailgate {
namespace {

// Builds the message from an action verb, the quoted path and strerror of the errno value.
std::string Describe(const char* action, const std::filesystem::path& path, int error)
{
    return std::string("Could not ") + action + " \"" + path.string() + "\": " + std::strerror(error) + ".";
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }

    // Closes now and reports whether the close (the last chance for the
    // system to report a write error) succeeded.
    bool close()
    {
        // m_fd is set to -1 before closing, so the destructor does not close the descriptor a
        // second time.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the loop drops what was written and retries the
        // rest, and retries after EINTR.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target)
{
    auto temporary = target;
    // += appends to the file name itself, so Game.dat becomes Game.dat.saving in the same folder,
    // keeping the later rename on one file system.
    temporary += ".saving";
    return temporary;
}

// Makes a finished rename durable; failure here loses nothing already
// written, so it is not reported.
void SyncFolderOf(const std::filesystem::path& path)
{
    auto folder = path.parent_path();
    // A bare file name has an empty parent, so the working folder is synced instead.
    if (folder.empty())
        folder = ".";
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

}  // namespace

Status ReadFileIfExists(const std::filesystem::path& path, std::optional<std::string>& bytes)
{
    // Cleared first, so a missing file or a failure never leaves earlier contents in bytes.
    bytes.reset();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        // Only ENOENT counts as missing; any other open error, such as EACCES, fails with the
        // strerror text.
        if (errno == ENOENT)
            return Status::Ok();
        return Status::Failure(Describe("read", path, errno));
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Status::Failure(Describe("read", path, errno));
        }
        // A zero-byte read marks end of file, so an empty file yields an empty string rather than
        // nullopt.
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return Status::Ok();
}

Status CreateFileIfMissing(const std::filesystem::path& path)
{
    // Without O_TRUNC an existing file keeps its contents; only whether it can be opened for
    // writing is checked.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.valid())
        return Status::Failure(Describe("create", path, errno));
    return Status::Ok();
}

Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    return WriteFileVia(TemporaryPathFor(target), target, bytes);
}

Status WriteFileVia(const std::filesystem::path& temporary, const std::filesystem::path& target, std::string_view bytes)
{
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid())
        return Status::Failure(Describe("save", target, errno));
    // The new file keeps the old one's permissions.
    struct stat old { };
    // When the target does not exist yet, the temporary keeps the mode from 0666 less the umask.
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd.get(), old.st_mode & 07777);

    // fsync runs only after a complete write, and errno is saved at once because close may
    // overwrite it.
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    if (!fd.close() || !written) {
        // A write or sync error takes precedence; when both succeeded, the failure was the close,
        // and its errno is the cause.
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return Status::Failure(Describe("save", target, error));
    }
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Status::Failure(Describe("save", target, error));
    }
    // Reached only after a successful rename.
    SyncFolderOf(target);
    return Status::Ok();
}

}  // namespace tailgate
