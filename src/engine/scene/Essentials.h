#pragma once

// What nearly every component needs.

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
