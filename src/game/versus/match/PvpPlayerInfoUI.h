#pragma once

#include "engine/widgets/Widgets.h"
#include "game/versus/TolvaneUser.h"

namespace tolvane {

/// One player on the versus screen.
class PvpPlayerInfoUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void Load(const TolvaneUser& user);
    /// Shows what a match did to the rating. Answers the tween that counts it.
    Tween ShowChange(int was, int now, Seconds punchDelay);

private:
    Ref<Text> plNameTmp;
    Ref<Text> playerInfoTmp;  ///< The rating.
    Ref<Text> scoreTmp;       ///< Its change.
    Ref<Image> playerImg;
};

}  // namespace tolvane
