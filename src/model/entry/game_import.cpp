/*
 * Plans an import of games read from a file into the season's weeks, saves it, and words it for a
 * preview. PlanImport works on copies of the game table and the members. CheckChosenGames first
 * reports codes and pairings that cannot go in. Then, for each week's slate, SlotsForWeek places
 * the chosen rows, CompareWeek counts what that does to the week, and ExplainConflict says where
 * each displaced game went. SaveGameImport stores a finished plan, and PreviewLines turns a plan
 * into the lines shown.
 */
#include "model/entry/game_import.h"

#include "model/entry/entry_rules.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <map>

// The plan: what an import does to the weeks, saving it, and its preview.

namespace tailgate {
namespace {

// The game a line of the file makes, in the form Game.dat holds.
GameRec GameOf(const ImportedGame& game, const TeamMapping& mapping)
{
    // The codes must be in `mapping.teams`, because `at` throws otherwise. PlanImport gets here
    // only after CheckChosenGames has found every chosen game placed.
    GameRec record;
    record.AwayTeam = static_cast<std::uint8_t>(mapping.teams.at(game.away));
    record.HomeTeam = static_cast<std::uint8_t>(mapping.teams.at(game.home));
    // A positive spread is the away team's points, and a negative one is the home team's points by
    // its size: -3.5 becomes HomeSpread 3.5. No spread, or 0, leaves both at 0.
    if (game.spread && *game.spread > 0)
        record.AwaySpread = static_cast<float>(*game.spread);
    else if (game.spread && *game.spread < 0)
        record.HomeSpread = static_cast<float>(-*game.spread);
    if (game.awayScore && game.homeScore)
        SetGameScores(record, static_cast<std::uint8_t>(*game.awayScore), static_cast<std::uint8_t>(*game.homeScore));
    return record;
}

bool IsEmptySlot(const GameRec& game)
{
    // A slot counts as empty only when it has no team, no score and no spread, so a slot holding
    // only a spread is treated as holding a game.
    return game.HomeTeam == 0 && game.AwayTeam == 0 && !IsScored(game) && game.HomeSpread == 0 && game.AwaySpread == 0;
}

bool SameGame(const GameRec& a, const GameRec& b)
{
    return a.HomeTeam == b.HomeTeam && a.AwayTeam == b.AwayTeam && a.HomeSpread == b.HomeSpread
        && a.AwaySpread == b.AwaySpread && a.HomeScore == b.HomeScore && a.AwayScore == b.AwayScore;
}

// Counts what one week's import does to the week as it stands.
WeekPreview CompareWeek(int week, const std::array<GameRec, GamesPerWeek>& current,
                        const std::array<std::optional<GameRec>, GamesPerWeek>& imported)
{
    WeekPreview preview;
    preview.week = week;
    // Each slot falls into one count. An imported game in an empty slot is added, and in an
    // identical slot it is unchanged. Other teams, or a different score over a scored game, are
    // conflicts, and anything else (a new spread, a first score) is a change. A slot the import
    // leaves unset but that holds a game is also a conflict.
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& now = current[slot];
        // The conflict records the slot, its current game and what the import puts there; the
        // remaining fields start empty for ExplainConflict to fill.
        const auto conflict = [&] { preview.conflictGames.push_back({slot, now, imported[slot], 0, {}, false}); };
        if (!imported[slot]) {
            if (!IsEmptySlot(now))
                conflict();  // the week holds another game
            continue;
        }
        const GameRec& next = *imported[slot];
        if (IsEmptySlot(now))
            ++preview.added;
        else if (SameGame(now, next))
            ++preview.unchanged;
        else if (now.HomeTeam != next.HomeTeam || now.AwayTeam != next.AwayTeam)
            conflict();
        else if (IsScored(now) && (now.HomeScore != next.HomeScore || now.AwayScore != next.AwayScore))
            conflict();  // a score already entered would be overwritten
        else
            ++preview.changed;
    }
    preview.conflicts = static_cast<int>(preview.conflictGames.size());
    return preview;
}

}  // namespace

