// Restoring a backup named by untrusted text from a folder whose manifest is
// untrusted bytes: the name never leaves "Backups", a manifest is read only
// as written, and nothing is restored unless it matches the backup's files.
#include "fuzz_input.h"
#include "model/files/backup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kGameFileSize = 6840;
constexpr std::size_t kMemberSize = 845;

bool SameEntries(const std::vector<tailgate::ManifestEntry>& a, const std::vector<tailgate::ManifestEntry>& b)
{
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
        return x.name == y.name && x.size == y.size && x.checksum == y.checksum;
    });
}

}  // namespace

// The input: the backup's name, a line break, then the manifest of the
// backup "b" (which holds an empty schedule and one blank member).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(bytes.find('\n'), bytes.size());
    const std::string name(bytes.substr(0, cut));
    const std::string_view manifest = bytes.substr(std::min(cut + 1, bytes.size()));

    if (IsBackupName(name) && (name.find('/') != std::string::npos || name.starts_with('.')))
        std::abort();
    std::vector<ManifestEntry> entries;
    const bool parsed = ParseManifest(manifest, entries).ok();
    if (parsed) {
        std::vector<ManifestEntry> again;
        if (!ParseManifest(ManifestText(entries), again).ok() || !SameEntries(entries, again))
            std::abort();
        for (const ManifestEntry& entry : entries) {
            if (entry.name.find('/') != std::string::npos)
                std::abort();
            (void)CheckSeasonFileSize(entry.name, entry.size);
        }
    }

    const PoolFolder folder(fuzz::ScratchFolder());
    std::error_code ignored;
    std::filesystem::remove_all(folder.path() / "Backups", ignored);
    const auto backup = folder.path() / "Backups" / "b";
    std::filesystem::create_directories(backup);
    fuzz::WriteFile(backup / "Game.dat", std::string(kGameFileSize, '\0'));
    fuzz::WriteFile(backup / "Pool.dat", std::string(kMemberSize, ' '));
    fuzz::WriteFile(backup / "Manifest.txt", manifest);
    std::filesystem::path safety;
    std::vector<std::string> restored;
    if (RestoreSeason(folder, name, "safety", safety, restored).ok()) {
        if (name != "b" || !parsed || restored.size() != entries.size())
            std::abort();
    }
    return 0;
}
