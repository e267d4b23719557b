#include <cstdlib>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"

namespace tolvane::engine {
namespace {

/// Takes one request and sends `response`, then keeps the line open until the other side hangs up.
class OneAnswerServer {
public:
    explicit OneAnswerServer(std::string response) {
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
        shutdown(listener, SHUT_RDWR);
        thread.join();
        close(listener);
    }

    std::string address;

private:
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    std::jthread thread;
};

std::string Response(std::string_view head, const std::string& body) {
    return Concat("HTTP/1.1 ", head, "\r\nContent-Length: ", body.size(), "\r\n\r\n", body);
}

TEST(WebTest, OnlyASmallDocumentWithAGoodStatusArrives) {
    const struct {
        std::string response;
        std::optional<std::string> body;
    } cases[] = {
        {Response("200 OK", "Terms"), "Terms"},
        {Response("404 Not Found", "No such page"), std::nullopt},
        {Response("302 Found\r\nLocation: file:///etc/passwd", ""), std::nullopt},
        {Response("200 OK", std::string(Web::kLargestBody + 1, 'x')), std::nullopt},
    };
    Platform platform;
    const Object owner;
    for (const auto& [response, body] : cases) {
        const OneAnswerServer server(response);
        std::optional<std::string> answer = "not called";
        Platform::HttpGet(&owner, server.address, {}, [&](auto text) { answer = text; });
        platform.Update();
        EXPECT_EQ(answer, body) << response.substr(0, 20);
    }
}

TEST(WebTest, ACancelledDownloadIsNeverAnswered) {
    const OneAnswerServer silent("");
    Platform platform;
    const Object owner;
    CancelSource source;
    Platform::HttpGet(&owner, silent.address, source.Token(), [](auto) { ADD_FAILURE(); });
    source.Cancel();
    platform.Update();
}

TEST(WebTest, OnlyWebLinksAreOpened) {
    Platform platform;
    const Object window;
    std::vector<std::string> opened;
    platform.e_openLink.Subscribe(&window, [&](const std::string& link) { opened.push_back(link); });
    for (const char* link : {"https://example.org/?a=1&b", "file:///etc/passwd", "--help", "http://",
                             "http:///etc", "https://example.org/ --new-window", "http://example.org"}) {
        Platform::OpenLink(link);
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b", "http://example.org"));
}

}  // namespace
}  // namespace tolvane::engine
