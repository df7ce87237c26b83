/*
 * Turns a member's posted form into a checked Submission, writes it as a one-row CSV in the pool's
 * inbox under a time-stamped name, and appends one line per attempt to the inbox log.
 * ReadSubmission drives a FormReader over the fields in a fixed order: it takes every field
 * (flagging unknown and repeated names), then reads the week, each game slot with its points, and
 * then the tiebreak. Problems collect in the caller's vector, and the submission is handed back
 * only if that vector stays empty. SubmissionFileText lays the picks out under the fillable page's
 * column keys. StoreSubmission and AppendToServerLog both make the inbox, owner-only, before
 * touching files in it.
 */
#include "model/online/submission.h"

#include "model/entry/entry_rules.h"
#include "model/entry/picks_import.h"
#include "model/reports/pick_form.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/report_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

namespace tailgate {

namespace {

// Accepts only the names the picks page sends: "week", "tiebreak", or g/c followed by a slot
// number from 1 to GamesPerWeek. The check on name[1] refuses a leading zero, so each slot has one
// spelling: "g5" is taken and "g05" is refused.
bool IsFieldName(const std::string& name)
{
    if (name == "week" || name == "tiebreak")
        return true;
    if (name.size() < 2 || (name[0] != 'g' && name[0] != 'c'))
        return false;
    int slot = 0;
    return ParseWhole(std::string_view(name).substr(1), slot) && slot >= 1 && slot <= GamesPerWeek && name[1] != '0';
}

// A field's value as a whole number from `low` to `high`, or nothing.
std::optional<int> WholeIn(const std::string& text, int low, int high)
{
    // A text that is not a number and a number outside the bounds both give nothing, so callers
    // report the two cases with the same message.
    int value = 0;
    if (!ParseWhole(text, value) || value < low || value > high)
        return std::nullopt;
    return value;
}

// Checks one form against one season and week, pushing each fault as a sentence into the caller's
// problems vector, which it holds by reference and must not outlive. take must run before the read
// methods, because they look values up in m_values.
class FormReader {
public:
    // The allowed points range comes from the week's scheduled games (week - 1 is the zero-based
    // week index) and the pool's MaxCPoints.
    FormReader(const Season& season, int week, std::vector<std::string>& problems)
        : m_season(season), m_week(week), m_rules(RulesOf(season.Options)), m_problems(problems),
          m_range(RangeForWeek(ScheduledGames(season.Games, week - 1), season.Options.MaxCPoints))
    {
    }

    void take(const FormFields& fields)
    {
        // The first value of a repeated name is kept and the repeat is reported. Unknown names are
        // reported, quoted through QuotedExcerpt, and never stored.
        for (const auto& [name, value] : fields) {
            if (!IsFieldName(name))
                m_problems.push_back("The form holds " + QuotedExcerpt(name) + ", which the picks page does not send.");
            else if (!m_values.emplace(name, value).second)
                m_problems.push_back("The form holds \"" + name + "\" twice.");
        }
    }

    void readWeek()
    {
        // A missing week field reads as empty and fails too. The comparison is on text, so for
        // open week 7 only "7" passes and "07" is refused.
        if (value("week") != std::to_string(m_week))
            m_problems.push_back("These picks are not for week " + std::to_string(m_week)
                                 + ", the week open for picking; open your link again.");
    }

