#pragma once

#include "engine/effects/ParticleEffect.h"
#include "engine/models/Drawable.h"
#include "engine/scene/Roster.h"

namespace tolvane::engine {

/// All the particles of one effect. It emits late in the frame, so an effect can be shown first and placed
/// afterwards. It only notes what was emitted when and where: undrawn, that is its whole cost, and it ends at
/// the same moment. Hiding it stops and clears it, without a report.
class ParticleSystem final : public Drawable {
public:
    /// Pooled effects are handed out with this alpha, so it is the one at which particles are at full
    /// strength.
    static constexpr float kFullAlpha = 0.5f;

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override;

    /// From the start; particles already out live on. Does nothing while it is hidden.
    void Play();
    /// Emits no more; particles already out live on.
    void Stop() { emitting = false; }
    /// Removes the particles that are out.
    void Clear() { emissions.clear(); }
    /// Emitting, or with particles still out.
    bool IsPlaying() const { return playing; }

    /// Calls `visit(emitter, particle, placement)` for each living particle, with the space it is in.
    template <class Visit>
    void ForEachParticle(Visit&& visit) const {
        for (const Emission& emission : emissions) {
            const Emitter& emitter = effect->emitters[emission.emitter];
            for (int i = 0; i < emission.count; ++i) {
                if (std::optional<Particle> particle = emitter.At(emission.age, emission.seed, i)) {
                    Tint(emitter, emission.color, *particle);
                    visit(emitter, *particle, effect->attached ? transform->ToWorld() : emission.placement);
                }
            }
        }
    }

    /// Multiplies the colours of particles emitted from now on. Solid ones shrink instead of fading.
    Color startColor = kWhite.WithAlpha(kFullAlpha);
    /// Its last particle is gone, and no more will come.
    Event<> e_stopped;

private:
    using Systems = Roster<ParticleSystem, Phase::Effects>;
    friend Systems;

    /// Particles that set out together.
    struct Emission {
        int emitter = 0;
        int count = 0;
        float age = 0.0f;
        std::uint64_t seed = 0;
        Color color;
        Affine placement;
    };

    static void Tint(const Emitter& emitter, Color color, Particle& particle);

    void OnEnable() override;
    void OnDisable() override;
    void Advance();
    void Emit(float seconds);
    void Add(int emitter, int count, float age);

    Asset<ParticleEffect> effect;
    bool playOnShow = true;
    bool replay = false;    ///< Starts over whenever it has run out, and so never reports a stop.
    bool realTime = false;  ///< For the interface, which moves while the game is paused.
    std::vector<Emission> emissions;
    float elapsed = 0.0f;
    bool fresh = false;  ///< Played, but yet to emit.
    bool emitting = false;
    bool playing = false;
};

}  // namespace tolvane::engine
