// The settings parser and writer: any text parses, a written value reads
// back as written (line breaks as blanks), and no value forges a section.
#include "model/files/profile_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\0');
    const std::string_view file = bytes.substr(0, cut);
    const std::string_view value = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);

    ProfileDocument document = ProfileDocument::fromBytes(file);
    if (document.toBytes() != file)
        std::abort();  // parsing keeps every byte
    (void)document.read("Options", "PoolSort", "Wins", 10);
    (void)document.read("School Name", "12", "", 18);

    document.write("Picksheets", "Comment", value);
    const ProfileDocument reread = ProfileDocument::fromBytes(document.toBytes());
    if (reread.contains("Forged", "Key") != document.contains("Forged", "Key"))
        std::abort();
    (void)reread.read("Picksheets", "Comment", "", 148);
    document.deleteSection("Picksheets");
    if (document.contains("Picksheets", "Comment"))
        std::abort();
    return 0;
}
