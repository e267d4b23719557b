/*
 * Rebuilds a particle from its age, seed and index, and keeps nothing between calls. Streamed
 * tells how many have left by a given time; At draws one particle's random values in a fixed
 * sequence, then moves it through either Bounce or Fly. The sequence matters: a draw that is
 * added, dropped or moved in At changes the values that come after it.
 */
#include "engine/effects/Emitter.h"

#include "engine/base/Random.h"
#include "engine/effects/Bounce.h"

namespace tolvane::engine {
namespace {

/// Successive particles go this much farther round, which leaves no gaps however few they are.
constexpr float kGoldenAngle = 137.508f;
constexpr float kHeadingJitter = 20.0f;

float Draw(RandomStream& random, Vec2 range) {
    return random.Range(range.x, range.y);
}

float Along(std::span<const float> values, float t) {
    // Three values at a t of 0.75 give a place of 1.5, halfway between the second and the third.
    // There must be at least one value, as Describe checks, since size() - 1 would wrap round on
    // none.
    const float place = t * static_cast<float>(values.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], Repeat(place, 1.0f));
}

void Fly(const Emitter& emitter, Vec3 launch, float age, Particle& particle) {
    const float slowing = std::exp(-emitter.drag * age);
    // The distance covered by a speed of 1 that dies away exponentially. With no drag that formula
    // would divide by 0, so the plain age stands in.
    const float travel = emitter.drag > 0.0f ? (1.0f - slowing) / emitter.drag : age;
    const Vec3 fall = kDown * (emitter.gravity * age);
    // Half the falling speed is its average so far. With a gravity of 10 and an age of 2 the speed
    // is 20, and the drop is 20 units.
    particle.position += launch * travel + (emitter.drift + fall / 2.0f) * age;
    particle.velocity = launch * slowing + emitter.drift + fall;
}

}  // namespace

void Emitter::Describe(Fields& fields) {
    fields.Optional("model", model);
    fields.Optional("texture", texture);
    fields.Optional("facing", facing);
    fields.Optional("blend", blend);
    fields.Optional("glow", glow);
    fields.Optional("shadow", shadow);
    fields.Optional("stretch", stretch);

    fields.Optional("delay", delay);
    fields.Optional("burst", burst);
    fields.Optional("rate", rate);
    fields.Check(burst > 0 || rate > 0.0f, "an emitter has a burst or a rate");
    fields.Optional("duration", duration);

    fields.Required("life", life);
    fields.Check(life.x > 0.0f && life.x <= life.y, "life is more than 0, and the lesser comes first");
    fields.Optional("offset", offset);
    fields.Optional("direction", direction);
    fields.Optional("spread", spread);
    fields.Optional("radius", radius);
    fields.Optional("speed", speed);
    fields.Optional("drag", drag);
    fields.Optional("drift", drift);
    fields.Optional("gravity", gravity);
    fields.Optional("bounces", bounces);
    fields.Check(!bounces || gravity > 0.0f, "what bounces needs gravity");
    fields.Optional("orbit", orbit);
    fields.Optional("angle", angle);
    fields.Optional("spin", spin);
    fields.Optional("size", size);
    fields.Optional("sizes", sizes);
    fields.Check(!sizes.empty(), "sizes has at least one");
    fields.Optional("colors", colors);
    fields.Optional("tints", tints);
}

int Emitter::Streamed(float seconds, bool looping) const {
    // Nothing leaves during the delay. With a delay of 1 and a rate of 10, 1.25 seconds give 2.5,
    // which is rounded up to 3, so the first leaves as soon as the delay is over.
    const float streaming = std::clamp(seconds - delay, 0.0f, looping ? kInfinity : duration);
    return CeilToInt(streaming * rate);
}

std::optional<Particle> Emitter::At(float age, std::uint64_t seed, int index) const {
    RandomStream shared(seed);
    const float firstHeading = shared.Range(0.0f, 360.0f);
    // The first heading comes from the seed alone, so particles emitted together share it and
    // spread round from there. The index then gives each a stream of its own.
    RandomStream random(shared.Bits() + static_cast<std::uint64_t>(index));
    const float t = age / Draw(random, life);
    if (t >= 1.0f) {
        return std::nullopt;
    }
    const float heading =
        firstHeading + kGoldenAngle * static_cast<float>(index) + random.Range(0.0f, kHeadingJitter);
    // A spread of 0 goes straight along the direction, whatever the heading.
    const Vec3 way =
        Quat::FromTo(kUp, direction) * (Quat::Euler({Draw(random, spread), heading, 0.0f}) * kUp);

    Particle particle;
    particle.position = offset + way * Draw(random, radius);
    particle.size = Draw(random, size) * Along(sizes, t);
    particle.color = colors.At(t) * tints.At(random.Value());
    particle.axis = random.InsideUnitSphere();
    particle.angle = Draw(random, angle);
    const float turning = Draw(random, spin);
    const Vec3 launch = way * Draw(random, speed);
    if (bounces) {
        // The floor is at y 0 of the emitter's space. The way and the turning both run on travel,
        // so they slow down together at each bounce and stop together.
        const Bounce bounce = Bounce::After(age, particle.position.y, launch.y, gravity);
        particle.position = (particle.position + launch * bounce.travel).WithY(bounce.height);
        particle.velocity = launch + kDown * (gravity * age);
        particle.angle += turning * bounce.travel;
    } else {
        Fly(*this, launch, age, particle);
        particle.angle += turning * age;
    }
    // Comes last, so that it turns the whole path, offset included.
    if (orbit != 0.0f) {
        particle.position = Quat::AngleAxis(orbit * age, kUp) * particle.position;
    }
    return particle;
}

}  // namespace tolvane::engine