namespace {

// Where each chosen game goes in the week: a game the week already has (the
// same two teams) keeps its slot, the game of the week takes slot 15, the
// others take the free slots in order, empty slots first.
std::array<std::optional<GameRec>, GamesPerWeek> SlotsForWeek(const std::array<GameRec, GamesPerWeek>& current,
                                                              const std::vector<GameRec>& chosen,
                                                              std::optional<std::size_t> gameOfWeek)
{
    // No game is placed twice. A chosen game that finds no free slot is dropped. Example: slots 1
    // to 3 hold A@B, nothing and C@D; choosing E@F and A@B puts A@B in slot 1 and E@F in slot 2,
    // and leaves slot 3 unset, which CompareWeek reports as a conflict.
    std::array<std::optional<GameRec>, GamesPerWeek> slots{};
    std::vector<bool> placed(chosen.size(), false);
    if (gameOfWeek) {
        slots[GameOfTheWeek] = chosen[*gameOfWeek];
        placed[*gameOfWeek] = true;
    }
    // When a game of the week is given, its slot is closed to the later passes, even if the week
    // holds the same pair elsewhere.
    const auto reserved = [&](std::size_t slot) { return gameOfWeek && slot == GameOfTheWeek; };
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        for (std::size_t slot = 0; slot < GamesPerWeek && !placed[i]; ++slot) {
            const GameRec& now = current[slot];
            if (!reserved(slot) && !slots[slot] && now.AwayTeam == chosen[i].AwayTeam
                && now.HomeTeam == chosen[i].HomeTeam && !now.isEmpty()) {
                slots[slot] = chosen[i];
                placed[i] = true;
            }
        }
    }
    // The first round fills only slots that are empty in the week. The second round then
    // overwrites, in slot order, occupied slots that no chosen game has claimed.
    for (const bool emptyFirst : {true, false}) {
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            for (std::size_t slot = 0; slot < GamesPerWeek && !placed[i]; ++slot) {
                if (reserved(slot) || slots[slot] || (emptyFirst && !IsEmptySlot(current[slot])))
                    continue;
                slots[slot] = chosen[i];
                placed[i] = true;
            }
        }
    }
    return slots;
}

bool HasPicks(const std::vector<PlayerRec>& players, int week, std::size_t slot)
{
    return std::any_of(players.begin(), players.end(), [&](const PlayerRec& player) {
        return player.Picks[static_cast<std::size_t>(week - 1)][slot] != 0;
    });
}

// Errors of the chosen games: codes without a team, a game whose two codes
// are one team, a team in two games of a week. False when any game cannot be
// placed at all.
bool CheckChosenGames(const ImportedGames& imported, const TeamMapping& mapping, const std::vector<WeekSlate>& slates,
                      std::vector<std::string>& errors)
{
    // `missing` keeps each unknown code once, so a code used by many games gives a single error.
    std::vector<std::string> missing;
    bool everyGameMaps = true;  // to two teams, one each side
    for (const WeekSlate& slate : slates) {
        std::map<int, std::size_t> gameOfTeam;  // the chosen game each team plays in the week
        for (const std::size_t index : slate.chosen) {
            const ImportedGame& game = imported.games[index];
            for (const std::string& code : {game.away, game.home}) {
                if (mapping.teams.count(code) != 0
                    || std::any_of(missing.begin(), missing.end(),
                                   [&code](const std::string& other) { return SameCode(code, other); }))
                    continue;
                missing.push_back(code);
                errors.push_back("No team for the code " + QuotedExcerpt(code) + ": choose the team it stands for.");
            }
            // A game that `places` rejects makes the result false without adding an error here.
            if (!mapping.places(game)) {
                everyGameMaps = false;
                continue;
            }
            const int team = mapping.teams.at(game.home);
            if (mapping.teams.at(game.away) == team) {
                everyGameMaps = false;
                errors.push_back("Line " + std::to_string(game.line) + ": " + QuotedExcerpt(game.away) + " and "
                                 + QuotedExcerpt(game.home) + " are both team " + std::to_string(team)
                                 + ", which cannot play itself.");
                continue;
            }
            for (const std::string* code : {&game.away, &game.home}) {
                // emplace keeps the first chosen game of each team in the week; finding one
                // already there means the team is in two games.
                const auto [other, first] = gameOfTeam.emplace(mapping.teams.at(*code), index);
                if (first)
                    continue;
                const ImportedGame& earlier = imported.games[other->second];
                if (SameCode(earlier.away, game.away) && SameCode(earlier.home, game.home))
                    break;  // one game listed twice: the reading of the file says so
                errors.push_back("Week " + std::to_string(slate.week) + ": " + QuotedExcerpt(*code)
                                 + " plays twice in the games chosen, "
                                 + QuotedExcerpt(earlier.away + "@" + earlier.home) + " (line "
                                 + std::to_string(earlier.line) + ") and " + QuotedExcerpt(game.away + "@" + game.home)
                                 + " (line " + std::to_string(game.line) + "): leave one of them out.");
            }
        }
    }
    // A team in two games is reported but leaves the result true. Only an unplaceable game, or a
    // team set to play itself, makes it false, and that stops PlanImport before any week is
    // planned.
    return everyGameMaps;
}

