/*
 * Plays the menu and battle themes at a loudness built from the player's settings. Both start
 * silent through Begin; the menu then fades in, while a battle gets its volume from ControllCount
 * as the number of enemies changes. KillEnemy works from the last count that was passed on.
 */
#include "game/core/data/Music.h"

#include "engine/scene/Scenes.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<Music> registered;

constexpr Seconds kMenuFadeTime = 5s;
constexpr Seconds kBattleFadeTime = 2s;
constexpr float kVolumePerEnemy = 0.25f;
constexpr float kQuietestBattle = 0.1f;

const SettingsData& Chosen() {
    return GameData::init->settingsData;
}

bool IsOn() {
    return Chosen().music != 0;
}

}  // namespace

void Music::Describe(Fields& fields) {
    fields.Required("aS", aS);
    fields.Required("menuClip", menuClip);
    fields.Required("gameClip", gameClip);
}

void Music::Menu() {
    if (Begin(menuClip)) {
        Animate(aS).Fade(Chosen().volume, kMenuFadeTime);
    }
}

void Music::Game() {
    Begin(gameClip);
}

void Music::ControllCount(int count) {
    if (!IsOn()) {
        return;
    }
    countEnemy = count;
    // Four enemies reach full strength. Two enemies at a chosen volume of 0.5 give 0.5 * 0.5 =
    // 0.25.
    const float volume = Clamp01(static_cast<float>(count) * kVolumePerEnemy) * Chosen().volume;
    // The previous fade has to end first, or two would drive the same volume when counts change
    // within two seconds.
    volumeTween.Kill();
    // The lower bound keeps the theme audible when no enemies are left.
    volumeTween = Animate(aS).Fade(std::clamp(volume, kQuietestBattle, 1.0f), kBattleFadeTime);
}

void Music::KillEnemy(int count) {
    ControllCount(countEnemy - count);
}

void Music::UpdateSettings(bool on) {
    if (!on) {
        aS->Stop();
    } else if (Scenes::ActiveIndex() == GameData::kMenuScene) {
        Menu();
    } else {
        Game();
    }
}

bool Music::Begin(Asset<AudioClip> clip) {
    aS->SetClip(clip);
    if (!IsOn()) {
        aS->Stop();
        return false;
    }
    aS->volume = 0.0f;
    aS->loop = true;
    aS->Play();
    return true;
}

}  // namespace tolvane
