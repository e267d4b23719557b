/*
 * Downloads from a OneAnswerServer and opens links to check what Platform passes on. A request
 * starts with the static HttpGet, and its answer must have reached the callback by the end of one
 * Update on the test's own Platform. Links come back through e_openLink.
 */
#include <gmock/gmock.h>

#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "tests/support/OneAnswerServer.h"

namespace tolvane::engine {
namespace {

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
        // This starting text tells a callback that never ran from one that ran with nullopt, as
        // expected for a 404, a redirect or a body one byte over kLargestBody.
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
    // The two that pass have a web scheme, a host and no space. ElementsAre also checks that each
    // arrives once and in order.
    for (const char* link : {"https://example.org/?a=1&b", "file:///etc/passwd", "--help", "http://",
                             "http:///etc", "https://example.org/ --new-window", "http://example.org"}) {
        Platform::OpenLink(link);
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b", "http://example.org"));
}

}  // namespace
}  // namespace tolvane::engine
