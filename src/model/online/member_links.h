#pragma once

#include "model/files/file_io.h"
#include "model/files/pool_folder.h"
#include "model/season/season_data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// Fills a buffer with bytes no one can guess.
using RandomBytes = std::function<Status(std::span<std::uint8_t>)>;

// The operating system's random bytes (getrandom).
Status SystemRandomBytes(std::span<std::uint8_t> bytes);

// The secret of a member's private link: 128 random bits as 32 lowercase
// hex digits.
inline constexpr std::size_t kTokenBytes = 16;
inline constexpr std::size_t kTokenLength = 2 * kTokenBytes;
Status NewToken(const RandomBytes& random, std::string& token);
// `bytes` random bytes as lowercase hex digits (a token, a receipt's code).
Status RandomHex(const RandomBytes& random, std::size_t bytes, std::string& hex);
bool IsWellFormedToken(std::string_view text);

// Equal texts of equal length, in a time that tells nothing of where they
// first differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

// Every member's private link token, by member ID. The file lists one
// member a line, "ID<TAB>token", in ID order.
class MemberLinks {
public:
    // Refuses a file with a line that is not an ID and a token, or with an
    // ID or a token twice, naming the line.
    static Status Parse(std::string_view text, MemberLinks& links);
    [[nodiscard]] std::string text() const;

    [[nodiscard]] const std::string* tokenOf(std::int16_t memberId) const;
    // The member whose token it is. Every stored token is compared, each in
    // constant time, so the time taken tells nothing of the tokens.
    [[nodiscard]] std::optional<std::int16_t> memberOf(std::string_view token) const;

    // Gives each of the members a token if he has none and forgets the
    // tokens of IDs not among them (a member removed loses his link).
    // Whether anything changed comes back in `changed`.
    Status keepFor(const std::vector<std::int16_t>& memberIds, const RandomBytes& random, bool& changed);
    // A new token for the member: his old link stops working.
    Status renew(std::int16_t memberId, const RandomBytes& random);

private:
    std::map<std::int16_t, std::string> m_tokens;
};

// Loads the links and gives every member of the season one (a member
// removed loses his), saving when anything changed or the file could be read
// by others. Two members of one ID would share a link: refused, naming them.
Status EnsureMemberLinks(const PoolFolder& folder, const Season& season, MemberLinks& links);

// The file beside the pool's data: readable by its owner alone, and not in
// the settings, which are copied around.
std::filesystem::path MemberLinksFile(const PoolFolder& folder);

// A missing file reads as no links. `sharedWithOthers` tells whether the
// file may be read by anyone but its owner.
Status LoadMemberLinks(const PoolFolder& folder, MemberLinks& links, bool& sharedWithOthers);
// Saved atomically, for its owner alone.
Status SaveMemberLinks(const PoolFolder& folder, const MemberLinks& links);

// The address members open: the server's address, then "m/" and the token.
// The default is the picks server on this machine.
inline constexpr std::uint16_t kDefaultServerPort = 8642;
std::string DefaultLinkBase();
// The links' address for a server listening on "ADDR:PORT", as the Picks
// Online window remembers it; the default when it is no such address.
std::string LinkBaseFor(std::string_view listen);
// Refuses anything but an http or https address without spaces, control
// characters, a query or a fragment; gives it with one "/" at its end.
Status LinkBase(std::string_view text, std::string& base);
std::string MemberLink(std::string_view base, std::string_view token);

// A reminder the organiser sends from his own mail program: for each of the
// members (indexes into the season's) his name and link, then a mailto:
// link that opens a message holding it. A member without a link is left out.
std::string ReminderText(const Season& season, const std::vector<int>& players, const MemberLinks& links,
                         std::string_view base, int week);

}  // namespace tailgate
