/*
 * Listens on a TCP address and spreads the accepted connections, with or without TLS, over one to
 * eight event loops that share one dispatcher. The settings are checked before anything is opened.
 * One thread only accepts; each socket is then posted to its loop, where the connection is built
 * and served. Shutdown runs in a fixed order: accepting ends, the loops finish what they have
 * begun, then the dispatcher goes, and the loops last.
 */
#include "online/http/HttpServer.h"

#include <algorithm>
#include <deque>
#include <limits>

#include <boost/asio/post.hpp>
#include <sys/resource.h>

#include "online/http/Connection.h"

namespace tolvane::online {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

constexpr unsigned kMaxEventLoops = 8;
constexpr rlim_t kFilesForOtherUses = 128;
constexpr auto kPauseAfterFailedAccept = 20ms;

// Splits at the last colon, so that "[::1]:8080" gives the host "[::1]", stripped to "::1", and
// the port 8080. Without a colon the port becomes -1 and is refused like one above 65535.
tcp::endpoint ParseEndpoint(const std::string& address) {
    const std::size_t colon = address.rfind(':');
    std::string host = address.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    boost::system::error_code error;
    // `make_address` takes numeric addresses only and looks up no names, hence the substitute for
    // "localhost".
    const auto ip = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, error);
    const auto port = colon == std::string::npos ? -1 : ToInteger(address.substr(colon + 1)).value_or(-1);
    if (error || port < 0 || port > std::numeric_limits<asio::ip::port_type>::max()) {
        throw std::invalid_argument("the address to listen on must be HOST:PORT, such as 127.0.0.1:8080");
    }
    return {ip, static_cast<asio::ip::port_type>(port)};
}

// Empty when no certificate is set, which selects plain HTTP. A certificate or key that cannot be
// loaded throws, so the server does not start.
std::optional<asio::ssl::context> LoadTls(const ListenSettings& settings) {
    if (settings.certificateChain.empty()) {
        return std::nullopt;
    }
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    tls.use_certificate_chain_file(settings.certificateChain);
    tls.use_private_key_file(settings.privateKey, asio::ssl::context::pem);
    return tls;
}

/// As many of `wanted` as the process can open files for.
std::size_t MakeRoomForConnections(std::size_t wanted) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    // Read again, because the raise may have been refused.
    getrlimit(RLIMIT_NOFILE, &files);
    // A limit of 1024 leaves 896 for connections. A limit of 100 leaves 50, since the reserve is
    // at most half; this also keeps the unsigned subtraction from wrapping.
    return std::min<rlim_t>(wanted, files.rlim_cur - std::min(kFilesForOtherUses, files.rlim_cur / 2));
}

}  // namespace

void Validate(const ListenSettings& settings) {
    if (!ParseEndpoint(settings.address).address().is_loopback() && settings.certificateChain.empty()) {
        throw std::invalid_argument("plain HTTP is for loopback only; give a TLS certificate and key");
    }
}

/// Accepts on a thread of its own, so that busy loops never leave newcomers in the backlog, and deals the
/// connections out to the loops in turn.
class HttpServer::Listener {
public:
    // The members are initialised in the order of their declaration: the endpoint is read back
    // from the bound acceptor, so it holds the real port when the settings ask for port 0.
    Listener(Service& service, const ListenSettings& settings)
        : tls(LoadTls(settings)),
          acceptor(context, ParseEndpoint(settings.address)),
          endpoint(acceptor.local_endpoint()),
          dispatcher(std::make_unique<Dispatcher>(service)) {
        // `hardware_concurrency` may return 0, which becomes one loop.
        const unsigned loopCount = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxEventLoops);
        const std::size_t connections = MakeRoomForConnections(settings.maxConnections);
        for (unsigned i = 0; i < loopCount; ++i) {
            // The limit is kept per loop: 8192 connections over 8 loops make 1024 each. A deque
            // builds the loops in place, as they can be neither copied nor moved.
            loops.emplace_back(std::max<std::size_t>(connections / loopCount, 1));
        }
        // Queued before the thread starts, because `run` returns at once when there is no work.
        Accept();
        thread = std::thread([this] { context.run(); });
    }

    // NOLINTNEXTLINE(bugprone-exception-escape): a thread that cannot be stopped must end the process.
    ~Listener() {
        // Closed on the accepting thread, which uses the acceptor. The pending accept then finds
        // it closed and starts no other, so `run` ends and the join returns.
        asio::post(context, [this] { acceptor.close(); });
        thread.join();
        // All are told to stop before the first is joined, so that they wind down side by side.
        for (EventLoop& loop : loops) {
            loop.Stop();
        }
        for (EventLoop& loop : loops) {
            loop.Join();
        }
        dispatcher.reset();  // Before the loops: a lane may still be returning from handing one its answer.
    }

    const tcp::endpoint& Endpoint() const { return endpoint; }
    bool IsSecure() const { return tls.has_value(); }

private:
    void Accept() {
        EventLoop& loop = loops[accepted++ % loops.size()];
        acceptor.async_accept(loop.Context(), [this, &loop](boost::system::error_code error, Socket socket) {
            if (!acceptor.is_open()) {
                return;
            }
            if (error) {
                std::this_thread::sleep_for(
                    kPauseAfterFailedAccept);  // Most likely out of files for a moment.
            } else {
                // A connection takes its place in the loop's lists when built, so that must happen
                // on the loop's thread.
                asio::post(loop.Context(), [this, &loop, socket = std::move(socket)]() mutable {
                    Serve(loop, std::move(socket));
                });
            }
            Accept();
        });
    }

    void Serve(EventLoop& loop, Socket socket) {
        if (tls) {
            std::make_shared<Connection<TlsSocket>>(loop, *dispatcher, TlsSocket(std::move(socket), *tls))
                ->Start();
        } else {
            std::make_shared<Connection<Socket>>(loop, *dispatcher, std::move(socket))->Start();
        }
    }

    std::optional<asio::ssl::context> tls;
    asio::io_context context{1};
    tcp::acceptor acceptor;
    const tcp::endpoint endpoint;
    std::unique_ptr<Dispatcher> dispatcher;
    std::deque<EventLoop> loops;
    std::size_t accepted = 0;
    std::thread thread;
};

HttpServer::HttpServer(Service& service, const ListenSettings& settings) {
    Validate(settings);
    listener = std::make_unique<Listener>(service, settings);
}

HttpServer::~HttpServer() = default;

int HttpServer::Port() const {
    return listener->Endpoint().port();
}

std::string HttpServer::Url() const {
    const auto ip = listener->Endpoint().address();
    const std::string host = ip.is_v6() ? '[' + ip.to_string() + ']' : ip.to_string();
    return (listener->IsSecure() ? "https://" : "http://") + host + ':' + std::to_string(Port());
}

}  // namespace tolvane::online
