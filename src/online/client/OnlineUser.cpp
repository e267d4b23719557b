/*
 * Turns player records into requests and folds the replies back into them. Both `Save` overloads
 * share `Upload`, which registers a record whose id is 0 and updates one that has an id. A
 * snapshot taken when a request is posted travels with it, and `Refresh` compares it with the
 * record on arrival, so that the reply does not undo what the game set in between. Searches, and
 * loads of other players, make new records through the client instead.
 */
#include "online/client/OnlineUser.h"

#include <algorithm>

#include "online/client/OnlineClient.h"
#include "online/client/link/Courier.h"

namespace tolvane::online {
namespace {

// An entry is kept if it is new or differs from the snapshot: with 5 before, 7 now and 6 in the
// reply, 7 stays; with 5 before and now, 6 is taken. Removals are not noticed, so an erased key
// comes back if the reply has it.
void KeepChanges(const Table& before, const Table& now, Table& reply) {
    for (const auto& [key, value] : now) {
        if (const auto old = before.find(key); old == before.end() || old->second != value) {
            reply[key] = value;
        }
    }
}

}  // namespace

void OnlineUser::FromHashtable(const Hashtable& table) {
    id = table.id;
    userName = table.userName;
    customData = table.customData;
    appCustomData = table.appCustomData;
}

// Goes through the virtual `FromHashtable`, so a derived type's override sees the data too; the
// password and `authenticated` are not copied.
void OnlineUser::FromUser(const OnlineUser& other) {
    FromHashtable(other.ToHashtable());
}

Hashtable OnlineUser::ToHashtable() const {
    return {id, userName, customData, appCustomData};
}

/// What the game set while the request was under way is newer than the reply, and stays.
void OnlineUser::Refresh(Hashtable reply, const Hashtable& whenAsked) {
    KeepChanges(whenAsked.customData, customData, reply.customData);
    KeepChanges(whenAsked.appCustomData, appCustomData, reply.appCustomData);
    FromHashtable(reply);
}

void OnlineUser::Save(OnlineClient& client, Owner owner, ResultCallback done) {
    Upload(client, ToHashtable(), std::move(owner), std::move(done));
}

void OnlineUser::Save(OnlineClient& client, const std::vector<std::string>& keys, Owner owner,
                      ResultCallback done) {
    Hashtable part = ToHashtable();
    const auto unlisted = [&keys](const auto& entry) { return std::ranges::count(keys, entry.first) == 0; };
    // Only the copy is trimmed, so the record itself keeps its unlisted keys while the request is
    // under way.
    std::erase_if(part.customData, unlisted);
    std::erase_if(part.appCustomData, unlisted);
    Upload(client, std::move(part), std::move(owner), std::move(done));
}

void OnlineUser::Upload(OnlineClient& client, Hashtable part, Owner owner, ResultCallback done) {
    auto finish = [owner = std::move(owner), done = std::move(done)](const auto& answer) {
        Notify(owner, done, answer.reply.has_value(), answer.error);
    };
    // In both branches the snapshot holds the whole record, not just the part sent; otherwise each
    // unlisted key would look newly set and override the reply.
    if (id == 0) {
        client.courier->Post(
            RegisterRequest{{userName, password}, std::move(part.customData), std::move(part.appCustomData)},
            [&client, self = shared_from_this(), whenAsked = ToHashtable(), finish](const auto& answer) {
                if (answer.reply) {
                    // Refreshed first, so that the client adopts a record that already has its new
                    // id.
                    self->Refresh(answer.reply->user, whenAsked);
                    client.Adopt(self);
                }
                finish(answer);
            });
    } else {
        client.courier->Post(
            SaveRequest{id, std::move(part.customData), std::move(part.appCustomData)},
            [self = shared_from_this(), whenAsked = ToHashtable(), finish](const auto& answer) {
                if (answer.reply) {
                    self->Refresh(*answer.reply, whenAsked);
                }
                finish(answer);
            });
    }
}

void OnlineUser::Random(OnlineClient& client, std::vector<CustomDataCondition> conditions, int count,
                        Owner owner, std::function<void(const List&)> done) {
    client.courier->Post(SearchRequest{std::move(conditions), count},
                         [&client, owner = std::move(owner), done = std::move(done)](const auto& answer) {
                             List users;
                             if (answer.reply) {
                                 for (const Hashtable& record : answer.reply->users) {
                                     users.push_back(client.MakeUser(record));
                                 }
                             }
                             Notify(owner, done, users);
                         });
}

void OnlineUser::Load(OnlineClient& client, UserId id, Owner owner,
                      std::function<void(const std::shared_ptr<OnlineUser>&)> done) {
    // Decided when asked: the captured pointer makes the reply go to this object even if another
    // account has logged in by then.
    auto local = client.user && client.user->id == id ? client.user : nullptr;
    auto receive = [&client, local, whenAsked = local ? local->ToHashtable() : Hashtable(),
                    owner = std::move(owner), done = std::move(done)](const auto& answer) {
        if (!answer.reply) {
            Notify(owner, done, nullptr);
        } else if (local) {
            local->Refresh(*answer.reply, whenAsked);
            Notify(owner, done, local);
        } else {
            Notify(owner, done, client.MakeUser(*answer.reply));
        }
    };
    client.courier->Post(LoadRequest{id}, std::move(receive));
}

}  // namespace tolvane::online
