#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Game.h"

namespace tolvane {

/// Plays the two themes. In a battle the music swells with the number of enemies in the active zone.
class Music final : public Component {
public:
    void Describe(Fields& fields) override;

    void Menu();
    void Game();
    void ControllCount(int count);
    void KillEnemy(int count);
    /// The player has switched the music on or off.
    void UpdateSettings(bool on);

    Ref<AudioSource> aS;

private:
    /// Starts the clip, silent, unless the music is off; answers whether it did.
    bool Begin(Asset<AudioClip> clip);

    Asset<AudioClip> menuClip;
    Asset<AudioClip> gameClip;
    Tween volumeTween;
    int countEnemy = 0;
};

}  // namespace tolvane
