#include "online/http/Dispatcher.h"

#include <memory>

namespace tolvane::online {
namespace {

constexpr int kReadThreads = 16;  // As many as the database lends connections.
constexpr std::size_t kReadQueue = 4096;
constexpr int kWriteThreads = 64;  // They mostly sleep; this is how many writes can share a commit.
constexpr std::size_t kWriteQueue = 4096;
constexpr int kHashThreads = 4;          // 64 MiB each.
constexpr std::size_t kHashQueue = 128;  // About four seconds of work.
/// The service's own limit for an account: a session cannot have more under way than its account.
constexpr int kWritesInFlightPerSession = 4;

}  // namespace

Dispatcher::Dispatcher(Service& service)
    : service(service),
      writesBySession(kWritesInFlightPerSession),
      reads(kReadThreads, kReadQueue),
      writes(kWriteThreads, kWriteQueue),
      passwordHashes(kHashThreads, kHashQueue) {}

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
    Lane& lane = cost == Service::Cost::Read ? reads : cost == Service::Cost::Write ? writes : passwordHashes;
    const bool posted = lane.TryPost([this, request = std::move(request), reply, admitted]() mutable {
        Response response = service.Handle(request);
        admitted.reset();  // Before the answer, so that the session's next write finds its place free.
        reply(std::move(response));
    });
    if (!posted) {
        reply(Refusal(kUnavailable, "The server is too busy").ToResponse());
    }
}

}  // namespace tolvane::online
