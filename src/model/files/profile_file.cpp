/*
 * Parses a profile-style settings text into lines that keep their own line ends, so toBytes
 * reproduces every untouched byte. Lookups go through index(), which maps each lower-cased section
 * name to its first header and to the first line of each of that section's keys. Any change to
 * m_lines must reset m_index before the next lookup. SettingsFile loads the file afresh for every
 * call and replaces it atomically on each change.
 */
#include "model/files/profile_file.h"

#include "model/text/text_codec.h"

#include <algorithm>
#include <optional>

namespace tailgate {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::size_t npos = std::string::npos;

// Strips only spaces and tabs, so " \tA b " gives "A b" and an all-blank line gives an empty view.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The section name of a header line, or nothing when the line is not one.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    const auto text = Trim(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const auto close = text.find(']');
    // Text after the first ']' is ignored, and a header missing its ']' still counts, so "[
    // Options ]x" gives "Options".
    return Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Key and raw value of a "Key=Value" line.
struct Entry {
    std::string_view key;
    std::string_view value;
};

// Splits at the first '=', so a value may hold '=': "Key = a=b" gives key "Key" and value "a=b".
std::optional<Entry> EntryOf(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Removes only one matching pair: "'x'" gives x, while "\"x'" and a lone quote stay as they are.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string WithoutLineBreaks(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

}  // namespace

ProfileDocument ProfileDocument::fromBytes(std::string_view bytes)
{
    ProfileDocument document;
    // Each piece up to a '\n' becomes one Line. A final piece without '\n' keeps an empty end, so
    // toBytes adds no line break the file lacked.
    while (!bytes.empty()) {
        const auto newline = bytes.find('\n');
        Line line;
        if (newline == std::string_view::npos) {
            line.text = bytes;
            bytes = {};
        } else {
            line.text = bytes.substr(0, newline);
            line.end = "\n";
            bytes.remove_prefix(newline + 1);
        }
        // A '\r' before '\n' moves from the text into the end, while a '\r' on a last line without
        // '\n' stays in the text.
        if (!line.end.empty() && !line.text.empty() && line.text.back() == '\r') {
            line.text.resize(line.text.size() - 1);
            line.end = "\r\n";
        }
        document.m_lines.push_back(std::move(line));
    }
    return document;
}

std::string ProfileDocument::toBytes() const
{
    std::string bytes;
    for (const auto& line : m_lines)
        bytes.append(line.text).append(line.end);
    return bytes;
}

const ProfileDocument::Index& ProfileDocument::index() const
{
    if (m_index)
        return *m_index;
    Index index;
    SectionIndex* current = nullptr;  // the section being read, when it is its name's first
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = HeaderName(m_lines[i].text)) {
            const auto [it, first] = index.try_emplace(AsciiLower(*name), SectionIndex{i, {}});
            // A repeated section name gets no new entry, and current becomes null, so keys under
            // the repeat are never indexed and no lookup reaches them.
            current = first ? &it->second : nullptr;
        } else if (current != nullptr) {
            // try_emplace keeps the first line of a key that is repeated within its section.
            if (const auto entry = EntryOf(m_lines[i].text))
                current->keys.try_emplace(AsciiLower(entry->key), i);
        }
    }
    m_index = std::move(index);
    return *m_index;
}

std::size_t ProfileDocument::findSection(std::string_view section) const
{
    const auto it = index().find(AsciiLower(section));
    return it == index().end() ? npos : it->second.header;
}

std::size_t ProfileDocument::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    // Stops at any header line, including a repeat of the same name.
    while (i < m_lines.size() && !HeaderName(m_lines[i].text))
        ++i;
    return i;
}

std::size_t ProfileDocument::findKey(std::size_t header, std::string_view key) const
{
    // Keys are only ever looked up in their name's first section.
    const auto name = HeaderName(m_lines[header].text);
    const auto section = index().find(AsciiLower(*name));
    const auto it = section->second.keys.find(AsciiLower(key));
    return it == section->second.keys.end() ? npos : it->second;
}

std::string ProfileDocument::read(std::string_view section, std::string_view key, std::string_view fallback,
                                  std::size_t maxChars) const
{
    // The cut counts characters of the file's code page, one byte each.
    std::string value = Utf8ToCp1252(fallback);
    // Names are converted to the file's code page before matching, because the index holds
    // Windows-1252 text.
    const std::size_t header = findSection(Utf8ToCp1252(section));
    if (header != npos) {
        const std::size_t line = findKey(header, Utf8ToCp1252(key));
        if (line != npos)
            value = Unquote(EntryOf(m_lines[line].text)->value);
    }
    // With maxChars 4, a stored "abcdef" reads as "abcd"; a maxChars beyond the size keeps the
    // whole value.
    return Cp1252ToUtf8(std::string_view(value).substr(0, maxChars));
}

