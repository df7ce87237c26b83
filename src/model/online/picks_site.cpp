/*
 * Serves members' private picks pages: a style sheet, a page per token for picking the current
 * week, and a receipt once the picks are stored. handle checks the token's shape and gets the pool
 * through pool(), which reloads season and links only when the files' stamp differs. It then maps
 * the token to a member and sends GET to memberPage and POST to submit. submit validates the form,
 * stores the submission through StoreSubmission, logs the outcome and lists what was kept.
 * picksBefore fills a page from the member's latest waiting submission or the pool's picks, using
 * a cached inbox index that remember updates.
 */
#include "model/online/picks_site.h"

#include "model/entry/entry_rules.h"
#include "model/entry/picks_import.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "model/reports/pick_form.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace tailgate {

namespace {

// Served as /site.css and linked from every page instead of inlined, since the
// Content-Security-Policy from SiteHeaders allows only 'self' style sources.
constexpr std::string_view kStyleSheet = R"(*{box-sizing:border-box}
body{font-family:system-ui,sans-serif;margin:0;padding:.75em;line-height:1.4;color:#111;background:#fff}
main{max-width:40em;margin:0 auto}h1{font-size:1.4em;margin:.2em 0}
table{border-collapse:collapse;width:100%}caption{text-align:left;font-weight:bold;padding:.4em 0}
th,td{padding:.4em .3em;border-bottom:1px solid #bbb;text-align:left;vertical-align:top}
fieldset{border:0;margin:0;padding:0;min-width:0}legend{padding:0;font-size:.9em;color:#333}
label{display:inline-block;margin:.15em 1em .15em 0;overflow-wrap:anywhere}
input[type=number]{width:4.5em;font-size:1em}button{font-size:1.05em;padding:.5em 1.2em}
.gotw{background:#fff6cc}.problems{color:#a00000;font-weight:bold}.code{font-family:monospace;font-size:1.2em}
)";

// This one body answers a malformed token and an unknown one alike (both 404), and an unsupported
// method (405).
std::string NotFound()
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Not found</title></head>"
           "<body><main><h1>Not found</h1><p>There is no page at this address. Check the link the organiser "
           "sent you.</p></main></body></html>\n";
}

// The title is HTML-escaped here. The caller appends the body content and then kPageEnd.
std::string PageStart(const std::string& title)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"
        + HtmlEscaped(title) + "</title>\n<link rel=\"stylesheet\" href=\"/site.css\">\n</head>\n<body>\n<main>\n";
}

constexpr std::string_view kPageEnd = "</main>\n</body>\n</html>\n";

// What a file's state is now: a save replaces it (a new inode) or grows it.
std::string Stamp(const std::filesystem::path& file)
{
    // A file that cannot be stat'ed gives "-;", so a file appearing or vanishing also changes the
    // combined stamp. Inode 12, 300 bytes and mtime 100 s plus 7 ns read "12:300:100.7;", with the
    // nanoseconds unpadded.
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return "-;";
    return std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec)
        + '.' + std::to_string(info.st_mtim.tv_nsec) + ';';
}

// "games 1, 15 and the tiebreak changed", for the log.
std::string Changes(const std::array<std::uint8_t, PickGames>& picks, const std::array<std::uint8_t, PickGames>& conf,
                    const std::optional<int>& tiebreak, const Submission& after)
{
    // Only the first GamesPerWeek slots are compared, numbered from 1, and a slot counts as
    // changed when its team or its points differ. An unchanged submission reads "nothing changed",
    // and one differing only in game 4 reads "games 4 changed".
    std::string games;
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        if (picks[slot] != after.picks[slot] || conf[slot] != after.conf[slot])
            games.append(games.empty() ? "" : ", ").append(std::to_string(slot + 1));
    }
    const bool tiebreakChanged = tiebreak != after.tiebreak;
    if (games.empty())
        return tiebreakChanged ? "the tiebreak changed" : "nothing changed";
    return "games " + games + (tiebreakChanged ? " and the tiebreak" : "") + " changed";
}

}  // namespace

