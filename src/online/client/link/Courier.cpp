#include "online/client/link/Courier.h"

namespace tolvane::online {
namespace {

using namespace std::chrono_literals;

/// From the moment of asking, so that requests queued behind an unanswered one fail with it.
constexpr auto kPatience = 8s;
/// What the last saves get when the game closes.
constexpr auto kPatienceAtExit = 1s;

template <class Element>
Element TakeFront(std::deque<Element>& queue) {
    Element front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

Courier::Courier(std::unique_ptr<Transport> given, const ClientSettings& settings)
    : transport(std::move(given)), conversation(*transport, settings) {
    if (!settings.lockstep) {
        worker = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    }
}

Courier::~Courier() {
    transport->GiveUpAt(std::chrono::steady_clock::now() + kPatienceAtExit);
    worker = {};
    RunQueued();
}

void Courier::Enqueue(Call call, std::function<void()> receive) {
    receivers.push_back(std::move(receive));
    const std::scoped_lock lock(mutex);
    errands.push_back({std::move(call), std::chrono::steady_clock::now() + kPatience});
    posted.notify_one();
}

void Courier::Deliver() {
    if (!worker.joinable()) {
        RunQueued();
    }
    // One at a time, so that a receiver which throws costs no other its answer.
    std::unique_lock lock(mutex);
    for (auto ready = finished.size(); ready > 0 && !finished.empty(); --ready) {
        loggedIn = TakeFront(finished);
        lock.unlock();
        TakeFront(receivers)();
        lock.lock();
    }
}

void Courier::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (posted.wait(lock, stop, [this] { return !errands.empty(); })) {
        lock.unlock();
        RunQueued();
        lock.lock();
    }
}

void Courier::RunQueued() {
    std::unique_lock lock(mutex);
    while (!errands.empty()) {
        const Errand errand = TakeFront(errands);
        lock.unlock();
        errand.call(conversation, errand.deadline);
        lock.lock();
        finished.push_back(conversation.IsLoggedIn());
    }
}

}  // namespace tolvane::online
