/*
 * Implements the two import commands and the option checks that import options need. ImportGames
 * reads a games file and maps each code to a team (from --map, the settings and the season's
 * names). It chooses each week's slate under the slate rules, plans the import, and prints errors
 * on standard error and then a preview on standard output. It saves only when the plan has no
 * errors, applies at least one week, changes something and is not a dry run. ImportPicks gathers
 * sources from the inbox, the named files or both, and reads and previews them. In order, it then
 * saves the season, moves the inbox files and remembers the column meanings. Each Check function
 * returns an empty string for accepted text and an error line otherwise, and ReadImportRequest
 * relies on them having passed.
 */
#include "cli/cli_handlers.h"

#include "model/entry/game_import.h"
#include "model/entry/picks_import.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace tailgate::cli {

namespace {

// "A-B" with 1 <= A <= B <= 24: the weeks, or nothing.
std::optional<std::pair<int, int>> WeekRange(const std::string& text)
{
    // Splits at the first dash. "3-7" gives {3, 7}; "7-3" fails first > last, and "5" fails for
    // lack of a dash. Because first <= last is required, the two bound tests also keep both weeks
    // within 1..NumWeeks.
    const auto dash = text.find('-');
    int first = 0;
    int last = 0;
    if (dash == std::string::npos || !ParseWhole(text.substr(0, dash), first)
        || !ParseWhole(text.substr(dash + 1), last) || first < 1 || last > NumWeeks || first > last)
        return std::nullopt;
    return std::pair{first, last};
}

}  // namespace

std::string CheckWeekRange(const std::string& text)
{
    return WeekRange(text) ? "" : "--weeks must be two weeks A-B from 1 to 24, not " + QuotedExcerpt(text);
}

std::string CheckMap(const std::string& text)
{
    // Needs an '=' that is neither first nor last: "ARI=" and "=3" are rejected. Whether TEAM
    // names a real team is checked later, by TeamsChosen.
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        return "--map needs CODE=TEAM, with TEAM a number or a name as \"tailgate-cli teams\" lists them, not "
            + QuotedExcerpt(text);
    return "";
}

std::string CheckGamesPerWeek(const std::string& text)
{
    int games = 0;
    // The bounds are 1 and GamesPerWeek; anything that is not a whole number fails the parse.
    if (!ParseWhole(text, games) || games < 1 || games > GamesPerWeek)
        return "--games-per-week must be a number from 1 to 15, not " + QuotedExcerpt(text);
    return "";
}

std::string CheckGameKey(const std::string& option, const std::string& text)
{
    return ParseGameKey(text) ? "" : option + " needs WEEK:AWAY@HOME, such as 3:ARI@ATL, not " + QuotedExcerpt(text);
}

std::string CheckPicksWeek(const std::string& text)
{
    int week = 0;
    return ParseWhole(text, week) && week >= 1 && week <= NumWeeks ? "" : "--week needs a week from 1 to 24";
}

std::string CheckColumn(const std::string& text)
{
    // The last '=' splits, so a heading may contain '=': "Pick=1=g1" gives heading "Pick=1" and
    // meaning "g1". MEANING is lowered before the check, so its case does not matter. An empty
    // heading (equals == 0) is rejected.
    const std::size_t equals = text.rfind('=');
    const std::string meaning = equals == std::string::npos ? std::string() : AsciiLower(text.substr(equals + 1));
    if (equals == 0 || !IsHeadingMeaning(meaning))
        return "--column needs HEADING=MEANING, with MEANING member, week, tiebreak, g1..g15, c1..c15 or ignore";
    return "";
}