    void readGame(int slot, Submission& submission)
    {
        const std::string n = std::to_string(slot + 1);
        // The slot indexes the open week's row of the schedule. A game counts as scheduled only
        // when both team numbers are nonzero and inside the team table.
        const GameRec& game = m_season.Games[static_cast<std::size_t>(m_week - 1)][static_cast<std::size_t>(slot)];
        const bool scheduled
            = game.AwayTeam != 0 && game.HomeTeam != 0 && game.AwayTeam < NumTeams && game.HomeTeam < NumTeams;
        // An empty or absent pick leaves the slot at 0, meaning no pick. A refused pick also
        // leaves it at 0, and the slot's points are still checked afterwards.
        if (const std::string& pick = value("g" + n); !pick.empty()) {
            const auto team = WholeIn(pick, 1, NumTeams - 1);
            if (!scheduled)
                m_problems.push_back("Game " + n + " is not on the schedule.");
            else if (!team || (*team != game.AwayTeam && *team != game.HomeTeam))
                m_problems.push_back("Game " + n + ": the pick is neither of its teams.");
            else
                submission.picks[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(*team);
        }
        // Points are read after the pick is set. When the pick was refused, valid points on that
        // slot are then reported as "confidence points but no pick" as well.
        readPoints(slot, submission);
    }

    void readTiebreak(Submission& submission)
    {
        const std::string& text = value("tiebreak");
        if (text.empty())
            return;
        const auto tiebreak = WholeIn(text, 0, MaxTiebreak);
        // A nonempty tiebreak is refused outright in a pool without the game-of-week tiebreak,
        // even when it is a valid number.
        if (!m_rules.gameOfWeekTiebreak())
            m_problems.push_back("This pool has no tiebreak.");
        else if (!tiebreak)
            m_problems.push_back("The tiebreak is a number from 0 to " + std::to_string(MaxTiebreak) + ".");
        else
            submission.tiebreak = *tiebreak;
    }

private:
    const std::string& value(const std::string& name) const
    {
        // Absent names read as a function-level static empty string, so the returned reference
        // stays valid after the call.
        static const std::string kNone;
        const auto found = m_values.find(name);
        return found == m_values.end() ? kNone : found->second;
    }

    void readPoints(int slot, Submission& submission)
    {
        const std::string n = std::to_string(slot + 1);
        const std::string& text = value("c" + n);
        if (text.empty())
            return;
        // The checks run in order and stop at the first that fails: the pool allows points, the
        // value is in the week's range, the value is not used on an earlier game, and the slot has
        // a pick.
        if (!m_rules.confidence()) {
            m_problems.push_back("Game " + n + ": this pool has no confidence points.");
            return;
        }
        const auto points = WholeIn(text, m_range.lowest, m_range.highest);
        if (!points) {
            m_problems.push_back("Game " + n + ": enter a value between " + std::to_string(m_range.lowest) + " and "
                                 + std::to_string(m_range.highest) + ".");
        } else if (const auto [at, fresh] = m_pointsUsed.emplace(*points, slot + 1); !fresh) {
            m_problems.push_back("Game " + n + ": " + std::to_string(*points) + " is already used for game "
                                 + std::to_string(at->second) + ".");
        } else if (submission.picks[static_cast<std::size_t>(slot)] == 0) {
            m_problems.push_back("Game " + n + " has confidence points but no pick.");
        } else {
            submission.conf[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(*points);
        }
    }

    const Season& m_season;
    int m_week;
    PoolRules m_rules;
    std::vector<std::string>& m_problems;
    ConfidenceRange m_range;
    std::map<std::string, std::string> m_values;
    std::map<int, int> m_pointsUsed;  // points -> game
};

// The inbox, made when missing, for its owner alone.
Status MakeInbox(const PoolFolder& folder)
{
    const std::filesystem::path inbox = InboxFolder(folder);
    // The 0700 mode gives the folder to its owner alone, less any umask bits. An existing inbox
    // (EEXIST) counts as success. Only the last level is made, so the pool folder itself must
    // already exist.
    if (::mkdir(inbox.c_str(), 0700) != 0 && errno != EEXIST)
        return Status::Failure("The inbox " + QuotedPath(inbox) + " could not be made: " + std::strerror(errno) + ".");
    return Status::Ok();
}

}  // namespace

std::string UtcTime(std::time_t time, const char* pattern)
{
    // gmtime_r gives UTC whatever the local zone is. The 32-byte buffer fits the patterns used in
    // this file; the ISO pattern gives 20 characters.
    std::tm parts{};
    ::gmtime_r(&time, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

bool ReadSubmission(const Season& season, int player, int openWeek, const FormFields& fields, Submission& submission,
                    std::vector<std::string>& problems)
{
    problems.clear();
    // Nothing is read when the week is outside 1..NumWeeks or the player index is outside the
    // season's members.
    if (openWeek < 1 || openWeek > NumWeeks || player < 0 || player >= season.NumPlayers()) {
        problems.push_back("No week is open for picking.");
        return false;
    }
    // The form is read into a local and copied out only when no problem was found, so a refused
    // form leaves the caller's submission as it was.
    Submission read;
    read.player = player;
    read.week = openWeek;
    FormReader reader(season, openWeek, problems);
    reader.take(fields);
    reader.readWeek();
    for (int slot = 0; slot < GamesPerWeek; ++slot)
        reader.readGame(slot, read);
    reader.readTiebreak(read);
    // A week of no picks would store nothing; the import refuses it too.
    if (problems.empty()
        && std::all_of(read.picks.begin(), read.picks.end(), [](std::uint8_t pick) { return pick == 0; }))
        problems.push_back("Pick at least one game.");
    if (!problems.empty())
        return false;
    submission = read;
    return true;
}

std::filesystem::path InboxFolder(const PoolFolder& folder)
{
    return folder.path() / "Inbox";
}

std::filesystem::path ImportedInboxFolder(const PoolFolder& folder)
{
    return InboxFolder(folder) / "imported";
}

// The row of the fillable page, in a table whose column keys are the
// page's heading, so that the picks import reads it as it reads that row.
std::string SubmissionFileText(const Season& season, const Submission& submission, std::time_t submitted,
                               const std::string& address)
{
    // Columns go in a fixed order: member, id, week, tiebreak, one per game PickFormGames lists,
    // then in a confidence pool one per game with " conf" added, and last submitted and address.
    // Each pick is written as that game's away or home text, chosen by comparing the stored team
    // number with the schedule's away team.
    const PlayerRec& member = season.Players[static_cast<std::size_t>(submission.player)];
    const bool confidence = RulesOf(season.Options).confidence();
    const auto games = PickFormGames(season, submission.week);
    ReportTable table;
    std::vector<ReportCell> row;
    const auto add = [&](std::string key, std::string text) {
        table.columns.push_back({std::move(key), "", CellKind::Text, CellAlign::Left, 0, 0});
        row.push_back(TextCell(std::move(text)));
    };
    add("member", Trimmed(member.Name));
    add("id", std::to_string(member.PlayerId));
    add("week", std::to_string(submission.week));
    // An absent tiebreak, an unpicked game and zero points each write an empty cell.
    add("tiebreak", submission.tiebreak ? std::to_string(*submission.tiebreak) : "");
    for (const PickFormGame& game : games) {
        const std::uint8_t team = submission.picks[static_cast<std::size_t>(game.slot)];
        add(game.heading,
            team == 0 ? ""
                : team
                    == season.Games[static_cast<std::size_t>(submission.week - 1)][static_cast<std::size_t>(game.slot)]
                           .AwayTeam
                ? game.away
                : game.home);
    }
    if (confidence) {
        for (const PickFormGame& game : games) {
            const std::uint8_t points = submission.conf[static_cast<std::size_t>(game.slot)];
            add(game.heading + " conf", points == 0 ? "" : std::to_string(points));
        }
    }
    add("submitted", UtcTime(submitted, "%Y-%m-%dT%H:%M:%SZ"));
    add("address", address);
    table.rows.push_back(std::move(row));
    return TablesCsv({table});
}

std::filesystem::path ServerLogFile(const PoolFolder& folder)
{
    return InboxFolder(folder) / "log.txt";
}

Status AppendToServerLog(const PoolFolder& folder, const LogEntry& entry)
{
    // Tabs and line ends become blanks, so each entry stays one line of six tab-separated fields.
    const auto plain = [](std::string text) {
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        return text;
    };
    const std::string line = UtcTime(entry.time, "%Y-%m-%dT%H:%M:%SZ") + '\t' + plain(entry.memberId) + '\t'
        + plain(entry.address) + '\t' + plain(entry.week) + '\t' + (entry.accepted ? "accepted" : "refused") + '\t'
        + plain(entry.detail) + '\n';
    // The log lives inside the inbox, so the inbox is made before the file is opened.
    if (auto status = MakeInbox(folder); !status.ok())
        return status;
    const std::filesystem::path file = ServerLogFile(folder);
    // O_APPEND places each write at the current end of the file even with several writers. O_CREAT
    // with 0600 makes a new log readable by its owner alone, and O_CLOEXEC keeps the descriptor
    // out of child processes.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::Failure(QuotedPath(file) + " could not be opened: " + std::strerror(errno) + ".");
    // One write of the whole line: appends of other threads never cut into it.
    const ssize_t written = ::write(fd, line.data(), line.size());
    // errno is saved before close, which can change it, so the failure message names the write's
    // own error.
    const int error = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size()))
        return Status::Failure(QuotedPath(file) + " could not be written: " + std::strerror(error) + ".");
    return Status::Ok();
}

Status StoreSubmission(const PoolFolder& folder, const std::string& text,
                       std::chrono::system_clock::time_point submitted, std::int16_t memberId, int week,
                       const std::string& receipt, StoredSubmission& stored)
{
    if (auto status = MakeInbox(folder); !status.ok())
        return status;
    const std::filesystem::path inbox = InboxFolder(folder);
    stored.receipt = receipt;
    // The time is split into whole seconds and a remainder in microseconds, left-padded to six
    // digits. For example, 250 ms past the second gives "250000" and 42 µs gives "000042".
    const auto seconds = std::chrono::floor<std::chrono::seconds>(submitted);
    std::string micro
        = std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(submitted - seconds).count());
    micro.insert(0, 6 - micro.size(), '0');
    // The name is built as the seconds stamp, ".", the six microsecond digits, "Z-", the member
    // ID, "-w", the week, "-", the receipt, and ".csv".
    stored.file = inbox
        / (UtcTime(std::chrono::system_clock::to_time_t(seconds), "%Y%m%dT%H%M%S") + "." + micro + "Z-"
           + std::to_string(memberId) + "-w" + std::to_string(week) + "-" + receipt + ".csv");
    // A name already there is never replaced: that submission has its receipt.
    std::error_code error;
    // A failing existence check is treated like a name already taken.
    if (std::filesystem::exists(stored.file, error) || error)
        return Status::Failure("The submission could not be kept: " + QuotedPath(stored.file) + " is there already.");
    return WriteFileAtomically(stored.file, text, FileAccess::OwnerOnly);
}

}  // namespace tailgate
