#pragma once

#include <functional>

#include "engine/effects/ParticleSystem.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"
#include "game/core/battle/DamageSource.h"

namespace tolvane {

/// The defeat window. It offers a revive for three seconds, and after that the way home or a restart. A
/// button that is not on offer is turned edge-on.
class LevelFailedGUI final : public Component {
public:
    using Answer = std::function<void(bool revived)>;

    void Describe(Fields& fields) override;

    void Activate(Answer action, DamageSource source);
    /// Counts the offer down, or ends it when the token is cancelled. Either way it stops the pulse `tw`.
    Task Timer(CancelToken cancellationToken, Tween tw);

private:
    void SetUpButtons();
    Sequence Opening();
    void StartOffer();
    /// Turns `from` away, and then `to` toward the player.
    Tween Swap(const Button& from, const Button& to);
    void Pay();
    void Revive();

    Ref<Image> bgImg;
    Ref<Button> clickBtn;
    Ref<Transform> headerTmp;  ///< The title, with its skull and plate.
    Ref<Text> discTmp;         ///< What he fell to.
    Ref<Text> continueTmp;
    Ref<Text> timerTmp;
    Ref<Text> payCountTmp;
    Ref<ParticleSystem> pS;
    Ref<Button> payGold;
    Ref<Button> watchAds;
    Ref<Button> homeBtn;
    Ref<Button> restartBtn;
    Asset<AudioClip> openSound;

    Answer answer;
    CancelSource offer;
};

}  // namespace tolvane
