#pragma once

#include <optional>

#include "game/world/zones/CaptureBox.h"

namespace tolvane {

/// The prize at the end of a level: its own item the first time, and a piece of another after that.
class FinishBox final : public CaptureBox {
public:
    void Describe(Fields& fields) override;

    /// Lets it be captured, and shows its marker.
    void ActivateChest();

    int itemToOpen = -1;
    bool activated = false;

private:
    /// An item, and how much of it the player had and will have.
    struct Reward {
        int id = -1;
        float was = 0.0f;
        float now = 0.0f;
    };

    void OnStart() override;
    bool CanBeCaptured() const override { return activated; }
    void GiveContents() override;

    /// Keeps the record's note of which item is being pieced together.
    std::optional<Reward> ChooseReward() const;

    Ref<Transform> capTr;  ///< The lid.
};

}  // namespace tolvane
