/*
 * Ties four sliders to the stored settings and applies each change as the bar moves. Open copies
 * the settings into the `current` fields and the bars before it hooks up the handlers, and Close
 * unhooks them. The handlers compare a bar's place with those fields, so a drag acts only when it
 * crosses into another step. Volume has no steps and follows each movement.
 */
#include "game/ui/common/SettingsBars.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "game/core/data/GameData.h"
#include "game/core/data/Music.h"

namespace tolvane {
namespace {

const RegisterComponents<SettingsBars> registered;

// Places along a bar, from 0 to 1.
constexpr float kLowUpTo = 0.35f;
constexpr float kHighFrom = 0.65f;
constexpr float kMiddle = 0.5f;
// Puts levels 0, 1 and 2 at 0, 0.4 and 0.8, each inside its own band of the bar as MoveGraphic
// reads it.
constexpr float kLevelsPerBar = 2.5f;

SettingsData& Chosen() {
    return GameData::init->settingsData;
}

}  // namespace

void SettingsBars::Describe(Fields& fields) {
    fields.Required("graphic", graphic);
    fields.Required("audioSb", audioSb);
    fields.Required("music", music);
    fields.Required("vibro", vibro);
    fields.Required("clickSound", clickSound);
}

void SettingsBars::Open() {
    currentGraphic = Chosen().graphic;
    currentVibro = Chosen().vibro;
    currentMusic = Chosen().music;
    Log::Error("Graphic: ", currentGraphic);
    // Set without notifying, so that showing the stored values never counts as a change by the
    // player.
    graphic->SetValueWithoutNotify(static_cast<float>(currentGraphic) / kLevelsPerBar);
    audioSb->SetValueWithoutNotify(Chosen().volume);
    music->SetValueWithoutNotify(static_cast<float>(currentMusic));
    vibro->SetValueWithoutNotify(static_cast<float>(currentVibro));
    graphic->e_changed.Replace(this, &SettingsBars::MoveGraphic);
    audioSb->e_changed.Replace(this, &SettingsBars::MoveVolume);
    music->e_changed.Replace(this, &SettingsBars::MoveMusic);
    vibro->e_changed.Replace(this, &SettingsBars::MoveVibro);
}

void SettingsBars::Close() {
    for (const Ref<Slider>& bar : {graphic, audioSb, music, vibro}) {
        bar->e_changed.Clear();
    }
}

// The level is passed on as it is, without a range check, so the caller has to keep it from 0 to
// 2.
void SettingsBars::UpdateGraphic(int level) {
    Log::Error("Quality ", level);
    Chosen().graphic = currentGraphic = level;
    GameData::init->SaveSettings();
    Platform::SetQualityLevel(level);
}

void SettingsBars::MoveGraphic(float value) {
    // Below 0.35 is level 0, above 0.65 is level 2, and between them is 1. A value exactly on
    // either border changes nothing.
    const int level = value < kLowUpTo ? 0 : value > kHighFrom ? 2 : 1;
    if (level != currentGraphic && value != kLowUpTo && value != kHighFrom) {
        UpdateGraphic(level);
        Audio::Play(clickSound);
    }
}

void SettingsBars::MoveVolume(float value) {
    Log::Error("Update Audio: ", value);
    Chosen().volume = value;
    Audio::SetMasterVolume(value);
}

void SettingsBars::MoveMusic(float value) {
    if (Flip(currentMusic, value, "music")) {
        Chosen().music = currentMusic;
        GameData::init->music->UpdateSettings(currentMusic != 0);
    }
}

void SettingsBars::MoveVibro(float value) {
    if (Flip(currentVibro, value, "Vibro")) {
        Chosen().vibro = currentVibro;
    }
}

// `setting` is the caller's `current` field, updated here, so the caller only has to store and
// apply it. With the setting at 0, a value of 0.6 flips it to 1, and a further move to 0.9 answers
// false.
bool SettingsBars::Flip(int& setting, float value, std::string_view name) const {
    const int wanted = value > kMiddle ? 1 : 0;
    if (value == kMiddle || wanted == setting) {
        return false;
    }
    Log::Error(name, wanted == 1 ? " On" : " Off");
    setting = wanted;
    Audio::Play(clickSound);
    return true;
}

}  // namespace tolvane
