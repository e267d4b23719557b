#pragma once

#include "engine/widgets/Widgets.h"
#include "game/versus/TolvaneUser.h"

namespace tolvane {

/// A row of the leaderboard.
class UserLBPanel final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `own` is the local player's. Until ShowUser, anyone else goes by their id.
    void ShowScore(const online::OnlineScore& score, bool own);
    /// Ignored if the row has been given to someone else while the record was loading.
    void ShowUser(const TolvaneUser& user);

private:
    List<Picture> placeSprites;  ///< For the first places.
    Ref<Entity> plFrame;         ///< Marks the local player's rows.
    Ref<Image> avaIcon;
    Ref<Text> nameTmp;
    Ref<Text> rankTmp;
    Ref<Text> scoreTmp;
    Ref<Image> rankIcon;

    std::string userId;
};

}  // namespace tolvane