namespace {

// What the organiser asked of an import on the command line.
struct ImportRequest {
    ImportOptions options;
    SlateRules rules;
    // Kept as typed; TeamsChosen turns them into team numbers.
    std::vector<std::pair<std::string, std::string>> maps;  // code, team as typed
    bool rename = false;
    bool dryRun = false;
};

// The request of options the table has already checked.
ImportRequest ReadImportRequest(const ParsedOptions& parsed)
{
    ImportRequest request;
    request.options.replace = parsed.has("--replace");
    request.dryRun = parsed.has("--dry-run");
    request.rename = parsed.has("--rename");
    if (const auto weeks = parsed.value("--weeks")) {
        const auto range = WeekRange(*weeks);
        // The range is dereferenced without a test because CheckWeekRange accepted the same text.
        // Without --weeks, ImportOptions keeps its own first and last week.
        request.options.firstWeek = range->first;
        request.options.lastWeek = range->second;
    }
    for (const std::string& value : parsed.values("--map")) {
        const auto equals = value.find('=');
        // Splits at the first '=', as CheckMap does, so "A=B=C" maps code "A" to "B=C".
        request.maps.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    }
    if (const auto games = parsed.value("--games-per-week"))
        ParseWhole(*games, request.rules.gamesPerWeek);
    // Pairs each game-key option with the rules list it fills, so one loop serves all three. Each
    // value is dereferenced without a test because CheckGameKey accepted it.
    for (const auto& [option, keys] :
         {std::pair{"--keep", &request.rules.keep}, std::pair{"--skip", &request.rules.skip},
          std::pair{"--game-of-week", &request.rules.gameOfWeek}}) {
        for (const std::string& value : parsed.values(option))
            keys->push_back(*ParseGameKey(value));
    }
    return request;
}

// The organiser's --map choices as team numbers.
Status TeamsChosen(const ImportRequest& request, const std::array<std::string, NumTeams>& names, TeamChoices& chosen)
{
    // Mapping a code twice to the same team is accepted; mapping it to two different teams fails.
    for (const auto& [code, typed] : request.maps) {
        const auto team = TeamForChoice(typed, names);
        if (!team)
            return Status::Failure("--map " + QuotedExcerpt(code + "=" + typed) + ": " + QuotedExcerpt(typed)
                                   + " is no team number from 1 to 137 and no one team's name; \"tailgate-cli "
                                     "teams\" lists them");
        if (const auto earlier = chosen.find(code); earlier != chosen.end() && earlier->second != *team)
            return Status::Failure("--map " + QuotedExcerpt(code) + " is given two teams: give one");
        chosen[code] = *team;
    }
    return Status::Ok();
}

// The codes of the games in the weeks imported.
std::vector<std::string> CodesInWeeks(const ImportedGames& games, const ImportOptions& options)
{
    // Codes are kept in the order first seen, in the weeks imported only. Duplicates are judged by
    // CodeLess equivalence (neither sorts before the other) rather than by ==, so codes CodeLess
    // treats as equal appear once.
    std::vector<std::string> codes;
    for (const ImportedGame& game : games.games) {
        if (game.week < options.firstWeek || game.week > options.lastWeek)
            continue;
        for (const std::string& code : {game.away, game.home}) {
            if (std::none_of(codes.begin(), codes.end(), [&code](const std::string& other) {
                    return !CodeLess{}(code, other) && !CodeLess{}(other, code);
                }))
                codes.push_back(code);
        }
    }
    return codes;
}

std::string OfferLine(const RenameOffer& offer, const std::array<std::string, NumTeams>& names, bool accepted)
{
    // A nonzero team means the code already plays in a team and only its name is offered. Zero
    // means a school without a team, handled below. accepted switches the wording between what
    // --rename did and what it would do.
    if (offer.team != 0)
        return offer.code + " plays in team " + std::to_string(offer.team) + " "
            + TrimAndCut(names[static_cast<std::size_t>(offer.team)], std::string::npos)
            + (accepted ? ", renamed " : ": --rename names it ") + offer.name + ".";
    // A school's code is its name: quoted as a shell takes it, and cut.
    const bool plain = offer.code.size() <= 60 && offer.code.find(' ') == std::string::npos;
    const std::string code = plain ? offer.code : QuotedExcerpt(offer.code);
    const std::string who = offer.name == offer.code ? code : code + " (" + offer.name + ")";
    if (offer.spareSlots.empty())
        return who + " has no team and no team is spare: --map it to one.";
    // Only the first spare slot is named.
    const int spare = offer.spareSlots.front();
    return who + " has no team: " + (accepted ? "it takes" : "--rename gives it") + " team " + std::to_string(spare)
        + " " + TrimAndCut(names[static_cast<std::size_t>(spare)], std::string::npos) + ", which no game uses yet"
        + (accepted ? "." : ", or --map " + code + "=TEAM.");
}

}  // namespace

