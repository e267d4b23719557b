#pragma once

#include "apps/driver/Playtest.h"

namespace tolvane {

/// A playtest written out as text, one step to a line. Blank lines and those that begin with # are skipped.
class Script {
public:
    /// Throws std::runtime_error, with `name` and the line's number, for a line that makes no sense.
    Script(std::string name, std::string_view text);

    /// Throws likewise for a step that cannot be done.
    void Play(Playtest& playtest) const;

private:
    struct Step {
        int line;
        std::function<void(Playtest&)> take;
    };

    void AtLine(int line, const std::function<void()>& work) const;

    std::string name;
    std::vector<Step> steps;
};

}  // namespace tolvane
