#pragma once

#include "apps/driver/bot/Hazards.h"
#include "apps/driver/bot/Thumbs.h"

namespace tolvane {

class Defensive;

enum class PlayStyle {
    Careful,   ///< Takes cover, dodges, chooses his grenades and looks about for help.
    Careless,  ///< Walks straight on, takes only the help that lies by the road, and stands to throw.
};

/// Walks and fights in any battle, campaign or versus, as a decent player would. Each action plays for a
/// moment, so call one after another until the battle is over. Make a new bot for each battle.
class FightingBot {
public:
    explicit FightingBot(Playtest& playtest, PlayStyle style = PlayStyle::Careful);

    /// Fights whoever is in range, or else walks toward `goal`.
    void Advance(Vec3 goal);
    /// Walks toward `goal` past any enemy.
    void Run(Vec3 goal);
    /// Gets within a throw of something that is no enemy, and throws at it.
    void Demolish(Vec3 obstacle);
    /// Takes the thumb off the joystick, as a window needs it.
    void LetGo() { thumbs.Steer(kZero); }

    /// An enemy is in range.
    static bool IsEngaged();

private:
    void Fight(Ref<Transform> enemy, Vec3 goal);
    /// Notes whether the grenades have done harm, and answers for how many seconds they have not.
    double TrackFruitlessTime();
    /// Zero to stand, which in the campaign also throws.
    Vec3 Footwork(Vec3 enemy, bool loaded);
    Vec3 Retreat(Vec3 enemy) const;
    Vec3 Sidestep(Vec3 enemy);
    Ref<Defensive> ChooseCover(Vec3 enemy) const;
    void UseGrenade(int slot);
    /// Goes this way for a moment, as far as the hazards allow.
    void Move(Vec3 wish);

    Playtest& playtest;
    const PlayStyle style;
    Thumbs thumbs;
    Hazards hazards;
    int damageDealt = 0;
    double lastSuccess = 0.0;  ///< When the grenades last did harm, or there was nobody to harm.
    float side = 1.0f;         ///< Which way he sidesteps.
    double nextTurn = 0.0;
};

}  // namespace tolvane