// A member's picks of a week, as his page fills them in.
struct PicksSite::Picks {
    // Zero in a slot means no pick or no points, as both pages read it.
    std::array<std::uint8_t, PickGames> picks{};
    std::array<std::uint8_t, PickGames> conf{};
    // Empty when there is no tiebreak to show, so the field is drawn without a value.
    std::optional<int> tiebreak;
};

// One loaded snapshot of the pool, shared read-only by requests. `stamp` records the file states
// it was loaded from, and `loaded` holds the first load failure. `season` and `links` are
// meaningful only when `loaded` is Ok.
struct PicksSite::Pool {
    std::string stamp;
    Status loaded = Status::Ok();
    Season season;
    MemberLinks links;
};

// Together these allow no scripts or outside resources and let forms post only to this site. They
// forbid framing and MIME sniffing, send no Referer that would carry the token in the address, and
// stop caching of pages holding it.
std::vector<std::pair<std::string, std::string>> SiteHeaders()
{
    return {{"Content-Security-Policy",
             "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'"},
            {"X-Content-Type-Options", "nosniff"},
            {"Referrer-Policy", "no-referrer"},
            {"Cache-Control", "no-store"}};
}

// `m_random` draws the receipt codes in submit.
PicksSite::PicksSite(PoolFolder folder, RandomBytes random) : m_folder(std::move(folder)), m_random(std::move(random))
{
}

// The four files are stat'ed before the lock is taken; only the compare-and-reload is serialised.
// A changed stamp loads a whole new Pool and swaps it in, while requests still holding the old
// shared_ptr keep using it unchanged. A failed load is kept too, until one of the files changes.
std::shared_ptr<const PicksSite::Pool> PicksSite::pool()
{
    const std::string stamp = Stamp(m_folder.poolFile()) + Stamp(m_folder.gameFile()) + Stamp(m_folder.settingsFile())
        + Stamp(MemberLinksFile(m_folder));
    const std::lock_guard lock(m_mutex);
    if (m_pool && m_pool->stamp == stamp)
        return m_pool;
    auto fresh = std::make_shared<Pool>();
    fresh->stamp = stamp;
    fresh->loaded = LoadSeason(fresh->season, m_folder, LoadMode::ReadOnly);
    bool shared = false;
    // Links are loaded only after the season loads, so `loaded` reports the first failure.
    if (fresh->loaded.ok())
        fresh->loaded = LoadMemberLinks(m_folder, fresh->links, shared);
    m_pool = std::move(fresh);
    return m_pool;
}

// The inbox is listed once per PicksSite, on first use, and later stores reach the cache through
// remember. The file is read after the lock is released. A waiting submission that reads whole
// wins. Otherwise the pool's picks and points are copied, and the tiebreak only when
// HasPicksInWeek finds picks.
PicksSite::Picks PicksSite::picksBefore(const Season& season, int player, int week)
{
    const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
    std::filesystem::path latest;
    {
        const std::lock_guard lock(m_inboxMutex);
        if (!m_inboxRead) {
            m_latest = LatestSubmissionFiles(InboxFolder(m_folder));
            m_inboxRead = true;
        }
        if (const auto found = m_latest.find({member.PlayerId, week}); found != m_latest.end())
            latest = found->second;
    }
    Picks shown;
    if (!latest.empty()) {
        if (const auto waiting = ReadSubmissionFile(latest, season, player, week)) {
            shown = {waiting->picks, waiting->conf, waiting->tiebreak};
            return shown;
        }
    }
    // Weeks are numbered from 1 and the member's arrays from 0, so week 1 reads index 0.
    const auto at = static_cast<std::size_t>(week - 1);
    std::copy(member.Picks[at].begin(), member.Picks[at].end(), shown.picks.begin());
    std::copy(member.Conf[at].begin(), member.Conf[at].end(), shown.conf.begin());
    if (HasPicksInWeek(member, week - 1))
        shown.tiebreak = member.Tiebreak[at];
    return shown;
}

