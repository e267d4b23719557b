/*
 * Loads a server on loopback through many connections and measures its answers; Exchange sends
 * single requests. GenerateLoad deals the connections out to two shares and runs each share on its
 * own thread, where a complete answer sets off the next request until time is up. A connection
 * touches just its own share, so there are no locks, and the results are merged after the threads
 * have ended. The request source is called from both threads and has to allow for that.
 */
#include "apps/bench/server/LoadGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <fmt/format.h>

namespace tolvane::bench {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kThreads = 2;
constexpr auto kPatience = 8s;  // As long as the game waits.

// HTTP/1.1 keeps a connection open unless told otherwise, so a Caller can send one request after
// another on the same socket.
std::string RequestText(const online::Request& request) {
    return fmt::format(
        "{} {} HTTP/1.1\r\nHost: localhost\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
        request.method, request.path, request.token, request.body.size(), request.body);
}

/// One thread's share of the load.
struct Share {
    asio::io_context context{1};
    std::mt19937_64 random{std::random_device()()};
    // Holds answers with status 200 only; the rest show up as the gap between this and sent.
    std::vector<double> latenciesMs;
    std::int64_t sent = 0;
};

/// One connection, which asks again as soon as it is answered and stops at its first failure.
class Caller {
public:
    Caller(Share& share, int port, const RequestSource& nextRequest, int number, int count)
        : share(share), nextRequest(nextRequest), number(number), count(count), socket(share.context) {
        // Connects at once and throws on failure, so the connections are open before the measured
        // time begins.
        socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)});
        // Without this the system may hold back a small packet until an earlier one is
        // acknowledged, which would pass for server latency.
        socket.set_option(tcp::no_delay(true));
    }

    void AskUntil(Clock::time_point time) {
        end = time;
        Ask();
    }

private:
    void Ask() {
        const online::Request request = nextRequest(share.random, number, count);
        const std::string text = RequestText(request);
        ++share.sent;
        answer.clear();
        // Taken after the request has been built, so that work is not part of the latency; the
        // writing is.
        asked = Clock::now();
        boost::system::error_code ignored;  // The read fails too.
        asio::write(socket, asio::buffer(text), ignored);
        Listen();
    }

    // Reads piece by piece until the answer is whole. After an error nothing further is started:
    // the connection falls silent and its last request stays counted as sent without a latency.
    // The handler holds this, so a Caller must stay at its address.
    void Listen() {
        socket.async_read_some(asio::buffer(chunk),
                               [this](boost::system::error_code error, std::size_t bytes) {
                                   if (!error) {
                                       answer.append(chunk.data(), bytes);
                                       IsAnswerWhole() ? Record() : Listen();
                                   }
                               });
    }

    // With the head ending at byte 80 and a Content-Length of 20, the answer is whole from 104
    // bytes on: 80, 4 for the blank line, 20. The length is read only once the head is complete,
    // so never from half a number. The server has to send the header, spelled exactly as here.
    bool IsAnswerWhole() const {
        constexpr std::string_view kLength = "Content-Length: ";
        constexpr std::string_view kBlankLine = "\r\n\r\n";
        const std::size_t headEnd = answer.find(kBlankLine);
        return headEnd != std::string::npos &&
               answer.size() - headEnd - kBlankLine.size() >=
                   std::strtoul(&answer[answer.find(kLength) + kLength.size()], nullptr, 10);
    }

    // Another status than 200 leaves no latency but does not stop the connection. An answer that
    // arrives after the end still counts; it just starts no new request.
    void Record() {
        const auto now = Clock::now();
        if (answer.starts_with("HTTP/1.1 200")) {
            share.latenciesMs.push_back(std::chrono::duration<double, std::milli>(now - asked).count());
        }
        if (now < end) {
            Ask();
        }
    }

    Share& share;
    const RequestSource& nextRequest;
    const int number;
    const int count;
    tcp::socket socket;
    Clock::time_point end;
    Clock::time_point asked;
    std::array<char, 4096> chunk{};
    std::string answer;
};

Measurement Summarise(const std::array<Share, kThreads>& shares, std::chrono::duration<double> elapsed) {
    std::vector<double> latenciesMs;
    std::int64_t sent = 0;
    for (const Share& share : shares) {
        latenciesMs.insert(latenciesMs.end(), share.latenciesMs.begin(), share.latenciesMs.end());
        sent += share.sent;
    }
    std::ranges::sort(latenciesMs);
    const auto percentile = [&](std::size_t percent) {
        // Of 200 latencies the p99 is at index 198. A percent below 100 keeps the index inside the
        // vector.
        return latenciesMs.empty() ? 0 : latenciesMs[latenciesMs.size() * percent / 100];
    };
    // The rate counts successes over the whole elapsed time, including the wait for the last
    // answers. With 1,000 sent and 990 successful there are 10 errors, whether refused or
    // unanswered.
    return {.perSecond = static_cast<double>(latenciesMs.size()) / elapsed.count(),
            .succeeded = std::ssize(latenciesMs),
            .medianMs = percentile(50),
            .p99Ms = percentile(99),
            .errors = sent - std::ssize(latenciesMs)};
}

}  // namespace

Measurement GenerateLoad(int port, int connections, std::chrono::duration<double> length,
                         const RequestSource& nextRequest) {
    std::array<Share, kThreads> shares;
    // A deque does not move its elements as it grows, which the pending handlers rely on. It is
    // declared after the shares, so the sockets go before the contexts they belong to.
    std::deque<Caller> callers;
    for (int i = 0; i < connections; ++i) {
        // Takes turns: 256 connections make 128 for each share.
        callers.emplace_back(shares[i % kThreads], port, nextRequest, i, connections);
    }

    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(length);
    // The first requests go out from this thread. Their answers are handled once the contexts run
    // below, so no Caller is used by two threads at once.
    for (Caller& caller : callers) {
        caller.AskUntil(end);
    }
    std::vector<std::jthread> threads;
    threads.reserve(shares.size());
    for (Share& share : shares) {
        // Returns as soon as no connection is waiting any more, or when patience runs out, so a
        // server that hangs cannot hold the bench up for good.
        threads.emplace_back([&share, end] { share.context.run_until(end + kPatience); });
    }
    // Destroying a jthread joins it, so the shares are at rest when Summarise reads them.
    threads.clear();
    return Summarise(shares, Clock::now() - start);
}

online::Response Exchange(int port, const online::Request& request) {
    asio::io_context context{1};
    tcp::socket socket(context);
    socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)});
    asio::write(socket, asio::buffer(RequestText(request)));
    // Tells the server that no more requests will come. The loop below reads until the stream
    // ends, so it depends on the server closing its side.
    socket.shutdown(tcp::socket::shutdown_send);
    std::string answer;
    std::array<char, 4096> chunk{};
    boost::system::error_code error;
    while (!error) {
        // The read happens before the append, and one that ends in an error adds 0 bytes.
        answer.append(chunk.data(), socket.read_some(asio::buffer(chunk), error));
    }
    constexpr std::string_view kBlankLine = "\r\n\r\n";
    const std::size_t headEnd = answer.find(kBlankLine);
    if (!answer.starts_with("HTTP/1.1 ") || headEnd == std::string::npos) {
        // Status 0 means that no usable answer came; a caller that compares with OK takes it as a
        // failure.
        return {.status = 0};
    }
    // atoi stops at the first character that is no digit, so "HTTP/1.1 404 Not Found" gives 404.
    return {.status = std::atoi(answer.c_str() + std::string_view("HTTP/1.1 ").size()),
            .body = answer.substr(headEnd + kBlankLine.size())};
}

}  // namespace tolvane::bench
