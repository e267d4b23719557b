// The real programs, treated badly.

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include <gmock/gmock.h>

#include "online/protocol/Exchange.h"
#include "online/service/sql/Sql.h"
#include "tests/online/rig/Deployment.h"
#include "tests/online/rig/Player.h"

namespace tolvane::online {
namespace {

using namespace rig;
using namespace testing;

const std::string kHealthCheck = "GET /health HTTP/1.1\r\nConnection: close\r\n\r\n";

class ServerTest : public Test {
protected:
    std::string Exchange(const std::string& bytes) {
        Socket socket = Socket::ConnectTo(server.Port());
        socket.Send(bytes);
        return socket.ReadUntilClosed();
    }

    Deployment deployment{Backend::ServerOnSqlite};
    Server& server = deployment.servers.front();
};

TEST_F(ServerTest, AnswersBrokenHttpAndGoesOn) {
    const std::string tooMuch(kMaxBodyBytes + 1, 'x');
    const struct {
        std::string request, status;
    } cases[] = {
        {"\x16\x03\x01 nonsense\r\n\r\n", "400"},
        {"POST /v1/info HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "400"},
        {"POST /v1/info HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n" + tooMuch, "413"},
        {"POST /v1/info HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n40001\r\n" + tooMuch, "413"},
        {"GET /health HTTP/1.1\r\nPadding: " + tooMuch + "\r\n\r\n", "413"},
        {"GET /documents/../practice/bases.yaml HTTP/1.0\r\n\r\n", "404"},
        {"GET /v1/info HTTP/1.0\r\n\r\n", "405"},
        {kHealthCheck, "200"},
    };
    for (const auto& [request, status] : cases) {
        EXPECT_THAT(Exchange(request), StartsWith("HTTP/1.1 " + status)) << request.substr(0, 60);
    }
    EXPECT_THAT(Exchange("GET /health HTTP/1.1\r\n\r\n" + kHealthCheck), ContainsRegex("200 OK.*200 OK"));
}

// Were the health check behind each of these read as a request, a proxy that framed the body otherwise would
// have passed it on unseen.
TEST_F(ServerTest, ARequestOfUncertainLengthIsAnsweredAndEndsItsConnection) {
    const std::string post = "POST /v1/info HTTP/1.1\r\n", smuggled = "GET /health HTTP/1.1\r\n\r\n";
    const std::string uncertain[] = {
        post + "Transfer-Encoding: gzip\r\n\r\n",
        post + "Transfer-Encoding: xchunked\r\n\r\n",
        post + "Transfer-Encoding: chunked, gzip\r\n\r\n",
        post + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
        post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
        post + "Transfer-Encoding: \r\nContent-Length: 2\r\n\r\n{}",
        post + "Transfer-Encoding: chunked\r\nContent-Length: 7\r\n\r\n0\r\n\r\n",
        post + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        post + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
        post + "Content-Length: 2, 2\r\n\r\n{}",
        post + "Content-Length: 2\r\nContent-Length: 0\r\n\r\n{}",
        post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n",
        post + "Transfer-Encoding: chunked\r\n\r\n1\r\n{}\r\n0\r\n\r\n",
        "POST /v1/info HTTP/1.0\r\nConnection: keep-alive\r\nTransfer-Encoding: "
        "chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
        "GET /health HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
    };
    for (const std::string& request : uncertain) {
        const std::string answer = Exchange(request + smuggled);
        EXPECT_THAT(answer, AllOf(StartsWith("HTTP/1.1 400"), HasSubstr("\r\nConnection: close\r\n"),
                                  Not(HasSubstr("200 OK"))))
            << request;
    }
    for (const std::string plain :
         {"Content-Length: 2\r\n\r\n{}", "Transfer-Encoding: Chunked\r\n\r\n1\r\n{\r\n1\r\n}\r\n0\r\n\r\n"}) {
        EXPECT_THAT(Exchange(post + plain + kHealthCheck), ContainsRegex("^HTTP/1.1 200 OK.*200 OK"))
            << plain;
    }
}

TEST_F(ServerTest, StalledConnectionsStarveNobodyAndDoNotHoldUpAStop) {
    server.Start({"--max-connections", "64"});
    std::vector<Socket> stalled;
    for (int i = 0; i < 300; ++i) {
        stalled.push_back(Socket::ConnectTo(server.Port()));
        if (i % 2 == 1) {
            stalled.back().Send("POST /v1/save HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
        }
    }
    EXPECT_EQ(Player(deployment.NextClient("phone")).Register("ANN"), "");
    EXPECT_EQ(stalled.front().ReadUntilClosed(), "");
    server.Stop();
}

/// The main thread waits for them; any other that took one would end the process at once, without answering
/// what it had begun.
TEST_F(ServerTest, OnlyTheThreadThatStopsCleanlyTakesTheStopSignals) {
    server.Start();
    const auto blocks = [](const std::filesystem::path& status, int signal) {
        std::ifstream file(status);
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with("SigBlk:")) {
                return (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) >> (signal - 1) & 1) != 0;
            }
        }
        return false;
    };
    const std::string process = std::to_string(server.ProcessId());
    int others = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/" + process + "/task")) {
        if (thread.path().filename() != process) {
            ++others;
            EXPECT_TRUE(blocks(thread.path() / "status", SIGTERM)) << "thread " << thread.path().filename();
            EXPECT_TRUE(blocks(thread.path() / "status", SIGINT)) << "thread " << thread.path().filename();
        }
    }
    EXPECT_GT(others, 2);
}