// The weeks of the file each pairing of teams plays in, to say where a game
// the week holds has gone.
using FileWeeks = std::map<std::pair<int, int>, std::vector<int>>;
// Every game the mapping places is counted, chosen or not, under its (away, home) pair, so a
// reversed pairing is a different key. Weeks are listed in file order, and repeats are kept.
FileWeeks WeeksOfPairings(const ImportedGames& imported, const TeamMapping& mapping)
{
    FileWeeks weeks;
    for (const ImportedGame& game : imported.games) {
        if (mapping.places(game))
            weeks[{mapping.teams.at(game.away), mapping.teams.at(game.home)}].push_back(game.week);
    }
    return weeks;
}

// Where a game in conflict has gone: to another slot of the week, out of
// the week's choice, or to another week of the file.
void ExplainConflict(WeekConflict& conflict, const std::array<std::optional<GameRec>, GamesPerWeek>& slots,
                     const FileWeeks& fileWeeks, int week)
{
    // Another slot of the new week holding the same away and home teams means the game moved; if
    // there are several, the last such slot is recorded.
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        if (slot != conflict.slot && slots[slot] && slots[slot]->AwayTeam == conflict.now.AwayTeam
            && slots[slot]->HomeTeam == conflict.now.HomeTeam)
            conflict.movedTo = slot;
    }
    const auto weeks = fileWeeks.find({conflict.now.AwayTeam, conflict.now.HomeTeam});
    // A moved game needs no further explanation, and a pairing the file never has is left for
    // ConflictText to word.
    if (weeks == fileWeeks.end() || conflict.movedTo)
        return;
    // `notChosen` says the file has the game in this same week but it was left out; `fileWeek`
    // takes the first other week listed. Example: a week-4 conflict whose pairing the file lists
    // in weeks 5 and 3 gets fileWeek 5.
    for (const int other : weeks->second) {
        conflict.notChosen = conflict.notChosen || other == week;
        conflict.fileWeek = other != week && conflict.fileWeek == 0 ? other : conflict.fileWeek;
    }
}

// Clears every member's pick and confidence points on the slot, made for a
// game it no longer holds, marking the members whose picks were cleared.
void ClearPicks(std::vector<PlayerRec>& players, int week, std::size_t slot, std::vector<bool>& clearedOf)
{
    const auto index = static_cast<std::size_t>(week - 1);
    // Members with neither a pick nor points on the slot are skipped, so `clearedOf` marks only
    // those who lost something. Because the marks are shared across a week's slots, each member
    // counts once.
    for (std::size_t member = 0; member < players.size(); ++member) {
        auto& pick = players[member].Picks[index][slot];
        auto& points = players[member].Conf[index][slot];
        if (pick == 0 && points == 0)
            continue;
        pick = 0;
        points = 0;
        clearedOf[member] = true;
    }
}

}  // namespace

bool ChangesNothing(const ImportPlan& plan, const GameTable& current, const std::vector<PlayerRec>& players)
{
    // An empty `plan.players` means the members are untouched, as in a plan built without members
    // or one stopped by CheckChosenGames.
    return plan.games == current && (plan.players.empty() || plan.players == players);
}

