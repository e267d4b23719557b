#include "online/http/Dispatcher.h"

#include <memory>

namespace tolvane::online {
namespace {

constexpr int kReadThreads = 16;  // As many as the database lends connections.
constexpr std::size_t kReadQueue = 4096;
constexpr int kWriteThreads = 64;  // They mostly sleep; this is how many writes can share a commit.
constexpr std::size_t kWriteQueue = 4096;
constexpr int kHashThreads = 3;         // 64 MiB each.
constexpr std::size_t kHashQueue = 96;  // About four seconds of work.
constexpr int kNewHashThreads = 1;      // Of new accounts, which are throttled by address as well.
constexpr std::size_t kNewHashQueue = 32;
/// The service's own limit for an account: a session cannot have more under way than its account.
constexpr int kWritesInFlightPerSession = 4;

}  // namespace

Dispatcher::Dispatcher(Service& service)
    : service(service),
      writesBySession(kWritesInFlightPerSession),
      reads(kReadThreads, kReadQueue),
      writes(kWriteThreads, kWriteQueue),
      passwordHashes(kHashThreads, kHashQueue),
      newPasswordHashes(kNewHashThreads, kNewHashQueue) {}

void Dispatcher::Dispatch(Request request, const std::function<void(Response)>& reply) {
    if (auto answer = service.HandleAtOnce(request)) {
        reply(std::move(*answer));
        return;
    }
    const Service::Cost cost = Service::CostOf(request);
    std::shared_ptr<InFlight::Ticket> admitted;
    if (cost == Service::Cost::Write) {
        auto ticket = writesBySession.TryEnter(request.token);
        if (!ticket) {
            reply(Refusal(kThrottled, kTooManyWritesUnderWay).ToResponse());
            return;
        }
        admitted = std::make_shared<InFlight::Ticket>(std::move(*ticket));
    }
    Lane& lane = cost == Service::Cost::Read           ? reads
                 : cost == Service::Cost::Write        ? writes
                 : cost == Service::Cost::PasswordHash ? passwordHashes
                                                       : newPasswordHashes;
    const auto shared = std::make_shared<const Request>(std::move(request));
    const bool posted = lane.TryPost([this, shared, reply, admitted]() mutable {
        Response response = service.Handle(*shared);
        admitted.reset();  // Before the answer, so that the session's next write finds its place free.
        reply(std::move(response));
    });
    if (posted) {
        return;
    }
    // A new account is told whether its login is taken, which asks the database: that waits in the reads'
    // lane.
    if (cost != Service::Cost::NewPasswordHash) {
        reply(service.HandleWhenBusy(*shared));
    } else if (!reads.TryPost([this, shared, reply] { reply(service.HandleWhenBusy(*shared)); })) {
        reply(Refusal(kUnavailable, "The server is too busy").ToResponse());
    }
}

}  // namespace tolvane::online
