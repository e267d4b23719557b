#include "online/http/Dispatcher.h"

#include <memory>

namespace tolvane::online {
namespace {

constexpr int kWriteThreads = 64;  // They mostly sleep; this is how many writes can share a commit.
constexpr std::size_t kWriteQueue = 4096;
constexpr int kHashThreads = 3;         // 64 MiB each.
constexpr std::size_t kHashQueue = 96;  // About four seconds of work.
constexpr int kNewHashThreads = 1;      // Of new accounts, which are throttled by address as well.
constexpr std::size_t kNewHashQueue = 32;

}  // namespace

Dispatcher::Dispatcher(Service& service)
    : service(service),
      writes(kWriteThreads, kWriteQueue),
      passwordHashes(kHashThreads, kHashQueue),
      newPasswordHashes(kNewHashThreads, kNewHashQueue) {}

void Dispatcher::Dispatch(Request request, const std::function<void(Response)>& reply) {
    const Service::Cost cost = Service::CostOf(request);
    if (cost == Service::Cost::Read) {
        reply(service.Handle(request));
        return;
    }
    Lane& lane = cost == Service::Cost::Write          ? writes
                 : cost == Service::Cost::PasswordHash ? passwordHashes
                                                       : newPasswordHashes;
    const auto shared = std::make_shared<const Request>(std::move(request));
    if (!lane.TryPost([this, shared, reply] { reply(service.Handle(*shared)); })) {
        reply(service.HandleWhenBusy(*shared));
    }
}

}  // namespace tolvane::online