ImportPlan PlanImport(const GameTable& current, const std::vector<PlayerRec>& players, const ImportedGames& imported,
                      const TeamMapping& mapping, const std::vector<WeekSlate>& slates, const ImportOptions& options)
{
    ImportPlan plan;
    plan.games = current;
    plan.notes = imported.notes;
    if (!imported.hasScores && !imported.empty())
        plan.notes.push_back("No score columns found: scores are not imported.");
    // When a chosen game cannot go in, the plan keeps the current games and holds no members and
    // no weeks, only the errors to show.
    if (!CheckChosenGames(imported, mapping, slates, plan.errors))
        return plan;
    const FileWeeks fileWeeks = WeeksOfPairings(imported, mapping);
    plan.players = players;
    std::vector<bool> clearedOf(players.size(), false);  // members with picks cleared in the week
    for (const WeekSlate& slate : slates) {
        std::vector<GameRec> chosen;
        std::optional<std::size_t> gameOfWeek;
        for (const std::size_t index : slate.chosen) {
            // `gameOfWeek` is the game's position in `chosen`, which SlotsForWeek indexes, not its
            // index in the file, and it is set only under gameOfWeekLast.
            if (options.gameOfWeekLast && slate.gameOfWeek == index)
                gameOfWeek = chosen.size();
            chosen.push_back(GameOf(imported.games[index], mapping));
        }
        auto& target = plan.games[static_cast<std::size_t>(slate.week - 1)];
        auto slots = SlotsForWeek(target, chosen, gameOfWeek);
        // A played game keeps its score: a row of it without one (the game
        // as first scheduled, say) never takes its slot.
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            if (slots[slot] && IsScored(target[slot]) && !IsScored(*slots[slot])
                && slots[slot]->AwayTeam == target[slot].AwayTeam && slots[slot]->HomeTeam == target[slot].HomeTeam)
                slots[slot] = target[slot];
        }
        // The preview compares the placed games with the week as it stands, before this slate
        // changes it.
        WeekPreview preview = CompareWeek(slate.week, target, slots);
        for (WeekConflict& conflict : preview.conflictGames)
            ExplainConflict(conflict, slots, fileWeeks, slate.week);
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            // `withPicks` counts occupied slots that would get another pair of teams and already
            // have picks. It reads the members as given, before any clearing.
            const bool displaced = slots[slot] && !IsEmptySlot(target[slot])
                && (slots[slot]->HomeTeam != target[slot].HomeTeam || slots[slot]->AwayTeam != target[slot].AwayTeam);
            preview.withPicks += displaced && HasPicks(players, slate.week, slot) ? 1 : 0;
        }
        for (const std::size_t index : slate.games) {
            if (!slate.isChosen(index))
                preview.leftOut.push_back(index);
        }
        // A week with no game chosen is left as it is, even by a replace.
        preview.noneChosen = slate.chosen.empty();
        preview.applied = !preview.noneChosen && (preview.conflicts == 0 || options.replace);
        if (preview.applied) {
            for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
                // Under replace, slots the import does not fill are emptied; otherwise they keep
                // their game.
                const GameRec before = target[slot];
                if (slots[slot])
                    target[slot] = *slots[slot];
                else if (options.replace)
                    target[slot] = GameRec{};
                // Picks are cleared only where the slot's pair of teams changes; a new spread or
                // score on the same game keeps them.
                if (!IsEmptySlot(before)
                    && (before.AwayTeam != target[slot].AwayTeam || before.HomeTeam != target[slot].HomeTeam))
                    ClearPicks(plan.players, slate.week, slot, clearedOf);
            }
            // The count is of members; the marks are then reset so the next week counts afresh.
            preview.picksCleared = static_cast<int>(std::count(clearedOf.begin(), clearedOf.end(), true));
            std::fill(clearedOf.begin(), clearedOf.end(), false);
        }
        plan.weeks.push_back(std::move(preview));
    }
    return plan;
}

