#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tailgate {

// Members' picks arriving as data: CSV files, or text pasted from e-mails.
//
// One row per member and week. Columns by header, case and blanks aside
// (kPicksColumns in import_columns.h lists their headings):
//   "member" (the name as in the roster, or the member's ID), "id" (the
//   member's ID, when given beside the name: the fillable page's rows),
//   "week", "tiebreak" (0 to 99, as the picks editor's box holds), then for
//   each game either "g1".."g15" or the game's teams as a heading ("Away @
//   Home", as the pool's table names them, perhaps after a form's label:
//   "Game 1: Away @ Home"), holding the picked team (its name or
//   abbreviation, a code the game import knows, or "home"/"away"), and
//   "c1".."c15" (or "Away @ Home" and a word of kConfidenceWords) for
//   confidence points. A text that could name either team of its game, or
//   either of two members, is an error: it is never guessed. Other columns
//   (a form tool's time stamp, e-mail) are passed over, unless the organiser
//   said what they hold.

class ProfileDocument;

// A file's name (for the errors) and its text.
struct PicksSource {
    std::string name;
    std::string text;
};

// A pasted e-mail as its lines say: quoted-printable soft breaks and "=XX"
// bytes decoded, "> " quoting taken off.
std::string UnquoteMailText(std::string_view text);

// One member's week as the data gives it, checked by the picks editor's
// rules.
struct ImportedPicks {
    std::string source;  // "picks.csv, line 3"
    int player = 0;      // index into the season's members
    int week = 0;        // 1..24
    std::array<std::uint8_t, PickGames> picks{};
    std::array<std::uint8_t, PickGames> conf{};
    std::uint8_t tiebreak = 0;
};

// The highest tiebreak: the picks editor's box holds two digits.
constexpr int MaxTiebreak = 99;

// What the organiser said a form tool's own headings hold, by
// PicksHeadingKey: "member", "week", "tiebreak", "g1".."g15", "c1".."c15",
// or "ignore". A heading given a meaning is read by it, never by its name.
using HeadingMeanings = std::map<std::string, std::string>;

// A heading as the settings file remembers it: lower case, no blanks.
std::string PicksHeadingKey(std::string_view heading);
bool IsHeadingMeaning(std::string_view meaning);

// The sources of one import, each read once (bytes that are not UTF-8 as
// Windows-1252, mail quoting taken off) and split into tables where a header
// line starts one, once for each set of heading meanings they are read by.
// Every step of an import (the meanings, the headings, the notes, the rows)
// takes the same PicksFiles, made for the season the import reads into
// (whose members it looks at while it is kept).
class PicksFiles {
public:
    PicksFiles(const std::vector<PicksSource>& sources, const Season& season);
    PicksFiles(const std::vector<PicksSource>& sources, Season&& season) = delete;
    // The tables are views of the texts held here.
    PicksFiles(const PicksFiles&) = delete;
    PicksFiles& operator=(const PicksFiles&) = delete;

    // A table: the line it starts on, and its lines' part of the file's text.
    // Its rows are kept as the split read them (each field as where it lies
    // in its line), so they are read once, where each reads the same
    // alone as in the table (no quoted field over two lines, no doubled
    // quote, no line of its own separator...) and the file's kept fields
    // stay under a bound (a file of any size is split in little more memory
    // than its text): `rowsKept` says.
    struct Table {
        struct Row {
            int line = 0;
            std::uint32_t at = 0;  // where its line starts in the file's text
            std::uint32_t firstField = 0;
            std::uint32_t fieldCount = 0;
        };
        int firstLine = 0;
        std::string_view text;
        bool rowsKept = false;
        std::vector<Row> rows;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> fields;  // where in its line, and how long
    };
    struct File {
        std::string name;
        std::string text;
    };
    [[nodiscard]] const std::vector<File>& files() const { return m_files; }
    // The tables of each file, by the files' order, under these meanings.
    [[nodiscard]] const std::vector<std::vector<Table>>& tables(const HeadingMeanings& meanings) const;

private:
    std::vector<File> m_files;
    const Season& m_season;
    // The members' names, lower case and without the blanks after them,
    // listed when a split first asks.
    mutable std::optional<std::unordered_set<std::string>> m_memberNames;
    // A split is kept for each set of meanings asked for (an import asks for
    // one or two).
    mutable std::map<HeadingMeanings, std::vector<std::vector<Table>>> m_tables;
};

// The headings of the sources' header lines (a file's first line when none
// names the member column) that the built-in names do not read, or that
// have a meaning: once each, in order, as the files write them.
// `settings` (when given) adds the team codes the game import has mapped.
std::vector<std::string> FormHeadings(const std::vector<PicksSource>& sources, const Season& season,
                                      const HeadingMeanings& meanings, const ProfileDocument* settings = nullptr);
