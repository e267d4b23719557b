/*
 * A component that records its own lifecycle, so that tests can compare the order of steps across
 * several entities. The callbacks write to one static journal, which a test empties through
 * TakeJournal, and two optional hooks let it run code inside an update or a destruction.
 */
#pragma once

#include <functional>

#include "tests/support/SceneTest.h"

namespace tolvane {

/// Writes what happens to it into one journal, as "name.step ".
class Probe final : public engine::Component {
public:
    enum class Mood { Calm, с4 };

    void Describe(engine::Fields& fields) override {
        fields.Optional("count", count);
        fields.Optional("mood", mood);
        fields.Optional("other", other);
        fields.Optional("places", places);
        fields.Optional("spawns", spawns);
        fields.Optional("text", text);
        fields.Optional("hidesItself", hidesItself);
        fields.Check(count >= 0, "count is negative");
    }

    // Leaves the journal empty, so the next call returns only what was noted since.
    static std::string TakeJournal() { return std::exchange(journal, {}); }

    int count = 0;
    Mood mood = Mood::Calm;
    engine::Ref<Probe> other;
    engine::List<engine::Ref<engine::Transform>> places;
    engine::Template<Probe> spawns;
    engine::TextKey text;
    bool hidesItself = false;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

private:
    void Note(std::string_view step) const { journal += engine::Concat(entity->name, ".", step, " "); }

    void OnCreate() override {
        Note("create");
        // Runs during creation, after its note, so a probe can go inactive before anything later
        // happens to it.
        entity->SetActive(!hidesItself);
    }

    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }

    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }

    void OnDestroy() override {
        // Noted before the hook runs, so whatever the hook causes is journalled after it.
        Note("destroy");
        if (onDestroy) {
            onDestroy();
        }
    }

    static inline std::string journal;
};

inline const engine::RegisterComponents<Probe> kProbeRegistered;

}  // namespace tolvane