// Plans without members, so no picks are cleared or counted, and a save of this plan leaves
// Pool.dat alone. The errors from choosing the slates come before the errors from planning.
ImportPlan PlanImport(const GameTable& current, const ImportedGames& imported, const TeamMapping& mapping,
                      const ImportOptions& options)
{
    std::vector<std::string> errors;
    const auto slates = ChooseSlates(imported, mapping, options, {}, ProfileDocument{}, errors);
    ImportPlan plan = PlanImport(current, {}, imported, mapping, slates, options);
    plan.errors.insert(plan.errors.begin(), errors.begin(), errors.end());
    return plan;
}

Status SaveGameImport(Season& season, const PoolFolder& folder, const GameImportSave& save)
{
    // The settings edit works on copies of the names and codes, which reach the season only after
    // the update has succeeded.
    std::array<std::string, NumTeams> names = season.TeamNames;
    std::array<std::string, NumTeams> abbrs = season.TeamAbbrs;
    // Writes go in order: the settings (team codes, renames, slates and the last games file), then
    // Game.dat, then Pool.dat. A failure stops the later writes, and each message says what was
    // kept.
    if (auto status = SettingsFile(folder.settingsFile()).update([&](ProfileDocument& document) {
            TeamMapping renamed = save.mapping;
            AcceptRenames(save.renames, renamed, document, names, abbrs);
            RememberTeams(renamed, document);
            RememberSlates(save.slates, save.games, save.plan, document);
            // The path is remembered only when it is non-empty, storable in the settings file and
            // free of line breaks.
            if (!save.gamesFile.empty() && UnstorableCharacters(save.gamesFile).empty()
                && save.gamesFile.find_first_of("\r\n") == std::string_view::npos)
                document.write(keys::ImportFiles, keys::GamesFile, save.gamesFile);
        });
        !status.ok())
        return Status::Failure(status.message() + " Nothing was imported; the pool's files are as they were.");
    season.TeamNames = names;
    season.TeamAbbrs = abbrs;
    // The season's games are swapped in for the save and put back if it fails. The new names stay,
    // as the message says.
    const GameTable before = season.Games;
    season.Games = save.plan.games;
    if (auto status = SaveSeasonGames(season, folder); !status.ok()) {
        season.Games = before;
        return Status::Failure(status.message() + " Nothing was imported; only the team codes"
                               + (save.renames.empty() ? "" : " and the new team names")
                               + " were remembered in Tailgate.ini.");
    }
    // Pool.dat is written only when the plan changed the members' picks.
    if (save.plan.players.empty() || save.plan.players == season.Players)
        return Status::Ok();
    const std::vector<PlayerRec> picksBefore = season.Players;
    season.Players = save.plan.players;
    if (auto status = SaveSeasonPool(season, folder); !status.ok()) {
        season.Players = picksBefore;
        return Status::Failure(status.message()
                               + " The games were imported, but the members' picks on the "
                                 "games replaced are still in Pool.dat: clear them in the picks editor.");
    }
    return Status::Ok();
}

std::string LastGamesFile(const ProfileDocument& settings)
{
    return settings.read(keys::ImportFiles, keys::GamesFile, "", 4096);
}

