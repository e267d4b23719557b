/*
 * Runs one thread over an io_context and keeps its connections in two lists, between which they
 * move as they wait for their peer or for the service. A connection registers when constructed and
 * leaves when destroyed, on the loop's thread, so the lists need no lock. A repeating sweep closes
 * overdue peers; once the loop is stopping and both lists are empty it is not armed again, which
 * lets the thread end and `Join` return.
 */
#include "online/http/EventLoop.h"

#include <boost/asio/post.hpp>

namespace tolvane::online {
namespace {

using namespace std::chrono_literals;

constexpr auto kPeerTimeout = 15s;
constexpr auto kSweepInterval = 100ms;

}  // namespace

EventLoop::Member::Member(EventLoop& loop) : loop(loop), home(&loop.others) {
    if (loop.waiting.size() + loop.others.size() >= loop.maxConnections && !loop.waiting.empty()) {
        loop.CloseLongestWaiting();
    }
    place = home->insert(home->end(), {this});
}

EventLoop::Member::~Member() {
    home->erase(place);
}

void EventLoop::Member::WaitForPeer() {
    place->since = std::chrono::steady_clock::now();
    MoveTo(loop.waiting);
}

void EventLoop::Member::WaitForService() {
    MoveTo(loop.others);
}

void EventLoop::Member::MoveTo(std::list<Place>& list) {
    // Splicing keeps `place` valid, and appending keeps `waiting` sorted by `since`.
    list.splice(list.end(), *home, place);
    home = &list;
}

EventLoop::EventLoop(std::size_t maxConnections) : maxConnections(maxConnections) {
    Sweep();
    thread = std::thread([this] { context.run(); });
}

// NOLINTNEXTLINE(bugprone-exception-escape): a thread that cannot be stopped must end the process.
EventLoop::~EventLoop() {
    Stop();
    Join();
}

void EventLoop::Join() {
    if (thread.joinable()) {
        thread.join();
    }
}

void EventLoop::Stop() {
    boost::asio::post(context, [this] { stopping = true; });
}

// The timer is also what keeps the thread running while its connections are all waiting for the service.
void EventLoop::Sweep() {
    // Normally a peer has 15 s; after `Stop`, only 100 ms.
    const auto overdue = std::chrono::steady_clock::now() - (stopping ? kSweepInterval : kPeerTimeout);
    while (!waiting.empty() && waiting.front().since < overdue) {
        CloseLongestWaiting();
    }
    if (!stopping || !waiting.empty() || !others.empty()) {
        sweepTimer.expires_after(kSweepInterval);
        sweepTimer.async_wait([this](auto) { Sweep(); });
    }
}

void EventLoop::CloseLongestWaiting() {
    Member* member = waiting.front().member;
    // Moved first, so that the sweep's loop advances even if the connection outlives `Close`.
    member->MoveTo(others);
    member->Close();
}

}  // namespace tolvane::online
