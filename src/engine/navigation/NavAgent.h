#pragma once

#include <optional>
#include <span>

#include "engine/navigation/Route.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Walks its entity over the "Humanoid" mesh and around the other agents. When code moves the transform the
/// agent follows, and keeps it on the mesh. One that has never been sent anywhere is not jostled by the
/// others.
class NavAgent final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Sets out for the point of the mesh nearest to `point`, and answers whether there is a way. If the way
    /// is barred it goes as near as it can, and on when the way opens. If the agent or the point is far from
    /// the mesh, or the agent is not running, it stays.
    bool SetDestination(Vec3 point);
    /// Along the way, right from the moment the destination is set. With nowhere to go it is 0.
    float RemainingDistance();
    Vec3 Velocity() const { return velocity; }
    /// Puts it at the point at once and forgets the destination. Answers whether it is on the mesh there.
    bool Warp(Vec3 point);

    float speed = 3.5f;
    float acceleration = 20.0f;
    float angularSpeed = 720.0f;  ///< Degrees a second at which it turns to face the way it walks.
    /// It stops a little nearer to its destination than this.
    float stoppingDistance = 0.0f;
    float radius = 0.4f;  ///< Kept from other agents.
    /// Holds it where it is without forgetting the destination.
    bool isStopped = false;
    bool updateRotation = true;

private:
    friend class Navigation;

    void OnEnable() override;
    void OnDisable() override;

    /// Follows what code has done to the transform and obstacles to the mesh. Answers the mesh if it is on
    /// it.
    const TiledMesh* FindFooting();
    void FindFootingOn(const TiledMesh* mesh);
    void Plan(const TiledMesh& mesh);
    void Halt();

    void Move(const TiledMesh& mesh, std::span<NavAgent* const> crowd);
    bool IsWalking() const { return !route.IsEmpty() && !isStopped; }
    void Walk(const TiledMesh& mesh, std::span<NavAgent* const> crowd);
    Vec3 SteerAround(std::span<NavAgent* const> crowd, Vec3 direction, float remaining) const;
    /// Away from those it overlaps, of a length up to 1.
    Vec3 Jostle(std::span<NavAgent* const> crowd) const;
    void StepTo(const MeshPoint& next);

    std::optional<MeshPoint> place;  ///< None while it is off the mesh.
    std::optional<Vec3> lastSeenAt;  ///< Where the transform was when `place` was found.
    int meshVersion = 0;
    std::optional<Vec3> destination;
    Route route;
    bool reachable = false;
    bool everSent = false;
    Vec3 velocity;
    float distanceLeftOver = 0.0f;  ///< How far short of the end of its route it stopped.
    float secondsHeldUp = 0.0f;
};

}  // namespace tolvane::engine
