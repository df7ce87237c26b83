/*
 * Chooses, for each imported week in the requested range, which of the file's games the pool takes
 * and which one is the game of the week, and stores that choice in the profile. ChooseSlates
 * groups game indexes by week. For each week it either restores the remembered choice from the
 * settings or takes the first games whose teams have slots, up to the per-week limit. Only then
 * does it check the organiser's --skip, --keep and --game-of-week rules for contradictions and
 * apply them. A WeekSlate holds indexes into ImportedGames, so a slate is only meaningful
 * alongside the same imported list. RememberSlates writes the outcome back only for weeks the plan
 * applied.
 */
#include "model/entry/game_import.h"

#include "model/files/profile_file.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"

#include <algorithm>
#include <set>

// The week's slate: which games of each week of the file the pool takes.

namespace tailgate {

bool WeekSlate::isChosen(std::size_t game) const
{
    // A linear search over the chosen indexes; SortChosen keeps them sorted and unique, but this
    // search does not depend on that.
    return std::find(chosen.begin(), chosen.end(), game) != chosen.end();
}

std::optional<GameKey> ParseGameKey(std::string_view text)
{
    // The '@' is searched from the colon on, so an '@' before the colon is not taken. For example,
    // "3:ARI@SF" gives colon 1 and at 5, then week 3, away "ARI" and home "SF".
    const auto colon = text.find(':');
    const auto at = text.find('@', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || at == std::string_view::npos)
        return std::nullopt;
    GameKey key;
    // The part before the colon must be a whole number ParseWhole accepts and must lie within
    // 1..NumWeeks; otherwise the key is refused.
    if (!ParseWhole(Trimmed(text.substr(0, colon)), key.week) || key.week < 1 || key.week > NumWeeks)
        return std::nullopt;
    key.away = Trimmed(text.substr(colon + 1, at - colon - 1));
    key.home = Trimmed(text.substr(at + 1));
    // Both codes must be non-empty after trimming, so "3:@SF" and "3:ARI@" are refused.
    if (key.away.empty() || key.home.empty())
        return std::nullopt;
    return key;
}

std::string GameKeyText(const GameKey& key)
{
    // Writes the same form ParseGameKey reads. The text also serves as the settings key under
    // keys::ImportGames, so a remembered choice is found by this exact text.
    return std::to_string(key.week) + ":" + key.away + "@" + key.home;
}

namespace {

// These are the three values stored per game. "Game of the Week" also counts as chosen when read
// back.
constexpr std::string_view kChosen = "Yes";
constexpr std::string_view kLeftOut = "No";
constexpr std::string_view kGameOfWeek = "Game of the Week";

GameKey KeyOf(const ImportedGame& game)
{
    return {game.week, game.away, game.home};
}

bool SameKey(const GameKey& a, const GameKey& b)
{
    // Weeks must be equal; codes are compared ignoring ASCII case.
    return a.week == b.week && SameCode(a.away, b.away) && SameCode(a.home, b.home);
}

void SortChosen(WeekSlate& slate)
{
    // Sorting and then dropping repeats lets callers push a game that is already chosen, as
    // ApplyRules does for --keep, and still leaves one entry.
    std::sort(slate.chosen.begin(), slate.chosen.end());
    slate.chosen.erase(std::unique(slate.chosen.begin(), slate.chosen.end()), slate.chosen.end());
}

// The last placed game is the game of the week and the first placed others
// fill up to `limit`. A game with a team the pool has no slot for is never
// taken unasked, however few games the week has.
void ChooseFirst(WeekSlate& slate, const ImportedGames& imported, const TeamMapping& mapping, std::size_t limit)
{
    // Scans from the end of the week for the last game whose two teams both have a slot. If no
    // game qualifies, the week keeps nothing chosen and has no game of the week.
    const auto last = std::find_if(slate.games.rbegin(), slate.games.rend(),
                                   [&](std::size_t game) { return mapping.places(imported.games[game]); });
    if (last == slate.games.rend())
        return;
    slate.gameOfWeek = *last;
    slate.chosen.push_back(*last);
    // The game of the week counts toward the limit first. For example, with limit 3 and placeable
    // games 0,1,2,3,4, game 4 becomes the game of the week, then 0 and 1 are added, giving chosen
    // {0,1,4}.
    for (const std::size_t game : slate.games) {
        if (slate.chosen.size() >= limit)
            break;
        if (game != *last && mapping.places(imported.games[game]))
            slate.chosen.push_back(game);
    }
    SortChosen(slate);
}

// The choice remembered for the week, when there is one.
bool ChooseRemembered(WeekSlate& slate, const ImportedGames& imported, const ProfileDocument& settings)
{
    bool remembered = false;
    // Works on a copy so the slate is left as it was when nothing of the week is remembered.
    WeekSlate choice = slate;
    choice.chosen.clear();
    choice.gameOfWeek.reset();
    for (const std::size_t game : slate.games) {
        const std::string key = GameKeyText(KeyOf(imported.games[game]));
        if (!settings.contains(keys::ImportGames, key))
            continue;
        // One remembered game is enough to take over the whole week. Games with no stored value
        // are then left out, and the limit is not applied here.
        remembered = true;
        // The read is capped at the length of the longest value. Any text other than the chosen or
        // game-of-the-week values leaves the game out.
        const std::string value = settings.read(keys::ImportGames, key, "", kGameOfWeek.size());
        if (value == kChosen || value == kGameOfWeek)
            choice.chosen.push_back(game);
        if (value == kGameOfWeek)
            choice.gameOfWeek = game;
    }
    if (!remembered)
        return false;
    // If games are stored as chosen but none as game of the week, the highest-indexed chosen game
    // takes that role, matching ChooseFirst's preference for the last game.
    if (!choice.gameOfWeek && !choice.chosen.empty())
        choice.gameOfWeek = choice.chosen.back();
    slate = std::move(choice);
    return true;
}

// Returns the slate's first game matching the key and sets index to its position in
// imported.games. When nothing matches, index is not touched.
const ImportedGame* FindGame(const WeekSlate& slate, const ImportedGames& imported, const GameKey& key,
                             std::size_t& index)
{
    for (const std::size_t game : slate.games) {
        if (SameKey(KeyOf(imported.games[game]), key)) {
            index = game;
            return &imported.games[game];
        }
    }
    return nullptr;
}

// Whether a --keep or --game-of-week rule names the game.
bool KeptByRule(const ImportedGame& game, const SlateRules& rules)
{
    const auto names = [&game](const GameKey& key) { return SameKey(KeyOf(game), key); };
    return std::any_of(rules.keep.begin(), rules.keep.end(), names)
        || std::any_of(rules.gameOfWeek.begin(), rules.gameOfWeek.end(), names);
}

// A game of the week left out of a full week takes the place of the last
// game chosen that no rule keeps.
void MakeRoomFor(WeekSlate& slate, const ImportedGames& imported, const SlateRules& rules, std::size_t limit)
{
    if (slate.chosen.size() < limit)
        return;
    // Searches the chosen games from the highest index down for one that no --keep or
    // --game-of-week rule names. std::next(last).base() turns the reverse iterator into the
    // forward iterator for the same element. If every chosen game is kept, nothing is removed.
    const auto last = std::find_if(slate.chosen.rbegin(), slate.chosen.rend(),
                                   [&](std::size_t game) { return !KeptByRule(imported.games[game], rules); });
    if (last != slate.chosen.rend())
        slate.chosen.erase(std::next(last).base());
}

// Rules that say two things of one game, or two games of the week for one
// week: which was meant cannot be told, so neither is followed.
void RefuseContradictingRules(const SlateRules& rules, std::vector<std::string>& errors)
{
    const auto clash = [&errors](const GameKey& key, std::string_view first, std::string_view second) {
        errors.push_back(std::string(first) + " and " + std::string(second) + " " + QuotedExcerpt(GameKeyText(key))
                         + " contradict each other: give one.");
    };
    // For each skipped key, a clash with --keep and a clash with --game-of-week are each reported
    // separately.
    for (const GameKey& skipped : rules.skip) {
        if (std::any_of(rules.keep.begin(), rules.keep.end(), [&](const GameKey& k) { return SameKey(k, skipped); }))
            clash(skipped, "--keep", "--skip");
        if (std::any_of(rules.gameOfWeek.begin(), rules.gameOfWeek.end(),
                        [&](const GameKey& k) { return SameKey(k, skipped); }))
            clash(skipped, "--game-of-week", "--skip");
    }
    // Each pair is compared once. The same key given twice is not a clash, only two different
    // games of one week.
    for (std::size_t i = 0; i < rules.gameOfWeek.size(); ++i) {
        for (std::size_t j = i + 1; j < rules.gameOfWeek.size(); ++j) {
            const GameKey& a = rules.gameOfWeek[i];
            const GameKey& b = rules.gameOfWeek[j];
            if (a.week == b.week && !SameKey(a, b))
                errors.push_back("--game-of-week " + QuotedExcerpt(GameKeyText(a)) + " and "
                                 + QuotedExcerpt(GameKeyText(b)) + ": week " + std::to_string(a.week)
                                 + " has one game of the week; give one.");
        }
    }
}

// Applies the organiser's rules to the slates; a rule that names no game of
// the file is an error.
void ApplyRules(std::vector<WeekSlate>& slates, const ImportedGames& imported, const SlateRules& rules,
                std::size_t limit, std::vector<std::string>& errors)
{
    enum class Rule { Keep, Skip, GameOfWeek };
    // Each rule acts on the slate of its key's week only, and stops at the first slate where the
    // game is found.
    const auto apply = [&](const GameKey& key, Rule rule, std::string_view option) {
        for (WeekSlate& slate : slates) {
            std::size_t game = 0;
            // A key whose week is outside the imported range, or that names no game of that week,
            // falls through to the error below.
            if (slate.week != key.week || FindGame(slate, imported, key, game) == nullptr)
                continue;
            if (rule == Rule::Skip) {
                // If the skipped game was the game of the week, the highest remaining chosen game
                // takes its place, or there is none if the week is now empty.
                std::erase(slate.chosen, game);
                if (slate.gameOfWeek == game)
                    slate.gameOfWeek = slate.chosen.empty() ? std::nullopt : std::optional(slate.chosen.back());
            } else {
                // Only a game of the week that is not already chosen can push another game out.
                // --keep only adds, so it can take a week above the limit.
                if (rule == Rule::GameOfWeek && !slate.isChosen(game))
                    MakeRoomFor(slate, imported, rules, limit);
                slate.chosen.push_back(game);
                SortChosen(slate);
                if (rule == Rule::GameOfWeek)
                    slate.gameOfWeek = game;
            }
            return;
        }
        errors.push_back(std::string(option) + " " + QuotedExcerpt(GameKeyText(key))
                         + ": the file has no such game in week " + std::to_string(key.week)
                         + " (or the week is not imported).");
    };
    // Skips run first, then keeps, then games of the week, so a later rule overrides an earlier
    // one on the same game. For example, --skip and --keep of one game leave it chosen.
    for (const GameKey& key : rules.skip)
        apply(key, Rule::Skip, "--skip");
    for (const GameKey& key : rules.keep)
        apply(key, Rule::Keep, "--keep");
    for (const GameKey& key : rules.gameOfWeek)
        apply(key, Rule::GameOfWeek, "--game-of-week");
}

}  // namespace

std::vector<WeekSlate> ChooseSlates(const ImportedGames& imported, const TeamMapping& mapping,
                                    const ImportOptions& options, const SlateRules& rules,
                                    const ProfileDocument& settings, std::vector<std::string>& errors)
{
    std::vector<WeekSlate> slates;
    // Maps a week to its slate so that the games of one week gather in one slate, in ascending
    // index order. ChooseFirst and ChooseRemembered rely on that order when they take the "last"
    // game.
    std::array<std::optional<std::size_t>, NumWeeks> slateOfWeek{};
    for (std::size_t game = 0; game < imported.games.size(); ++game) {
        const int week = imported.games[game].week;
        // Both range bounds are inclusive.
        if (week < options.firstWeek || week > options.lastWeek)
            continue;
        auto& at = slateOfWeek[static_cast<std::size_t>(week - 1)];
        if (!at) {
            at = slates.size();
            slates.push_back(WeekSlate{week, {}, {}, {}});
        }
        slates[*at].games.push_back(game);
    }
    // Slates are created in the order their weeks first appear in the file; sorting by week puts
    // them in week order.
    std::sort(slates.begin(), slates.end(), [](const WeekSlate& a, const WeekSlate& b) { return a.week < b.week; });
    // A requested count outside 1..GamesPerWeek is clamped; for example, 0 becomes 1.
    const auto limit = static_cast<std::size_t>(std::clamp(rules.gamesPerWeek, 1, GamesPerWeek));
    for (WeekSlate& slate : slates) {
        if (!ChooseRemembered(slate, imported, settings))
            ChooseFirst(slate, imported, mapping, limit);
    }
    RefuseContradictingRules(rules, errors);
    ApplyRules(slates, imported, rules, limit, errors);
    for (const WeekSlate& slate : slates) {
        // Checked against GamesPerWeek rather than the clamped limit. Remembered choices and
        // --keep may exceed the limit, and only going past GamesPerWeek is an error.
        if (slate.chosen.size() > GamesPerWeek)
            errors.push_back("Week " + std::to_string(slate.week) + ": " + std::to_string(slate.chosen.size())
                             + " games chosen, more than the 15 a week can hold: leave one out with --skip "
                             + std::to_string(slate.week) + ":AWAY@HOME.");
    }
    return slates;
}

// The which argument is a pointer to member choosing WeekSlate::games or WeekSlate::chosen. Codes
// come out in first-seen order, away before home, de-duplicated ignoring ASCII case, so the first
// spelling seen is kept.
std::vector<std::string> CodesOfGames(const std::vector<WeekSlate>& slates, const ImportedGames& games,
                                      std::vector<std::size_t> WeekSlate::*which)
{
    std::vector<std::string> codes;
    std::set<std::string, CodeLess> seen;
    for (const WeekSlate& slate : slates) {
        for (const std::size_t index : slate.*which) {
            const ImportedGame& game = games.games[index];
            for (const std::string* code : {&game.away, &game.home}) {
                if (seen.insert(*code).second)
                    codes.push_back(*code);
            }
        }
    }
    return codes;
}

std::vector<std::string> KeptWithoutSlot(const ImportedGames& games, const TeamMapping& mapping,
                                         const std::vector<WeekSlate>& slates)
{
    std::vector<std::string> kept;
    // Lists codes of chosen games that have no slot. ChooseFirst only takes placed games, so such
    // codes come from a remembered choice or a rule.
    for (std::string& code : CodesOfGames(slates, games, &WeekSlate::chosen)) {
        if (mapping.teams.count(code) == 0)
            kept.push_back(std::move(code));
    }
    return kept;
}

void RememberSlates(const std::vector<WeekSlate>& slates, const ImportedGames& imported, const ImportPlan& plan,
                    ProfileDocument& settings)
{
    for (const WeekSlate& slate : slates) {
        // A week left alone keeps no choice: the next import chooses afresh.
        const bool written = std::any_of(plan.weeks.begin(), plan.weeks.end(), [&slate](const WeekPreview& week) {
            return week.week == slate.week && week.applied;
        });
        if (!written)
            continue;
        // Every game of a written week gets a value, including those left out, so the next
        // import's ChooseRemembered restores the whole week exactly.
        for (const std::size_t game : slate.games) {
            const std::string_view value = slate.gameOfWeek == game ? kGameOfWeek
                : slate.isChosen(game)                              ? kChosen
                                                                    : kLeftOut;
            settings.write(keys::ImportGames, GameKeyText(KeyOf(imported.games[game])), value);
        }
    }
}

}  // namespace tailgate
