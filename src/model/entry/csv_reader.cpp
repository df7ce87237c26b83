#include "model/entry/csv_reader.h"

#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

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
                        const std::function<void(std::vector<std::string>& fields, int line)>& onRecord)
{
    std::vector<std::string> record;
    return ForEachCsvField(
        text, [&record](int, std::string_view field) { record.emplace_back(field); },
        [&](int line) {
            onRecord(record, line);
            record.clear();
        });
}

char CsvSeparatorOf(std::string_view text)
{
    bool quoted = false;
    int commas = 0;
    int semicolons = 0;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > 0 && commas == 0 ? ';' : ',';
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
    // Every blank goes, so those around the heading need no trimming first.
    std::string key;
    for (const char c : heading) {
        if (c != ' ' && c != '_')
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

}  // namespace tailgate
