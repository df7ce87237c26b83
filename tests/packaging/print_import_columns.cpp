// Prints the headings each import reads, one "GROUP<TAB>HEADING" a line, for
// import_columns.py to hold the documents to.
#include "model/entry/import_columns.h"

#include <iostream>
#include <span>

namespace {

void Print(std::string_view group, std::span<const tailgate::ImportColumn> columns)
{
    for (const tailgate::ImportColumn& column : columns) {
        for (const std::string_view heading : column.headings) {
            if (!heading.empty())
                std::cout << group << '\t' << heading << '\n';
        }
    }
}

}  // namespace

int main()
{
    Print("games", tailgate::kGameColumns);
    Print("picks", tailgate::kPicksColumns);
    for (const std::string_view word : tailgate::kConfidenceWords)
        std::cout << "picks-confidence\t" << word << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
