// The server's side of the protocol, against a client that garbles what it sends.

#include <gmock/gmock.h>

#include "online/http/HttpServer.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/fuzz/ServiceRig.h"
#include "tests/online/rig/Machine.h"
#include "tests/support/SceneTest.h"

namespace tolvane::online {
namespace {

using engine::Concat;

// Two players are registered before each test: Eve sends the damaged requests, and Ann is asked
// afterwards whether she was affected.
class ServiceFuzzTest : public engine::SceneTest {
protected:
    using Session = SessionReply<Hashtable>;

    template <class Message>
    Request Asking(const Message& message, const Session& as) {
        return {.path = Message::kPath, .token = as.token, .body = Encode(message)};
    }

    template <class Message>
    typename Message::Reply Ask(const Message& message, const Session& as = {}) {
        // Calls the service directly, with no socket in between.
        return Decode<typename Message::Reply>(backend.service.Handle(Asking(message, as)).body);
    }

    static RegisterRequest Joining(const std::string& login) {
        return {{login, "password1", "a-device-key-of-some-length"},
                {{kRatingKey, 100}},
                {{kNickNameKey, login}}};
    }

    std::vector<Request> GoodRequests() {
        // The -16 agrees with the save of Ann's rating below: she starts at 100, and 100 - 16 =
        // 84.
        const std::string fight = Encode(FightHistory{{{"EVE", eve.user.id, -16}}});
        const Table own{{kHistoryKey, fight}, {kAvatarKey, 2}, {kPlayerDataKey, R"({"eI":[0,1]})"}};
        return {Asking(InfoRequest{}, eve),
                Asking(Joining("NEW1"), eve),
                Asking(LoginRequest{Joining("NEW1").credentials}, eve),
                Asking(LoadRequest{ann.user.id}, eve),
                Asking(SaveRequest{eve.user.id, {{kRatingKey, 120}}, own}, eve),
                Asking(SaveRequest{ann.user.id, {{kRatingKey, 84}}, {{kHistoryKey, fight}}}, eve),
                Asking(SearchRequest{{{.key = kRatingKey, .value = "50"}}, 3}, eve),
                Asking(ScoreRequest{kRatingLeaderboard, "120"}, eve),
                Asking(LeaderboardRequest{kRatingLeaderboard, 1, 20}, eve)};
    }

    /// Whatever Eve has sent, Ann can still play, and is who she was.
    void ExpectAnnUnharmed() {
        EXPECT_EQ(Ask(LoadRequest{ann.user.id}, ann).appCustomData.at(kNickNameKey), Value("ANN"));
        EXPECT_EQ(Ask(LoadRequest{eve.user.id}, ann).id, eve.user.id);
        EXPECT_FALSE(Ask(LeaderboardRequest{kRatingLeaderboard, 1, 20}, ann).scores.empty());
    }

    // Must stay above the two sessions: members are initialised in order, and both registrations
    // already need the service.
    ServiceRig backend{ContentFolder()};
    const Session ann = Ask(Joining("ANN"));
    const Session eve = Ask(Joining("EVE"));
};

TEST_F(ServiceFuzzTest, EveryBodyIsServedOrRefused) {
    const std::vector<Request> requests = GoodRequests();
    for (Fuzzer fuzzer(1000); fuzzer.Next();) {
        Request request = fuzzer.random.Pick(requests);
        const bool gently = fuzzer.random.Range(0, 2) == 0;
        // Path and token stay intact here, so the damage is confined to the body.
        request.body = gently ? fuzzer.MutateNumbers(request.body, 2) : fuzzer.Mutate(request.body);
        SCOPED_TRACE(request.path + " " + request.body);
        const Response response = backend.service.Handle(request);
        // A refusal in the 400s is a good answer; 500 and above means that the service itself
        // failed. A line it logs fails the test too, through the rig's log callback.
        EXPECT_LT(response.status, 500);
        EXPECT_TRUE(engine::ParseJson(response.body)) << response.body;
        // Checked in each round, so that the trace names the request that did the harm.
        ExpectAnnUnharmed();
    }
}

TEST_F(ServiceFuzzTest, TheListenerOutlivesAnyBytes) {
    const HttpServer server(backend.service, {.address = "127.0.0.1:0"});
    const std::vector<Request> requests = GoodRequests();
    for (Fuzzer fuzzer(300); fuzzer.Next();) {
        const Request& request = fuzzer.random.Pick(requests);
        const std::size_t size = request.body.size();
        // The second form ignores the request's own body: it is one chunk of 2 bytes, {}, and then
        // the chunk of size 0 that ends the message.
        const std::string framed = fuzzer.random.Range(0, 2) == 0
                                       ? Concat("Content-Length: ", size, "\r\n\r\n", request.body)
                                       : "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n";
        // The damage may fall anywhere in the message: the request line, the token, the lengths or
        // the body.
        const std::string bytes =
            fuzzer.Mutate(Concat("POST ", request.path, " HTTP/1.1\r\nAuthorization: ", kBearerPrefix,
                                 request.token, "\r\n", framed));
        // The socket is a temporary that is gone after this statement, so the answer is never
        // read.
        rig::Socket::ConnectTo(server.Port()).Send(bytes);

        // A second connection shows whether the server still accepts and answers after the damaged
        // one. HTTP/1.0 closes after the reply by default, which lets the read below come to an
        // end.
        rig::Socket doctor = rig::Socket::ConnectTo(server.Port());
        doctor.Send(Concat("GET ", kHealthPath, " HTTP/1.0\r\n\r\n"));
        EXPECT_THAT(doctor.ReadUntilClosed(), testing::StartsWith("HTTP/1.1 200")) << bytes;
    }
    ExpectAnnUnharmed();
}

}  // namespace
}  // namespace tolvane::online
