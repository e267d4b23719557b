#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace tolvane::online {

class Service;

struct ListenSettings {
    /// "HOST:PORT", where the host is "localhost" or numeric and port 0 takes any free one.
    std::string address;
    /// PEM files. Without them the server speaks plain HTTP, and so listens on loopback only.
    std::filesystem::path certificateChain;
    std::filesystem::path privateKey;
    /// At this many, each new connection closes the one that has kept the server waiting longest.
    std::size_t maxConnections = 8192;
};

/// Throws `std::invalid_argument` for an address that is malformed, or not loopback while TLS is off.
void Validate(const ListenSettings& settings);

/// Serves a `Service` over HTTP/1.1, on threads of its own, for as long as it lives.
class HttpServer {
public:
    /// Throws when it cannot listen. Raises the process's limit of open files as far as it may.
    HttpServer(Service& service, const ListenSettings& settings);
    /// Answers the requests it has begun, and closes every connection.
    ~HttpServer();

    int Port() const;
    std::string Url() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace tolvane::online
