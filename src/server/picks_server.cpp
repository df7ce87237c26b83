/*
 * Serves the pool's PicksSite over HTTP or HTTPS through libmicrohttpd. start first takes an
 * exclusive lock on Server.lock in the pool folder, then runs a daemon whose threads call Answer,
 * which hands each request to State::answer. That method is called several times for one request:
 * with the headers, once per piece of body, and once more to reply; an Exchange kept in the
 * connection's context carries the decoded fields across those calls, and Completed deletes it.
 * The per-address request counts are the state the threads share, guarded by rateMutex.
 */
#include "server/picks_server.h"

#include "model/online/picks_site.h"
#include "model/text/plain_text.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace tailgate {

namespace {

// One request between the library's calls: the form's fields as they are
// decoded, and what went wrong with the body.
struct Exchange {
    // Name and value pairs in arrival order; repeated names stay separate entries.
    FormFields fields;
    // Raw body bytes received so far, counted before decoding and checked against kMaxFormBytes.
    std::size_t bodyBytes = 0;
    // Set when no post processor could be made or it rejected the body; the request is then
    // answered with 400 at its last call.
    bool malformed = false;
    MHD_PostProcessor* post = nullptr;

    Exchange() = default;
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    ~Exchange()
    {
        if (post != nullptr)
            MHD_destroy_post_processor(post);
    }
};

// Requests of one address in the current minute.
struct Window {
    // now / 60 at the requests counted here.
    std::time_t minute = 0;
    unsigned requests = 0;
};

// Called by the post processor for each decoded piece of a field. Returning MHD_NO stops
// processing, so MHD_post_process fails and answer marks the form malformed.
MHD_Result TakeField(void* cls, MHD_ValueKind /*kind*/, const char* key, const char* filename,
                     const char* /*contentType*/, const char* /*encoding*/, const char* data, std::uint64_t offset,
                     std::size_t size)
{
    auto& exchange = *static_cast<Exchange*>(cls);
    if (filename != nullptr || key == nullptr) {  // the pages send no files
        exchange.malformed = true;
        return MHD_NO;
    }
    // A field's value may come in pieces; a name again is a field again.
    if (offset == 0)
        exchange.fields.emplace_back(key, std::string());
    // Appends to the last field, the one begun by this field's piece at offset 0.
    exchange.fields.back().second.append(data, size);
    return MHD_YES;
}

SiteResponse Refusal(int status, const std::string& title, const std::string& text)
{
    return {status, "text/html; charset=utf-8",
            "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title
                + "</title></head><body><main><h1>" + title + "</h1><p>" + text + "</p></main></body></html>\n"};
}

MHD_Result Respond(MHD_Connection* connection, const SiteResponse& answer)
{
    // MUST_COPY lets the answer's string go away as soon as this returns.
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (response == nullptr)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    for (const auto& [name, value] : SiteHeaders())
        MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // The queued response keeps its own reference, so it is released here and still sent.
    MHD_destroy_response(response);
    return queued;
}

std::string ClientAddress(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr)
        return "";
    // Zeroed so that an address of another family comes back as "", and all such clients then
    // share one rate window.
    char text[INET6_ADDRSTRLEN] = {};
    if (info->client_addr->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, text, sizeof text);
    else if (info->client_addr->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(info->client_addr)->sin6_addr, text, sizeof text);
    return text;
}

SiteResponse TooLarge()
{
    return Refusal(413, "Too large", "The form is larger than a page of picks can be.");
}

}  // namespace

struct PicksServer::State {
    State(PoolFolder pool, ServerOptions chosen)
        : folder(std::move(pool)), options(std::move(chosen)), site(folder, SystemRandomBytes)
    {
    }

