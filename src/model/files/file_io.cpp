/*
 * Reads and replaces the pool's files through POSIX calls, giving every outcome as a Status. Reads
 * open without blocking, accept regular files only and treat a missing file as no bytes rather
 * than an error. A replacement runs a fixed path: the target is resolved (or refused, when several
 * files are written together), a temporary file is created beside it, FillTemporary checks that
 * the target may be replaced, copies its permissions, writes and flushes the bytes, and RenameOver
 * swaps it in before the folder is synced. Once the temporary file exists, a failing step unlinks
 * it, so no half-written file stays behind.
 */
#include "model/files/file_io.h"

#include "model/files/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tailgate {
namespace {

// Set between the target's name and random digits, as in "Pool.dat.saving-123456789";
// IsTemporarySaveName looks for the same mark, so the two must agree.
constexpr std::string_view kSavingMark = ".saving-";

// Message from an errno value: action "save" gives Could not save "path": followed by the system's
// text for the error.
std::string Describe(const char* action, const std::filesystem::path& path, int error)
{
    return std::string("Could not ") + action + " \"" + path.string() + "\": " + std::strerror(error) + ".";
}

// Opens a file for reading without ever blocking on a FIFO or a device, and
// accepts regular files only. `fd` stays -1 when the file does not exist.
Status OpenForReading(const std::filesystem::path& path, int& fd, struct stat& info)
{
    // O_NONBLOCK makes opening a FIFO with no writer return at once instead of waiting; the fstat
    // check below then rejects it.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOENT counts as success with fd still -1, which callers test to tell a missing file from a
    // read.
    if (fd < 0)
        return errno == ENOENT ? Status::Ok() : Status::Failure(Describe("read", path, errno));
    Status status = Status::Ok();
    if (::fstat(fd, &info) != 0)
        status = Status::Failure(Describe("read", path, errno));
    else if (!S_ISREG(info.st_mode))
        status = Status::Failure("Could not read \"" + path.string() + "\": it is not a regular file.");
    // The descriptor is closed here on any failure, so a caller owns `fd` only when the status is
    // ok and fd is not -1.
    if (!status.ok()) {
        ::close(fd);
        fd = -1;
    }
    return status;
}

// Reads up to `limit` bytes from the descriptor.
Status ReadUpTo(int fd, const std::filesystem::path& path, std::size_t limit, std::size_t sizeHint, std::string& out)
{
    try {
        out.clear();
        // The hint is the size stat reported; capping it at `limit` keeps a wrong or huge size
        // from reserving more than can be read. A failed allocation is caught below.
        out.reserve(std::min(sizeHint, limit));
        char buffer[65536];
        while (out.size() < limit) {
            // Each read asks for no more than what is left before `limit`, so `out` never grows
            // past it.
            const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return Status::Failure(Describe("read", path, errno));
            }
            // End of file: a file shorter than the hint simply ends the loop early.
            if (got == 0)
                break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        return Status::Failure("Could not read \"" + path.string() + "\": not enough memory.");
    }
    return Status::Ok();
}

// Makes a finished rename durable; failure here loses nothing already
// written, so it is not reported.
void SyncFolderOf(const std::filesystem::path& path)
{
    // A bare name such as "Pool.dat" has an empty parent, so the current folder "." is synced
    // instead.
    const auto folder = path.parent_path();
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

// The file a save must replace: a symbolic link is followed to the file it
// names (which need not exist yet), so the link itself stays a link.
std::filesystem::path ResolveLinks(std::filesystem::path target)
{
    std::error_code error;
    // The 40-hop bound ends a loop of links; an error from symlink_status makes is_symlink false
    // and stops with the path reached so far.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(target, error));
         ++hops) {
        const auto next = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        // A relative link is taken from the link's own folder: /a/x pointing to ../b/y gives
        // /a/../b/y.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Refuses to replace anything but a regular file the user may change.
Status CheckReplaceable(const std::filesystem::path& target, struct stat& old, bool& exists)
{
    // stat follows links; a missing target is fine with `exists` false, so a first save creates
    // the file.
    exists = ::stat(target.c_str(), &old) == 0;
    if (!exists)
        return errno == ENOENT ? Status::Ok() : Status::Failure(Describe("save", target, errno));
    if (!S_ISREG(old.st_mode))
        return Status::Failure("Could not save \"" + target.string() + "\": it is not a regular file.");
    // Refused when the mode has no write bit at all or when access() denies writing for this
    // process.
    if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        return Status::Failure(std::string("\"").append(target.string())
                               + "\" is marked read-only, so it was not replaced. Remove the mark to save it.");
    return Status::Ok();
}

// Creates a new temporary file of a unique name beside the target.
int CreateUniqueTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, mode_t mode = 0666)
{
    // Seeded once per thread from random_device mixed with the process ID, so processes started
    // together draw different names.
    static thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    // O_EXCL makes an existing name fail with EEXIST instead of being reused; any other error
    // returns at once with errno set. After 100 clashes errno is set to EEXIST for the message.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += std::string(kSavingMark) + std::to_string(random() % 1000000000u);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Fills a new temporary file beside the target, ready to be renamed over it;
// on failure it is gone.
Status FillTemporary(int rawFd, const std::filesystem::path& temporary, const std::filesystem::path& target,
                     std::string_view bytes, FileAccess access = FileAccess::AsBefore)
{
    // The descriptor closes when `fd` goes out of scope. An invalid one means creating the
    // temporary failed, so there is nothing to unlink.
    FileDescriptor fd(rawFd);
    if (!fd.valid())
        return Status::Failure(Describe("save", target, errno));
    struct stat old { };
    bool exists = false;
    // Checked once the temporary exists, so a refusal must remove it.
    if (auto status = CheckReplaceable(target, old, exists); !status.ok()) {
        fd.close();
        ::unlink(temporary.c_str());
        return status;
    }
    // The new file keeps the old one's permissions, unless it is for its
    // owner's eyes only.
    if (access == FileAccess::OwnerOnly) {
        // OwnerOnly sets 0600 whatever the old file allowed; if that fails the save stops, since
        // the file must not be left readable by others.
        if (::fchmod(fd.get(), S_IRUSR | S_IWUSR) != 0) {
            const int error = errno;
            fd.close();
            ::unlink(temporary.c_str());
            return Status::Failure(Describe("save", target, error));
        }
    } else if (exists) {
        ::fchmod(fd.get(), old.st_mode & 07777);
    }

    // fsync before the rename puts the data on disk before it can replace the old file.
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // Saved at once because close() may overwrite errno.
    const int writeError = errno;
    if (!fd.close() || !written) {
        // When writing succeeded the failure came from close(), whose errno is the current one.
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return Status::Failure(Describe("save", target, error));
    }
    return Status::Ok();
}

// Renames the filled temporary file over the target; the folder is synced
// by the caller, once for many files.
Status RenameOver(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    // On one filesystem rename replaces the target in a single step; when it fails the target is
    // untouched and only the temporary is removed.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Status::Failure(Describe("save", target, error));
    }
    return Status::Ok();
}

// Single-file form of the rename: the target's folder is synced at once.
Status RenameInto(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    if (auto status = RenameOver(temporary, target); !status.ok())
        return status;
    SyncFolderOf(target);
    return Status::Ok();
}

// The full single-file chain: fill the temporary, then rename it into place.
Status WriteThrough(int rawFd, const std::filesystem::path& temporary, const std::filesystem::path& target,
                    std::string_view bytes, FileAccess access = FileAccess::AsBefore)
{
    if (auto status = FillTemporary(rawFd, temporary, target, bytes, access); !status.ok())
        return status;
    return RenameInto(temporary, target);
}

}  // namespace

Status ReadFileIfExists(const std::filesystem::path& path, std::optional<std::string>& bytes, std::size_t limit)
{
    // Reset first, so a missing file leaves `bytes` empty rather than holding an earlier result.
    bytes.reset();
    int rawFd = -1;
    struct stat info { };
    if (auto status = OpenForReading(path, rawFd, info); !status.ok() || rawFd < 0)
        return status;
    const FileDescriptor fd(rawFd);
    const auto size = static_cast<std::size_t>(info.st_size);
    // Checked against stat's size before reading, so an oversized file is refused without being
    // read.
    if (size > limit) {
        return Status::Failure("Could not read \"" + path.string() + "\": at " + std::to_string(size)
                               + " bytes it is larger than any pool file can be.");
    }
    std::string content;
    // One byte more than allowed tells a file that grew while being read.
    if (auto status = ReadUpTo(fd.get(), path, limit + 1, size, content); !status.ok())
        return status;
    if (content.size() > limit)
        return Status::Failure("Could not read \"" + path.string() + "\": it is larger than any pool file can be.");
    bytes = std::move(content);
    return Status::Ok();
}

Status ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes, std::optional<std::string>& bytes,
                      std::size_t& fileSize)
{
    bytes.reset();
    fileSize = 0;
    int rawFd = -1;
    struct stat info { };
    if (auto status = OpenForReading(path, rawFd, info); !status.ok() || rawFd < 0)
        return status;
    const FileDescriptor fd(rawFd);
    // The size from stat may exceed what is read: a 7000-byte Game.dat read with maxBytes 6840
    // gives 6840 bytes and fileSize 7000.
    fileSize = static_cast<std::size_t>(info.st_size);
    std::string content;
    if (auto status = ReadUpTo(fd.get(), path, maxBytes, fileSize, content); !status.ok())
        return status;
    bytes = std::move(content);
    return Status::Ok();
}

