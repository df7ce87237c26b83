#pragma once

#include "model/entry/game_import.h"
#include "model/entry/picks_import.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tailgate {

// The picks import's own parts, shared by its reading of tables and rows:
// what each heading names, the texts that name a team, the tables a text
// holds, and the list of errors.

// What a column holds.
struct PicksColumn {
    enum class Kind { Other, Member, MemberId, Week, Tiebreak, Pick, Confidence } kind = Kind::Other;
    int slot = -1;           // g1..g15, c1..c15
    std::string away, home;  // an "Away @ Home" heading
    std::string header;      // as the file writes it
};

// The column as its heading names it: what the organiser said it holds,
// else the built-in names.
PicksColumn ColumnOf(const std::string& header, const HeadingMeanings& meanings);

// The texts that name a team, as a picksheet or a form writes them: the
// pool's name or abbreviation of the team, or a code or school's name as the
// game import reads it (the organiser's mapping it remembered, the built-in
// codes, a school's other names).
class TeamWords {
public:
    TeamWords(const Season& season, const ProfileDocument* settings);

    [[nodiscard]] bool isName(std::string_view text, int team) const;
    bool names(std::string_view text, int team);
    bool namesSomeTeam(std::string_view text);

private:
    std::optional<int> codeTeam(std::string_view text);

    const Season& m_season;
    const ProfileDocument* m_settings;
    // The pool's names and abbreviations without their blanks, trimmed once.
    std::array<std::string, NumTeams> m_names;
    std::array<std::string, NumTeams> m_abbrs;
    std::map<std::string, std::optional<int>, std::less<>> m_codes;
    std::optional<SchoolNames> m_schools;  // the pool's names normalised, when a text first needs them
};

// The errors of a reading: the first hundred, then only a count.
class ErrorList {
public:
    // Errors listed before go on counting in one line: the reading's count
    // and the preview's make one.
    explicit ErrorList(std::vector<std::string>& errors);
    ErrorList(const ErrorList&) = delete;
    ErrorList& operator=(const ErrorList&) = delete;
    ~ErrorList();

    void add(std::string error);

private:
    std::vector<std::string>& m_errors;
    std::size_t m_unlisted = 0;
};

// A source's text as UTF-8, with its mail quoting taken off.
std::string SourceText(const PicksSource& source);

// The text split where a header line starts a table of its own: pasted
// e-mails may each bring theirs. Lines before the first header are passed
// over (a greeting). `isMemberName` tells a row from a signature. Each
// table is its first line and its lines' part of `text`, with its rows as
// they were read (PicksFiles::Table).
std::vector<PicksFiles::Table> Tables(std::string_view text, const HeadingMeanings& meanings,
                                      const std::function<bool(std::string_view)>& isMemberName);

// An "Away @ Home" heading whose teams are not the pool's: an error, never
// a column passed over.
bool NamesNoGame(const PicksColumn& column, TeamWords& teams);

// The columns of a table's header. An "Away @ Home" heading whose teams
// are not the pool's is no game's column: one error says so, for the
// organiser to say what it holds.
std::vector<PicksColumn> TableColumns(const std::vector<std::string>& header, const HeadingMeanings& meanings,
                                      TeamWords& teams, const std::string& where, const HeadingRemedy& remedy,
                                      ErrorList& errors);

}  // namespace tailgate
