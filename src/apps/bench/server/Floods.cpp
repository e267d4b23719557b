/*
 * Starts servers inside this process, floods them with requests and prints what was accepted, what
 * was refused and how a known player fared. Run gives the failed logins a server of their own,
 * then uses a second one for forged results and bulk registration. Preparation goes through Ask,
 * which throws on any status but OK, while the floods use Exchange or GenerateLoad and count the
 * outcomes. The member port names the current server, so a flood has to run while its Target is
 * alive.
 */
#include "apps/bench/server/Floods.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "apps/bench/server/LoadGenerator.h"
#include "apps/bench/server/ScratchFolder.h"
#include "online/http/HttpServer.h"
#include "online/protocol/Messages.h"
#include "online/service/Service.h"

namespace tolvane::bench {
namespace {

using namespace online;
using Session = SessionReply<Hashtable>;
using Operator = CustomDataCondition::Operator;

constexpr int kFloodConnections = 256;
constexpr int kGuessConnections = 64;
// 204,800 bytes, added to the record of each account in the bulk registration.
constexpr std::size_t kPaddingBytes = std::size_t{200} * 1024;
constexpr int kAttackers = 4;
constexpr int kResultsEach = 20;
constexpr std::int64_t kVictimRating = 2000;
constexpr std::int64_t kForgedScore = -32;
constexpr char kPassword[] = "a password";
constexpr char kDeviceKey[] = "a device key of the bench";

// The first two fields of statm are the total and the resident size, in pages. With pages of 4,096
// bytes, 25,600 resident ones are 100 MiB. The server runs in this process, so its memory is
// included.
int ResidentMiB() {
    long pages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return static_cast<int>(residentPages * sysconf(_SC_PAGESIZE) / (1L << 20));
}

// Adds up whatever lies directly in the folder, so files that SQLite keeps beside the database
// count too. A MB is 1,000,000 bytes here.
double FolderMB(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        bytes += entry.file_size();
    }
    return static_cast<double>(bytes) / 1e6;
}

// The message type supplies the path, so a request cannot be sent to the wrong one.
template <class Message>
Request Post(const Message& message, const std::string& token = "") {
    return {.path = Message::kPath, .token = token, .body = Encode(message)};
}

// For requests that must succeed: any other status ends in an exception with the server's own
// words. The reply's type follows from the message's.
template <class Message>
typename Message::Reply Ask(int port, const Message& message, const std::string& token = "") {
    const Response response = Exchange(port, Post(message, token));
    if (response.status != kStatusOk) {
        throw std::runtime_error(
            fmt::format("{} answered {}: {}", Message::kPath, response.status, response.body));
    }
    return Decode<typename Message::Reply>(response.body);
}

// Registers a new account and returns its session, whose token later requests carry. It throws if
// the server refuses, so a login can be joined once for each database.
Session Join(int port, const std::string& login, std::int64_t rating) {
    return Ask(port, RegisterRequest{{login, kPassword, kDeviceKey}, {{kRatingKey, rating}}, {}});
}

// Throws if the record has no rating, and answers -1 if the rating is not an integer.
std::int64_t RatingOf(const Hashtable& record) {
    return ToInteger(record.customData.at(kRatingKey)).value_or(-1);
}

// A save addressed to the target's record, with a fight in its history that names the writer. The
// callers send it with the writer's token, not the target's.
SaveRequest Result(UserId target, UserId writer) {
    return {target,
            {{kRatingKey, 0}},
            {{kHistoryKey, Encode(FightHistory{{{"Attacker", writer, kForgedScore}}})}}};
}

/// A server of its own, on a database of its own in `folder`.
struct Target {
    // Port 0 lets the system choose a free port, which Port() then reports.
    explicit Target(const std::string& folder)
        : service({.databaseUrl = "sqlite://" + folder + "/floods.db",
                   .log = [](const std::string& line) { std::cerr << line + '\n'; }}),
          server(service, {.address = "127.0.0.1:0"}) {}

    // Declared before the server, which is built on it, and therefore destroyed after it.
    Service service;
    HttpServer server;
};

class Floods {
public:
    explicit Floods(const FloodOptions& options) : options(options) {}

