/*
 * Builds a self-contained HTML page on which a pool member fills in one week's picks, plus the CSV
 * header that the page's row is meant to match. PickFormGames turns the week's schedule into a
 * game list. PickFormHeader and PickFormPage both use that list, so the header's game columns and
 * the page's radio groups follow the same slots in the same order. The page carries its markup, a
 * JSON block describing the pool and an inline script. The script reads that block, checks entries
 * as the member types and assembles the CSV row in the browser. Season text is HTML-escaped in
 * markup and passed through ScriptJsonString inside the JSON block.
 */
#include "model/reports/pick_form.h"

#include "model/entry/entry_rules.h"
#include "model/entry/picks_import.h"
#include "model/reports/picksheets.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <map>

namespace tailgate {
namespace {

std::string Name(const Season& season, int team)
{
    // The team index is not bounds-checked here; PickFormGames, the only caller, passes only teams
    // that are nonzero and below NumTeams.
    return Trimmed(season.TeamNames[static_cast<std::size_t>(team)]);
}

std::string CsvField(std::string_view text)
{
    // Every field is quoted, even without commas, and each embedded quote is doubled, so 'A "B" @
    // C' becomes "A ""B"" @ C"; the page's script quotes the row's fields the same way.
    std::string field = "\"";
    for (const char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

// A JSON string that is safe inside a <script> element: no "<", ">" or "&"
// of the text can end the element or start markup.
std::string ScriptJsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            static constexpr char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[byte >> 4];
            json += kHex[byte & 15];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// A name as a page shows it: blanks run together. The ID tells apart
// members whose names then look alike.
std::string ShownName(const PlayerRec& player)
{
    std::string shown;
    for (const char c : TrimmedName(player)) {
        // A blank is kept only when the last kept character is not a blank, so "Ann  Lee" and "Ann
        // Lee" collapse to the same form.
        if (c != ' ' || shown.empty() || shown.back() != ' ')
            shown += c;
    }
    // Lowercasing makes names that differ only in case count as alike.
    return AsciiLower(shown);
}

// Each member's name as the list shows it, with the ID where names look
// alike (counted once for the whole roster, not once a member).
std::vector<std::string> MemberChoices(const Season& season)
{
    // The first loop counts each shown form over the whole roster, so the second loop can tell for
    // every member whether anyone shares it. With two "Ann Lee" entries, both get " (ID n)"
    // appended; a lone name gets nothing.
    std::map<std::string, int> alike;
    for (const PlayerRec& player : season.Players)
        ++alike[ShownName(player)];
    std::vector<std::string> choices;
    choices.reserve(season.Players.size());
    // Choices keep roster order, so index p here matches season.Players[p] in PickFormPage.
    for (const PlayerRec& player : season.Players)
        choices.push_back(TrimmedName(player)
                          + (alike[ShownName(player)] > 1 ? " (ID " + std::to_string(player.PlayerId) + ")" : ""));
    return choices;
}

// The print rule hides the button and the output box, so a printed page keeps only the games and
// what was typed.
constexpr std::string_view kStyle
    = R"(body{font-family:sans-serif;max-width:42em;margin:1em auto;padding:0 1em;line-height:1.4}
table{border-collapse:collapse;width:100%}caption{text-align:left;font-weight:bold;padding:.4em 0}
th,td{padding:.35em;border-bottom:1px solid #bbb;text-align:left;vertical-align:top}
fieldset{border:0;margin:0;padding:0}legend{padding:0;font-size:.9em;color:#333}
label{margin-right:1em;display:inline-block}.gotw{background:#fff6cc}.problems{color:#a00000;font-weight:bold}
input[type=number]{width:4em}textarea{width:100%;height:5em;font-family:monospace}
@media print{#make,#outbox{display:none}})";

// The script relies on the ids the page writes: pool, form, problems, member, tiebreak, c<n>
// boxes, g<n> radio groups, make and out. A blank confidence box is not flagged, but a filled one
// must be digits within low..high and not used by an earlier game. Submit is cancelled so Enter
// does not reload the page. The row holds name, ID, week and tiebreak, then each game's picked
// team, then all confidence values, matching PickFormHeader's column order. The file name turns
// each run of non-letters and non-digits in the name into '-'.
constexpr std::string_view kScript = R"((function () {
  var pool = JSON.parse(document.getElementById('pool').textContent);
  var form = document.getElementById('form');
  var problems = document.getElementById('problems');
  function value(id) { var box = document.getElementById(id); return box ? box.value.trim() : ''; }
  function check() {
    var seen = {}, found = [];
    pool.games.forEach(function (game) {
      if (!pool.confidence) return;
      var box = document.getElementById('c' + game.n), text = box.value.trim(), n = Number(text);
      box.removeAttribute('aria-invalid');
      if (text === '') return;
      if (!/^[0-9]+$/.test(text) || n < pool.low || n > pool.high) {
        found.push('Game ' + game.n + ': enter a value between ' + pool.low + ' and ' + pool.high + '.');
        box.setAttribute('aria-invalid', 'true');
      } else if (seen[n]) {
        found.push('Game ' + game.n + ': ' + n + ' is already used for game ' + seen[n] + '.');
        box.setAttribute('aria-invalid', 'true');
      } else {
        seen[n] = game.n;
      }
    });
    var tiebreak = value('tiebreak');
    if (tiebreak !== '' && !(/^[0-9]+$/.test(tiebreak) && Number(tiebreak) <= pool.tiebreakHigh))
      found.push('The tiebreak is a number from 0 to ' + pool.tiebreakHigh + '.');
    problems.textContent = found.join(' ');
    return found.length === 0;
  }
  form.addEventListener('input', check);
  form.addEventListener('submit', function (event) { event.preventDefault(); });
  document.getElementById('make').addEventListener('click', function () {
    if (!check()) return;
    var id = value('member');
    if (id === '') { problems.textContent = 'Choose your name first.'; return; }
    var member = pool.members[id];
    function quoted(text) { return '"' + String(text).replace(/"/g, '""') + '"'; }
    var row = [quoted(member), id, pool.week, quoted(value('tiebreak'))];
    pool.games.forEach(function (game) {
      var chosen = form.querySelector('input[name="g' + game.n + '"]:checked');
      row.push(quoted(chosen ? chosen.value : ''));
    });
    if (pool.confidence) pool.games.forEach(function (game) { row.push(quoted(value('c' + game.n))); });
    var text = pool.header + '\r\n' + row.join(',') + '\r\n';
    document.getElementById('out').value = text;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/csv' }));
    link.download = 'picks-week' + pool.week + '-' + member.replace(/[^\p{L}\p{N}]+/gu, '-') + '.csv';
    document.body.appendChild(link);
    link.click();
    link.remove();
  });
})();)";

std::string GameRow(const PickFormGame& game, bool confidence, const ConfidenceRange& range)
{
    // Slots show 1-based, so slot 0 is game 1; n also names the g<n> radio group and the c<n> box
    // the script looks up.
    const std::string n = std::to_string(game.slot + 1);
    std::string row = std::string("<tr") + (game.gameOfWeek ? " class=\"gotw\"" : "") + "><th scope=\"row\">" + n
        + (game.gameOfWeek ? "<br>Game of the Week" : "") + "</th><td><fieldset><legend>" + HtmlEscaped(game.heading)
        + (game.note.empty() ? "" : " &#8212; " + HtmlEscaped(game.note)) + "</legend>";
    // Away comes before home, and both radios share the name g<n>, so only one can be checked. The
    // radio value is the team's name, so the CSV row carries the pool's name for the picked team.
    for (const auto& [side, name] : {std::pair{"away", game.away}, std::pair{"home", game.home}})
        row += "<label><input type=\"radio\" name=\"g" + n + "\" value=\"" + HtmlEscaped(name) + "\" data-side=\""
            + side + "\"> " + HtmlEscaped(name) + "</label>";
    row += "</fieldset></td>";
    // The box's min and max are the same range the JSON block hands the script as low and high.
    if (confidence)
        row += "<td><input type=\"number\" id=\"c" + n + "\" min=\"" + std::to_string(range.lowest) + "\" max=\""
            + std::to_string(range.highest) + "\" inputmode=\"numeric\" aria-label=\"Confidence points for game " + n
            + "\"></td>";
    return row + "</tr>\n";
}

}  // namespace

std::vector<PickFormGame> PickFormGames(const Season& season, int week)
{
    const bool spreads = RulesOf(season.Options).spreads();
    std::vector<PickFormGame> games;
    // week is 1-based and selects row week - 1 of season.Games without a check, so it must index
    // an existing week.
    const auto& slots = season.Games[static_cast<std::size_t>(week - 1)];
    for (int slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = slots[static_cast<std::size_t>(slot)];
        // A slot is skipped when either team is 0 or not below NumTeams. The remaining games keep
        // their own slot numbers, so game numbers on the page can have gaps.
        if (game.AwayTeam == 0 || game.HomeTeam == 0 || game.AwayTeam >= NumTeams || game.HomeTeam >= NumTeams)
            continue;
        PickFormGame entry{slot, Name(season, game.AwayTeam), Name(season, game.HomeTeam), {},
                           {},   slot == GameOfTheWeek};
        entry.heading = entry.away + " @ " + entry.home;
        // A note appears only with spreads and a nonzero spread, and it names the side that is not
        // the favourite. With a home favourite, the away team "gets" the spread.
        if (const Favourite favourite = FavouriteOf(game); spreads && favourite.spread != 0)
            entry.note = (favourite.home ? entry.away : entry.home) + " gets " + FormatNumber(favourite.spread, "#0.0");
        games.push_back(std::move(entry));
    }
    return games;
}

std::string PickFormHeader(const Season& season, int week)
{
    // The list is rebuilt from the same schedule, so the header's game columns match the page's
    // radio groups one for one.
    const auto games = PickFormGames(season, week);
    std::string header = "member,id,week,tiebreak";
    for (const PickFormGame& game : games)
        header.append(",").append(CsvField(game.heading));
    // All confidence columns follow all pick columns, just as the script pushes every confidence
    // value after every pick.
    if (RulesOf(season.Options).confidence()) {
        for (const PickFormGame& game : games)
            header.append(",").append(CsvField(game.heading + " conf"));
    }
    return header;
}

std::string PickFormPage(const Season& season, int week, const std::string& comment)
{
    const PoolRules rules = RulesOf(season.Options);
    const auto games = PickFormGames(season, week);
    // One range, from the count of scheduled games and MaxCPoints, feeds the column heading, each
    // box's bounds and the JSON low/high, so the browser's limits and the script's check agree.
    const ConfidenceRange range = RangeForWeek(ScheduledGames(season.Games, week - 1), season.Options.MaxCPoints);
    const std::string w = std::to_string(week);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Picks for week "
        + w + "</title>\n<style>\n" + std::string(kStyle)
        + "\n</style>\n"
          "</head>\n<body>\n<h1>Picks for week "
        + w + "</h1>\n";
    if (!comment.empty())
        page += "<p>" + HtmlEscaped(comment) + "</p>\n";
    page += "<form id=\"form\">\n<p><label for=\"member\">Your name</label>\n<select id=\"member\">"
            "<option value=\"\">Choose your name</option>";
    const std::vector<std::string> choices = MemberChoices(season);
    // The option value is the PlayerId rather than the roster index; the script looks up the
    // member's plain name in pool.members by that ID.
    for (std::size_t p = 0; p < choices.size(); ++p)
        page += "<option value=\"" + std::to_string(season.Players[p].PlayerId) + "\">" + HtmlEscaped(choices[p])
            + "</option>";
    page += "</select></p>\n<table>\n<caption>The games of week " + w
        + "</caption>\n"
          "<thead><tr><th scope=\"col\">Game</th><th scope=\"col\">Your pick</th>"
        + std::string(rules.confidence() ? "<th scope=\"col\">Confidence points (" + std::to_string(range.lowest)
                              + " to " + std::to_string(range.highest) + ")</th>"
                                         : "")
        + "</tr></thead>\n<tbody>\n";
    for (const PickFormGame& game : games)
        page += GameRow(game, rules.confidence(), range);
    page += "</tbody>\n</table>\n";
    // Without a Game of the Week tiebreak there is no box, so the script's value('tiebreak')
    // returns '' and the row's tiebreak field stays empty.
    if (rules.gameOfWeekTiebreak()) {
        const bool margin = rules.gameOfWeek == GameOfWeekScore::WinningMargin;
        page += std::string("<p><label for=\"tiebreak\">Tiebreak: ")
            + (margin ? "the winning margin" : "the total points") + " of the Game of the Week</label>\n"
            + "<input type=\"number\" id=\"tiebreak\" min=\"0\" max=\"" + std::to_string(MaxTiebreak)
            + "\" inputmode=\"numeric\"></p>\n";
    }
    // Numbers and booleans are written bare, while every string goes through ScriptJsonString, so
    // no season text can close this script element early.
    page += "<p id=\"problems\" class=\"problems\" role=\"status\" aria-live=\"polite\"></p>\n"
            "<p><button type=\"button\" id=\"make\">Make my picks row</button></p>\n"
            "<p id=\"outbox\"><label for=\"out\">Your picks, to copy into an e-mail to the organiser:</label>\n"
            "<textarea id=\"out\" readonly></textarea></p>\n</form>\n"
            "<script type=\"application/json\" id=\"pool\">{\"week\":"
        + w + ",\"confidence\":" + (rules.confidence() ? "true" : "false") + ",\"low\":" + std::to_string(range.lowest)
        + ",\"high\":" + std::to_string(range.highest) + ",\"tiebreakHigh\":" + std::to_string(MaxTiebreak)
        + ",\"header\":" + ScriptJsonString(PickFormHeader(season, week)) + ",\"members\":{";
    for (std::size_t i = 0; i < season.Players.size(); ++i)
        page += std::string(i == 0 ? "" : ",") + ScriptJsonString(std::to_string(season.Players[i].PlayerId)) + ":"
            + ScriptJsonString(TrimmedName(season.Players[i]));
    page += "},\"games\":[";
    // Each game entry carries only its number n; the script walks this array for both the checks
    // and the row, so its order is the header's order.
    for (std::size_t i = 0; i < games.size(); ++i)
        page += std::string(i == 0 ? "" : ",") + "{\"n\":" + std::to_string(games[i].slot + 1) + "}";
    // The script comes after the form and the JSON block because it runs at once and looks them up
    // by id.
    page += "]}</script>\n<script>\n" + std::string(kScript) + "\n</script>\n</body>\n</html>\n";
    return page;
}

}  // namespace tailgate
