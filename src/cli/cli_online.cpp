#include "cli/cli_handlers.h"
#include "model/online/member_links.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <cstdint>
#include <map>

namespace tailgate::cli {

namespace {

// The members by ID; two members of one ID would share a link, so they are
// refused until one has another ID.
Status MembersById(const Season& season, std::map<std::int16_t, const PlayerRec*>& members)
{
    for (const PlayerRec& player : season.Players) {
        const auto [at, added] = members.emplace(player.PlayerId, &player);
        if (!added)
            return Status::Failure(QuotedExcerpt(TrimmedView(at->second->Name)) + " and "
                                   + QuotedExcerpt(TrimmedView(player.Name)) + " share the ID "
                                   + std::to_string(player.PlayerId)
                                   + ", so one link would lead to both; give one of them another ID first.");
    }
    return Status::Ok();
}

}  // namespace

std::string CheckLinkBase(const std::string& text)
{
    std::string base;
    const Status status = LinkBase(text, base);
    return status.ok() ? "" : "--base: " + status.message();
}

Status PrintLinks(const CommandRun& run)
{
    std::map<std::int16_t, const PlayerRec*> members;
    if (auto status = MembersById(run.season, members); !status.ok())
        return status;
    std::string base = DefaultLinkBase();
    if (const auto given = run.options.value("--base")) {
        if (auto status = LinkBase(*given, base); !status.ok())
            return status;
    }
    MemberLinks links;
    bool shared = false;
    if (auto status = LoadMemberLinks(run.folder, links, shared); !status.ok())
        return status;
    std::vector<std::int16_t> ids;
    for (const auto& entry : members)
        ids.push_back(entry.first);
    bool changed = false;
    if (auto status = links.keepFor(ids, SystemRandomBytes, changed); !status.ok())
        return status;
    for (const std::string& renewed : run.options.values("--renew")) {
        int id = -1;
        if (!ParseWhole(renewed, id) || id < 0 || id > INT16_MAX || !members.contains(static_cast<std::int16_t>(id)))
            return Status::Failure("--renew " + QuotedExcerpt(renewed)
                                   + " is no member's ID; \"tailgate-cli info\" "
                                     "lists the members with their IDs.");
        if (auto status = links.renew(static_cast<std::int16_t>(id), SystemRandomBytes); !status.ok())
            return status;
        changed = true;
    }
    // Saved again when it could be read by others, so it no longer can.
    if (changed || shared) {
        if (auto status = SaveMemberLinks(run.folder, links); !status.ok())
            return status;
    }
    for (const auto& [id, member] : members) {
        run.out << id << '\t' << EscapeForDisplay(TrimmedView(member->Name)) << '\t'
                << MemberLink(base, *links.tokenOf(id)) << '\n';
    }
    return Status::Ok();
}

}  // namespace tailgate::cli
