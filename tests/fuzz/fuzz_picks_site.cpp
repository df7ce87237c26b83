// The members' side of the picks server: any request (method, path, form
// fields) gets an answer of a known status; only an accepted submission
// leaves a file in the inbox, one; no page carries markup from the request.
//
// The input is the method, a newline, the path, a newline, then one field a
// line as NAME=VALUE, bytes as they are (the server hands fields on decoded).
#include "fuzz_input.h"

#include "model/files/data_files.h"
#include "model/files/profile_file.h"
#include "model/online/inbox.h"
#include "model/online/member_links.h"
#include "model/online/picks_site.h"
#include "model/season/team_table.h"
#include "model/text/text_codec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tailgate {
namespace {

// Week 2 open, five games (the game of the week among them), a confidence
// pool with a tiebreak; member 1's link token is 32 "1"s, member 2's "2"s.
PoolFolder MakePool()
{
    const PoolFolder folder(fuzz::ScratchFolder());
    GameTable games{};
    for (std::size_t slot : {0U, 1U, 2U, 3U, 14U}) {
        games[1][slot].AwayTeam = static_cast<std::uint8_t>(1 + slot);
        games[1][slot].HomeTeam = static_cast<std::uint8_t>(40 + slot);
    }
    std::vector<PlayerRec> players(2);
    players[0].Name = FitToWidth("Ann <b>", NameLength);
    players[0].PlayerId = 1;
    players[1].Name = FitToWidth("Bob", NameLength);
    players[1].PlayerId = 2;
    players[1].Picks[1][0] = 1;
    MemberLinks links;
    if (!SaveGames(games, folder.gameFile()).ok() || !SavePool(players, folder.poolFile()).ok()
        || !MemberLinks::Parse("1\t" + std::string(32, '1') + "\n2\t" + std::string(32, '2') + "\n", links).ok()
        || !SaveMemberLinks(folder, links).ok()
        || !WriteFileAtomically(folder.settingsFile(),
                                "[Tailgate]\r\nCurrentWeek=2\r\n[Options]\r\nPoolSort=Confidence\r\n")
                .ok())
        std::abort();
    return folder;
}

SiteRequest ReadRequest(std::string_view text)
{
    const auto line = [&text] {
        const std::size_t end = text.find('\n');
        const std::string_view taken = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        return std::string(taken);
    };
    SiteRequest request;
    request.method = line();
    request.path = line();
    while (!text.empty()) {
        const std::string field = line();
        const std::size_t equals = field.find('=');
        request.form.emplace_back(field.substr(0, equals), equals == std::string::npos ? "" : field.substr(equals + 1));
    }
    request.address = "127.0.0.1";
    request.now = std::chrono::system_clock::from_time_t(1'797'301'800);
    return request;
}

}  // namespace
}  // namespace tailgate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    static const PoolFolder folder = MakePool();
    static PicksSite site(folder, SystemRandomBytes);
    const SiteRequest request = ReadRequest(std::string_view(reinterpret_cast<const char*>(data), size));
    const SiteResponse answer = site.handle(request);
    InboxFiles inbox;
    if (!ReadInbox(folder, inbox).ok())
        std::abort();
    const bool accepted = request.method == "POST" && answer.status == 200;
    if (inbox.paths.size() != (accepted ? 1U : 0U))
        std::abort();
    for (const auto& file : inbox.paths)
        std::filesystem::remove(file);
    const int status = answer.status;
    if (status != 200 && status != 400 && status != 404 && status != 405 && status != 503)
        std::abort();
    // Nothing the request holds comes back as markup.
    for (const auto& [name, value] : request.form) {
        if ((name.find('<') != std::string::npos && answer.body.find(name) != std::string::npos)
            || (value.find('<') != std::string::npos && answer.body.find(value) != std::string::npos))
            std::abort();
    }
    return 0;
}