namespace {

std::string TeamText(const std::array<std::string, NumTeams>& names, int team)
{
    // Team 0, or a number outside the table, shows as "?".
    return team > 0 && team < NumTeams ? Trimmed(names[static_cast<std::size_t>(team)]) : "?";
}

std::string GameText(const GameRec& game, const std::array<std::string, NumTeams>& names)
{
    return TeamText(names, game.AwayTeam) + " @ " + TeamText(names, game.HomeTeam);
}

std::string ConflictText(const WeekConflict& conflict, const std::array<std::string, NumTeams>& names, bool replaced)
{
    std::string text = "slot " + std::to_string(conflict.slot + 1) + (replaced ? " held " : " holds ")
        + GameText(conflict.now, names);
    // When both sides hold the same pair, CompareWeek found a score conflict, so the scores are
    // reported: "slot 3 holds A @ B, scored 21-14, which the file scores 24-14".
    const bool sameGame = conflict.next && conflict.next->AwayTeam == conflict.now.AwayTeam
        && conflict.next->HomeTeam == conflict.now.HomeTeam;
    if (sameGame)
        return text + ", scored " + std::to_string(conflict.now.AwayScore) + "-"
            + std::to_string(conflict.now.HomeScore) + ", which the file scores "
            + std::to_string(conflict.next->AwayScore) + "-" + std::to_string(conflict.next->HomeScore);
    // Otherwise, the first of these that holds says where the game went: it moved within the week,
    // the file has it this week but it was not chosen, the file has it in another week, or the
    // file does not have it this week.
    if (conflict.movedTo)
        text += ", which " + std::string(replaced ? "moved" : "moves") + " to slot "
            + std::to_string(*conflict.movedTo + 1);
    else if (conflict.notChosen)
        text += ", which is not chosen this week";
    else if (conflict.fileWeek != 0)
        text += ", which the file has in week " + std::to_string(conflict.fileWeek);
    else
        text += ", which the file does not have this week";
    // The imported game that takes the slot follows. With none, a replaced slot is reported as
    // emptied, and an unreplaced one gets no more text.
    if (conflict.next)
        text += "; " + GameText(*conflict.next, names) + (replaced ? " took its place" : " would take its place");
    else if (replaced)
        text += "; the slot was emptied";
    return text;
}

}  // namespace

std::vector<std::string> PreviewLines(const ImportPlan& plan, const ImportedGames& imported, const TeamMapping& mapping,
                                      const std::array<std::string, NumTeams>& names, PreviewOf preview)
{
    std::vector<std::string> lines = plan.notes;
    // Past tense is used only when the written preview is asked for and `plan.ok()` holds; every
    // other preview speaks of what would happen.
    const bool written = preview == PreviewOf::Written && plan.ok();
    for (const WeekPreview& week : plan.weeks) {
        // Example: "Week 3: 2 to add, 1 to change, 10 unchanged, 1 conflicts (left alone; replace
        // to import it)".
        std::string line = "Week " + std::to_string(week.week) + ": ";
        if (written && week.applied)
            line += std::to_string(week.added) + " added, " + std::to_string(week.changed) + " changed, ";
        else
            line += std::to_string(week.added) + " to add, " + std::to_string(week.changed) + " to change, ";
        line += std::to_string(week.unchanged) + " unchanged, ";
        const bool replaced = written && week.applied;
        if (week.applied && week.conflicts > 0)
            line += std::to_string(week.conflicts) + (replaced ? " replaced" : " to replace");
        else
            line += std::to_string(week.conflicts) + " conflicts";
        // For a week that is applied, the count of members whose picks are cleared is given. For a
        // week held back, the count of its displacements that would hit games with picks is given
        // instead.
        if (week.applied && week.picksCleared > 0)
            line += " (" + std::to_string(week.picksCleared) + " members' picks on displaced games "
                + (replaced ? "were" : "are") + " cleared)";
        else if (!week.applied && week.withPicks > 0)
            line += " (" + std::to_string(week.withPicks) + " would displace a game with picks)";
        if (!week.applied)
            line += week.noneChosen ? " (no game chosen)" : " (left alone; replace to import it)";
        lines.push_back(line);
        // Each conflict gets an indented line labelled by the week's state: replaced, to replace,
        // or a plain conflict.
        for (const WeekConflict& conflict : week.conflictGames)
            lines.push_back(std::string(replaced           ? "  replaced: "
                                            : week.applied ? "  to replace: "
                                                           : "  conflict: ")
                            + ConflictText(conflict, names, replaced) + ".");
        if (week.leftOut.empty())
            continue;
        std::string out = "  left out:";
        for (const std::size_t index : week.leftOut) {
            const ImportedGame& game = imported.games[index];
            out += " " + game.away + "@" + game.home + (mapping.places(game) ? "," : " (no slot),");
        }
        // The list is not empty here, so the last entry's trailing comma is replaced by the
        // closing point.
        out.back() = '.';
        lines.push_back(out);
    }
    // The team of each code last: a college file has a couple of hundred.
    for (const auto& [code, team] : mapping.teams)
        lines.push_back(code + " -> " + std::to_string(team) + " " + Trimmed(names[static_cast<std::size_t>(team)]));
    return lines;
}

}  // namespace tailgate
