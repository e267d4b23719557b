/*
 * Makes a subcommand of each registered playtest command, lets the parser pick one, and plays it
 * inside a Playtest whose result becomes the exit status.
 */
#include "apps/driver/PlaytestCommand.h"

namespace tolvane {
namespace {

int Main(int count, const char* const* words) {
    CommandLine arguments("tolvane-playtest",
                          "Plays Tolvane without a window, by touches and keys, in a temporary profile.\n"
                          "Its last line is the result, as JSON.");
    PlaytestOptions options;
    options.Declare(arguments);
    // Set by the callback of the command that was parsed. With commands registered, Parse turns a
    // line that names none into an error status, so this is not null when it is played.
    PlaytestCommand* chosen = nullptr;
    for (const auto& [name, entry] : PlaytestCommand::All()) {
        PlaytestCommand* command = entry.command.get();
        command->Declare(arguments.Command(name, entry.help, [&chosen, command] { chosen = command; }));
    }
    if (const auto status = arguments.Parse(count, words)) {
        return *status;
    }
    const bool ok = Playtest(options).Run([chosen](Playtest& playtest) { chosen->Play(playtest); });
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace tolvane

int main(int count, char** words) {
    return tolvane::CommandLine::Run(tolvane::Main, count, words);
}
