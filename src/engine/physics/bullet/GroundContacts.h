#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace tolvane::engine {

/// Teaches the dispatcher to collide volumes with the ground. A few points of the volume are compared with
/// the height under them, which is many times cheaper than testing triangles, has no seams to catch on, and
/// treats everything below the surface as solid, so that nothing can fall through.
void RegisterGroundContacts(btCollisionDispatcher& dispatcher);

}  // namespace tolvane::engine
