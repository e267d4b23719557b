#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/client/Callbacks.h"
#include "online/protocol/Record.h"

namespace tolvane::online {

class OnlineClient;

/// A player's record. The game derives its own type from it (see `OnlineClient::SetUserType`); records that
/// are saved must be held by a `std::shared_ptr`.
class OnlineUser : public std::enable_shared_from_this<OnlineUser> {
public:
    using List = std::vector<std::shared_ptr<OnlineUser>>;

    virtual ~OnlineUser() = default;

    /// Takes the id, the login and both tables from a reply of the service.
    virtual void FromHashtable(const Hashtable& table);
    void FromUser(const OnlineUser& other);

    /// Stores every key of both tables, then reads back what the service holds. A record without an id is
    /// registered with its login and password, and becomes the client's `localUser`.
    void Save(OnlineClient& client, Owner owner, ResultCallback done);
    /// Stores only `keys`. Of another player's record only "Rating" and "History" can be saved, together: the
    /// service adds the newest fight to the history it holds and moves the rating by that fight's score.
    void Save(OnlineClient& client, const std::vector<std::string>& keys, Owner owner, ResultCallback done);

    /// Up to `count` random players who meet every condition, never the local one. Empty on failure.
    static void Random(OnlineClient& client, std::vector<CustomDataCondition> conditions, int count,
                       Owner owner, std::function<void(const List& users)> done);
    /// Gives none on failure. For the local player's id it refreshes and gives `localUser` itself.
    static void Load(OnlineClient& client, UserId id, Owner owner,
                     std::function<void(const std::shared_ptr<OnlineUser>& user)> done);

    UserId id = 0;
    std::string userName;  ///< The login.
    std::string password;  ///< Set for a registration; the service never sends one.
    bool authenticated = false;
    Table customData;
    Table appCustomData;

private:
    Hashtable ToHashtable() const;
    void Upload(OnlineClient& client, Hashtable part, Owner owner, ResultCallback done);
    void Refresh(Hashtable reply, const Hashtable& whenAsked);
};

}  // namespace tolvane::online