    // Whether the address may ask once more this minute.
    bool allows(const std::string& address, std::time_t now)
    {
        // The daemon's several threads call this; the map and its windows are guarded together.
        const std::lock_guard lock(rateMutex);
        const std::time_t minute = now / 60;
        // Past 10,000 addresses, windows of earlier minutes are dropped, since the next request
        // from those addresses would reset them anyway.
        if (windows.size() > 10'000)
            std::erase_if(windows, [minute](const auto& entry) { return entry.second.minute != minute; });
        Window& window = windows[address];
        // A new minute restarts the count: at now = 125 the minute is 2, and a window from minute
        // 1 is reset.
        if (window.minute != minute)
            window = {minute, 0};
        // The count grows even for refused requests; with the default 1200, the 1201st request of
        // a minute and every later one in it is refused.
        return ++window.requests <= options.requestsPerMinute;
    }

    MHD_Result answer(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                      std::size_t* uploadSize, void** context)
    {
        auto* exchange = static_cast<Exchange*>(*context);
        // First call, headers only: an Exchange is made for every method so Completed always has
        // one to delete; MHD_YES without a response asks for the next call.
        if (exchange == nullptr) {
            exchange = new Exchange;
            *context = exchange;
            if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0)
                return MHD_YES;
            // A body said to be too large is refused before it is read.
            const char* length
                = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            // strtoull reads a Content-Length that is no number as 0, so only a stated length is
            // refused here; the running count below covers any body.
            if (length != nullptr && std::strtoull(length, nullptr, 10) > kMaxFormBytes)
                return Respond(connection, TooLarge());
            // 4096 is the processor's buffer size; it is null when the body is in no form
            // encoding, which marks the request malformed.
            exchange->post = MHD_create_post_processor(connection, 4096, TakeField, exchange);
            exchange->malformed = exchange->post == nullptr;  // not a form's encoding
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            exchange->bodyBytes += *uploadSize;
            const std::size_t given = *uploadSize;
            *uploadSize = 0;
            if (exchange->bodyBytes > kMaxFormBytes)
                return Respond(connection, TooLarge());
            if (!exchange->malformed && MHD_post_process(exchange->post, upload, given) != MHD_YES)
                exchange->malformed = true;
            return MHD_YES;
        }
        // Reached once per request, with the body complete, so the window counts requests and not
        // pieces of bodies.
        const std::string address = ClientAddress(connection);
        const auto now = std::chrono::system_clock::now();
        if (!allows(address, std::chrono::system_clock::to_time_t(now)))
            return Respond(
                connection,
                Refusal(429, "Too many requests", "This address asked too often in the last minute; try again soon."));
        if (exchange->malformed)
            return Respond(connection, Refusal(400, "Not a form", "The request did not hold the page's form."));
        // The fields are moved out; Completed deletes the Exchange afterwards.
        return Respond(connection, site.handle({method, url, std::move(exchange->fields), address, now}));
    }

    PoolFolder folder;
    ServerOptions options;
    PicksSite site;
    int lockFd = -1;  // Server.lock, held while serving
    MHD_Daemon* daemon = nullptr;
    std::uint16_t port = 0;
    std::mutex rateMutex;
    std::map<std::string, Window> windows;
};

namespace {

MHD_Result Answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char* /*version*/,
                  const char* upload, std::size_t* uploadSize, void** context)
{
    return static_cast<PicksServer::State*>(cls)->answer(connection, url, method, upload, uploadSize, context);
}

// Runs when a request ends, answered or not, and frees its Exchange, which also destroys its post
// processor.
void Completed(void* /*cls*/, MHD_Connection* /*connection*/, void** context, MHD_RequestTerminationCode /*code*/)
{
    delete static_cast<Exchange*>(*context);
    *context = nullptr;
}

}  // namespace

Status ListenAddress(const std::string& text, ServerOptions& options)
{
    const std::size_t colon = text.rfind(':');
    int port = -1;
    in_addr parsed{};
    if (colon == std::string::npos || !ParseWhole(std::string_view(text).substr(colon + 1), port) || port < 0
        || port > 65535 || ::inet_pton(AF_INET, text.substr(0, colon).c_str(), &parsed) != 1)
        return Status::Failure("The server listens on an IPv4 address and a port, such as 127.0.0.1:"
                               + std::to_string(kDefaultServerPort) + ", not " + QuotedExcerpt(text) + ".");
    options.address = text.substr(0, colon);
    options.port = static_cast<std::uint16_t>(port);
    return Status::Ok();
}