Status CreateFileIfMissing(const std::filesystem::path& path)
{
    // Without O_TRUNC or O_EXCL an existing file is opened and closed unchanged.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.valid())
        return Status::Failure(Describe("create", path, errno));
    return Status::Ok();
}

Status ReadDataFile(const std::filesystem::path& path, std::string& bytes, LoadMode mode)
{
    std::optional<std::string> content;
    if (auto status = ReadFileIfExists(path, content); !status.ok())
        return status;
    if (content) {
        bytes = std::move(*content);
        return Status::Ok();
    }
    bytes.clear();
    // Under ReadOnly a missing file reads as empty and the folder is left as it was.
    return mode == LoadMode::CreateMissing ? CreateFileIfMissing(path) : Status::Ok();
}

Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    return WriteFileAtomically(target, bytes, FileAccess::AsBefore);
}

Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, FileAccess access)
{
    const auto resolved = ResolveLinks(target);
    std::filesystem::path temporary;
    // Created for its owner alone, so no reader can open it before its
    // permissions are set.
    const int fd = CreateUniqueTemporary(resolved, temporary, access == FileAccess::OwnerOnly ? 0600 : 0666);
    return WriteThrough(fd, temporary, resolved, bytes, access);
}

Status WriteFileVia(const std::filesystem::path& temporary, const std::filesystem::path& target, std::string_view bytes)
{
    const auto resolved = ResolveLinks(target);
    // A rename cannot cross folders (or disks): a linked target gets its
    // temporary file beside it instead.
    if (resolved.parent_path() != temporary.parent_path())
        return WriteFileAtomically(resolved, bytes);
    ::unlink(temporary.c_str());  // a leftover of a killed save
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return WriteThrough(fd, temporary, resolved, bytes);
}

