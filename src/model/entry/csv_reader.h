#pragma once

#include "model/files/file_io.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// The CSV reading both imports share: RFC 4180 fields, the separator a
// spreadsheet chose, the byte-order mark and the encodings files arrive in,
// and the key a heading is recognised by.

// A CSV file: the header's names and the records, each with the line it
// starts on. Fields may be quoted ("a, ""b"""), records end with LF or
// CR LF, and a quoted field may span lines. Fields are separated by ',' or,
// when the first line has ';' and no ',', by ';', as ReadImportedGames reads.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;  // the line each record starts on, from 1
};
Status ParseCsv(std::string_view text, CsvTable& table);
// The same records one at a time, the header first: `onRecord(fields,
// line)`, so a large file is read in little more memory than its text. The
// fields are views, of the text where it holds them as they are, kept until
// `onRecord` returns.
Status ForEachCsvRecord(std::string_view text,
                        const std::function<void(const std::vector<std::string_view>& fields, int line)>& onRecord);

// Whether `part` is a view of `text` (where a reader hands a field over as
// the text holds it).
inline bool IsViewOf(std::string_view part, std::string_view text)
{
    return std::less_equal<const char*>{}(text.data(), part.data())
        && std::less_equal<const char*>{}(part.data() + part.size(), text.data() + text.size());
}

// ';' separates the fields when the first line has ';' and no ',' outside
// quotes (a spreadsheet saved with a decimal comma); else ','.
char CsvSeparatorOf(std::string_view text);

// The text after its byte-order mark, if it has one (only one is dropped).
std::string_view WithoutByteOrderMark(std::string_view text);

// Bytes that are UTF-8 kept, the others read as Windows-1252: a mail's
// quoted-printable "=E9" decodes to a byte no UTF-8 text holds.
std::string Utf8OrCp1252(std::string_view bytes);

// A heading reduced to what names it: blanks around it dropped, lower case,
// no blanks or underscores.
std::string HeadingKey(std::string_view heading);
// The same into `key`, whose room is reused, for a heading asked of every
// field of a file: false (and `key` cut short) as soon as the key would be
// longer than `longest`, so a long field is not read to its end.
bool HeadingKeyInto(std::string_view heading, std::string& key, std::size_t longest = std::string::npos);

// Reads a CSV text field by field: `onField(column, text)` for each field of
// a record, then `onRecord(line)` with the line the record starts on. Blank
// lines are no records. A field is handed over as a view of `text` where its
// bytes lie together there, and copied only where they do not (a doubled
// quote, text after a closing quote), so a file of any shape is read in
// little more memory than its text.
template <typename OnField, typename OnRecord>
Status ForEachCsvField(std::string_view text, OnField&& onField, OnRecord&& onRecord, char separator = ',')
{
    std::size_t viewStart = 0;
    std::size_t viewSize = 0;
    std::string copied;
    bool isCopied = false;
    bool quoted = false;
    bool fieldStarted = false;
    int column = 0;
    int line = 1;
    int recordLine = 1;
    std::size_t records = 0;
    // Adds the text's bytes [from, from + size) to the field.
    const auto append = [&](std::size_t from, std::size_t size) {
        if (size == 0)
            return;
        if (isCopied) {
            copied.append(text.substr(from, size));
        } else if (viewSize == 0) {
            viewStart = from;
            viewSize = size;
        } else if (viewStart + viewSize == from) {
            viewSize += size;
        } else {
            copied.assign(text.substr(viewStart, viewSize)).append(text.substr(from, size));
            isCopied = true;
        }
    };
    const auto field = [&] { return isCopied ? std::string_view(copied) : text.substr(viewStart, viewSize); };
    const auto clearField = [&] {
        copied.clear();
        isCopied = false;
        viewSize = 0;
        fieldStarted = false;
    };
    const auto endField = [&] {
        onField(column++, field());
        clearField();
    };
    const auto endRecord = [&] {
        const bool blank = column == 0 && field().empty();
        if (!blank) {
            endField();
            onRecord(recordLine);
            ++records;
        }
        clearField();
        column = 0;
    };
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        if (quoted) {
            // Up to the next quote, line breaks and all.
            std::size_t quote = i;
            for (; quote < size && text[quote] != '"'; ++quote)
                line += text[quote] == '\n' ? 1 : 0;
            append(i, quote - i);
            if (quote + 1 < size && text[quote + 1] == '"') {
                append(quote, 1);
                i = quote + 2;
            } else {
                quoted = quote == size;
                i = quote + 1;
            }
            continue;
        }
        const char c = text[i];
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            ++i;
        } else if (c == separator) {
            endField();
            ++i;
        } else if (c == '\n' || c == '\r') {
            i += c == '\r' && i + 1 < size && text[i + 1] == '\n' ? 2 : 1;
            endRecord();
            recordLine = ++line;
        } else {
            // A run of the field's bytes (a quote among them is one of them).
            std::size_t end = i + 1;
            while (end < size && text[end] != separator && text[end] != '\n' && text[end] != '\r')
                ++end;
            append(i, end - i);
            fieldStarted = true;
            i = end;
        }
    }
    if (quoted)
        return Status::Failure("Line " + std::to_string(recordLine) + ": a quoted field is not closed.");
    if (fieldStarted || column > 0)
        endRecord();
    if (records == 0)
        return Status::Failure("The file is empty.");
    return Status::Ok();
}

}  // namespace tailgate
