#pragma once

#include "model/files/file_io.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tailgate {

// A settings file of "[Section]" headers and "Key=Value" lines, read and
// written the way private-profile files are: section and key names match
// without regard to case, a read falls back on a default and is cut to a
// length, a write changes one key in place and keeps every other line (and
// its line end) as it was, and a whole section can be deleted.
//
// The document holds the file's text; the file is Windows-1252, the
// arguments and results here are UTF-8.
class ProfileDocument {
public:
    ProfileDocument() = default;
    static ProfileDocument fromBytes(std::string_view bytes);
    [[nodiscard]] std::string toBytes() const;

    // The key's value, or `fallback` when the section or key is missing;
    // either way cut to at most `maxChars` characters. Blanks around the
    // value and one pair of matching quotes around it are not part of it.
    [[nodiscard]] std::string read(std::string_view section, std::string_view key, std::string_view fallback,
                                   std::size_t maxChars) const;

    // True when the section holds the key.
    [[nodiscard]] bool contains(std::string_view section, std::string_view key) const;

    // Sets one key, adding the key (at the end of its section) or the section
    // (at the end of the file) when missing. Line breaks in the value become
    // blanks, so no value can start a section or key of its own. A key that
    // would not read back as itself (see isKeyName) is not written.
    void write(std::string_view section, std::string_view key, std::string_view value);

    // True when a key of that name reads back as written: not empty, no "=",
    // no control character or line break, no "[" first (a section header)
    // and no blanks around it.
    static bool isKeyName(std::string_view key);

    // Removes every section of that name with all its lines; false when
    // there was none.
    bool deleteSection(std::string_view section);

private:
    struct Line {
        std::string text;      // without its line end, Windows-1252
        std::string_view end;  // "\r\n", "\n" or "" (last line without one)
    };

    // Where each section's first header and each of its keys' first line
    // are, by lower-case name: built once for many reads, dropped by any
    // change of the lines.
    struct SectionIndex {
        std::size_t header = 0;
        std::unordered_map<std::string, std::size_t> keys;
    };
    using Index = std::unordered_map<std::string, SectionIndex>;

    // Index of the first line of the section's header, or npos.
    [[nodiscard]] std::size_t findSection(std::string_view section) const;
    // One past the section's last line (the next header or the end).
    [[nodiscard]] std::size_t sectionEnd(std::size_t header) const;
    [[nodiscard]] std::size_t findKey(std::size_t header, std::string_view key) const;
    [[nodiscard]] const Index& index() const;
    void writeLine(std::string_view section, std::string_view key, std::string_view value);

    std::vector<Line> m_lines;
    mutable std::optional<Index> m_index;
};

// The settings file on disk. Every call goes to the file, so changes made
// through another object are never overwritten with stale text.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : m_path(std::move(path)) { }

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

    // Reads the whole file, for reading many keys at once. A missing file
    // reads as an empty document.
    Status load(ProfileDocument& document) const;

    // One key, with the default when the file or the key is missing. A file
    // that exists but cannot be read gives the default and the failure.
    Status read(std::string_view section, std::string_view key, std::string_view fallback, std::size_t maxChars,
                std::string& value) const;

    // Writes one key, keeping every other line; the file is replaced
    // atomically and created when missing.
    Status write(std::string_view section, std::string_view key, std::string_view value) const;

    // Removes the section; a file without it is left untouched.
    Status deleteSection(std::string_view section) const;

    // Makes several changes in one save: `edit` changes the file's current
    // text, which then replaces the file atomically.
    Status update(const std::function<void(ProfileDocument&)>& edit) const;

private:
    std::filesystem::path m_path;
};

}  // namespace tailgate