// Imports games into the season, which was read with the pool locked unless
// this is a dry run. Errors come first, on standard error; then the preview.
Status ImportGames(const CommandRun& run)
{
    Season& season = run.season;
    const PoolFolder& folder = run.folder;
    std::ostream& out = run.out;
    std::ostream& err = run.err;
    // The table requires exactly one operand, the games file.
    const std::string& file = run.options.operands.front();
    const ImportRequest request = ReadImportRequest(run.options);
    TeamChoices chosen;
    if (auto status = TeamsChosen(request, season.TeamNames, chosen); !status.ok())
        return status;
    // No system has a path longer than this; the error quotes what it says.
    constexpr std::size_t kLongestPath = 4096;
    std::optional<std::string> text;
    if (file.size() <= kLongestPath) {
        if (auto status = ReadFileIfExists(file, text); !status.ok())
            return status;
    }
    if (!text)
        return Status::Failure("There is no file " + QuotedExcerpt(file) + ".");
    ImportedGames games;
    std::vector<std::string> errors;
    if (auto status = ReadImportedGames(*text, games, errors); !status.ok())
        return status;
    // Releases the file's text before the rest of the import runs.
    text.reset();  // the games are read: the file's text is not needed any more
    ProfileDocument settings;
    if (auto status = SettingsFile(folder.settingsFile()).load(settings); !status.ok())
        return status;
    TeamMapping mapping = MapTeams(games, chosen, settings, season.TeamNames);
    // The schools kept without a slot are known once the rules are applied.
    std::vector<std::string> ruleErrors;
    const auto kept = KeptWithoutSlot(
        games, mapping, ChooseSlates(games, mapping, request.options, request.rules, settings, ruleErrors));
    const auto offers
        = RenameOffers(mapping, CodesInWeeks(games, request.options), season.Games, season.TeamNames, kept);
    // The names before any rename, for the offer lines and the clash check.
    const std::array<std::string, NumTeams> namesBefore = season.TeamNames;
    std::array<std::string, NumTeams> names = season.TeamNames;
    // Renames are applied to copies (a scratch settings document and abbreviations that are then
    // dropped), so the preview shows new names without changing the season or the settings. Only
    // SaveGameImport writes them.
    if (request.rename) {
        ProfileDocument scratch = settings;
        std::array<std::string, NumTeams> abbrs = season.TeamAbbrs;
        AcceptRenames(offers, mapping, scratch, names, abbrs);
    }
    // A school kept on purpose is chosen by its rule alone: the spare slot
    // --rename gives it never makes it one of the week's first choice, so a
    // full week is the same error with or without --rename.
    TeamMapping choiceMapping = mapping;
    for (const std::string& code : kept)
        choiceMapping.teams.erase(code);
    const auto slates = ChooseSlates(games, choiceMapping, request.options, request.rules, settings, errors);
    ImportPlan plan = PlanImport(season.Games, season.Players, games, mapping, slates, request.options);
    // Slate errors are put ahead of the plan's own errors.
    plan.errors.insert(plan.errors.begin(), errors.begin(), errors.end());
    if (request.rename) {
        const auto clashes = RenameClashes(offers, namesBefore);
        plan.errors.insert(plan.errors.end(), clashes.begin(), clashes.end());
    }
    // Catches a --weeks range that misses the file. A file of weeks 1-3 with "--weeks 10-12" plans
    // no week and gets this error.
    if (plan.ok() && plan.weeks.empty() && !games.empty())
        plan.errors.push_back("The file has no games in weeks " + std::to_string(request.options.firstWeek) + "-"
                              + std::to_string(request.options.lastWeek) + ".");
    // Codes come from the file, so nothing of theirs reaches the terminal
    // unescaped; a line break from the file shows as one.
    for (const std::string& error : plan.errors)
        err << ErrorLine(EscapeForDisplay(error));
    // The hint is printed once, however many codes lack a team.
    if (std::any_of(plan.errors.begin(), plan.errors.end(),
                    [](const std::string& error) { return error.starts_with("No team for the code"); }))
        err << ErrorLine("Give each such code a team with --map CODE=TEAM (a number or a name), or leave its games "
                         "out with --skip WEEK:AWAY@HOME; \"tailgate-cli teams\" lists the teams.");
    const bool anyWeek
        = std::any_of(plan.weeks.begin(), plan.weeks.end(), [](const WeekPreview& week) { return week.applied; });
    // With --rename and at least one offer, the import is never "nothing new", because the renames
    // are themselves a change.
    const bool nothingNew
        = anyWeek && (!request.rename || offers.empty()) && ChangesNothing(plan, season.Games, season.Players);
    // The preview is worded as a plan whenever nothing will be written: a dry run, no week
    // applied, or nothing new.
    const PreviewOf preview = request.dryRun || !anyWeek || nothingNew ? PreviewOf::Plan : PreviewOf::Written;
    for (const std::string& line : PreviewLines(plan, games, mapping, names, preview))
        out << EscapeForDisplay(line) << '\n';
    for (const RenameOffer& offer : offers)
        out << EscapeForDisplay(OfferLine(offer, namesBefore, request.rename)) << '\n';
    if (!plan.ok()) {
        out << "Nothing was written.\n";
        return Status::Failure("the file has errors; nothing was written");
    }
    if (!anyWeek)
        return Status::Failure("no week of the file can be imported as it stands (the preview says why); nothing "
                               "was written");
    if (nothingNew) {
        out << "Nothing to import: the pool already holds these games.\n";
        return Status::Ok();
    }
    if (request.dryRun)
        return Status::Ok();
    // Renames reach the save only with --rename; otherwise the offers are just printed.
    const std::vector<RenameOffer> renames = request.rename ? offers : std::vector<RenameOffer>{};
    return SaveGameImport(season, folder, {plan, mapping, games, slates, renames, {}});
}

