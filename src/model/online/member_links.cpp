/*
 * Keeps each member's private link secret and builds the addresses and reminders made from it.
 * Tokens are random bytes, from getrandom by default, written as lowercase hex. MemberLinks holds
 * them by member ID, reads and writes their tab-separated file, and matches a presented token
 * without stopping early. EnsureMemberLinks loads the file and brings the tokens in line with the
 * season's member IDs. It saves them for the owner alone when anything changed or others could
 * read the file. LinkBase and MemberLink make the addresses, which ReminderText lists with mailto:
 * links for the organiser to send.
 */
#include "model/online/member_links.h"

#include "model/text/plain_text.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <set>

namespace tailgate {

// getrandom may fill less than asked, so the loop keeps calling until the span is full. An
// interrupted call is retried, and any other failure ends with errno's message.
Status SystemRandomBytes(std::span<std::uint8_t> bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Status::Failure(std::string("No random bytes could be had: ") + std::strerror(errno) + ".");
        filled += static_cast<std::size_t>(got);
    }
    return Status::Ok();
}

// Draws `bytes` bytes and writes two digits for each, high nibble first, so the text has 2 * bytes
// characters; byte 0xa7 becomes "a7". When the source fails, `hex` is left as it was.
Status RandomHex(const RandomBytes& random, std::size_t bytes, std::string& hex)
{
    std::vector<std::uint8_t> drawn(bytes);
    if (auto status = random(drawn); !status.ok())
        return status;
    constexpr char kDigits[] = "0123456789abcdef";
    hex.clear();
    for (const std::uint8_t byte : drawn)
        hex.append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 0x0f]);
    return Status::Ok();
}

Status NewToken(const RandomBytes& random, std::string& token)
{
    return RandomHex(random, kTokenBytes, token);
}

// Exactly kTokenLength (32) lowercase hex digits. Uppercase digits and any other character are
// refused.
bool IsWellFormedToken(std::string_view text)
{
    return text.size() == kTokenLength && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Each character pair is XORed into `difference` without stopping at a mismatch. Only a difference
// in length returns early.
bool ConstantTimeEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

namespace {

std::string LineError(std::size_t line, std::string_view what)
{
    return "Line " + std::to_string(line) + " of the members' links " + std::string(what)
        + "; give the member a new link, or restore the file.";
}

}  // namespace

// Empties `links` first, so after a failure it holds the lines parsed before the bad one. Lines
// may end in LF or CR LF. Blank lines are skipped but still counted, so a message names the file's
// own line number.
Status MemberLinks::Parse(std::string_view text, MemberLinks& links)
{
    links.m_tokens.clear();
    std::set<std::string_view> seen;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // Without a tab the token is empty and fails IsWellFormedToken. from_chars must consume
        // the whole ID field, so "12x" or " 12" is refused, and the range check refuses "-3" and
        // anything above 32767.
        const std::size_t tab = line.find('\t');
        const std::string_view id = line.substr(0, tab);
        const std::string_view token = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        int value = -1;
        const auto [stop, error] = std::from_chars(id.data(), id.data() + id.size(), value);
        if (error != std::errc() || stop != id.data() + id.size() || value < 0 || value > INT16_MAX
            || !IsWellFormedToken(token))
            return Status::Failure(LineError(number, "is not a member ID and a link"));
        const auto member = static_cast<std::int16_t>(value);
        // A repeated ID, or a token that an earlier line already holds, is refused, so each token
        // leads to one member.
        if (links.m_tokens.contains(member) || !seen.insert(token).second)
            return Status::Failure(LineError(number, "repeats a member or a link"));
        links.m_tokens.emplace(member, std::string(token));
    }
    return Status::Ok();
}

// The map orders entries by ID, so the file lists members in ID order, one LF-ended line each, in
// the form Parse reads back.
std::string MemberLinks::text() const
{
    std::string text;
    for (const auto& [member, token] : m_tokens)
        text += std::to_string(member) + '\t' + token + '\n';
    return text;
}