    void Run() {
        {
            // First and alone, so that nothing else moves the resident size.
            const ScratchFolder folder;
            // The folder is declared first, so it outlives the server whose database lies in it.
            // Both are gone before the second server starts.
            const Target target(folder.path);
            port = target.server.Port();
            Join(port, "KNOWN", 0);
            FailLogins();
        }
        const Target target(scratch.path);
        port = target.server.Port();
        // Every account first: new ones are what the second flood is about.
        const Session victim = Join(port, "VICTIM", kVictimRating);
        std::vector<Session> forgers;
        std::vector<Session> searchers;
        // The two rounds of forged results use separate accounts, so the second does not start
        // with senders that the first has already used.
        for (int i = 0; i < kAttackers; ++i) {
            forgers.push_back(Join(port, "FORGER" + std::to_string(i), 0));
            searchers.push_back(Join(port, "SEARCHER" + std::to_string(i), 0));
        }
        // This is a new database, so the player known to the first server has to register again
        // for RegisterInBulk.
        Join(port, "KNOWN", 0);
        ForgeResults(victim, forgers, false);
        ForgeResults(victim, searchers, true);
        RegisterInBulk();
    }

private:
    /// Each attacker saves its results as fast as it can, with no match or after a search that it steers.
    void ForgeResults(const Session& victim, const std::vector<Session>& attackers, bool search) {
        {
            // The victim saves the starting rating with their own token, so both rounds begin at
            // 2000 whatever the first one did.
            Ask(port, SaveRequest{victim.user.id, {{kRatingKey, kVictimRating}}, {}}, victim.token);
            std::atomic<int> accepted = 0;
            const auto start = std::chrono::steady_clock::now();
            {
                // The threads are joined at the end of this block, before the time is taken and
                // the victim's record is read. That also keeps the locals they refer to alive long
                // enough.
                std::vector<std::jthread> threads;
                for (const Session& attacker : attackers) {
                    threads.emplace_back([&, attacker] {
                        for (int i = 0; i < kResultsEach; ++i) {
                            if (search) {
                                // The rating is read afresh each time, since an accepted result
                                // may have moved it. Using it as both bounds narrows the search to
                                // that one value: at 2000 it asks for at least 2000 and at most
                                // 2000.
                                const std::string rating = std::to_string(
                                    RatingOf(Ask(port, LoadRequest{victim.user.id}, attacker.token)));
                                Exchange(port,
                                         Post(SearchRequest{{{kRatingKey, Operator::GreaterOrEqual, rating},
                                                             {kRatingKey, Operator::LowerOrEqual, rating}}},
                                              attacker.token));
                            }
                            // Adds 1 for an accepted save and 0 otherwise. With 4 senders of 20
                            // results each the total is at most 80.
                            accepted +=
                                Exchange(port, Post(Result(victim.user.id, attacker.user.id), attacker.token))
                                    .status == kStatusOk;
                        }
                    });
                }
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const Hashtable record = Ask(port, LoadRequest{victim.user.id}, victim.token);
            fmt::print("forged results{}: {} of {} accepted in {:.2f} s; the victim went from {} to {}\n",
                       search ? ", each after a search" : "", accepted.load(), kAttackers * kResultsEach,
                       seconds, kVictimRating, RatingOf(record));
        }
    }

    /// New accounts with a large record, while a known player logs in again and again.
    void RegisterInBulk() {
        const double before = FolderMB(scratch.path);
        const std::string padding(kPaddingBytes, 'x');
        // Atomic because the load generator calls the request source from more than one thread.
        // Each call gets a number of its own, so no login is registered twice.
        std::atomic<std::int64_t> number = 0;
        std::atomic<int> reinstallsTaken = 0;
        std::atomic<int> reinstallsOther = 0;
        // Written by the flood's thread and read after the block below has joined it, so it needs
        // no lock.
        Measurement registrations;
        Measurement logins;
        {
            // The flood, the reinstalls and the logins run side by side for the same length of
            // time: two on threads of their own, the logins on this one.
            const std::jthread flood([&] {
                registrations =
                    GenerateLoad(port, kFloodConnections, Length(), [&](std::mt19937_64&, int, int) {
                        return Post(RegisterRequest{{"NEW" + std::to_string(++number), kPassword, kDeviceKey},
                                                    {{kRatingKey, 0}},
                                                    {{"padding", padding}}});
                    });
            });
            // A reinstall first asks to register the device's login, and logs in when it is taken.
            const std::jthread reinstalls([&] {
                const auto end = std::chrono::steady_clock::now() + Length();
                while (std::chrono::steady_clock::now() < end) {
                    const Response response = Exchange(
                        port, Post(RegisterRequest{{"KNOWN", kPassword, kDeviceKey}, {{kRatingKey, 0}}, {}}));
                    // Whatever is not the status for a taken login counts as otherwise, including
                    // a request without a usable answer.
                    ++(response.status == kLoginTaken.status ? reinstallsTaken : reinstallsOther);
                }
            });
            logins = GenerateLoad(port, 1, Length(), [](std::mt19937_64&, int, int) {
                return Post(LoginRequest{{"KNOWN", kPassword, kDeviceKey}});
            });
        }
        // Refused means sent without getting a 200, so requests that were never answered are in
        // that figure too.
        fmt::print(
            "registrations from {} connections for {:.0f} s: {} accounts made, {} refused; the database grew "
            "by {:.1f} MB\n",
            kFloodConnections, options.seconds, registrations.succeeded, registrations.errors,
            FolderMB(scratch.path) - before);
        fmt::print("  meanwhile a known player's logins: {} succeeded, {} failed; p99 {:.0f} ms\n",
                   logins.succeeded, logins.errors, logins.p99Ms);
        fmt::print("  and a reinstall of theirs: told the login is taken {} times, otherwise {} times\n",
                   reinstallsTaken.load(), reinstallsOther.load());
    }

    /// Logins with a new made-up name each time, which cost the service no password hash.
    void FailLogins() {
        // Taken before the first guess, so the difference shows what the flood left in memory.
        const int before = ResidentMiB();
        std::atomic<std::int64_t> number = 0;
        const Measurement guesses =
            GenerateLoad(port, kGuessConnections, Length(), [&](std::mt19937_64&, int, int) {
                return Post(LoginRequest{{"GUESS" + std::to_string(++number), kPassword, kDeviceKey}});
            });
        // No guessed name exists, so the failures are the figure of interest; they are what the
        // load generator counts as errors.
        fmt::print(
            "failed logins from {} connections for {:.0f} s: {} of them; resident size {} MiB before, {} "
            "MiB after\n",
            kGuessConnections, options.seconds, guesses.errors, before, ResidentMiB());
        // Every connection of the bench comes from one address.
        fmt::print("  then a known player logs in from the same address: status {}\n",
                   Exchange(port, Post(LoginRequest{{"KNOWN", kPassword, kDeviceKey}})).status);
    }

    std::chrono::duration<double> Length() const { return std::chrono::duration<double>(options.seconds); }

    const FloodOptions& options;
    // A member, so it outlives the second server, which is a local of Run.
    const ScratchFolder scratch;
    int port = 0;
};

}  // namespace

void RunFloods(const FloodOptions& options) {
    Floods(options).Run();
}

}  // namespace tolvane::bench
