#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "online/client/link/Conversation.h"

namespace tolvane::online {

/// A reply, or why there is none.
template <class Reply>
struct Answer {
    std::optional<Reply> reply;
    std::string error;
};

/// Takes requests from the main thread, makes them in order on a thread of its own, and brings the answers
/// back. In lockstep it has no thread, and makes them in `Deliver`.
class Courier {
public:
    Courier(std::unique_ptr<Transport> transport, const ClientSettings& settings);
    ~Courier();

    /// `receive(const Answer<Message::Reply>&)` is called, and destroyed, on the main thread only.
    template <class Message, class Receiver>
    void Post(Message message, Receiver receive) {
        auto answer = std::make_shared<Answer<typename Message::Reply>>();
        auto call = [message = std::move(message), answer](Conversation& conversation, Deadline deadline) {
            try {
                answer->reply = conversation.Call(message, deadline);
            } catch (const std::exception& error) {
                answer->error = error.what();
            }
        };
        Enqueue(std::move(call), [answer, receive = std::move(receive)]() mutable { receive(*answer); });
    }

    /// Hands over the answers that are ready. Those to requests made meanwhile wait for the next call.
    void Deliver();
    /// As of the last answer delivered.
    bool IsLoggedIn() const { return loggedIn; }

private:
    using Call = std::function<void(Conversation&, Deadline)>;

    struct Errand {
        Call call;
        Deadline deadline;
    };

    void Enqueue(Call call, std::function<void()> receive);
    void Work(const std::stop_token& stop);
    void RunQueued();

    const std::unique_ptr<Transport> transport;
    Conversation conversation;

    std::mutex mutex;
    std::condition_variable_any posted;
    std::deque<Errand> errands;
    std::deque<bool> finished;  ///< For each errand run and not delivered: logged in after it?

    std::deque<std::function<void()>> receivers;  ///< The main thread's, in the errands' order.
    bool loggedIn = false;

    std::jthread worker;
};

}  // namespace tolvane::online
