#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tolvane::online {

/// Counts what each name has under way, and turns away what would take a name past its limit. Any thread may
/// use it; a name is forgotten once it has nothing under way.
class InFlight {
public:
    /// Holds one place of a name until it ends.
    class Ticket {
    public:
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&&) = delete;
        ~Ticket();

    private:
        friend InFlight;
        Ticket(InFlight& owner, std::string name) : owner(&owner), name(std::move(name)) {}

        InFlight* owner;
        std::string name;
    };

    explicit InFlight(int limit) : limit(limit) {}

    /// None when the name has `limit` places taken already.
    std::optional<Ticket> TryEnter(const std::string& name);

private:
    void Leave(const std::string& name);

    const int limit;
    std::mutex mutex;
    std::unordered_map<std::string, int> underWay;
};

}  // namespace tolvane::online
