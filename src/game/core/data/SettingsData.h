#pragma once

#include "game/Game.h"

namespace tolvane {

/// What the player has chosen in the settings. The fields' names and order are its stored form.
struct SettingsData {
    void Describe(Fields& fields) {
        fields.Optional("graphic", graphic);
        fields.Optional("vibro", vibro);
        fields.Optional("fps", fps);
        fields.Optional("volume", volume);
        fields.Optional("music", music);
    }

    int FrameRate() const { return graphic == 2 ? 60 : graphic == 1 ? 44 : 30; }

    int graphic = 1;  ///< 0, 1 or 2.
    int vibro = 1;    ///< On above 0.
    int fps = 0;      ///< Stored, and never read.
    float volume = 0.5f;
    int music = 1;  ///< Off at 0.
};

}  // namespace tolvane
