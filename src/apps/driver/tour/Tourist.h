#pragma once

#include "apps/driver/Playtest.h"
#include "apps/driver/bot/MenuBot.h"

namespace tolvane {

/// Shows a new player round the game by touches: the map tutorial, the first battle with its pause window,
/// and then every tab of the menu and every window that opens from one. With --shots it takes a picture of
/// each.
class Tourist {
public:
    explicit Tourist(Playtest& playtest) : playtest(playtest), menu(playtest) {}

    void Visit();

    /// The pictures taken, by name, in order.
    const List<std::string>& Seen() const { return seen; }

private:
    void FirstBattle();
    void Rewards();
    void Map();
    void Shop();
    void Inventory();
    void Base();
    void Missions();
    void Settings();
    /// Wins the next level, and loses the one after by never taking cover.
    void Defeat();

    /// Waits for the window of this name to show, gives it time to be read, and takes its picture.
    void SeeWindow(std::string_view window, std::string_view shot, Seconds reading);
    /// Closes the window of this name by its close button, and waits until it has gone.
    void CloseWindow(std::string_view window);
    /// Takes the picture once what is on the screen has come to rest, and measures its texts.
    void Look(std::string_view name);
    /// Taps the widget named `part` under the shown entity named `whole`, once it stands still.
    void TapPart(std::string_view whole, std::string_view part);
    void TapWidget(std::string_view name);

    Playtest& playtest;
    MenuBot menu;
    List<std::string> seen;
    float smallestText = std::numeric_limits<float>::infinity();
    std::string smallestTextSeen;  ///< Where it was, and what it said.
};

}  // namespace tolvane
