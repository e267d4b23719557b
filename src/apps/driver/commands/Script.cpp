/*
 * Turns a text of steps into a list of actions, then runs them in order against a playtest. All
 * lines are parsed when the Script is built, so a misspelt last step is found before the first one
 * runs. ReadLine looks the verb up in kVerbs, and the reader there takes its arguments from Words
 * and returns an action that owns them, so the text is not needed afterwards. AtLine puts the
 * script's name and the line number in front of errors from both phases.
 */
#include "apps/driver/commands/Script.h"

#include "apps/driver/PlaytestCommand.h"
#include "engine/scene/Scenes.h"

namespace tolvane {
using namespace engine;
namespace {

using Action = std::function<void(Playtest&)>;

constexpr std::string_view kBlanks = " \t\r";
// A day, 24 * 60 * 60.
constexpr float kLongestStep = 86400.0f;  // Seconds.

// With blanks alone the first search gives npos, which min cuts to the text's size, so all of it
// goes. The second search then gives npos as well, and npos + 1 wraps to 0, the right length for
// an empty result.
std::string_view Trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// What is left to read of a line. Each way of reading throws, quoting `form`, when the line does not fit.
class Words {
public:
    explicit Words(std::string_view line) : rest(line) {}

    // Relies on `rest` not beginning with a blank: ReadLine is given a trimmed line, and what is
    // left is trimmed here. From "10 20" it takes "10" and leaves "20"; at the end of the line it
    // returns an empty word.
    std::string_view Word() {
        const std::string_view word = rest.substr(0, rest.find_first_of(kBlanks));
        rest = Trimmed(rest.substr(word.size()));
        return word;
    }

    // Braces evaluate from left to right, so X is read before Y. Arguments in a plain function
    // call would have no such order.
    Vec2 Position() { return {Number(), Number()}; }

    Seconds Duration() {
        const float seconds = Number();
        // Written as what must hold, so that a NaN, which fails every comparison, is refused too.
        Expect(seconds >= 0.0f && seconds <= kLongestStep);
        return Seconds(seconds);
    }

    // More than two characters, so there must be something between the quotes. A bare pair of them
    // counts as plain text: `type ""` types both quotes.
    bool IsQuoted() const { return rest.size() > 2 && rest.starts_with('"') && rest.ends_with('"'); }

    /// The rest of the line, without the quotes around it if it has them.
    std::string Text() {
        Expect(!rest.empty());
        std::string text(IsQuoted() ? rest.substr(1, rest.size() - 2) : rest);
        // Leaves nothing behind, so that End passes after a text.
        rest = {};
        return text;
    }

    void End() const { Expect(rest.empty()); }

    // ReadLine must set this before a reader runs, for it is quoted in the error.
    std::string_view form;

private:
    float Number() {
        const std::optional<float> number = ParseNumber<float>(Word());
        Expect(number.has_value());
        return *number;
    }

    void Expect(bool fits) const {
        if (!fits) {
            throw std::runtime_error(Concat("expected ", form));
        }
    }

    std::string_view rest;
};

Action ReadWait(Words& words) {
    // The capture is evaluated now, while the line is parsed, and not when the action runs. That
    // is how a bad number is caught early; the other readers do the same.
    return [duration = words.Duration()](Playtest& playtest) { playtest.Wait(duration); };
}

Action ReadTap(Words& words) {
    if (words.IsQuoted()) {
        return [label = words.Text()](Playtest& playtest) { playtest.TapLabel(label); };
    }
    return [position = words.Position()](Playtest& playtest) { playtest.Tap(position); };
}

Action ReadDrag(Words& words) {
    // Both points are read in statements of their own, ahead of the capture, to keep to the order
    // of the words in the line.
    const Vec2 from = words.Position();
    const Vec2 to = words.Position();
    return [from, to, duration = words.Duration()](Playtest& playtest) { playtest.Drag(from, to, duration); };
}

Action ReadType(Words& words) {
    return [text = words.Text()](Playtest& playtest) { playtest.Type(text); };
}

Action ReadShot(Words& words) {
    return [file = words.Text()](Playtest& playtest) { playtest.Shot(file); };
}

void PrintTexts(Playtest& playtest) {
    for (const auto& seen : Playtest::Texts()) {
        // Written as JSON, a text with a line break in it still takes one line of output.
        playtest.out << RoundToInt(seen.position.x) << ' ' << RoundToInt(seen.position.y) << ' '
                     << WriteJson(WriteValue(seen.text)) << '\n';
    }
}

void PrintScene(Playtest& playtest) {
    playtest.out << Scenes::ActiveName() << '\n';
}

// A new verb needs a row here and a reader that uses up all its arguments. `form` is what the user
// sees when a line does not fit.
constexpr struct {
    std::string_view verb;
    std::string_view form;
    Action (*read)(Words&);
} kVerbs[] = {
    {"wait", "wait SECONDS", &ReadWait},
    {"tap", "tap X Y, or tap \"LABEL\"", &ReadTap},
    {"drag", "drag X1 Y1 X2 Y2 SECONDS", &ReadDrag},
    {"type", "type TEXT", &ReadType},
    {"shot", "shot FILE.png", &ReadShot},
    {"texts", "texts alone on its line", [](Words&) { return Action(&PrintTexts); }},
    {"scene", "scene alone on its line", [](Words&) { return Action(&PrintScene); }},
};

Action ReadLine(std::string_view line) {
    Words words(line);
    const std::string_view first = words.Word();
    for (const auto& [verb, form, read] : kVerbs) {
        if (verb == first) {
            words.form = form;
            Action action = read(words);
            // Refuses what the reader left over: "tap 10 20 30" reads a position, and the "30"
            // still there makes this throw.
            words.End();
            return action;
        }
    }
    throw std::runtime_error(Concat("there is no step '", first, "'"));
}

class ScriptCommand final : public PlaytestCommand {
    void Declare(CommandLine& arguments) override {
        const auto take = [this](const std::string& name) {
            file = name;
            text = ReadWholeFile(name);
            if (!text) {
                throw std::invalid_argument("a file that can be read");
            }
        };
        arguments.Option("file", "FILE", take,
                         "One step a line, with positions in pixels from the bottom left:\n"
                         "wait SECONDS, tap X Y, tap \"LABEL\", drag X1 Y1 X2 Y2 SECONDS,\n"
                         "type TEXT, shot FILE.png, texts, scene");
    }

    void Play(Playtest& playtest) override { Script(file, text.value()).Play(playtest); }

    std::string file;
    std::optional<std::string> text;
};

const RegisterCommand<ScriptCommand> registered("script", "Take the steps written in a file");

}  // namespace

Script::Script(std::string name, std::string_view text) : name(std::move(name)) {
    int number = 0;
    for (const std::string_view written : Split(text, '\n')) {
        ++number;
        if (const std::string_view line = Trimmed(written); !line.empty() && !line.starts_with('#')) {
            AtLine(number, [&] { steps.push_back({number, ReadLine(line)}); });
        }
    }
}

void Script::Play(Playtest& playtest) const {
    for (const Step& step : steps) {
        AtLine(step.line, [&] { step.take(playtest); });
    }
}

// A runtime_error comes out as "name:3: expected wait SECONDS", as a plain runtime_error even if
// it was of a derived type. Exceptions of other kinds pass through without the line.
void Script::AtLine(int line, const std::function<void()>& work) const {
    try {
        work();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(Concat(name, ':', line, ": ", error.what()));
    }
}

}  // namespace tolvane
