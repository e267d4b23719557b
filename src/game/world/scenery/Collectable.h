#pragma once

#include "engine/physics/Contacts.h"
#include "game/Game.h"

namespace tolvane {

/// A pickup that vanishes with a sparkle when the player walks into it. It is worth nothing.
class Collectable final : public Component, public TriggerListener {
public:
    // What a pooled thing answers to. A pickup is placed in its level, so there is nothing to do.
    void Activate(int /*grandeID*/) {}
    void DeleteObj() {}
    void Reset() {}

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Marks what belongs to a pickup's progress.
class CollectProgress final : public Component {};

/// Marks a tree.
class Tree final : public Component {};

}  // namespace tolvane
