#pragma once

#include "model/files/file_io.h"
#include "model/files/pool_folder.h"
#include "model/online/member_links.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tailgate {

// Where and how the picks server listens.
struct ServerOptions {
    std::string address = "127.0.0.1";          // an IPv4 address of this machine, or 0.0.0.0 for all
    std::uint16_t port = kDefaultServerPort;    // 0: any free port
    std::optional<std::string> certificatePem;  // with the key, HTTPS
    std::optional<std::string> keyPem;
    unsigned connectionLimit = 512;
    unsigned connectionsPerAddress = 256;  // a whole office behind one address, all at once
    unsigned idleSeconds = 15;             // a connection that sends nothing this long is closed
    unsigned requestsPerMinute = 1200;     // per address, for the same reason generous
};

// "127.0.0.1:8642" read into the options; refuses anything else, saying why.
Status ListenAddress(const std::string& text, ServerOptions& options);

// The members' side of the pool over HTTP (libmicrohttpd): it answers every
// request with the pool's PicksSite, on threads of its own, until stopped.
// Bodies past 16 KB are refused unread (413), a form that does not decode
// is refused (400), an address asking too fast is told to wait (429).
class PicksServer {
public:
    PicksServer(PoolFolder folder, ServerOptions options);
    ~PicksServer();
    PicksServer(const PicksServer&) = delete;
    PicksServer& operator=(const PicksServer&) = delete;

    // Listens; fails when the address cannot be had, a certificate is bad,
    // or another server serves the pool (held by Server.lock in its folder).
    Status start();
    void stop();
    [[nodiscard]] bool serving() const;
    // The address members' links start with ("http://127.0.0.1:8642/").
    [[nodiscard]] std::string url() const;

    struct State;  // what the library's threads share

private:
    std::unique_ptr<State> m_state;
};

}  // namespace tailgate
