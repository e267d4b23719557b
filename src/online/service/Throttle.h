#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::online {

/// Allows each name a burst of attempts, and after that one per interval. Any thread may use it.
///
/// Its memory is fixed, however many names it is shown: names share a table of `capacity` slots, by a hash
/// that nobody outside can predict, and a new name takes the slot of a neighbour that has rested longest.
/// Only a crowd of names with attempts in hand at once, larger than the table, makes one of them forgotten.
class Throttle {
public:
    Throttle(int burst, std::chrono::seconds interval, std::size_t capacity = kDefaultCapacity);

    /// Counts an attempt; false, and nothing counted, when the name has none left.
    bool TryTake(const std::string& name, std::chrono::sys_seconds now);
    /// Takes back an attempt that turned out not to count.
    void Refund(const std::string& name);

    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 16;

private:
    static constexpr std::size_t kWays = 8;  ///< The slots a name may take.

    struct Slot {
        std::uint64_t key = 0;
        std::chrono::sys_seconds restedAt{};  ///< When the name has its burst again.
    };

    std::uint64_t KeyOf(const std::string& name) const;
    Slot* Find(std::uint64_t key);

    const int burst;
    const std::chrono::seconds interval;
    std::array<unsigned char, 16> hashKey{};

    std::mutex mutex;
    std::vector<Slot> slots;
};

}  // namespace tolvane::online
