#pragma once

#include "engine/models/Mesh.h"

namespace tolvane::engine {

/// `shape` with its edges collapsed, the cheapest first, for as long as the surface moves less than about
/// `tolerance` from the faces it had. Borders between colours and the edges of open sides stay where they
/// are, no face turns over, and the normals are made again from the faces left: round across a gentle bend
/// that was round before, crisp across a sharp one.
Mesh Simplified(const Mesh& shape, float tolerance);

}  // namespace tolvane::engine
