#pragma once

#include <chrono>
#include <list>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

namespace tolvane::online {

/// A thread and the connections it serves. It keeps those that are waiting for their peer in the order they
/// began to, which makes one timer enough for all their time-outs and tells which to close when there are too
/// many.
class EventLoop {
public:
    /// A connection's place in the loop. Used on the loop's thread only.
    class Member {
    public:
        explicit Member(EventLoop& loop);
        Member(const Member&) = delete;
        virtual ~Member();

    protected:
        /// From now it is up to the peer, who has a limited time however many bytes it trickles.
        void WaitForPeer();
        /// From now it is up to the service, and the connection is left alone.
        void WaitForService();
        virtual void Close() = 0;

        EventLoop& loop;

    private:
        friend EventLoop;
        struct Place {
            Member* member;
            std::chrono::steady_clock::time_point since;
        };

        void MoveTo(std::list<Place>& list);

        std::list<Place>* home;
        std::list<Place>::iterator place;
    };

    explicit EventLoop(std::size_t maxConnections);
    // NOLINTNEXTLINE(bugprone-exception-escape): a thread that cannot be stopped must end the process.
    ~EventLoop();

    boost::asio::io_context& Context() { return context; }
    /// Any thread may call this; the loop then takes no further request.
    void Stop();
    /// After `Stop`, waits until the requests under way have been answered.
    void Join();
    bool IsStopping() const { return stopping; }

private:
    void Sweep();
    void CloseLongestWaiting();

    const std::size_t maxConnections;
    std::list<Member::Place> waiting;  ///< Longest first.
    std::list<Member::Place> others;
    bool stopping = false;

    boost::asio::io_context context{1};
    boost::asio::steady_timer sweepTimer{context};
    std::thread thread;
};

}  // namespace tolvane::online