void PicksSite::remember(std::int16_t memberId, int week, const std::filesystem::path& file)
{
    const std::lock_guard lock(m_inboxMutex);
    // A name starts with the time it was stored: the greater, the later.
    std::filesystem::path& latest = m_latest[{memberId, week}];
    // A stored file is kept only when its name sorts after the one already known, so a slower call
    // for an earlier store cannot undo a later one.
    if (latest.empty() || latest.filename() < file.filename())
        latest = file;
}

// A malformed token gets 404 before the pool is touched. Only POSTs with an unknown token are
// logged, with "-" for member and week.
SiteResponse PicksSite::handle(const SiteRequest& request)
{
    if (request.path == "/site.css" && request.method == "GET")
        return {200, "text/css; charset=utf-8", std::string(kStyleSheet)};
    const std::string_view path = request.path;
    // Everything after "/m/" is taken as the token, so any further path segment fails the shape
    // check, since '/' is no hex digit.
    const std::string token = path.starts_with("/m/") ? std::string(path.substr(3)) : std::string();
    if (!IsWellFormedToken(token))
        return {404, "text/html; charset=utf-8", NotFound()};
    const std::shared_ptr<const Pool> current = pool();
    if (!current->loaded.ok())
        return {503, "text/html; charset=utf-8",
                PageStart("Not available")
                    + "<h1>Not available</h1><p>The pool cannot be read just now; try again "
                      "in a minute.</p>\n"
                    + std::string(kPageEnd)};
    const std::optional<std::int16_t> memberId = current->links.memberOf(token);
    const auto& players = current->season.Players;
    // memberOf gives at most an ID, and the member must also still be in the season, so a token
    // left for a removed ID finds no page.
    const auto member = std::find_if(players.begin(), players.end(),
                                     [&](const PlayerRec& player) { return memberId && player.PlayerId == *memberId; });
    if (member == players.end()) {
        if (request.method == "POST")
            (void)AppendToServerLog(
                m_folder,
                {std::chrono::system_clock::to_time_t(request.now), "-", request.address, "-", false, "unknown link"});
        return {404, "text/html; charset=utf-8", NotFound()};
    }
    const auto player = static_cast<int>(member - players.begin());
    // GET shows the form with no problems and status 200. Any method other than GET or POST gets
    // 405.
    if (request.method == "GET")
        return memberPage(*current, player, token, {}, 200);
    if (request.method == "POST")
        return submit(*current, player, token, request);
    return {405, "text/html; charset=utf-8", NotFound()};
}

