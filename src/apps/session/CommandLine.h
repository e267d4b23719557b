#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

/// The arguments of a program, or of one of its commands.
class CommandLine {
public:
    /// Takes an argument's text, and throws std::invalid_argument, saying what it expected, if that will not
    /// do.
    using Take = std::function<void(const std::string&)>;

    static constexpr int kBadArgument = 2;

    CommandLine(const std::string& program, const std::string& description);
    ~CommandLine();

    void Flag(const std::string& name, bool& value, const std::string& help);
    /// A `name` without dashes is a required argument that is told by its place.
    void Option(const std::string& name, const std::string& placeholder, Take take, const std::string& help);
    void Number(const std::string& name, int& value, int least, int most, const std::string& help);
    /// A program that has commands needs exactly one; `chosen` is called for it.
    CommandLine& Command(const std::string& name, const std::string& help, std::function<void()> chosen);

    /// The status to exit with at once, after help or a bad argument; none when the program should go on.
    std::optional<int> Parse(int count, const char* const* arguments);

    /// Runs a program's whole `main`, and logs a fault that escapes it before failing.
    static int Run(int (*main)(int, const char* const*), int count, const char* const* arguments);

private:
    struct Parser;

    std::unique_ptr<Parser> parser;
};

}  // namespace tolvane