bool ProfileDocument::contains(std::string_view section, std::string_view key) const
{
    const std::size_t header = findSection(Utf8ToCp1252(section));
    return header != npos && findKey(header, Utf8ToCp1252(key)) != npos;
}

bool ProfileDocument::isKeyName(std::string_view key)
{
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; };
    return !key.empty() && key == Trim(key) && key.front() != '[' && key.find('=') == std::string_view::npos
        && std::none_of(key.begin(), key.end(), control);
}

void ProfileDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    if (!isKeyName(key))
        return;
    writeLine(section, key, value);
    // The reset comes after the edit because writeLine does all its lookups before its one change
    // to m_lines, while the index is still accurate.
    m_index.reset();
}

void ProfileDocument::writeLine(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionName = WithoutLineBreaks(Utf8ToCp1252(section));
    const std::string keyName = WithoutLineBreaks(Utf8ToCp1252(key));
    const std::string keyLine = keyName + "=" + WithoutLineBreaks(Utf8ToCp1252(value));

    const std::size_t header = findSection(sectionName);
    if (header == npos) {
        // A last line without an end gets "\r\n", so the new header starts a line of its own
        // instead of joining that line.
        if (!m_lines.empty() && m_lines.back().end.empty())
            m_lines.back().end = "\r\n";
        m_lines.push_back({"[" + sectionName + "]", "\r\n"});
        m_lines.push_back({keyLine, "\r\n"});
        return;
    }
    if (const std::size_t line = findKey(header, keyName); line != npos) {
        // Keep the key as the file spells it; only the value changes.
        const std::string existingKey(EntryOf(m_lines[line].text)->key);
        // keyLine without its key and '=' is the converted value, set after the file's own
        // spelling of the key.
        m_lines[line].text = existingKey + "=" + keyLine.substr(keyName.size() + 1);
        return;
    }
    // New key after the section's last non-blank line.
    std::size_t insertAt = sectionEnd(header);
    // Steps back over blank lines, so the key lands right under the section's last entry and
    // trailing blanks stay below it; insertAt never drops below header + 1, so insertAt - 1 is at
    // worst the header.
    while (insertAt > header + 1 && Trim(m_lines[insertAt - 1].text).empty())
        --insertAt;
    if (m_lines[insertAt - 1].end.empty())
        m_lines[insertAt - 1].end = "\r\n";
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{keyLine, "\r\n"});
}

bool ProfileDocument::deleteSection(std::string_view section)
{
    const std::string name = Utf8ToCp1252(section);
    bool removed = false;
    // Each pass erases the first remaining section of that name and then searches the rebuilt
    // index again, so repeated sections of the name all go.
    for (std::size_t header = findSection(name); header != npos; header = findSection(name)) {
        m_index.reset();
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
        removed = true;
    }
    return removed;
}

Status SettingsFile::load(ProfileDocument& document) const
{
    std::optional<std::string> bytes;
    if (auto status = ReadFileIfExists(m_path, bytes); !status.ok())
        return status;
    document = ProfileDocument::fromBytes(bytes.value_or(std::string()));
    return Status::Ok();
}

Status SettingsFile::read(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t maxChars, std::string& value) const
{
    ProfileDocument document;
    auto status = load(document);
    // On a failed load the document is still the empty one built here, which is how the fallback
    // comes back.
    value = document.read(section, key, fallback, maxChars);
    return status;
}

Status SettingsFile::write(std::string_view section, std::string_view key, std::string_view value) const
{
    return update([&](ProfileDocument& document) { document.write(section, key, value); });
}

Status SettingsFile::update(const std::function<void(ProfileDocument&)>& edit) const
{
    ProfileDocument document;
    if (auto status = load(document); !status.ok())
        return status;
    // A failed load returns before edit runs, so an unreadable file is never replaced by text
    // built from nothing.
    edit(document);
    return WriteFileAtomically(m_path, document.toBytes());
}

Status SettingsFile::deleteSection(std::string_view section) const
{
    ProfileDocument document;
    if (auto status = load(document); !status.ok())
        return status;
    // When nothing was removed, the file is not rewritten.
    if (!document.deleteSection(section))
        return Status::Ok();
    return WriteFileAtomically(m_path, document.toBytes());
}

}  // namespace tailgate
