/*
 * Renders the game's view offscreen into PNG files, on request or on a timer. Each scene load sets
 * `nextShot`, Watch checks it against the real clock, and every picture ends in Shoot, which
 * creates the graphics equipment on first use.
 */
#include "apps/driver/Photographer.h"

#include "apps/session/GameView.h"
#include "engine/render/gpu/OffscreenContext.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"

namespace tolvane {
using namespace engine;
namespace {

constexpr int kBootScene = 0;
constexpr int kMenuScene = 1;
constexpr Seconds kBootSettleTime = 1s;
/// Long enough for a loading screen to have faded.
constexpr Seconds kSettleTime = 2.2s;
constexpr Seconds kBattleInterval = 4s;
constexpr int kNumberDigits = 3;

}  // namespace

struct Photographer::Equipment {
    // Declared first, so that the context exists before the view and outlives it.
    OffscreenContext context;
    GameView view;
};

Photographer::Photographer(std::filesystem::path album) : album(std::move(album)) {
    Scenes::Loaded().Subscribe(this, [this] {
        // Another load overwrites the time, so a scene left before it settled gets no picture.
        nextShot =
            Clock::RealNow() + (Scenes::ActiveIndex() == kBootScene ? kBootSettleTime : kSettleTime).count();
    });
}

// Defined here because the unique_ptr can delete Equipment only where that type is complete.
Photographer::~Photographer() = default;

void Photographer::Shoot(const std::filesystem::path& file) {
    if (!equipment) {
        equipment = std::make_unique<Equipment>();
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    equipment->view.Capture({RoundToInt(Screen::Width()), RoundToInt(Screen::Height())}).SavePng(file);
}

void Photographer::AddToAlbum(std::string_view name) {
    if (!album.empty()) {
        std::string file = Concat(ZeroPadded(++albumSize, kNumberDigits), '-', name, ".png");
        // A slash would name a folder: the seventh picture, of "A/B", becomes "007-A-B.png".
        std::ranges::replace(file, '/', '-');
        Shoot(album / file);
    }
}

void Photographer::Watch() {
    if (nextShot && Clock::RealNow() >= *nextShot) {
        const bool inBattle = Scenes::ActiveIndex() != kBootScene && Scenes::ActiveIndex() != kMenuScene;
        // Outside battle the timer is cleared, which leaves one picture per load.
        nextShot = inBattle ? std::optional(Clock::RealNow() + kBattleInterval.count()) : std::nullopt;
        AddToAlbum(Scenes::ActiveName());
    }
}

}  // namespace tolvane
