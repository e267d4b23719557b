#pragma once

#include "engine/models/Outline.h"
#include "game/core/data/BuildingSO.h"

namespace tolvane {

/// An object in the base editor: the looks of a catalogue entry, with none of its behaviour.
class BuildingData final : public Component {
public:
    static constexpr Color kSelectedColor = kWhite;
    static constexpr Color kBlockedColor{1.0f, 0.0f, 0.0f};

    static Ref<BuildingData> Create(const BuildingSO& entry, const SpawnPlace& place);
    /// Which of the base's limits it counts against: 0 for a unit, 1 for a mine, 2 for anything else.
    static int KindOf(const BuildingSO& entry);

    void Highlight(Color color);
    void SlideTo(Vec3 position);
    /// Ends a slide at its goal.
    void Settle() const { slide.Complete(); }

    const BuildingSO* buildingSO = nullptr;
    Ref<Outline> outline;
    bool mainBuilding = false;

private:
    Tween slide;
};

}  // namespace tolvane
