/*
 * Gives tests a private temporary folder, whole-file byte reads and writes, a one-byte patch for
 * byte images, and a forked child for checks run with lowered rights; failures to create, read,
 * write or fork throw std::runtime_error.
 */
#include "support/test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace tailgate::test {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tailgate-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern then names the folder it made.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Giving the owner full rights first lets remove_all get into folders a test locked; errors
    // are ignored because a destructor must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutByteAt(std::string& bytes, std::size_t offset, std::uint8_t value)
{
    // Example: a 3-byte image and offset 5 grow to 6 bytes, bytes 3 and 4 zero, then byte 5 is
    // set.
    if (bytes.size() <= offset)
        bytes.resize(offset + 1, '\0');
    bytes[offset] = static_cast<char>(value);
}

std::optional<bool> RunWithoutPrivileges(const std::function<bool()>& action)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit status 2 marks a failed drop of rights, kept apart from the action's 0 for true and
        // 1 for false.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        throw std::runtime_error("cannot run the child process");
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace tailgate::test