// Draws the form for the season's current week, clamped to 1..NumWeeks so the page always names a
// real week. `status` lets submit reuse the page for its 400 and 503 answers, with the problems
// listed above the form. The hidden field carries the week the form was drawn for.
SiteResponse PicksSite::memberPage(const Pool& pool, int player, const std::string& token,
                                   const std::vector<std::string>& problems, int status)
{
    const Season& season = pool.season;
    const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
    const int week = std::clamp<int>(season.CurrentWeek, 1, NumWeeks);
    const PoolRules rules = RulesOf(season.Options);
    const std::string w = std::to_string(week);
    const auto games = PickFormGames(season, week);
    // The week's lowest and highest confidence points appear in the column heading and as the
    // number fields' limits.
    const ConfidenceRange range = RangeForWeek(ScheduledGames(season.Games, week - 1), season.Options.MaxCPoints);

    // Pre-filled from the member's latest waiting submission when there is one, so a change of
    // mind starts from what he last sent.
    const Picks shown = picksBefore(season, player, week);

    std::string page = PageStart("Week " + w + " picks: " + Trimmed(member.Name)) + "<h1>Week " + w
        + " picks</h1>\n<p>For " + HtmlEscaped(Trimmed(member.Name)) + ".</p>\n";
    if (!problems.empty()) {
        page += "<div class=\"problems\" role=\"alert\"><p>Nothing was kept:</p><ul>";
        for (const std::string& problem : problems)
            page += "<li>" + HtmlEscaped(problem) + "</li>";
        page += "</ul></div>\n";
    }
    // With no games, any problems still show, but no form is drawn.
    if (games.empty())
        return {status, "text/html; charset=utf-8",
                page + "<p>There are no games to pick this week.</p>\n" + std::string(kPageEnd)};
    // The token is inserted as it is: handle let through only lowercase hex digits.
    page += "<form method=\"post\" action=\"/m/" + token + "\">\n<input type=\"hidden\" name=\"week\" value=\"" + w
        + "\">\n<table>\n<caption>The games of week " + w
        + "</caption>\n<thead><tr><th scope=\"col\">Game</th><th scope=\"col\">Your pick</th>"
        + (rules.confidence() ? "<th scope=\"col\">Points (" + std::to_string(range.lowest) + " to "
                   + std::to_string(range.highest) + ")</th>"
                              : std::string())
        + "</tr></thead>\n<tbody>\n";
    const WeekGames& slots = season.Games[static_cast<std::size_t>(week - 1)];
    for (const PickFormGame& game : games) {
        const std::string n = std::to_string(game.slot + 1);
        const GameRec& rec = slots[static_cast<std::size_t>(game.slot)];
        const std::uint8_t picked = shown.picks[static_cast<std::size_t>(game.slot)];
        page += std::string("<tr") + (game.gameOfWeek ? " class=\"gotw\"" : "") + "><th scope=\"row\">" + n
            + (game.gameOfWeek ? "<br>Game of the Week" : "") + "</th><td><fieldset><legend>"
            + HtmlEscaped(game.heading) + (game.note.empty() ? "" : " &#8212; " + HtmlEscaped(game.note)) + "</legend>";
        // The away team comes first, then the home team. Each radio's value is the team number,
        // and the one equal to the shown pick is checked. The radios of one game share the name
        // g1, g2 and so on, counted from 1.
        for (const auto& [team, name] : {std::pair{rec.AwayTeam, game.away}, std::pair{rec.HomeTeam, game.home}})
            page += "<label><input type=\"radio\" name=\"g" + n + "\" value=\"" + std::to_string(team) + "\""
                + (picked == team ? " checked" : "") + "> " + HtmlEscaped(name) + "</label>";
        page += "</fieldset></td>";
        if (rules.confidence()) {
            // Zero points leave the field empty rather than showing 0.
            const std::uint8_t points = shown.conf[static_cast<std::size_t>(game.slot)];
            page += "<td><input type=\"number\" name=\"c" + n + "\" min=\"" + std::to_string(range.lowest) + "\" max=\""
                + std::to_string(range.highest) + "\" inputmode=\"numeric\" aria-label=\"Points for game " + n + "\""
                + (points != 0 ? " value=\"" + std::to_string(points) + "\"" : "") + "></td>";
        }
        page += "</tr>\n";
    }
    page += "</tbody>\n</table>\n";
    // Drawn only when the rules use a Game of the Week tiebreak. It asks for the margin or the
    // total as the rules say, within 0..MaxTiebreak.
    if (rules.gameOfWeekTiebreak()) {
        const bool margin = rules.gameOfWeek == GameOfWeekScore::WinningMargin;
        page += std::string("<p><label for=\"tiebreak\">Tiebreak: ")
            + (margin ? "the winning margin" : "the total points") + " of the Game of the Week</label>\n"
            + "<input type=\"number\" id=\"tiebreak\" name=\"tiebreak\" min=\"0\" max=\"" + std::to_string(MaxTiebreak)
            + "\" inputmode=\"numeric\"" + (shown.tiebreak ? " value=\"" + std::to_string(*shown.tiebreak) + "\"" : "")
            + "></p>\n";
    }
    page += "<p><button type=\"submit\">Send my picks</button></p>\n</form>\n" + std::string(kPageEnd);
    return {status, "text/html; charset=utf-8", std::move(page)};
}