Status WriteFilesTogether(const std::vector<FileToWrite>& files)
{
    std::vector<std::filesystem::path> temporaries;
    // Unlinks temporaries from index `first` on: 0 before any rename, i + 1 after rename i fails,
    // since RenameOver already removed temporary i and earlier ones were renamed.
    const auto removeFrom = [&temporaries](std::size_t first) {
        for (std::size_t i = first; i < temporaries.size(); ++i)
            ::unlink(temporaries[i].c_str());
    };
    for (const FileToWrite& file : files) {
        std::error_code error;
        // Checked before this file's temporary is created; the temporaries already made for
        // earlier files are removed.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(file.target, error))) {
            removeFrom(0);
            return Status::Failure(std::string("\"").append(file.target.string())
                                   + "\" is a link, so it was not replaced.");
        }
        std::filesystem::path temporary;
        const int fd = CreateUniqueTemporary(file.target, temporary);
        // FillTemporary removes its own temporary on failure; removeFrom(0) removes the earlier
        // ones.
        if (auto status = FillTemporary(fd, temporary, file.target, file.bytes); !status.ok()) {
            removeFrom(0);
            return status;
        }
        temporaries.push_back(std::move(temporary));
    }
    // The renames follow one another at once: each folder is synced after
    // them all, so readers see the old set change to the new in a moment.
    std::set<std::filesystem::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // When rename i fails, the files before it already hold their new bytes; only the
        // temporaries not yet renamed are removed.
        if (auto status = RenameOver(temporaries[i], files[i].target); !status.ok()) {
            removeFrom(i + 1);
            return status;
        }
        folders.insert(files[i].target.parent_path());
    }
    for (const std::filesystem::path& folder : folders)
        SyncFolderOf(folder / ".");
    return Status::Ok();
}

bool IsTemporarySaveName(std::string_view fileName)
{
    const auto mark = fileName.rfind(kSavingMark);
    // A mark at position 0 has no target name before it. "Pool.dat.saving-123" matches;
    // "Pool.dat.saving-" and "Pool.dat.saving-12a" do not.
    if (mark == std::string_view::npos || mark == 0)
        return false;
    const auto digits = fileName.substr(mark + kSavingMark.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

Status CopyFileTo(const std::filesystem::path& source, const std::filesystem::path& copy)
{
    std::optional<std::string> bytes;
    if (auto status = ReadFileIfExists(source, bytes); !status.ok())
        return status;
    if (!bytes)
        return Status::Failure(Describe("copy", source, ENOENT));
    // O_EXCL refuses an existing `copy`, so no file is ever overwritten; a copy left incomplete is
    // unlinked below.
    FileDescriptor fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid())
        return Status::Failure(Describe("create", copy, errno));
    const bool written = WriteAll(fd.get(), *bytes) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        ::unlink(copy.c_str());
        return Status::Failure(Describe("create", copy, errno));
    }
    return Status::Ok();
}

Status RefuseToReplaceUnread(const std::filesystem::path& file, OpenedWith openedWith)
{
    // A window's message names only the file name; the program's names the whole path.
    if (openedWith == OpenedWith::Window)
        return Status::Failure(std::string("\"").append(file.filename().string())
                               + "\" could not be read when this window opened, so it is not replaced. "
                                 "Repair or move the file, then open the window again.");
    return Status::Failure(std::string("\"").append(file.string())
                           + "\" could not be read when the pool was opened, so it is not replaced by a save of "
                             "what was loaded. Repair or move the file and start the program again, or start a "
                             "new season.");
}

std::string QuotedPath(const std::filesystem::path& path)
{
    return std::string(1, '"').append(path.string()).append(1, '"');
}

}  // namespace tailgate
