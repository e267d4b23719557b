/*
 * Taps its way back to a working menu from an unknown screen. Each round first tries the menu by
 * opening two tabs and, if that fails, taps the best exit in reach or, with none, one of the other
 * things on the screen. The screen is read afresh for each decision, so just the deadline and the
 * count of taps carry over between rounds.
 */
#include "apps/driver/monkey/WayOut.h"

#include "apps/driver/monkey/Sights.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/Window.h"

namespace tolvane {
namespace {

constexpr Seconds kPatience = 90s;
constexpr Seconds kAnswerTime = 700ms;
constexpr Seconds kTabTime = 1500ms;

/// Best first.
constexpr std::array<std::string_view, 7> kExits{"VictoryHome", "DefeatHome", "PauseHome", "PauseLeave",
                                                 "Close",       "Pause",      "MapTab"};

std::optional<Vec2> Reach(const List<Sight>& controls, std::string_view name) {
    const auto found =
        std::ranges::find(controls, name, [](const Sight& sight) { return sight.entity->name; });
    return found == controls.end() ? std::nullopt : std::optional(found->position);
}

/// Its window is open, and no other tab's.
bool IsOnTab(int tab) {
    const Ref<BotMenuUI> bar = World::Find<BotMenuUI>();
    const auto isShown = [](const Ref<Window>& window) { return window->entity->IsActive(); };
    return bar && bar->_selected == tab && isShown(bar->windows[tab]) &&
           std::ranges::count_if(bar->windows, isShown) == 1;
}

// Without the button nothing is tapped and no time is spent waiting. A tap that lands still fails
// unless the tab really opens.
bool Opens(Playtest& playtest, std::string_view button, int tab) {
    const std::optional<Vec2> position = Reach(ControlsInReach(), button);
    if (position) {
        playtest.Tap(*position);
        playtest.Wait(kTabTime);
    }
    return position && IsOnTab(tab);
}

// A test by doing: it taps both tabs, and leaves the menu on the map when it passes. Missions goes
// first, so that opening the map is a real change even if the map was open already.
bool MenuWorks(Playtest& playtest) {
    return Opens(playtest, "MissionsTab", BotMenuUI::kMissionsTab) &&
           Opens(playtest, "MapTab", BotMenuUI::kMapTab) && !GameData::init->blockMap &&
           Clock::Scale() == 1.0f && !Scenes::IsLoading();
}

/// Without a button that leads out, it is a choice to make or a notice to tap away.
Vec2 NextTap(int tapsSoFar) {
    const List<Sight> controls = ControlsInReach();
    for (const std::string_view exit : kExits) {
        if (const std::optional<Vec2> position = Reach(controls, exit)) {
            return *position;
        }
    }
    const List<Sight> sights = SightsInReach();
    // The running count steps through the sights, so that one that leads nowhere does not hold up
    // the rest: with 3 sights, a count of 4 picks index 1.
    return sights.empty() ? Screen::Size() / 2.0f : sights[tapsSoFar % sights.Count()].position;
}

std::string DescribeScreen() {
    std::string text = Concat(Scenes::ActiveName(), " at time scale ", Clock::Scale(), ", with the windows");
    for (const std::string& window : OpenWindows()) {
        text += Concat(' ', window);
    }
    text += GameData::init->blockMap ? ", the map blocked, and the controls" : " and the controls";
    for (const Sight& control : ControlsInReach()) {
        text += Concat(' ', control.entity->name);
    }
    return text;
}

}  // namespace

void FindWayOut(Playtest& playtest) {
    const double end = Clock::RealNow() + kPatience.count();
    for (int taps = 0; !MenuWorks(playtest); ++taps) {
        // Checked after the menu, so a menu that works at last is accepted even past the deadline.
        if (Clock::RealNow() > end) {
            playtest.ShotOfScreen("no-way-out");
            throw std::runtime_error(Concat("there is no way out of ", DescribeScreen()));
        }
        playtest.Tap(NextTap(taps));
        playtest.Wait(kAnswerTime);
    }
}

}  // namespace tolvane
