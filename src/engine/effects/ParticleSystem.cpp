/*
 * Keeps one record for each group of particles that sets out together and works the particles out
 * afresh from it at each draw. Play rewinds the timeline and joins the roster; from then on
 * Advance ages the records, lets Emit add new ones and drops those past their life. Once emitting
 * is over and no record is left, it replays or leaves the roster and reports.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/models/Lean.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<ParticleSystem> registered;
const RegisterAssets<ParticleEffect> registeredAssets;

void DrawModel(DrawList& list, const Emitter& emitter, const Particle& particle, const Affine& space) {
    const Affine placement =
        space *
        Affine::Of(particle.position, Quat::AngleAxis(particle.angle, particle.axis), kOne * particle.size);
    list.Add(emitter.model->WholeMesh(), placement,
             {.color = particle.color, .glow = emitter.glow, .castsShadow = emitter.shadow});
}

void DrawPicture(DrawList& list, const Emitter& emitter, const Particle& particle, const Affine& space) {
    const View& view = list.GetView();
    Vec3 right = kRight;
    Vec3 up = kForward;
    if (emitter.facing == Emitter::Facing::Motion) {
        // Right is square to both the motion and the line of sight, so up comes out as the
        // motion's direction across the screen, lengthened by the stretch.
        right = Cross(space.Vector(particle.velocity), view.Forward()).Normalized();
        up = Cross(view.Forward(), right) * emitter.stretch;
    } else {
        const Quat turn = emitter.facing == Emitter::Facing::Camera
                              ? view.rotation * Quat::AngleAxis(particle.angle, kForward)
                              : Quat::Euler({90.0f, particle.angle, 0.0f});
        right = turn * kRight;
        up = turn * kUp;
    }
    const float half = particle.size * space.x.Length() / 2.0f;
    const Texture* texture = emitter.texture ? emitter.texture : &Texture::SoftSpot();
    Vec3 center = space.Point(particle.position);
    if (emitter.facing == Emitter::Facing::Camera) {
        // Brought forward along the line of sight, or the ground would cut its lower half off.
        center = MoveTowards(center, view.position, half);
    }
    list.AddQuad(center, right * half, up * half,
                 {.color = particle.color, .blend = emitter.blend, .texture = texture});
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    fields.Required("effect", effect);
    fields.Optional("startColor", startColor);
    fields.Optional("playOnShow", playOnShow);
    fields.Optional("replay", replay);
    fields.Optional("realTime", realTime);
}

void ParticleSystem::Draw(DrawList& list) {
    if (emissions.empty()) {
        return;
    }
    // A flash has to stay on the tip of a gun that is drawn leaning.
    const Ref<Lean> lean = effect->attached ? entity->GetInParent<Lean>() : nullptr;
    const Affine tilt = lean ? lean->Tilt(list.GetView()) : Affine{};
    ForEachParticle([&](const Emitter& emitter, const Particle& particle, Affine space) {
        // Only the origin is tilted: particles shift with the lean, but their axes stay as they
        // were.
        space.origin = tilt.Point(space.origin);
        (emitter.model ? DrawModel : DrawPicture)(list, emitter, particle, space);
    });
}

void ParticleSystem::Play() {
    if (!IsRunning()) {
        return;
    }
    elapsed = 0.0f;
    fresh = emitting = playing = true;
    Systems::Join(this);
}

void ParticleSystem::Tint(const Emitter& emitter, Color color, Particle& particle) {
    // An alpha of 0.5 gives a strength of 1. An alpha of 0.25 gives 0.5, which halves the size of
    // a solid particle and the alpha of another.
    const float strength = Clamp01(color.a / kFullAlpha);
    const bool solid = emitter.model && particle.color.a >= 1.0f;
    particle.color = particle.color * color.WithAlpha(solid ? 1.0f : strength);
    particle.size *= solid ? strength : 1.0f;
}

void ParticleSystem::OnEnable() {
    if (playOnShow) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Clear();
    emitting = playing = false;
    Systems::Leave(this);
}

void ParticleSystem::Advance() {
    const float seconds = realTime ? Clock::RealDelta() : Clock::Delta();
    // This has to come before Emit, which gives new records the age they have at the end of this
    // frame. The other way round they would be aged twice.
    for (Emission& emission : emissions) {
        emission.age += seconds;
    }
    if (emitting) {
        Emit(seconds);
    }
    std::erase_if(emissions, [&](const Emission& emission) {
        return emission.age >= effect->emitters[emission.emitter].life.y;
    });
    if (emitting || !emissions.empty()) {
        return;
    }
    if (replay) {
        Play();
    } else {
        // Leaves the roster before the event is raised, so that a listener that calls Play is not
        // undone afterwards.
        playing = false;
        Systems::Leave(this);
        e_stopped.Raise();
    }
}

void ParticleSystem::Emit(float seconds) {
    const float before = elapsed;
    elapsed += seconds;
    emitting = effect->loop;
    for (int index = 0; index < effect->emitters.Count(); ++index) {
        const Emitter& emitter = effect->emitters[index];
        const float running = elapsed - emitter.delay;
        // True in the one frame that crosses the delay. With a delay of 0, the first frame's time
        // before is 0 and so not below it; fresh lets that burst through.
        if (emitter.burst > 0 && running >= 0.0f && (fresh || before < emitter.delay)) {
            Add(index, emitter.burst, running);
        }
        const int streamed = emitter.Streamed(elapsed, effect->loop);
        for (int number = emitter.Streamed(before, effect->loop); number < streamed; ++number) {
            // Number n is due n / rate seconds after the delay. At a rate of 10 and 0.25 s into
            // the stream, number 2 starts 0.05 s old, so a long frame does not bunch particles up.
            Add(index, 1, std::max(running - static_cast<float>(number) / emitter.rate, 0.0f));
        }
        // Without a loop, emitting lasts while at least one emitter has stream time left or, if it
        // has no rate, is still waiting out its delay.
        emitting |= running < (emitter.rate > 0.0f ? emitter.duration : 0.0f);
    }
    fresh = false;
}

void ParticleSystem::Add(int emitter, int count, float age) {
    emissions.push_back({emitter, count, age, DecorRandom().Bits(), startColor, transform->ToWorld()});
}

}  // namespace tolvane::engine
