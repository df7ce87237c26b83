#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tailgate::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);

// Sets one byte of a byte image, growing it with zeros when needed.
void PutByteAt(std::string& bytes, std::size_t offset, std::uint8_t value);

// Runs `action` in a child process without root's right to write anywhere
// (as the user "nobody" when the tests run as root) and returns its result;
// nothing when this machine does not let the tests drop root's rights.
std::optional<bool> RunWithoutPrivileges(const std::function<bool()>& action);

}  // namespace tailgate::test