// The pointer points into the map and holds only while this object lives and that member's entry
// is not erased.
const std::string* MemberLinks::tokenOf(std::int16_t memberId) const
{
    const auto found = m_tokens.find(memberId);
    return found == m_tokens.end() ? nullptr : &found->second;
}

// The loop visits every entry even after a match. With the unique tokens that Parse and renew
// keep, at most one entry matches.
std::optional<std::int16_t> MemberLinks::memberOf(std::string_view token) const
{
    std::optional<std::int16_t> member;
    for (const auto& [id, stored] : m_tokens) {
        if (ConstantTimeEqual(stored, token))
            member = id;
    }
    return member;
}

// Duplicate IDs in `memberIds` collapse in the set. First the tokens of unlisted IDs are erased,
// then a token is drawn for each listed ID without one. When the random source fails, the erasures
// and earlier draws stay done and `changed` reflects them.
Status MemberLinks::keepFor(const std::vector<std::int16_t>& memberIds, const RandomBytes& random, bool& changed)
{
    changed = false;
    const std::set<std::int16_t> members(memberIds.begin(), memberIds.end());
    for (auto it = m_tokens.begin(); it != m_tokens.end();) {
        if (members.contains(it->first)) {
            ++it;
        } else {
            it = m_tokens.erase(it);
            changed = true;
        }
    }
    for (const std::int16_t member : members) {
        if (m_tokens.contains(member))
            continue;
        if (auto status = renew(member, random); !status.ok())
            return status;
        changed = true;
    }
    return Status::Ok();
}

Status MemberLinks::renew(std::int16_t memberId, const RandomBytes& random)
{
    std::string token;
    // 128 random bits meet another member's only by a broken source, but
    // the check keeps every link leading to one member whatever the source.
    do {
        if (auto status = NewToken(random, token); !status.ok())
            return status;
    } while (memberOf(token).has_value());
    // The map is written only after a fresh token was drawn, so a failing source leaves the
    // member's old token in place.
    m_tokens[memberId] = std::move(token);
    return Status::Ok();
}

// The shared-ID check runs before loading, so nothing is written while two members share an ID.
// Taking `ids` from the map gives each ID once, in order. The owner-only save also runs when only
// `shared` is set, with no token changed.
Status EnsureMemberLinks(const PoolFolder& folder, const Season& season, MemberLinks& links)
{
    std::map<std::int16_t, const PlayerRec*> members;
    for (const PlayerRec& player : season.Players) {
        const auto [at, added] = members.emplace(player.PlayerId, &player);
        if (!added)
            return Status::Failure(QuotedExcerpt(TrimmedView(at->second->Name)) + " and "
                                   + QuotedExcerpt(TrimmedView(player.Name)) + " share the ID "
                                   + std::to_string(player.PlayerId)
                                   + ", so one link would lead to both; give one of them another ID first.");
    }
    bool shared = false;
    if (auto status = LoadMemberLinks(folder, links, shared); !status.ok())
        return status;
    std::vector<std::int16_t> ids;
    for (const auto& entry : members)
        ids.push_back(entry.first);
    bool changed = false;
    if (auto status = links.keepFor(ids, SystemRandomBytes, changed); !status.ok())
        return status;
    return changed || shared ? SaveMemberLinks(folder, links) : Status::Ok();
}

std::filesystem::path MemberLinksFile(const PoolFolder& folder)
{
    return folder.path() / "MemberLinks.txt";
}

