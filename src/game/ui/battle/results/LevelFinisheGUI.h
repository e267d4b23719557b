#pragma once

#include "game/core/battle/Target.h"
#include "game/ui/battle/IconRewardUI.h"

namespace tolvane {

/// The victory window. It scores the battle and, once its opening has played or been skipped, pays for it and
/// offers the ways on.
class LevelFinisheGUI final : public Component {
public:
    void Describe(Fields& fields) override;

    Task Activate();
    /// Lists what was gained, and the kills by kind.
    void ActivateMissionData(int money, int exp, const List<Target::EnemyInfo>& enemyes);

private:
    void MeasurePanels();
    void SetUpOpening();
    Sequence Opening(int starCount);
    Tween ShowStar(Ref<Entity> star);
    void Finish();
    void BindButtons(int allMoney);
    /// Adds an icon that grows from `fromSize` after `delay`.
    Ref<IconRewardUI> AddIcon(const Widget& root, const Picture& icon, int count, Vec2 fromSize,
                              Seconds delay);
    void ListKills(const List<Target::EnemyInfo>& kills, Seconds delay);

    Ref<Image> bgImg;
    Ref<Widget> headerRt;
    Ref<Widget> lightRt;   ///< Spins behind the header.
    Ref<Widget> finderRt;  ///< The panel of rewards and kills.
    Ref<CanvasGroup> finderCG;
    Ref<Widget> botMenuRt;
    Ref<Widget> mainBtnsRt;
    Ref<Widget> rewardRoot;
    Ref<Widget> killRoot;
    Ref<Text> headerTmp;
    Ref<Text> extraBonusTmp;  ///< The money that is paid.
    List<Ref<Entity>> stars;
    Ref<Button> clickBtn;
    Ref<Button> videoBtn;
    Ref<Button> homeBtn;
    Ref<Button> nextLevelBtn;
    Ref<Layout> layoutGroup;  ///< Places the panels once, before they move.
    Template<IconRewardUI> rewardUI;
    Picture moneySprite;
    Picture expSprite;
    Picture allySprite;
    Asset<AudioClip> openSound;
    Asset<AudioClip> starSound;
    Asset<AudioClip> paySound;

    // The panels' heights as they were laid out.
    float headerH = 0.0f;
    float collectedH = 0.0f;
    float bottomH = 0.0f;
    Ref<IconRewardUI> moneyUI;
};

}  // namespace tolvane
