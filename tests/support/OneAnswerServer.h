/*
 * Serves a canned HTTP response from a thread of its own, on a loopback port that the kernel
 * picks. The constructor listens before it starts the thread, so a client may connect as soon as
 * it knows the address.
 */
#pragma once

#include <array>
#include <cstdlib>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/Strings.h"

namespace tolvane::engine {

/// Takes one request and sends `response`, then keeps the line open until the other side hangs up.
class OneAnswerServer {
public:
    explicit OneAnswerServer(std::string response) {
        // Keeps a proxy set in the environment from taking requests meant for this server.
        setenv("no_proxy", "127.0.0.1", 1);
        sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof local;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&local), size), 0);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size);
        address = Concat("http://127.0.0.1:", ntohs(local.sin_port), "/document.txt");
        thread = std::jthread([this, response = std::move(response)] {
            const int line = accept(listener, nullptr, nullptr);
            std::array<char, 4096> request;
            while (recv(line, request.data(), request.size(), 0) > 0) {
                send(line, response.data(), response.size(), MSG_NOSIGNAL);
            }
            close(line);
        });
    }
    ~OneAnswerServer() {
        // Wakes an accept that no client has met, or join would hang. Once a client is connected,
        // join waits until it hangs up.
        shutdown(listener, SHUT_RDWR);
        thread.join();
        close(listener);
    }

    std::string address;

private:
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    std::jthread thread;
};

inline std::string Response(std::string_view head, const std::string& body) {
    // Response("200 OK", "hi") declares a length of 2.
    return Concat("HTTP/1.1 ", head, "\r\nContent-Length: ", body.size(), "\r\n\r\n", body);
}

}  // namespace tolvane::engine