std::vector<std::string> FormHeadings(const PicksFiles& files, const Season& season, const HeadingMeanings& meanings,
                                      const ProfileDocument* settings = nullptr);

// The form headings that are passed over: neither given a meaning nor an
// error (an "Away @ Home" heading whose teams are not the pool's).
std::vector<std::string> PassedOverHeadings(const std::vector<PicksSource>& sources, const Season& season,
                                            const HeadingMeanings& meanings, const ProfileDocument* settings = nullptr);
std::vector<std::string> PassedOverHeadings(const PicksFiles& files, const Season& season,
                                            const HeadingMeanings& meanings, const ProfileDocument* settings = nullptr);
// The same from the headings FormHeadings gave, so they are found once.
std::vector<std::string> PassedOverHeadings(std::vector<std::string> headings, const Season& season,
                                            const HeadingMeanings& meanings, const ProfileDocument* settings = nullptr);

// In a pool not scored by confidence, one note for each source with
// confidence columns: they are passed over, which is no error.
std::vector<std::string> UnusedConfidenceNotes(const std::vector<PicksSource>& sources, const Season& season,
                                               const HeadingMeanings& meanings,
                                               const ProfileDocument* settings = nullptr);
std::vector<std::string> UnusedConfidenceNotes(const PicksFiles& files, const Season& season,
                                               const HeadingMeanings& meanings,
                                               const ProfileDocument* settings = nullptr);

// The meanings the settings file's "Import Picks" section remembers for
// these headings; an unknown meaning is passed over.
HeadingMeanings RememberedHeadings(const ProfileDocument& settings, const std::vector<std::string>& headings);
// The meanings of the sources' headings: those given, else those remembered.
HeadingMeanings HeadingMeaningsFor(const std::vector<PicksSource>& sources, const Season& season,
                                   const ProfileDocument& settings, const HeadingMeanings& given = {});
HeadingMeanings HeadingMeaningsFor(const PicksFiles& files, const Season& season, const ProfileDocument& settings,
                                   const HeadingMeanings& given = {});
// Writes the meanings; an empty one forgets what was remembered.
void RememberHeadings(const HeadingMeanings& meanings, ProfileDocument& settings);

// Reads every row of every source, each read as UnquoteMailText gives it
// (bytes that are not UTF-8, a quoted-printable "=E9" among them, as
// Windows-1252). `onlyWeek` (when given) is the week of rows without a week
// column, and rows of other weeks are errors. A team's code is read as the
// game import mapped it when `settings` (its "Import Teams" section) is
// given. Each problem names its source, line and column; after the first
// hundred the rest are only counted, so a file of any size is read in
// little more memory than its text. A heading not recognised is an error
// ending with `remedy` (the heading given): how the organiser says what it
// holds.
using HeadingRemedy = std::function<std::string(const std::string& heading)>;
void ReadImportedPicks(const std::vector<PicksSource>& sources, const Season& season, std::optional<int> onlyWeek,
                       std::vector<ImportedPicks>& rows, std::vector<std::string>& errors,
                       const HeadingMeanings& meanings = {}, const ProfileDocument* settings = nullptr,
                       const HeadingRemedy& remedy = {});
void ReadImportedPicks(const PicksFiles& files, const Season& season, std::optional<int> onlyWeek,
                       std::vector<ImportedPicks>& rows, std::vector<std::string>& errors,
                       const HeadingMeanings& meanings = {}, const ProfileDocument* settings = nullptr,
                       const HeadingRemedy& remedy = {});

// What an import does to a member's week.
enum class PicksChange { New, Unchanged, Conflict, Replaced };

struct PicksPreviewRow {
    const ImportedPicks* picks = nullptr;
    PicksChange change = PicksChange::New;
};

// Whether the member's week holds the row's picks (points only where the
// pool has them) and tiebreak.
bool HoldsThePicks(const PlayerRec& player, const ImportedPicks& row, bool confidence);

// The change each row makes: new where the member has no pick that week,
// unchanged where the picks are the same, else a conflict, which is left
// alone unless `replace`. A member and week given twice, or a row that
// picks no team, is an error.
std::vector<PicksPreviewRow> PreviewPicks(const Season& season, const std::vector<ImportedPicks>& rows, bool replace,
                                          std::vector<std::string>& errors);

// The preview as lines ("Week 3: Moe Howard: new"); a conflict names its
// first differences ("game 1 Akron for Air Force"), and says how many of
// the week's games have scores when any have.
std::vector<std::string> PicksPreviewLines(const Season& season, const std::vector<PicksPreviewRow>& preview);

// Puts the new and replaced weeks into the season's members.
void ApplyPicks(Season& season, const std::vector<PicksPreviewRow>& preview);

}  // namespace tailgate