TEST_F(ServerTest, AdmitsOnlyItsApplicationAndLogsNoSecret) {
    server.Start({"--app", "tolvane:hush-hush"});
    ClientSettings settings = deployment.NextClient("phone");
    settings.applicationId = "tolvane";
    EXPECT_THAT(Player(settings).Register("ANN"), HasSubstr("application"));
    settings.applicationKey = "hush-hush";
    EXPECT_EQ(Player(settings).Register("ANN"), "");
    EXPECT_THAT(server.Log(), Not(AnyOf(HasSubstr("hush"), HasSubstr(kPassword), HasSubstr("ANN"))));
}

TEST_F(ServerTest, OverTlsTheClientVerifiesTheCertificateAndItsName) {
    const std::string certificate = deployment.folder.path / "cert.pem",
                      key = deployment.folder.path / "key.pem";
    ASSERT_EQ(Process({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=test",
                       "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate})
                  .Wait(),
              0);
    server.Start({"--tls-cert", certificate, "--tls-key", key});
    const auto registerAt = [&](const std::string& host, const std::string& trusted) {
        ClientSettings settings = deployment.NextClient("phone");
        settings.address = host + ':' + std::to_string(server.Port());
        settings.trustedCertificates = trusted;
        return Player(settings).Register("ANN");
    };
    EXPECT_THAT(registerAt("https://127.0.0.1", ""), HasSubstr("certificate"));
    EXPECT_THAT(registerAt("https://localhost", certificate), HasSubstr("certificate"));
    EXPECT_NE(registerAt("http://127.0.0.1", ""), "");
    EXPECT_EQ(registerAt("https://127.0.0.1", certificate), "");
}

TEST_F(ServerTest, APlayerIsLoggedOutWhenTheServerHasLostTheAccount) {
    Player player(deployment.NextClient("phone"));
    ASSERT_EQ(player.Register("ANN"), "");
    server.Stop();
    EXPECT_FALSE(player.Report(1));
    EXPECT_TRUE(player.Own().authenticated);

    std::filesystem::remove(deployment.folder.path / "online.db");
    server.Start({"--practice-bases"});
    EXPECT_FALSE(player.Report(1));
    EXPECT_FALSE(player.Own().authenticated);
    ASSERT_EQ(player.Register("ANN"), "");
    EXPECT_THAT(player.Search(0, 10'000, 1), SizeIs(1));
}

TEST_F(ServerTest, ItsDatabaseIsForItsOwnerAlone) {
    Player player(deployment.NextClient("phone"));
    ASSERT_EQ(player.Register("ANN"), "");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const auto file = deployment.folder.path / ("online.db" + std::string(suffix));
        EXPECT_EQ(std::filesystem::status(file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file;
    }
}

class CrashTest : public TestWithParam<Backend> {};

INSTANTIATE_TEST_SUITE_P(Each, CrashTest, Values(Backend::ServerOnSqlite, Backend::TwoServersOnPostgres),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(CrashTest, KillingTheServerAmidWritesLosesNothingAcknowledged) {
    struct Writer {
        std::optional<Player> player;
        std::atomic<std::int64_t> acknowledged = 0;

        void SaveUntilFailure() {
            for (OnlineUser& own = player->Own();; ++acknowledged) {
                own.customData[kRatingKey] = own.appCustomData[kAvatarKey] = acknowledged + 1;
                if (!player->Save(own, {kRatingKey, kAvatarKey}).empty()) {
                    return;
                }
            }
        }
    };
    Deployment deployment(GetParam());
    std::array<Writer, 6> writers;
    for (int number = 0; Writer & writer : writers) {
        writer.player.emplace(deployment.NextClient("phone"));
        ASSERT_EQ(writer.player->Register("WRITER" + std::to_string(++number)), "");
    }
    {
        std::vector<std::jthread> threads;
        for (Writer& writer : writers) {
            threads.emplace_back([&writer] { writer.SaveUntilFailure(); });
        }
        WaitUntil("writes",
                  [&] { return std::ranges::all_of(writers, [](auto& w) { return w.acknowledged > 50; }); });
        for (Server& server : deployment.servers) {
            server.Kill();
        }
    }

    deployment.Restart();
    for (Writer& writer : writers) {
        const auto record = writer.player->Load(writer.player->Own().id);
        ASSERT_NE(record, nullptr);
        EXPECT_THAT(RatingOf(*record) - writer.acknowledged, AnyOf(0, 1));
        EXPECT_EQ(record->appCustomData.at(kAvatarKey), record->customData.at(kRatingKey));
    }
}

TEST(PostgresTest, TheServerOutlivesARestartOfItsDatabase) {
    Deployment deployment(Backend::TwoServersOnPostgres);
    Player player(deployment.NextClient("phone"));
    ASSERT_EQ(player.Register("ANN"), "");
    deployment.postgres->Stop();
    EXPECT_FALSE(player.Report(1));
    EXPECT_NE(player.Authenticate("ANN"), "");
    EXPECT_THAT(deployment.servers.front().Log(),
                AllOf(HasSubstr("/v1/score failed"), Not(HasSubstr("ANN"))));
    deployment.postgres->Start();
    EXPECT_TRUE(player.Report(2));
}

/// One server on PostgreSQL, spoken to over raw connections, so that many requests of one player can be under
/// way at once, while the test holds the database up.
class CrowdTest : public Test {
protected:
    /// Answers that come in on connections of their own, in any order.
    class Answers {
    public:
        ~Answers() { threads.clear(); }

        void Await(Socket socket) {
            threads.emplace_back([this, socket = std::move(socket)]() mutable {
                std::string answer = socket.ReadUntilClosed();
                const std::scoped_lock lock(mutex);
                answers.push_back(std::move(answer));
            });
        }
        std::vector<std::string> Taken() {
            const std::scoped_lock lock(mutex);
            return answers;
        }
        std::size_t Count() { return Taken().size(); }

    private:
        std::mutex mutex;
        std::vector<std::string> answers;
        std::vector<std::jthread> threads;
    };

    static std::string Post(const std::string& path, const std::string& body, const std::string& token = "") {
        return "POST " + path + " HTTP/1.1\r\nConnection: close\r\nAuthorization: Bearer " + token +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    Socket Send(const std::string& request) {
        Socket socket = Socket::ConnectTo(server.Port());
        socket.Send(request);
        return socket;
    }

    /// The session's token, and the account's id.
    std::pair<std::string, std::string> Open(const std::string& path, const std::string& login) {
        const std::string answer =
            Send(Post(path, R"({"userName":")" + login +
                                R"(","password":"open sesame",)"
                                R"("deviceKey":"0123456789abcdef","customData":{},"appCustomData":{}})"))
                .ReadUntilClosed();
        std::smatch token, id;
        EXPECT_TRUE(std::regex_search(answer, token, std::regex(R"("token":"(\w+))")) &&
                    std::regex_search(answer, id, std::regex(R"("id":(\d+))")))
            << answer;
        return {token[1], id[1]};
    }

    /// Asked on a connection of its own: within a transaction, PostgreSQL shows what it saw first.
    std::int64_t WaitingForLocks() {
        return observer
            .Scalar<std::int64_t>("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'")
            .value_or(0);
    }

    Deployment deployment{Backend::TwoServersOnPostgres};
    Server& server = deployment.servers.front();
    Sql database{deployment.postgres->Url()};
    Sql observer{deployment.postgres->Url()};
};

// Its writes wait for its record's row, each holding one of the server's few connections to the database.
TEST_F(CrowdTest, OnePlayersCrowdOfWritesIsTurnedAwayAndOthersWriteMeanwhile) {
    const auto [ann, annId] = Open("/v1/register", "ANN");
    const auto [annAgain, ignored] = Open("/v1/login", "ANN");
    const auto [bob, bobId] = Open("/v1/register", "BOB");
    const auto save = [](const std::string& id, int avatar) {
        return R"({"id":)" + id + R"(,"customData":{},"appCustomData":{"avatarID":)" +
               std::to_string(avatar) + "}}";
    };

    database.Execute("BEGIN");
    database.Execute("SELECT id FROM accounts WHERE id = :id FOR UPDATE", std::stoll(annId));
    Answers answers;
    const auto sendMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            answers.Await(Send(Post("/v1/save", save(annId, i), i % 2 ? annAgain : ann)));
        }
    };
    // Saves first, from both sessions: a score would not wait for the record.
    sendMany(6);
    WaitUntil("four to wait for the record", [&] { return WaitingForLocks() == 4 && answers.Count() == 2; });
    sendMany(10);
    for (int i = 0; i < 4; ++i) {
        answers.Await(
            Send(Post("/v1/score", R"({"leaderboard":"_rankCur","score":"7"})", i % 2 ? annAgain : ann)));
    }
    WaitUntil("all but four to be turned away", [&] { return answers.Count() == 16; });
    for (const std::string& answer : answers.Taken()) {
        EXPECT_THAT(answer, AllOf(StartsWith("HTTP/1.1 429"), HasSubstr("under way")));
    }
    EXPECT_EQ(WaitingForLocks(), 4);
    EXPECT_THAT(Send(Post("/v1/save", save(bobId, 1), bob)).ReadUntilClosed(), StartsWith("HTTP/1.1 200"));

    database.Execute("COMMIT");
    WaitUntil("the four to be answered", [&] { return answers.Count() == 20; });
    EXPECT_THAT(answers.Taken(), Contains(StartsWith("HTTP/1.1 200")).Times(4));
    EXPECT_THAT(Send(Post("/v1/save", save(annId, 1), ann)).ReadUntilClosed(), StartsWith("HTTP/1.1 200"));
}

TEST_F(CrowdTest, ReadsThatWaitForTheDatabaseHoldUpNoHealthCheckOrInfo) {
    const auto [ann, annId] = Open("/v1/register", "ANN");
    database.Execute("BEGIN");
    database.Execute("LOCK TABLE sessions IN ACCESS EXCLUSIVE MODE");
    Answers loads;
    for (int i = 0; i < 40; ++i) {
        loads.Await(Send(Post("/v1/load", R"({"id":)" + annId + "}", ann)));
    }
    WaitUntil("every connection to wait", [&] { return WaitingForLocks() == 16; });
    for (int i = 0; i < 8; ++i) {  // Each of the server's threads has its turn.
        EXPECT_THAT(Send(kHealthCheck).ReadUntilClosed(), StartsWith("HTTP/1.1 200"));
        EXPECT_THAT(Send(Post("/v1/info", "{}")).ReadUntilClosed(), StartsWith("HTTP/1.1 200"));
    }
    EXPECT_EQ(loads.Count(), 0);

    database.Execute("COMMIT");
    WaitUntil("the reads to be answered", [&] { return loads.Count() == 40; });
    EXPECT_THAT(loads.Taken(), Each(StartsWith("HTTP/1.1 200")));
}

// Past their queue, new accounts are still told whether their login is taken, which asks the database.
TEST_F(CrowdTest, NewAccountsPastTheirQueueWaitForTheDatabaseOffTheConnectionsThreads) {
    database.Execute("BEGIN");
    database.Execute("LOCK TABLE accounts IN ACCESS EXCLUSIVE MODE");
    Answers registrations;
    // One for the hashing thread, 32 for its queue, and more past it than the server has threads.
    for (int i = 0; i < 1 + 32 + 16; ++i) {
        registrations.Await(Send(Post("/v1/register", R"({"userName":"NEW)" + std::to_string(i) +
                                                          R"(","password":"open sesame",)"
                                                          R"("deviceKey":"0123456789abcdef","customData":{},)"
                                                          R"("appCustomData":{}})")));
    }
    WaitUntil("every connection to wait", [&] { return WaitingForLocks() == 16; });
    for (int i = 0; i < 8; ++i) {
        EXPECT_THAT(Send(kHealthCheck).ReadUntilClosed(), StartsWith("HTTP/1.1 200"));
    }
    EXPECT_EQ(registrations.Count(), 0);

    database.Execute("COMMIT");
    WaitUntil("the registrations to be answered", [&] { return registrations.Count() == 49; });
    EXPECT_THAT(registrations.Taken(), Contains(StartsWith("HTTP/1.1 503")).Times(16));
}

TEST(CommandLineTest, ABadArgumentGetsOneLineAndStatusTwo) {
    const std::vector<std::string> commands[] = {
        {TOLVANE_SERVER},
        {TOLVANE_SERVER, "--listen", "127.0.0.1:70000", "--db", "sqlite:///dev/null"},
        {TOLVANE_SERVER, "--listen", "0.0.0.0:0", "--db", "sqlite:///dev/null"},
        {TOLVANE_SERVER, "--listen", "127.0.0.1:0", "--db", "postgresql://me:hush%zz@host"},
        {TOLVANE_BENCH, "server", "--accounts", "many"},
        {TOLVANE_BENCH, "server", "--db", "file.db"},
    };
    for (const auto& command : commands) {
        Process process(command);
        EXPECT_EQ(process.Wait(), 2) << command.back();
        EXPECT_THAT(process.Output(), AllOf(MatchesRegex("tolvane-[^\n]+\n"), Not(HasSubstr("hush"))));
    }
}

TEST(BenchTest, RunsWithoutErrorsAndRefusesADatabaseInUse) {
    const Folder folder;
    const std::vector<std::string> command{
        TOLVANE_BENCH, "server", "--accounts", "2000",
        "--seconds",   "0.02",   "--db",       "sqlite://" + (folder.path / "bench.db").string()};
    Process bench(command);
    EXPECT_EQ(bench.Wait(), 0);
    EXPECT_THAT(bench.Output(),
                AllOf(ContainsRegex(R"("mixedPerSecond":[1-9])"), EndsWith("\"errors\":0}\n")));
    EXPECT_EQ(Process(command).Wait(), 2);
}

}  // namespace
}  // namespace tolvane::online
