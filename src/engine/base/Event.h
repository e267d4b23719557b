#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Faults.h"

namespace tolvane::engine {

/// A multicast event. Each subscription has an owner and ends with it. It may be joined or left while it is
/// raised: whoever leaves is not called any more, and whoever joins is called from the next raise on.
template <class... Args>
class Event {
public:
    void Subscribe(const Object* owner, std::function<void(Args...)> handler) {
        DropEnded();
        subscriptions.push_back(std::make_unique<Subscription>(owner->Id(), std::move(handler)));
    }

    template <class Owner, class Class, class Result, class... Params>
    void Subscribe(Owner* owner, Result (Class::*method)(Params...)) {
        Subscribe(owner, [owner, method](Args... args) { (owner->*method)(args...); });
    }

    /// Ends every subscription of `owner`.
    void Unsubscribe(const Object* owner) {
        for (const auto& subscription : subscriptions) {
            if (subscription->owner == owner->Id()) {
                subscription->owner = {};
            }
        }
    }

    void Clear() {
        for (const auto& subscription : subscriptions) {
            subscription->owner = {};
        }
    }

    /// Ends every subscription, and makes this one.
    template <class Owner, class Handler>
    void Replace(Owner* owner, Handler&& handler) {
        Clear();
        Subscribe(owner, std::forward<Handler>(handler));
    }

    /// Calls the handlers in the order they joined. A fault in one does not keep the others from running.
    void Raise(Args... args) {
        ++raising;
        for (std::size_t i = 0, count = subscriptions.size(); i < count; ++i) {
            const Subscription& subscription = *subscriptions[i];
            if (subscription.owner.IsAlive()) {
                Faults::Guard(subscription.owner, [&] { subscription.handler(args...); });
            }
        }
        --raising;
        DropEnded();
    }

private:
    struct Subscription {
        Subscription(ObjectId owner, std::function<void(Args...)> handler)
            : owner(owner), handler(std::move(handler)) {}

        ObjectId owner;
        std::function<void(Args...)> handler;
    };

    void DropEnded() {
        if (raising == 0) {
            std::erase_if(subscriptions,
                          [](const auto& subscription) { return !subscription->owner.IsAlive(); });
        }
    }

    /// Held by pointer, so that a running handler stays where it is when the list grows.
    std::vector<std::unique_ptr<Subscription>> subscriptions;
    int raising = 0;
};

}  // namespace tolvane::engine
