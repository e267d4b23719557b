#pragma once

#include "engine/physics/Contacts.h"
#include "game/Game.h"

namespace tolvane {

/// A pickup that vanishes with a sparkle when the player walks into it. It is worth nothing.
class Collectable final : public Component, public TriggerListener {
public:
private:
    void OnTriggerEnter(Collider& other) override;
};

/// Marks a tree.
class Tree final : public Component {};

}  // namespace tolvane
