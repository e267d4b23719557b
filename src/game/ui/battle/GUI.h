#pragma once

#include <span>

#include "engine/models/Camera.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/DamageSource.h"
#include "game/core/battle/InterestArea.h"

namespace tolvane {

class GameUIAnimation;
class GranadeSwitcher;
class GranadeUI;
class HpBar;
class InterestAreaUI;
class LevelFailedGUI;
class LevelFinisheGUI;
class MissionLine;
class NewItemGUI;
class PauseGameWin;
class ProgressUI;
class PvpLoaderUI;
class SkillSelection;
struct ItemSO;
struct Mission;

/// The interface of a battle, and the one door through which the battle reaches it.
class GUI final : public Component {
public:
    using InterestAreaUI = tolvane::InterestAreaUI;

    static inline Ref<GUI> inst;
    /// The item pop-up or the skill choice is open.
    static inline bool activeWindow = false;

    void Describe(Fields& fields) override;

    /// Button `id` reloads for `trowDelay` seconds, and the others wait for a moment.
    void TrowGranade(int id, float trowDelay);
    bool GranadeReady(int id) const;
    /// Gives every button but this one the unselected look.
    void ClearBns(const GranadeUI& selected);
    void BlockJoystic(bool value);
    /// Lets go of the finger that steers.
    void StopJoystic();
    /// The fighter has entered a zone, or left it with -1. The zone strip is all that shows it.
    void UpdateZone(int /*zone*/) {}

    /// A banner with the operation's name over `msg`, after a moment.
    Task ShowMsg(std::string msg);
    /// The banner of a cleared level. It also ends a hard run.
    Task FinishAnimation();
    /// Shows how much of the item was collected, and how much is now; both from 0 to 1.
    void NewItemMenu(const ItemSO& i, float was, float now);
    void ShowMissionLine(std::span<const Mission* const> missions);
    /// Announces random missions, to try the lines out.
    void TestMission(int count);
    /// Blinds the player, the longer the nearer the shock blast was.
    void FlashEffect(float dist);
    void CreateUIInterest(Ref<InterestArea> area);

    void ShowEndGameMenu();
    /// Gives the controls back.
    void Ressurect();
    /// Opens the result of a versus battle.
    Task LeavePvPBattle(bool plWin, int delayMS);
    /// Gives the versus battle up, unless it is over.
    void LeavePvPBattle();
    static void LoadLevel(int id);

    /// The victory window has opened.
    bool finished() const { return _finished; }

    Ref<Joystick> joystic;
    List<Ref<GranadeUI>> granadesUI;  ///< By equipment slot.
    Ref<ProgressUI> progressUI;
    Ref<SkillSelection> skillSelection;
    Ref<PauseGameWin> pauseWin;
    List<Ref<HpBar>> hpBars;  ///< Bars add themselves, and their owners take them out.
    Ref<Camera> cam;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void FitCanvas();
    void LoadGranades();
    void BindButtons(bool pvpMode);
    void ShowControls(bool show);
    void ShowEndGameMenuFail(DamageSource source);

    Task FaceBars();
    Task PlaceMarkers();
    Task StartAnimation();
    /// Lets the battle's first moments pass, and its tutorial.
    Task AwaitAttention();
    Task ShowBanner(std::string top, std::string bottom);

    Ref<GameUIAnimation> uiAnim;
    Ref<NewItemGUI> newItemGui;
    Ref<GranadeSwitcher> granadesPanel;
    Ref<Entity> prepareWin;  ///< Shown until the first touch.
    Template<MissionLine> baseQuestLine;
    Template<LevelFinisheGUI> finishGUI;
    Template<LevelFailedGUI> levelFailed;
    Template<PvpLoaderUI> pvpLoaderUI;
    Template<InterestAreaUI> marker;
    Ref<Transform> markersTr;  ///< Keeps the markers under the controls and the windows.
    Ref<Button> pauseBtn;
    Ref<Button> homeBtn;
    Ref<Button> leaveBtn;
    List<Color> grandeTypeColors;  ///< By the kind of grenade.
    Asset<AudioClip> startSound;
    Asset<AudioClip> finishSound;

    List<Ref<InterestAreaUI>> uiInterests;
    Ref<Canvas> canvas;
    bool _ready = false;
    bool _finished = false;
};

}  // namespace tolvane
