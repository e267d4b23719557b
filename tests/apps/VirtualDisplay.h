#pragma once

#include <csignal>

#include "engine/base/Strings.h"
#include "tests/online/rig/Machine.h"

namespace tolvane {

/// An X server of the test's own, on which this process and its children open their windows.
class VirtualDisplay {
public:
    VirtualDisplay() {
        std::optional<int> number;
        online::rig::WaitUntil("the display", [&] {
            const std::string output = server.Output();
            for (const std::string_view line : engine::Split(output, '\n')) {
                number = number ? number : engine::ParseNumber<int>(line);
            }
            return number && output.ends_with('\n');
        });
        setenv("DISPLAY", engine::Concat(':', *number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    ~VirtualDisplay() {
        server.Signal(SIGTERM);
        server.Wait();
    }

    /// Runs xdotool on the game's window, once there is one, and answers what it printed.
    static std::string Do(std::string_view commands) {
        online::rig::Process tool(
            {"sh", "-c", engine::Concat("xdotool search --sync --onlyvisible --name Tolvane ", commands)});
        tool.Wait();
        return tool.Output();
    }

private:
    online::rig::Process server{{"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1000x1000x24"}};
};

}  // namespace tolvane