Status LoadMemberLinks(const PoolFolder& folder, MemberLinks& links, bool& sharedWithOthers)
{
    const std::filesystem::path file = MemberLinksFile(folder);
    std::optional<std::string> bytes;
    if (auto status = ReadFileIfExists(file, bytes); !status.ok())
        return status;
    struct stat info { };
    // Shared means the file exists and stat shows any group or other permission bit (mask 077):
    // mode 0640 gives true, 0600 false. A failed stat counts as not shared.
    sharedWithOthers = bytes.has_value() && ::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0;
    // A missing file parses as empty text and leaves no links.
    if (auto status = MemberLinks::Parse(bytes.value_or(std::string()), links); !status.ok())
        return Status::Failure(QuotedPath(file) + ": " + status.message());
    return Status::Ok();
}

Status SaveMemberLinks(const PoolFolder& folder, const MemberLinks& links)
{
    return WriteFileAtomically(MemberLinksFile(folder), links.text(), FileAccess::OwnerOnly);
}

std::string DefaultLinkBase()
{
    // With kDefaultServerPort 8642 this gives the loopback address, port 8642 and a closing slash.
    return "http://127.0.0.1:" + std::to_string(kDefaultServerPort) + "/";
}

std::string LinkBaseFor(std::string_view listen)
{
    std::string base;
    return !listen.empty() && LinkBase("http://" + std::string(listen), base).ok() ? base : DefaultLinkBase();
}

Status LinkBase(std::string_view text, std::string& base)
{
    const std::string_view scheme = text.starts_with("https://") ? "https://"
        : text.starts_with("http://")                            ? "http://"
                                                                 : "";
    std::string_view rest = text.substr(scheme.size());
    const auto plain = [](char c) {
        // A byte above 0x7f passes, because the char is compared as unsigned char.
        return static_cast<unsigned char>(c) > 0x20 && c != 0x7f
            && std::string_view("?#\"<>\\`{}|^").find(c) == std::string_view::npos;
    };
    if (scheme.empty() || rest.empty() || rest.front() == '/' || !std::all_of(rest.begin(), rest.end(), plain))
        return Status::Failure(QuotedExcerpt(text)
                               + " is no address for the links: give one such as http://192.168.1.20:"
                               + std::to_string(kDefaultServerPort) + "/, without spaces, \"?\" or \"#\".");
    // `rest` is non-empty and does not start with '/', so trimming slashes always stops before it
    // runs empty.
    while (rest.back() == '/')
        rest.remove_suffix(1);
    base.assign(scheme).append(rest).push_back('/');
    return Status::Ok();
}

// Expects a base from LinkBase, ending in "/", so the result is the base, then "m/" and the token:
// the path PicksSite::handle serves.
std::string MemberLink(std::string_view base, std::string_view token)
{
    return std::string(base) + "m/" + std::string(token);
}

namespace {

// A text as a mailto: link's field holds it: all but letters, digits and
// "-._~" as %XX of its UTF-8 bytes.
std::string PercentEncoded(std::string_view text)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // isalnum gets the byte as unsigned char, as it requires. Everything else is encoded, so a
        // space becomes %20 and ':' becomes %3A.
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else
            encoded.append(1, '%').append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 0x0f]);
    }
    return encoded;
}

}  // namespace

// Starts with the subject line. Each listed member then gets a blank line, his trimmed name with
// his link, and a mailto: line whose subject and body are percent-encoded. For week 3 the subject
// "Week 3 picks" encodes as "Week%203%20picks".
std::string ReminderText(const Season& season, const std::vector<int>& players, const MemberLinks& links,
                         std::string_view base, int week)
{
    const std::string subject = "Week " + std::to_string(week) + " picks";
    std::string text = subject + ": each member's private link\n";
    for (const int player : players) {
        const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
        const std::string* token = links.tokenOf(member.PlayerId);
        if (token == nullptr)
            continue;
        const std::string link = MemberLink(base, *token);
        const std::string body = "Pick week " + std::to_string(week) + " at your own link: " + link;
        text.append("\n").append(Trimmed(member.Name)).append(": ").append(link).append("\nmailto:?subject=");
        text.append(PercentEncoded(subject)).append("&body=").append(PercentEncoded(body)).append("\n");
    }
    return text;
}

}  // namespace tailgate
