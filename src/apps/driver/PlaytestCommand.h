#pragma once

#include "apps/driver/Playtest.h"

namespace tolvane {

/// One way for tolvane-playtest to play the game.
class PlaytestCommand {
public:
    struct Entry {
        std::string help;
        std::unique_ptr<PlaytestCommand> command;
    };

    virtual ~PlaytestCommand() = default;

    virtual void Declare(CommandLine& /*arguments*/) {}
    /// The game has just started. Throwing fails the playtest.
    virtual void Play(Playtest& playtest) = 0;

    /// By name.
    static std::map<std::string, Entry>& All() {
        static std::map<std::string, Entry> commands;
        return commands;
    }
};

/// Offers a command: `const RegisterCommand<Tour> registered("tour", "Visit every screen");` in its source
/// file.
template <class Command>
struct RegisterCommand {
    RegisterCommand(const std::string& name, std::string help) {
        PlaytestCommand::All()[name] = {std::move(help), std::make_unique<Command>()};
    }
};

}  // namespace tolvane
