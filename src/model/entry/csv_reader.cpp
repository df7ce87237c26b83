#include "model/entry/csv_reader.h"

#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <deque>

namespace tailgate {

Status ParseCsv(std::string_view text, CsvTable& table)
{
    text = WithoutByteOrderMark(text);
    CsvTable parsed;
    std::vector<std::string> record;
    bool header = true;
    // Fields are split as the game import splits them: a spreadsheet saved
    // with a decimal comma separates them with ';'.
    const Status status = ForEachCsvField(
        text, [&record](int, std::string_view field) { record.emplace_back(field); },
        [&](int line) {
            if (header) {
                parsed.header = std::move(record);
                header = false;
            } else {
                parsed.records.push_back(std::move(record));
                parsed.lines.push_back(line);
            }
            record.clear();
        },
        CsvSeparatorOf(text));
    if (!status.ok())
        return status;
    table = std::move(parsed);
    return Status::Ok();
}

Status ForEachCsvRecord(std::string_view text,
                        const std::function<void(const std::vector<std::string_view>& fields, int line)>& onRecord)
{
    std::vector<std::string_view> record;
    // A field the text does not hold as it is (a doubled quote) is copied
    // here until its record is read; a deque keeps each copy in its place
    // as more are added, and its strings are reused from record to record.
    std::deque<std::string> copies;
    std::size_t copied = 0;
    return ForEachCsvField(
        text,
        [&](int, std::string_view field) {
            if (field.empty() || IsViewOf(field, text)) {
                record.push_back(field);
                return;
            }
            if (copied == copies.size())
                copies.emplace_back();
            record.emplace_back(copies[copied++].assign(field));
        },
        [&](int line) {
            onRecord(record, line);
            record.clear();
            copied = 0;
        });
}

char CsvSeparatorOf(std::string_view text)
{
    // The first ',' outside quotes settles it, so a line is seldom read whole.
    bool quoted = false;
    bool semicolon = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            return ',';
        else if (!quoted && c == ';')
            semicolon = true;
    }
    return semicolon ? ';' : ',';
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string Utf8OrCp1252(std::string_view bytes)
{
    if (IsUtf8(bytes))
        return std::string(bytes);
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length > 0 && at + length <= bytes.size() && IsUtf8(bytes.substr(at, length))) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text += Cp1252ToUtf8(bytes.substr(at, 1));
            ++at;
        }
    }
    return text;
}

std::string HeadingKey(std::string_view heading)
{
    std::string key;
    HeadingKeyInto(heading, key);
    return key;
}

bool HeadingKeyInto(std::string_view heading, std::string& key, std::size_t longest)
{
    // Every blank goes, so those around the heading need no trimming first.
    key.clear();
    for (const char c : heading) {
        if (c == ' ' || c == '_')
            continue;
        if (key.size() == longest)
            return false;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return true;
}

}  // namespace tailgate
