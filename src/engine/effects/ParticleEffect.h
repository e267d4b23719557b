#pragma once

#include "engine/effects/Emitter.h"

namespace tolvane::engine {

/// What a ParticleSystem plays.
struct ParticleEffect {
    static constexpr std::string_view kFolder = "particles";

    void Describe(Fields& fields) {
        fields.Optional("loop", loop);
        fields.Optional("attached", attached);
        fields.Required("emitters", emitters);
    }

    bool loop = false;      ///< The emitters' streams go on until it is stopped.
    bool attached = false;  ///< Particles move with the entity, instead of staying where they were emitted.
    List<Emitter> emitters;
};

}  // namespace tolvane::engine