// Imports members' picks into the season, read with the pool locked unless
// this is a dry run. Errors come first, on standard error; then the preview.
Status ImportPicks(const CommandRun& run)
{
    Season& season = run.season;
    const PoolFolder& folder = run.folder;
    std::ostream& out = run.out;
    std::ostream& err = run.err;
    std::vector<PicksSource> sources;
    std::optional<int> week;
    // Without --week, week stays empty and ReadImportedPicks gets nullopt. The parse result is not
    // tested because CheckPicksWeek accepted the value.
    if (const auto typed = run.options.value("--week")) {
        int value = 0;
        ParseWhole(*typed, value);
        week = value;
    }
    HeadingMeanings given;
    for (const std::string& column : run.options.values("--column")) {
        // Splits at the last '=', matching CheckColumn.
        const std::size_t equals = column.rfind('=');
        given[PicksHeadingKey(column.substr(0, equals))] = AsciiLower(column.substr(equals + 1));
    }
    const bool replace = run.options.has("--replace");
    const bool dryRun = run.options.has("--dry-run");
    const bool fromInbox = run.options.has("--inbox");
    InboxFiles inbox;
    if (fromInbox) {
        if (auto status = ReadInbox(folder, inbox); !status.ok())
            return status;
        // An empty inbox ends the command here with success.
        if (inbox.sources.empty()) {
            out << "No submissions wait in the inbox.\n";
            return Status::Ok();
        }
        sources = inbox.sources;
    }
    for (const std::string& arg : run.options.operands) {
        std::optional<std::string> text;
        if (auto status = ReadFileIfExists(arg, text); !status.ok())
            return status;
        if (!text)
            return Status::Failure("There is no file \"" + arg + "\".");
        // A source is named by its file name only, without its folder.
        sources.push_back({std::filesystem::path(arg).filename().string(), std::move(*text)});
    }
    ProfileDocument settings;
    if (auto status = SettingsFile(folder.settingsFile()).load(settings); !status.ok())
        return status;
    // The files are read and split once for every step below.
    const PicksFiles files(sources, season);
    const HeadingMeanings meanings = HeadingMeaningsFor(files, season, settings, given);
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    constexpr std::size_t kLongest = 60;  // a binary file's first line is no heading to suggest
    // Builds the suggestion shown for an unknown heading; a heading longer than 60 UTF-8
    // characters is replaced by the word HEADING.
    const auto remedy = [](const std::string& heading) {
        return "--column \"" + (Utf8Length(heading) > kLongest ? std::string("HEADING") : heading)
            + "=MEANING\" says what it holds.";
    };
    ReadImportedPicks(files, season, week, rows, errors, meanings, &settings, remedy);
    if (fromInbox)
        rows = LatestSubmissions(rows);
    auto preview = PreviewPicks(season, rows, replace, errors);
    if (fromInbox)
        AcceptChangesOfMind(folder, season, preview);
    for (const std::string& error : errors)
        err << ErrorLine(EscapeForDisplay(error));
    for (const std::string& note : UnusedConfidenceNotes(files, season, meanings, &settings))
        out << EscapeForDisplay(note) << '\n';
    for (const std::string& heading : PassedOverHeadings(files, season, meanings, &settings)) {
        // In an inbox run, the inbox's own submission columns are not reported as passed over.
        if (fromInbox && IsSubmissionColumn(heading))
            continue;
        if (Utf8Length(heading) > kLongest)
            out << EscapeForDisplay("Column " + QuotedExcerpt(heading) + " is passed over.") << '\n';
        else
            out << EscapeForDisplay("Column \"" + heading + "\" is passed over; --column \"" + heading
                                    + "=MEANING\" says what it holds.")
                << '\n';
    }
    for (const std::string& line : PicksPreviewLines(season, preview))
        out << EscapeForDisplay(line) << '\n';
    // Any error means nothing is written, even when other rows are fine.
    if (!errors.empty()) {
        out << "Nothing was written.\n";
        return Status::Failure("the files have errors; nothing was written");
    }
    const auto count = [&preview](PicksChange change) {
        return std::count_if(preview.begin(), preview.end(),
                             [change](const PicksPreviewRow& row) { return row.change == change; });
    };
    // With no new or replaced week, the outcome is chosen in order. A conflict fails, pointing to
    // --replace. No rows at all fails. Otherwise every week is already in the pool: success, and
    // the inbox files are moved unless this is a dry run.
    if (count(PicksChange::New) + count(PicksChange::Replaced) == 0) {
        // Nothing to write: a week already there is no failure, a week left
        // alone or a file without rows is.
        const auto conflicts = count(PicksChange::Conflict);
        if (conflicts > 0) {
            out << "No picks to import: " << conflicts << " of the members' weeks conflict with the picks there "
                << "(--replace imports them).\n";
            return Status::Failure("nothing was imported");
        }
        if (preview.empty()) {
            out << "No picks to import: the files hold no rows of picks.\n";
            return Status::Failure("nothing was imported");
        }
        out << "No picks to import: the pool already holds them.\n";
        return fromInbox && !dryRun ? MoveToImported(folder, inbox.paths) : Status::Ok();
    }
    if (dryRun)
        return Status::Ok();
    // Players are copied so that a failed save can restore them, leaving the season in memory as
    // it is on disk.
    const std::vector<PlayerRec> before = season.Players;
    ApplyPicks(season, preview);
    if (auto status = SaveSeasonPool(season, folder); !status.ok()) {
        season.Players = before;
        return Status::Failure(status.message() + " Nothing was imported.");
    }
    if (fromInbox) {
        if (auto status = MoveToImported(folder, inbox.paths); !status.ok())
            return Status::Failure(status.message() + " The picks were imported; the submissions stay in the inbox.");
    }
    // What the columns hold is remembered once the picks they read are saved.
    if (!given.empty()) {
        // The meanings given with --column are written into the settings document only once the
        // picks they read are saved.
        if (auto status = SettingsFile(folder.settingsFile()).update([&given](ProfileDocument& document) {
                RememberHeadings(given, document);
            });
            !status.ok())
            return Status::Failure(status.message()
                                   + " The picks were imported, but what the columns hold is not remembered.");
    }
    return Status::Ok();
}

}  // namespace tailgate::cli
