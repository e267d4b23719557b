#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/widgets/controls/Slider.h"
#include "game/Game.h"

namespace tolvane {

/// The four settings that the menu and the pause window both offer. A change takes effect at once; only one
/// of the graphics level is also saved at once.
class SettingsBars final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the settings as they are, and follows the bars from now on.
    void Open();
    void Close();
    /// From 0 to 2.
    void UpdateGraphic(int level);

private:
    void MoveGraphic(float value);
    void MoveMusic(float value);
    void MoveVibro(float value);
    static void MoveVolume(float value);
    /// Answers whether `value` flipped the setting. The very middle of a bar flips nothing.
    bool Flip(int& setting, float value, std::string_view name) const;

    Ref<Slider> graphic;
    Ref<Slider> audioSb;
    Ref<Slider> music;
    Ref<Slider> vibro;
    Asset<AudioClip> clickSound;

    // What the bars stand for, so that a drag within one step changes nothing.
    int currentGraphic = 0;
    int currentVibro = 1;
    int currentMusic = 1;
};

}  // namespace tolvane
