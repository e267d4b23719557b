#pragma once

#include "engine/widgets/text/Text.h"
#include "game/Game.h"

namespace tolvane {

/// The bar over a fighter's head. It shows either health, with a trail that follows a loss, or armour, which
/// also stands for the progress of a capture. It hides a while after its last change.
class HpBar final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `pr` is the share that is left. Only the armour bar glides there, and not if `instant`.
    void UpdateHp(float pr, bool armor, bool instant);
    void Hide();

    Ref<Transform> lootHp;  ///< The root, which the interface turns to the camera.
    Ref<Text> nameTmp;      ///< Only the versus opponent has one.
    Ref<Transform> hpM;     ///< Health.
    Ref<Transform> hpS;     ///< Its trail.
    Ref<Transform> aM;      ///< Armour.
    bool ally = false;      ///< Green instead of red; read at the start.
    bool active = false;    ///< A bar is shown.
    bool alive = false;     ///< It keeps facing the camera.
    bool boss = false;      ///< A tank's, which faces the camera even when it is not alive.

private:
    void OnStart() override;

    void ShowBars(bool health, bool armor);
    Routine HideLater();

    Ref<Entity> frame;  ///< What the bars lie in.
    Tween trailTween;
    Tween armorTween;
    Task _cor;
};

}  // namespace tolvane
