/*
 * Loads a scene one second after the request, without blocking the caller, and passes graphics
 * levels straight on to the platform.
 */
#include "game/core/data/LevelLoader.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"

namespace tolvane {
namespace {

const RegisterComponents<LevelLoader> registered;

constexpr auto kLoadDelay = 1000ms;

}  // namespace

Task LevelLoader::LoadLevel(int id) {
    co_await Wait(kLoadDelay);
    Scenes::Load(id);
}

void LevelLoader::ChangeGraphic(int id) {
    Platform::SetQualityLevel(id);
}

}  // namespace tolvane
