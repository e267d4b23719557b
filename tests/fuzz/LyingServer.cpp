/*
 * Runs a small HTTP server on a loopback port. A background thread takes one connection at a time,
 * reads one request, passes it to the real service, rewrites the reply's body and sends it back.
 * The constructor must know the port before the thread starts, and the destructor ends the thread
 * before it closes the listener.
 */
#include "tests/fuzz/LyingServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/Strings.h"

namespace tolvane {
using namespace engine;
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

/// What follows `name` up to the end of its line, or nothing.
std::string After(std::string_view name, const std::string& head) {
    const std::size_t found = head.find(name);
    const std::size_t start = found + name.size();
    return found == std::string::npos ? "" : head.substr(start, head.find('\r', start) - start);
}

/// It only has to understand our own client.
online::Request ReadRequest(int line) {
    std::string head;
    // Reading byte by byte stops exactly at the blank line, so no part of the body is swallowed
    // with the head.
    for (char byte = 0; !head.ends_with(kEndOfHead) && recv(line, &byte, 1, 0) == 1;) {
        head += byte;
    }
    std::string body(ParseNumber<int>(After("Content-Length: ", head)).value_or(0), '\0');
    if (!body.empty()) {
        recv(line, body.data(), body.size(), MSG_WAITALL);
    }
    const auto words = Split(head, ' ');
    return {.method = std::string(words.at(0)),
            .path = std::string(words.at(1)),
            .token = After(online::kBearerPrefix, head),
            .body = body};
}

}  // namespace

LyingServer::LyingServer(online::Service& service, std::function<std::string(std::string)> lie)
    : service(service), lie(std::move(lie)), listener(socket(AF_INET, SOCK_STREAM, 0)) {
    setenv("no_proxy", "127.0.0.1", 1);
    // The port stays 0, so the system picks a free one, and getsockname reads it back.
    sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof local;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&local), size), 0);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size);
    address = Concat("http://127.0.0.1:", ntohs(local.sin_port));
    thread = std::jthread([this] {
        for (int line = 0; (line = accept(listener, nullptr, nullptr)) >= 0; close(line)) {
            Answer(line);
        }
    });
}

LyingServer::~LyingServer() {
    // This makes the blocked accept fail, which ends the thread's loop; without it the join would
    // wait forever.
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
}

void LyingServer::Answer(int line) {
    const online::Response response = service.Handle(ReadRequest(line));
    const std::string body = lie(response.body);
    const std::string bytes =
        Concat("HTTP/1.1 ", response.status,
               " Whatever\r\nConnection: close\r\nContent-Length: ", body.size(), kEndOfHead, body);
    send(line, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace tolvane
