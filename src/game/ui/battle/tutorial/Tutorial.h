#pragma once

#include <optional>

#include "engine/audio/AudioClip.h"
#include "game/Game.h"

namespace tolvane {

namespace engine {
class Text;
class Widget;
}  // namespace engine

class Defensive;
class Destroyable;
class EnemySoldier;
class NPCZone;
class Player;
class SkillBox;

/// Walks a new player through the first battle: each stage says what to do and draws the guide line to it.
class Tutorial final : public Component {
public:
    enum class Stage {
        Walk,
        TakeSkillBox,
        ChooseSkill,
        TakeCover,
        KillSoldier,
        FreeCaptives,
        ClearSoldiers,
        BlowUpObstacle,
        Farewell,
    };

    static inline Ref<Tutorial> inst;

    void Describe(Fields& fields) override;
    void UpdateCanvas();

    Stage CurrentStage() const { return _curStage; }
    /// Where the guide line leads in the current stage; none in a stage that leaves the line alone.
    Ref<Transform> Goal() const;

private:
    void OnCreate() override;
    void OnStart() override;

    void FindGoals();
    Routine TutorialChecker();
    void BeginStage();
    void ShowDialog();
    void DrawGuideLine();
    void CollectSoldiers();
    Ref<Transform> SoldierToLeadTo() const;
    bool IsStageDone() const;
    void Close();

    Ref<Widget> dialogWin;
    Ref<Text> dialogTmp;
    Asset<AudioClip> dialogSound;
    Tween slide;

    Ref<Player> _pl;
    Ref<SkillBox> _shellBox;
    Ref<Defensive> _def;
    Ref<EnemySoldier> _enemy;
    Ref<NPCZone> _npcZone;
    Ref<Destroyable> _destroyable;
    List<Ref<EnemySoldier>> _enSoldiers;

    Stage _curStage = Stage::Walk;
    std::optional<Stage> _lastStage;  ///< The one whose dialog is showing.
    Vec3 _lastPlayerPos;              ///< Where the guide line was last drawn from.
    Vec3 _lastPlayerPos2;             ///< Where the player set out.
};

}  // namespace tolvane
