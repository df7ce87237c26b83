/*
 * Handlers behind the links, missing and serve commands, plus the --base check that the command
 * table runs. links and missing both settle the link address first (--base, else DefaultLinkBase),
 * then load the members' tokens and print one tab-separated line per member: ID, display-escaped
 * trimmed name, link. serve reads the optional PEM pair and blocks SIGINT and SIGTERM before the
 * PicksServer exists. It then starts the server and parks this thread in sigwait until one of
 * those signals arrives, then stops the server and restores the old mask.
 */
#include "cli/cli_handlers.h"
#include "model/online/inbox.h"
#include "model/online/member_links.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"
#include "server/picks_server.h"

#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

namespace tailgate::cli {

namespace {

// The links' address: --base, else the server's default.
Status BaseOption(const CommandRun& run, std::string& base)
{
    // base gets the default first, so without --base the result is Ok with the default already in
    // place; with --base, LinkBase parses the text into base and its status decides.
    base = DefaultLinkBase();
    const auto given = run.options.value("--base");
    return given ? LinkBase(*given, base) : Status::Ok();
}

// The links' address and the pool's links.
Status BaseAndLinks(const CommandRun& run, std::string& base, MemberLinks& links, bool& shared)
{
    // A bad --base stops here, before the links file is read.
    if (auto status = BaseOption(run, base); !status.ok())
        return status;
    return LoadMemberLinks(run.folder, links, shared);
}

}  // namespace

std::string CheckLinkBase(const std::string& text)
{
    // The parsed base is thrown away: the option table only needs "" for a good address or the
    // error prefixed with "--base: ".
    std::string base;
    const Status status = LinkBase(text, base);
    return status.ok() ? "" : "--base: " + status.message();
}

Status PrintLinks(const CommandRun& run)
{
    std::string base;
    MemberLinks links;
    if (auto status = BaseOption(run, base); !status.ok())
        return status;
    if (auto status = EnsureMemberLinks(run.folder, run.season, links); !status.ok())
        return status;
    // Keyed by PlayerId, so output comes in ID order and --renew can test membership; emplace
    // keeps the first player when two share an ID.
    std::map<std::int16_t, const PlayerRec*> members;
    for (const PlayerRec& player : run.season.Players)
        members.emplace(player.PlayerId, &player);
    const std::vector<std::string> renewals = run.options.values("--renew");
    for (const std::string& renewed : renewals) {
        int id = -1;
        // The ID is range-checked as an int before the cast to int16_t, so "70000" is reported as
        // no member's ID instead of wrapping to another value.
        if (!ParseWhole(renewed, id) || id < 0 || id > INT16_MAX || !members.contains(static_cast<std::int16_t>(id)))
            return Status::Failure("--renew " + QuotedExcerpt(renewed)
                                   + " is no member's ID; \"tailgate-cli info\" lists the members with their IDs.");
        // Naming an ID twice renews it twice. A failure returns before the save below, so renewals
        // made earlier in this run are not written.
        if (auto status = links.renew(static_cast<std::int16_t>(id), SystemRandomBytes); !status.ok())
            return status;
    }
    if (!renewals.empty()) {
        if (auto status = SaveMemberLinks(run.folder, links); !status.ok())
            return status;
    }
    for (const auto& [id, member] : members) {
        run.out << id << '\t' << EscapeForDisplay(TrimmedView(member->Name)) << '\t'
                << MemberLink(base, *links.tokenOf(id)) << '\n';
    }
    return Status::Ok();
}

Status PrintMissing(const CommandRun& run)
{
    const Season& season = run.season;
    int week = season.CurrentWeek;
    if (const auto given = run.options.value("--week"))
        ParseWhole(*given, week);
    std::string base;
    MemberLinks links;
    bool shared = false;
    if (auto status = BaseAndLinks(run, base, links, shared); !status.ok())
        return status;
    // MembersYetToPick yields indexes into season.Players, not IDs, hence the direct vector index.
    for (const int player : MembersYetToPick(run.folder, season, week)) {
        const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
        const std::string* token = links.tokenOf(member.PlayerId);
        run.out << member.PlayerId << '\t' << EscapeForDisplay(TrimmedView(member.Name)) << '\t'
                << (token != nullptr ? MemberLink(base, *token) : std::string()) << '\n';
    }
    return Status::Ok();
}

namespace {

Status ReadPem(const std::string& path, std::optional<std::string>& pem)
{
    if (auto status = ReadFileIfExists(path, pem); !status.ok())
        return status;
    // A missing file comes back Ok with pem empty; it becomes an error here, so a named
    // certificate or key must exist.
    if (!pem)
        return Status::Failure("There is no file " + QuotedExcerpt(path) + ".");
    return Status::Ok();
}

}  // namespace

Status Serve(const CommandRun& run)
{
    ServerOptions options;
    if (const auto listen = run.options.value("--listen")) {
        if (auto status = ListenAddress(*listen, options); !status.ok())
            return status;
    }
    const auto certificate = run.options.value("--cert");
    const auto key = run.options.value("--key");
    // Giving exactly one of the pair is an error; giving neither means plain HTTP.
    if (certificate.has_value() != key.has_value())
        return Status::Failure("--cert and --key go together: HTTPS needs the certificate and its key.");
    if (certificate) {
        if (auto status = ReadPem(*certificate, options.certificatePem); !status.ok())
            return status;
        if (auto status = ReadPem(*key, options.keyPem); !status.ok())
            return status;
    }
    // The server's threads start with these signals blocked; this thread
    // waits for them.
    sigset_t stopping;
    // The mask is changed before the server is built, and the previous one is kept in before and
    // put back on both the start-failure return and the normal exit.
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &stopping, &before);
    PicksServer server(run.folder, options);
    if (auto status = server.start(); !status.ok()) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return status;
    }
    if (!certificate && !options.address.starts_with("127."))
        run.err << "Note: the server speaks plain HTTP, so anyone on the network between a member and this machine "
                   "can read his link and picks; --cert and --key make it HTTPS.\n";
    // std::endl flushes, so a script reading standard output sees the URL at once.
    run.out << "Serving " << server.url() << std::endl;
    int signal = 0;
    ::sigwait(&stopping, &signal);
    server.stop();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return Status::Ok();
}

}  // namespace tailgate::cli
