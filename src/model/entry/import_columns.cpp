#include "model/entry/import_columns.h"

#include <algorithm>

namespace tailgate {

namespace {

// Whether the heading reduces to the key, reduced as HeadingKey does (the
// table's headings have no blanks around them), without a copy: the picks
// import asks this of every field of a pasted text.
bool HasKey(std::string_view heading, std::string_view key)
{
    std::size_t at = 0;
    for (const char c : heading) {
        if (c == ' ' || c == '_')
            continue;
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (at == key.size() || key[at++] != lower)
            return false;
    }
    return at == key.size() && !heading.empty();
}

}  // namespace

std::optional<std::size_t> ColumnForKey(std::span<const ImportColumn> columns, std::string_view key)
{
    for (std::size_t at = 0; at < columns.size(); ++at) {
        const auto& headings = columns[at].headings;
        if (std::any_of(headings.begin(), headings.end(),
                        [key](std::string_view heading) { return HasKey(heading, key); }))
            return at;
    }
    return std::nullopt;
}

std::string HeadingsText(const ImportColumn& column)
{
    std::string text(column.name);
    std::string others;
    for (const std::string_view heading : column.headings) {
        if (!heading.empty() && heading != column.name)
            others += (others.empty() ? "" : ", ") + std::string(heading);
    }
    return others.empty() ? text : text + " (or " + others + ")";
}

}  // namespace tailgate
