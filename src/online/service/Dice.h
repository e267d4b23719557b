#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>

namespace tolvane::online {

/// The service's randomness where it need not be secret. Any thread may use it.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine(seed) {}

    /// Both ends included.
    std::int64_t Roll(std::int64_t lowest, std::int64_t highest) {
        const std::scoped_lock lock(mutex);
        return std::uniform_int_distribution(lowest, highest)(engine);
    }

    void Shuffle(auto& range) {
        const std::scoped_lock lock(mutex);
        std::ranges::shuffle(range, engine);
    }

private:
    std::mutex mutex;
    std::mt19937_64 engine;
};

}  // namespace tolvane::online
