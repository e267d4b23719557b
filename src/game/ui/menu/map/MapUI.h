#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class BaseWindow;
class LoadingUI;
struct BuildingSO;
struct Map;

/// The card of what is selected: a battle on the campaign map, or an object of the player's base.
class MapUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A battle's card, over its marker at the pixels `pos`.
    void Load(const Map& mapData, Vec2 pos);
    /// An object's card, `size` wide. What it shows follows from the object's kind.
    void Load(Ref<BaseWindow> bW, const BuildingSO& so, bool main, float size);
    void Unload();
    /// Leaves the menu for a battle, behind a loading screen.
    Task LoadLevel(int id);
    Ref<Widget> GetPlayRT() const { return btn->widget; }

private:
    void OnLoad() override;

    void Open(float width);
    void PlaceOver(Vec2 marker);
    void ShowButton(bool playable, std::string_view labelKey);
    void Play(int levelID, bool hard);

    Ref<Image> icon;
    Ref<Text> nameTmp;
    Ref<Button> btn;
    Ref<Text> btnTmp;
    Ref<Widget> arrowRt;  ///< Points at the marker. On an object's card it is the text of the stats.
    // Only a battle's card has these.
    Ref<Image> btnIcon;
    Ref<Button> hardcoreBtn;
    Picture closedSprite;
    Picture playSprite;
    Color openedColor;
    Color closedColor;
    Template<LoadingUI> loading;

    Ref<Widget> card;
    float height = 0.0f;  ///< As laid out; the card's own changes while it opens.
    Tween _tw;
};

}  // namespace tolvane