PicksServer::PicksServer(PoolFolder folder, ServerOptions options)
    : m_state(std::make_unique<State>(std::move(folder), std::move(options)))
{
}

PicksServer::~PicksServer()
{
    stop();
}

Status PicksServer::start()
{
    State& state = *m_state;
    if (state.daemon != nullptr)
        return Status::Ok();
    // One server a pool: a second would serve the same links from another port.
    const std::filesystem::path lockFile = state.folder.path() / "Server.lock";
    state.lockFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (state.lockFd < 0)
        return Status::Failure(QuotedPath(lockFile) + " could not be opened: " + std::strerror(errno) + ".");
    // LOCK_NB makes flock fail at once while another process holds the lock; stop then closes the
    // descriptor.
    if (::flock(state.lockFd, LOCK_EX | LOCK_NB) != 0) {
        stop();
        return Status::Failure("Another picks server is serving this pool already.");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(state.options.port);
    if (::inet_pton(AF_INET, state.options.address.c_str(), &address.sin_addr) != 1)
        return Status::Failure(QuotedExcerpt(state.options.address) + " is no IPv4 address.");
    // The key and certificate strings given to the daemon stay in state.options for as long as it
    // runs.
    const bool tls = state.options.certificatePem && state.options.keyPem;
    std::vector<MHD_OptionItem> items = {
        {MHD_OPTION_SOCK_ADDR, 0, &address},
        {MHD_OPTION_THREAD_POOL_SIZE, 4, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(state.options.connectionLimit), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(state.options.connectionsPerAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(state.options.idleSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, 64 * 1024, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Completed), nullptr},
    };
    if (tls) {
        items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(state.options.keyPem->c_str())});
        items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(state.options.certificatePem->c_str())});
    }
    items.push_back({MHD_OPTION_END, 0, nullptr});
    // The internal polling thread and the pool of 4 threads serve requests apart from the caller,
    // so start returns at once.
    const unsigned flags = MHD_USE_AUTO | MHD_USE_INTERNAL_POLLING_THREAD | (tls ? MHD_USE_TLS : 0);
    // errno is cleared so that a nonzero value afterwards comes from starting the daemon, and
    // saved across stop because close may change it; still 0, the message puts the failure on the
    // certificate or key.
    errno = 0;
    state.daemon = MHD_start_daemon(flags, state.options.port, nullptr, nullptr, &Answer, &state, MHD_OPTION_ARRAY,
                                    items.data(), MHD_OPTION_END);
    if (state.daemon == nullptr) {
        const int error = errno;
        stop();
        errno = error;
        return Status::Failure("The picks server could not listen on " + state.options.address + ":"
                               + std::to_string(state.options.port) + ": "
                               + (errno != 0 ? std::strerror(errno) : "the certificate or key was refused") + ".");
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(state.daemon, MHD_DAEMON_INFO_BIND_PORT);
    // With port 0 the system picks a port; the daemon reports the one it bound, which url then
    // shows.
    state.port = info != nullptr ? info->port : state.options.port;
    return Status::Ok();
}

void PicksServer::stop()
{
    if (m_state->daemon != nullptr) {
        // The daemon stops before the lock is released, so no second server can take the pool
        // while this one still answers; both parts are reset, so a second stop does nothing.
        MHD_stop_daemon(m_state->daemon);
        m_state->daemon = nullptr;
    }
    if (m_state->lockFd >= 0) {
        ::close(m_state->lockFd);
        m_state->lockFd = -1;
    }
}

bool PicksServer::serving() const
{
    return m_state->daemon != nullptr;
}

std::string PicksServer::url() const
{
    const bool tls = m_state->options.certificatePem && m_state->options.keyPem;
    return std::string(tls ? "https://" : "http://") + m_state->options.address + ":" + std::to_string(m_state->port)
        + "/";
}

}  // namespace tailgate
