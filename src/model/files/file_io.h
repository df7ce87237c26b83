#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tailgate {

// Outcome of an operation that can fail, with a message a person can read.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Failure(std::string message) { return Status(std::move(message)); }

    [[nodiscard]] bool ok() const { return m_message.empty(); }
    [[nodiscard]] const std::string& message() const { return m_message; }

private:
    Status() = default;
    explicit Status(std::string message) : m_message(std::move(message))
    {
        if (m_message.empty())
            m_message = "Unknown error.";
    }

    std::string m_message;
};

// The largest file the program reads whole (a roster of over 100,000
// members); anything bigger is refused with a message, not read.
inline constexpr std::size_t MaxReadBytes = 100u * 1024 * 1024;

// Reads a whole file. Returns std::nullopt in `bytes` when the file does not
// exist, which is not an error; any other failure is, and so are a file
// larger than `limit` and anything but a regular file (a FIFO or a device is
// refused, never waited on).
Status ReadFileIfExists(const std::filesystem::path& path, std::optional<std::string>& bytes,
                        std::size_t limit = MaxReadBytes);

// Reads at most `maxBytes` from the start of a file and tells its whole
// size, for files of a fixed useful length whatever their real one.
Status ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes, std::optional<std::string>& bytes,
                      std::size_t& fileSize);

// Creates an empty file when none exists; an existing file is left as it is.
Status CreateFileIfMissing(const std::filesystem::path& path);

// A data file that could not be read when it was opened is never replaced
// by a save of what was (not) loaded from it: the save is refused with this
// status, which names the file and what to do. The pool's files are opened
// with the program, the sports box's with its window.
enum class OpenedWith { Program, Window };
Status RefuseToReplaceUnread(const std::filesystem::path& file, OpenedWith openedWith);

// Whether a load creates a missing data file (the program) or leaves the
// folder untouched (the command-line companion).
enum class LoadMode { CreateMissing, ReadOnly };

// Reads a whole data file; a missing one reads as empty (and is created
// empty under LoadMode::CreateMissing).
Status ReadDataFile(const std::filesystem::path& path, std::string& bytes, LoadMode mode);

// Replaces the file with `bytes` so that a crash, a full disk or any other
// failure leaves either the old file or the new one, never a mixture: the
// bytes go to a temporary file of a unique name in the same folder, which is
// flushed to disk and then renamed over the target. A symbolic link is
// followed: its target is replaced, in the target's folder. A file marked
// read-only, or one that is not a regular file, is not replaced. On failure
// the target is untouched and the temporary file removed.
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Who may read a file a save writes: whoever could read the file it
// replaces (or as the process's umask allows), or its owner alone, for a
// file that holds secrets, whatever the old file allowed.
enum class FileAccess { AsBefore, OwnerOnly };
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, FileAccess access);

// The same, through a temporary file of the caller's choosing when it lies
// in the (resolved) target's folder; it is gone afterwards, whatever
// happened.
Status WriteFileVia(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    std::string_view bytes);

// Several files replaced together: every one is written to a temporary file
// beside it first, and only when all are written are they renamed over
// their targets, so a reader sees each file whole, the old set until the
// renames and the new one a moment later. A target that is a link is not
// followed but refused. When a file cannot be written, nothing is replaced.
struct FileToWrite {
    std::filesystem::path target;
    std::string_view bytes;
};
Status WriteFilesTogether(const std::vector<FileToWrite>& files);

// True for the names the saves above give their temporary files, so that
// one left by a killed program can be recognised and removed.
bool IsTemporarySaveName(std::string_view fileName);

// A path as messages name it: in double quotes, whole (a path is the
// organiser's own, never cut).
std::string QuotedPath(const std::filesystem::path& path);

// Copies a file byte for byte to a new file (which must not exist yet).
Status CopyFileTo(const std::filesystem::path& source, const std::filesystem::path& copy);

}  // namespace tailgate
