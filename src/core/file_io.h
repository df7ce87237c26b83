#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// Reads a whole file. Returns std::nullopt in `bytes` when the file does not
// exist, which is not an error; any other failure is.
Status ReadFileIfExists(const std::filesystem::path& path, std::optional<std::string>& bytes);

// Creates an empty file when none exists; an existing file is left as it is.
Status CreateFileIfMissing(const std::filesystem::path& path);

// Replaces the file with `bytes` so that a crash, a full disk or any other
// failure leaves either the old file or the new one, never a mixture: the
// bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over the target. On failure the target is untouched and
// the temporary file removed.
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same, through a temporary file of the caller's choosing (which must lie
// in the target's folder); it is gone afterwards, whatever happened.
Status WriteFileVia(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    std::string_view bytes);

}  // namespace tailgate
