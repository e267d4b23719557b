#include "engine/navigation/NavAgent.h"

#include "engine/navigation/detour/Navigation.h"
#include "engine/physics/TimeSpent.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<NavAgent> registered;

/// Callers wait for the distance in space to come within the stopping distance, also on a slope.
constexpr float kStoppingShare = 0.9f;
constexpr float kArrivalTolerance = 1e-3f;
/// How far ahead it begins to step aside for another agent, and how sharply at most.
constexpr float kLookAhead = 3.0f;
constexpr float kSidestep = 2.5f;
constexpr float kElbowRoom = 0.2f;
/// Over the last stretch it heeds nobody, so that it arrives even where someone is standing.
constexpr float kLastStretch = 0.8f;
constexpr float kJostleSpeed = 2.0f;
/// Jostling takes at most this share of a walker's step, so that no crowd can hold it back for good.
constexpr float kJostleShare = 0.6f;
/// An overlap this small is let be, so that a group comes to rest.
constexpr float kJostleSlack = 0.05f;
/// One that has been steered behind a corner and makes less than this share of its step plans again.
constexpr float kHeldUpShare = 0.25f;
constexpr float kLongestHoldUpSeconds = 0.25f;

}  // namespace

void NavAgent::Describe(Fields& fields) {
    fields.Optional("speed", speed);
    fields.Optional("acceleration", acceleration);
    fields.Optional("angularSpeed", angularSpeed);
    fields.Optional("stoppingDistance", stoppingDistance);
    fields.Optional("radius", radius);
    fields.Optional("updateRotation", updateRotation);
    fields.Check(acceleration > 0.0f, "an acceleration above 0");
}

bool NavAgent::SetDestination(Vec3 point) {
    const TimeSpent timed(Navigation::Current().timeSpent);
    destination.reset();
    const TiledMesh* mesh = FindFooting();
    if (!mesh) {
        Halt();
        return false;
    }
    destination = point;
    everSent = true;
    Plan(*mesh);
    return reachable;
}

float NavAgent::RemainingDistance() {
    const TimeSpent timed(Navigation::Current().timeSpent);
    return FindFooting() && !route.IsEmpty() ? route.LengthFrom(place->position) : distanceLeftOver;
}

bool NavAgent::Warp(Vec3 point) {
    const TimeSpent timed(Navigation::Current().timeSpent);
    transform->SetPosition(point);
    destination.reset();
    Halt();
    return FindFooting() != nullptr;
}

void NavAgent::OnEnable() {
    Navigation::Current().Add(*this);
}

void NavAgent::OnDisable() {
    Navigation::Current().Remove(*this);
    destination.reset();
    place.reset();
    lastSeenAt.reset();
    Halt();
}

const TiledMesh* NavAgent::FindFooting() {
    if (!IsRunning()) {
        return nullptr;
    }
    const TiledMesh* mesh = Navigation::Current().Mesh(Navigation::kAgentArea);
    FindFootingOn(mesh);
    return place ? mesh : nullptr;
}

void NavAgent::FindFootingOn(const TiledMesh* mesh) {
    const int version = Navigation::Current().MeshVersion();
    if (std::exchange(meshVersion, version) == version && lastSeenAt == transform->Position()) {
        return;
    }
    lastSeenAt = transform->Position();
    place = mesh ? mesh->Nearest(*lastSeenAt, Navigation::kSnapDistance) : std::nullopt;
    if (!place) {
        Halt();
        return;
    }
    StepTo(*place);
    if (destination) {
        Plan(*mesh);
    }
}

void NavAgent::Plan(const TiledMesh& mesh) {
    const std::optional<MeshPoint> end = mesh.Nearest(*destination, Navigation::kSnapDistance);
    reachable = end && route.Plan(mesh, *place, *end);
    secondsHeldUp = 0.0f;
    if (!end || route.IsEmpty()) {
        Halt();
    }
}

void NavAgent::Halt() {
    route.Clear();
    velocity = kZero;
    distanceLeftOver = 0.0f;
}

