#pragma once

#include "engine/audio/synth/Recipe.h"
#include "engine/scene/Asset.h"

namespace tolvane::engine {

/// A sound effect or a piece of music. It is only a recipe until there are speakers to play it on.
struct AudioClip {
    static constexpr std::string_view kFolder = "sounds";

    void Describe(Fields& fields);

    synth::Recipe recipe;
    /// Each playing is up to this fraction higher or lower, so that a sound heard often does not drone.
    float pitchSpread = 0.0f;
};

}  // namespace tolvane::engine
