#pragma once

#include "model/files/pool_folder.h"
#include "model/online/member_links.h"
#include "model/online/submission.h"
#include "model/season/season_data.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tailgate {

// A request as the server hands it on: the method, the path without its
// query, the form's fields (a POST's, decoded) and who sent it.
struct SiteRequest {
    std::string method;
    std::string path;
    FormFields form;
    std::string address;
    std::chrono::system_clock::time_point now;
};

struct SiteResponse {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
};

// The headers every answer carries: no script, nothing from elsewhere, no
// framing, and no address (which holds the member's secret) handed on.
std::vector<std::pair<std::string, std::string>> SiteHeaders();

// Bodies past this are refused before they are read.
inline constexpr std::size_t kMaxFormBytes = 16 * 1024;

// The members' side of the pool: each member's page at his private link
// ("/m/TOKEN"), where he picks the open week's games and gets a receipt.
// Only those routes and the style sheet exist; a wrong or missing token is
// "not found" and writes nothing. The pool's files are read again whenever
// one of them changes, so the organiser's saves show at once; the server
// never writes them, only new files in the inbox. Safe to call from many
// threads at once.
class PicksSite {
public:
    PicksSite(PoolFolder folder, RandomBytes random);

    SiteResponse handle(const SiteRequest& request);

private:
    struct Pool;
    std::shared_ptr<const Pool> pool();
    SiteResponse memberPage(const Pool& pool, int player, const std::string& token,
                            const std::vector<std::string>& problems, int status);
    SiteResponse submit(const Pool& pool, int player, const std::string& token, const SiteRequest& request);
    // What the member's page starts from: his latest waiting submission,
    // else what the pool holds.
    struct Picks;
    Picks picksBefore(const Season& season, int player, int week);
    void remember(std::int16_t memberId, int week, const std::filesystem::path& file);

    PoolFolder m_folder;
    RandomBytes m_random;
    std::mutex m_mutex;
    std::shared_ptr<const Pool> m_pool;
    // The inbox's latest file of each member's week: read once, then kept
    // as this server adds to it (only the server adds; the import takes
    // files away, and a file gone reads as none).
    std::mutex m_inboxMutex;
    bool m_inboxRead = false;
    std::map<std::pair<std::int16_t, int>, std::filesystem::path> m_latest;
};

}  // namespace tailgate