void NavAgent::Move(const TiledMesh& mesh, std::span<NavAgent* const> crowd) {
    if (!place) {
        return;
    }
    if (IsWalking()) {
        Walk(mesh, crowd);
        return;
    }
    velocity = kZero;
    if (const Vec3 push = everSent ? Jostle(crowd) : kZero; push != kZero) {
        StepTo(mesh.Slide(*place, place->position + push * (kJostleSpeed * Clock::Delta())));
    }
}

void NavAgent::Walk(const TiledMesh& mesh, std::span<NavAgent* const> crowd) {
    route.Advance(mesh, *place);
    const Vec3 from = place->position;
    const float remaining = route.LengthFrom(from);
    const float toGo = remaining - stoppingDistance * kStoppingShare;
    if (toGo <= kArrivalTolerance) {
        Halt();
        distanceLeftOver = std::min(remaining, stoppingDistance);
        destination = reachable ? std::nullopt : destination;
        return;
    }

    const float delta = Clock::Delta();
    const Vec3 toCorner = (route.NextCorner() - from).Flat();
    const bool heedsOthers = toGo > kLastStretch;
    const Vec3 direction = SteerAround(crowd, toCorner.Normalized(), heedsOthers ? toGo : 0.0f);
    // Only the part of its speed that goes the new way is kept, so it slows for a sharp turn.
    const float pace = std::min({std::max(0.0f, Dot(velocity, direction)) + acceleration * delta,
                                 std::sqrt(2 * acceleration * toGo), std::max(0.0f, speed)});
    const float stride = std::min({pace * delta, toCorner.Length(), toGo});
    const Vec3 push = heedsOthers ? Jostle(crowd) * (stride * kJostleShare) : kZero;
    StepTo(mesh.Slide(*place, from + direction * stride + push));
    velocity = direction * pace;

    if (updateRotation && pace > 0.0f && angularSpeed > 0.0f) {
        transform->SetRotation(
            RotateTowards(transform->Rotation(), Quat::LookRotation(direction), angularSpeed * delta));
    }
    const bool heldUp = (place->position - from).Flat().Length() < stride * kHeldUpShare;
    secondsHeldUp = heldUp ? secondsHeldUp + delta : 0.0f;
    if (secondsHeldUp > kLongestHoldUpSeconds) {
        Plan(mesh);
    }
}

Vec3 NavAgent::SteerAround(std::span<NavAgent* const> crowd, Vec3 direction, float remaining) const {
    const Vec3 right = Cross(kUp, direction);
    const float lookAhead = std::min(kLookAhead, remaining);
    float sidestep = 0.0f;
    for (const NavAgent* other : crowd) {
        const Vec3 offset = other->place ? other->place->position - place->position : kZero;
        const float ahead = Dot(offset, direction);
        const float aside = Dot(offset, right);
        const float room = radius + other->radius + kElbowRoom;
        if (ahead > 0.0f && ahead < lookAhead && std::abs(aside) < room) {
            // Two that meet head on both keep to their own right.
            const float away = aside > kArrivalTolerance ? -1.0f : 1.0f;
            sidestep += away * (1.0f - std::abs(aside) / room) * (1.0f - ahead / kLookAhead);
        }
    }
    return (direction + right * (std::clamp(sidestep, -1.0f, 1.0f) * kSidestep)).Normalized();
}

Vec3 NavAgent::Jostle(std::span<NavAgent* const> crowd) const {
    Vec3 push;
    bool comesFirst = false;
    for (const NavAgent* other : crowd) {
        comesFirst = comesFirst || other == this;
        // Those who stand keep their place against those who pass.
        if (other == this || !other->place || (!IsWalking() && other->IsWalking())) {
            continue;
        }
        const Vec3 offset = place->position - other->place->position;
        const float room = radius + other->radius;
        if (offset.SqrLength() < (room - kJostleSlack) * (room - kJostleSlack)) {
            const Vec3 away = offset.Flat().Normalized();
            const Vec3 tieBreak = comesFirst ? kRight : -kRight;
            push += (away == kZero ? tieBreak : away) * (2.0f * (1.0f - offset.Length() / room));
        }
    }
    return MoveTowards(kZero, push, 1.0f);
}

void NavAgent::StepTo(const MeshPoint& next) {
    place = next;
    transform->SetPosition(next.position);
    lastSeenAt = transform->Position();
}

}  // namespace tolvane::engine
