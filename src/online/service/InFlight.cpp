/*
 * Gives out places per name under the lock, and takes one back when the ticket that holds it is
 * destroyed.
 */
#include "online/service/InFlight.h"

#include <utility>

namespace tolvane::online {

// The emptied source gives nothing back when it dies, which in `TryEnter` happens while the lock
// that `Leave` takes is still held.
InFlight::Ticket::Ticket(Ticket&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)), name(std::move(other.name)) {}

InFlight::Ticket::~Ticket() {
    if (owner) {
        owner->Leave(name);
    }
}

std::optional<InFlight::Ticket> InFlight::TryEnter(const std::string& name) {
    const std::scoped_lock lock(mutex);
    int& count = underWay[name];
    if (count >= limit) {
        return std::nullopt;
    }
    ++count;
    return Ticket(*this, name);
}

void InFlight::Leave(const std::string& name) {
    const std::scoped_lock lock(mutex);
    const auto found = underWay.find(name);
    if (--found->second == 0) {
        underWay.erase(found);
    }
}

}  // namespace tolvane::online
