#pragma once

#include "game/core/data/NetworkData.h"
#include "game/versus/History.h"
#include "online/client/OnlineUser.h"

namespace tolvane {

/// A player's record on the server. Each setter writes the stored form into the record's tables at once,
/// ready for the next save.
class TolvaneUser final : public online::OnlineUser {
public:
    static constexpr char kRatingKey[] = "Rating";
    static constexpr char kNickNameKey[] = "nickName";
    static constexpr char kAvatarKey[] = "avatarID";
    static constexpr char kPlayerDataKey[] = "PlayerData";
    static constexpr char kHistoryKey[] = "History";

    /// The client makes no other kind of record.
    static std::shared_ptr<TolvaneUser> From(const std::shared_ptr<OnlineUser>& user) {
        return std::static_pointer_cast<TolvaneUser>(user);
    }

    TolvaneUser();

    void FromHashtable(const online::Hashtable& table) override;

    int rating() const { return values.rating; }
    const std::string& nickName() const { return values.nickName; }
    int avatarID() const { return values.avatarID; }
    const NetworkData& playerData() const { return values.playerData; }
    const History& fightsHistory() const { return values.fightsHistory; }
    /// The nickname, or else the login. Never put it in the log.
    std::string DisplayName() const { return ShortenedName(nickName().empty() ? userName : nickName()); }

    void SetRating(int value);
    void SetNickName(std::string value);
    void SetAvatarID(int value);
    void SetPlayerData(NetworkData value);
    void SetFightsHistory(History value);

private:
    struct {
        int rating = 0;
        std::string nickName;
        int avatarID = 0;
        NetworkData playerData;
        History fightsHistory;
    } values;
};

}  // namespace tolvane
