#pragma once

#include "apps/driver/monkey/MemoryWatch.h"
#include "apps/driver/monkey/Paws.h"

namespace tolvane {

/// Plays at random, to find what no sensible player would. Chance alone never wins a battle, so he lets the
/// bots play for spells, and jogs their elbows.
///
/// He throws at the first fault, at a screen with no way out, at a battle that has seized up, and when the
/// game grows. What he reached goes into the playtest's result.
class Monkey {
public:
    explicit Monkey(Playtest& playtest);
    ~Monkey();

    void Play(Seconds duration);

    /// Called after each frame.
    std::function<void()> watch;

private:
    /// How he treats one visit to a scene.
    struct Mood {
        float wildness = 1.0f;  ///< The share of the spells in a battle that he takes from the bots.
        bool staysOn = false;   ///< He does not aim at the buttons that leave a battle or a tab.
        double leavesAt = 0.0;
    };

    /// These end whatever he is doing, however deep in a bot's action.
    struct SceneChanged {};
    struct TimeIsUp {};

    void AfterStep();
    void EnterScene();
    void NoteWindows();

    void MenuSpell();
    void SetOutForBattle();
    void BattleSpell();
    void FidgetFor(float seconds);
    void LetBotsPlay(float seconds);
    void CheckBattleRuns();
    void Rest();
    void Leave();

    Playtest& playtest;
    RandomStream random;
    Paws paws;
    MemoryWatch memory;
    Mood mood;
    Ref<Entity> scene;
    double end = 0.0;
    float gesturesPerSecond = 0.0f;
    bool leaving = false;

    // What he has reached.
    std::map<std::string, int> scenes;
    std::map<std::string, int> windows;
    List<std::string> openWindows;
    int waysOut = 0;
};

}  // namespace tolvane
