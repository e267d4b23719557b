/*
 * Draws each particle of the entity's system as a box in one skin, scaled from the effect's units
 * to the widget's. The system is looked up at every paint, and without one nothing shows.
 */
#include "engine/widgets/images/ParticleImage.h"

#include "engine/widgets/paint/Brush.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<ParticleImage> registered;
}

void ParticleImage::Describe(Fields& fields) {
    fields.Required("style", style);
    fields.Optional("unit", unit);
}

void ParticleImage::Paint(const Brush& brush) const {
    const Ref<ParticleSystem> system = entity->Get<ParticleSystem>();
    if (!system) {
        return;
    }
    system->ForEachParticle([&](const Emitter& emitter, const Particle& particle, const Affine&) {
        const Quat turn = Quat::Euler({0.0f, 0.0f, particle.angle});
        // A fresh copy for each particle, so that no tint or placing carries over to the next.
        Brush own = brush;
        own.Place(transform->ToWorld() *
                  Affine{turn * kRight, turn * kUp, kForward, particle.position * unit});
        own.tint = brush.tint * particle.color;
        own.glows = emitter.blend == Blend::additive;
        own.PaintBox(Rect::Around({}, Vec2{emitter.stretch, 1.0f} * (particle.size * unit)), style);
    });
}

}  // namespace tolvane::engine
