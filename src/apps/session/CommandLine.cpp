/*
 * Wraps a CLI11 parser, so that a program declares flags, options and subcommands and gets back
 * either a go-ahead or an exit status. Flags and numbers are bound to the caller's variables,
 * which must outlive Parse, since parsing writes to them. Parse prints help and errors itself,
 * while Run is the outer frame that turns a standard exception from a program's main into a
 * failing status.
 */
#include "apps/session/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/base/Heap.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace tolvane {

struct CommandLine::Parser {
    std::shared_ptr<CLI::App> app;
    // Held by pointer, so that the references that Command gives out stay good as the list grows.
    std::vector<std::unique_ptr<CommandLine>> commands;
};

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : parser(std::make_unique<Parser>(std::make_shared<CLI::App>(description, program))) {}

CommandLine::~CommandLine() = default;

void CommandLine::Flag(const std::string& name, bool& value, const std::string& help) {
    parser->app->add_flag(name, value, help);
}

void CommandLine::Option(const std::string& name, const std::string& placeholder, Take take,
                         const std::string& help) {
    // A Take refuses a text by throwing std::invalid_argument with what it expected, so the user
    // reads, say, 'big' is not a whole number from 1 to 8.
    const auto checked = [name, take = std::move(take)](const std::string& text) {
        try {
            take(text);
        } catch (const std::invalid_argument& expected) {
            throw CLI::ValidationError(name, engine::Concat("'", text, "' is not ", expected.what()));
        }
    };
    // A name without a leading dash is positional, and is required.
    parser->app->add_option_function<std::string>(name, checked, help)
        ->type_name(placeholder)
        ->required(!name.starts_with('-'));
}

void CommandLine::Number(const std::string& name, int& value, int least, int most, const std::string& help) {
    const auto take = [&value, least, most](const std::string& text) {
        // Both bounds are allowed, and a refused text leaves the value as it was.
        const auto number = engine::ParseNumber<int>(text);
        if (!number || *number < least || *number > most) {
            throw std::invalid_argument(engine::Concat("a whole number from ", least, " to ", most));
        }
        value = *number;
    };
    Option(name, "N", take, help);
}

CommandLine& CommandLine::Command(const std::string& name, const std::string& help,
                                  std::function<void()> chosen) {
    CommandLine& command = *parser->commands.emplace_back(std::make_unique<CommandLine>(name, help));
    // At most one command is taken, and Parse reports the lack of one in its own words. Falling
    // through lets the program's own options stand after the command's name.
    parser->app->require_subcommand(0, 1);
    parser->app->add_subcommand(command.parser->app)->fallthrough()->callback(std::move(chosen));
    return command;
}

std::optional<int> CommandLine::Parse(int count, const char* const* arguments) {
    CLI::App& app = *parser->app;
    try {
        app.parse(count, arguments);
        if (!parser->commands.empty() && app.get_subcommands().empty()) {
            throw CLI::RequiredError("A command");
        }
        return std::nullopt;
    } catch (const CLI::Success& help) {
        // CLI::Success is a CLI::ParseError too, so this handler has to come first.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << error.what() << "; try --help\n";
        return kBadArgument;
    }
}

int CommandLine::Run(int (*main)(int, const char* const*), int count, const char* const* arguments) {
    engine::Heap::ShareAmongThreads();
    try {
        return main(count, arguments);
    } catch (const std::exception& error) {
        engine::Log::Report(error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace tolvane
