#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/widgets/Widgets.h"
#include "game/versus/TolvaneUser.h"

namespace tolvane {

class PvpPlayerInfoUI;

/// The versus screen. Before a battle it introduces the two players; after one it settles the match, counts
/// their ratings up and returns to the menu.
class PvpLoaderUI final : public Component {
public:
    using Ready = std::function<void(bool)>;
    using User = std::shared_ptr<TolvaneUser>;

    void Describe(Fields& fields) override;

    /// `p1` is the local player. `ready` is called, before a battle only, once both are introduced.
    void Activate(Ready ready, const User& p1, const User& p2, bool finish, bool plWin);

private:
    void OnCreate() override;

    void ShapeHalves();
    void SlideIn(Tween::Callback done);
    void Settle(bool plWin);
    void CountUp(int pS, int eS);

    // The upper half shows the opponent, and the lower one the local player.
    Ref<Widget> playerTr;
    Ref<Widget> enemyTr;
    Ref<PvpPlayerInfoUI> plInfo;
    Ref<PvpPlayerInfoUI> enInfo;
    Ref<CornerCut> curPlayer;
    Ref<CornerCut> curEnemy;
    Ref<Transform> vsTr;
    Ref<Transform> backTr;
    Ref<Entity> wonBanner;
    Ref<Entity> lostBanner;
    Ease myEase = Ease::OutQuad;
    Asset<AudioClip> slideSound;
    Asset<AudioClip> clashSound;
    Asset<AudioClip> countSound;

    int plScore = 0;  ///< The local player's rating when the screen was shown.
    int enScore = 0;
};

}  // namespace tolvane
