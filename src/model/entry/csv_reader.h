#pragma once

#include "model/files/file_io.h"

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
// line)`, so a large file is read in little more memory than its text.
Status ForEachCsvRecord(std::string_view text,
                        const std::function<void(std::vector<std::string>& fields, int line)>& onRecord);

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

// Reads a CSV text field by field: `onField(column, text)` for each field of
// a record, then `onRecord(line)` with the line the record starts on. Blank
// lines are no records. Only one field is held at a time, so a file of any
// shape is read in little more memory than its text.
template <typename OnField, typename OnRecord>
Status ForEachCsvField(std::string_view text, OnField&& onField, OnRecord&& onRecord, char separator = ',')
{
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int column = 0;
    int line = 1;
    int recordLine = 1;
    std::size_t records = 0;
    const auto endField = [&] {
        onField(column++, std::string_view(field));
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        const bool blank = column == 0 && field.empty();
        if (!blank) {
            endField();
            onRecord(recordLine);
            ++records;
        }
        field.clear();
        fieldStarted = false;
        column = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                line += c == '\n' ? 1 : 0;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
            recordLine = ++line;
        } else {
            field += c;
            fieldStarted = true;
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