// The log and ReadSubmission use the clamped current week; the file, cache and receipt use the
// submission's own week. picksBefore must run before the store: after remember it would show the
// new picks, and Changes would report nothing changed. Log failures are ignored, so they never
// alter the answer.
SiteResponse PicksSite::submit(const Pool& pool, int player, const std::string& token, const SiteRequest& request)
{
    const Season& season = pool.season;
    const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
    const int week = std::clamp<int>(season.CurrentWeek, 1, NumWeeks);
    const std::time_t now = std::chrono::system_clock::to_time_t(request.now);
    LogEntry entry{now, std::to_string(member.PlayerId), request.address, std::to_string(week), false, ""};
    Submission submission;
    std::vector<std::string> problems;
    // A rejected form is logged with its problems joined by spaces and drawn again with status
    // 400. Nothing is stored.
    if (!ReadSubmission(season, player, week, request.form, submission, problems)) {
        for (const std::string& problem : problems)
            entry.detail += (entry.detail.empty() ? "" : " ") + problem;
        (void)AppendToServerLog(m_folder, entry);
        return memberPage(pool, player, token, problems, 400);
    }
    const Picks before = picksBefore(season, player, week);
    std::string receipt;
    // The receipt is 4 random bytes, so 8 hex digits. Without it nothing is stored, and the member
    // is asked to send again (503).
    if (!RandomHex(m_random, 4, receipt).ok())
        return memberPage(pool, player, token, {"The picks could not be kept just now; send them again."}, 503);
    StoredSubmission stored;
    const Status kept = StoreSubmission(m_folder, SubmissionFileText(season, submission, now, request.address),
                                        request.now, member.PlayerId, submission.week, receipt, stored);
    // The store's own message goes only to the log; the member sees the general retry note.
    if (!kept.ok()) {
        entry.detail = kept.message();
        (void)AppendToServerLog(m_folder, entry);
        return memberPage(pool, player, token, {"The picks could not be kept just now; send them again."}, 503);
    }
    entry.accepted = true;
    // The cached inbox index now names this file, so the next page view shows these picks without
    // listing the inbox again.
    remember(member.PlayerId, submission.week, stored.file);
    entry.detail = "receipt " + receipt + "; " + Changes(before.picks, before.conf, before.tiebreak, submission);
    (void)AppendToServerLog(m_folder, entry);

    // The receipt lists what was kept.
    const std::string w = std::to_string(submission.week);
    std::string page = PageStart("Received: week " + w + " picks") + "<h1>Received: week " + w
        + " picks</h1>\n<p>Receipt <span class=\"code\">" + receipt + "</span> for " + HtmlEscaped(Trimmed(member.Name))
        + ", received " + UtcTime(now, "%Y-%m-%d %H:%M:%S UTC")
        + " (the server's time).</p>\n<table>\n<caption>What was kept</caption>\n"
          "<thead><tr><th scope=\"col\">Game</th><th scope=\"col\">Your pick</th>"
        + (RulesOf(season.Options).confidence() ? "<th scope=\"col\">Points</th>" : "") + "</tr></thead>\n<tbody>\n";
    // Lists the form games of the stored week. Team 0 reads "no pick" and zero points leave the
    // cell empty.
    for (const PickFormGame& game : PickFormGames(season, submission.week)) {
        const std::uint8_t team = submission.picks[static_cast<std::size_t>(game.slot)];
        const std::uint8_t points = submission.conf[static_cast<std::size_t>(game.slot)];
        const GameRec& rec
            = season.Games[static_cast<std::size_t>(submission.week - 1)][static_cast<std::size_t>(game.slot)];
        page += "<tr><th scope=\"row\">" + HtmlEscaped(game.heading) + "</th><td>"
            + (team == 0 ? std::string("no pick") : HtmlEscaped(team == rec.AwayTeam ? game.away : game.home)) + "</td>"
            + (RulesOf(season.Options).confidence()
                   ? "<td>" + (points == 0 ? std::string() : std::to_string(points)) + "</td>"
                   : std::string())
            + "</tr>\n";
    }
    page += "</tbody>\n</table>\n";
    if (submission.tiebreak)
        page += "<p>Tiebreak: " + std::to_string(*submission.tiebreak) + "</p>\n";
    // The link leads back to the form, which picksBefore now fills with these picks.
    page += "<p><a href=\"/m/" + token + "\">Change my picks</a></p>\n" + std::string(kPageEnd);
    return {200, "text/html; charset=utf-8", std::move(page)};
}

}  // namespace tailgate
