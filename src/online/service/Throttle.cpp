#include "online/service/Throttle.h"

#include <algorithm>
#include <bit>
#include <span>
#include <stdexcept>

#include <sodium.h>

namespace tolvane::online {

Throttle::Throttle(int burst, std::chrono::seconds interval, std::size_t capacity)
    : burst(burst), interval(interval), slots(std::bit_ceil(std::max(capacity, kWays))) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium did not start");
    }
    crypto_shorthash_keygen(hashKey.data());
}

std::uint64_t Throttle::KeyOf(const std::string& name) const {
    std::array<unsigned char, crypto_shorthash_BYTES> hash{};
    crypto_shorthash(hash.data(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                     hashKey.data());
    std::uint64_t key = 0;
    for (const unsigned char byte : hash) {
        key = key << 8 | byte;
    }
    return key;
}

/// The name's slot, or else the one it may take. A slot whose name has rested counts as free: a name that
/// comes back to it finds a full burst either way.
Throttle::Slot* Throttle::Find(std::uint64_t key) {
    const std::size_t first = (key % (slots.size() / kWays)) * kWays;
    const std::span ways(slots.begin() + static_cast<std::ptrdiff_t>(first), kWays);
    const auto found = std::ranges::find(ways, key, &Slot::key);
    return found != ways.end() ? &*found : &*std::ranges::min_element(ways, {}, &Slot::restedAt);
}

bool Throttle::TryTake(const std::string& name, std::chrono::sys_seconds now) {
    const std::uint64_t key = KeyOf(name);
    const std::scoped_lock lock(mutex);
    Slot& slot = *Find(key);
    if (slot.key != key) {
        slot = {key, now};
    }
    // The upper bound keeps a clock that was set back from locking anyone out for the difference.
    slot.restedAt = std::clamp(slot.restedAt, now, now + burst * interval);
    if (slot.restedAt + interval > now + burst * interval) {
        return false;
    }
    slot.restedAt += interval;
    return true;
}

void Throttle::Refund(const std::string& name) {
    const std::uint64_t key = KeyOf(name);
    const std::scoped_lock lock(mutex);
    if (Slot& slot = *Find(key); slot.key == key) {
        slot.restedAt -= interval;
    }
}

}  // namespace tolvane::online
