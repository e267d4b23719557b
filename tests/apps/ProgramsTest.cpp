/*
 * Runs the built programs as separate processes and judges them by exit status and output. The
 * fixture first sets up this process's environment, which the children inherit, and a test that
 * needs a window then makes a VirtualDisplay, which puts a display back into it. ExpectRefusal
 * covers the runs that must end with an error.
 */
#include <gmock/gmock.h>

#include "engine/platform/Files.h"
#include "tests/apps/VirtualDisplay.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using online::rig::Process;
using testing::HasSubstr;

const std::string kGame = TOLVANE_BUILD "/bin/tolvane";
const std::string kPlaytest = TOLVANE_BUILD "/bin/tolvane-playtest";

class ProgramsTest : public testing::Test {
protected:
    /// Keeps the game away from the saves, the keyring and the speakers of whoever runs the tests.
    ProgramsTest() {
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // With no display named, the plain start of the game is refused in a known way, whatever
        // desktop the tests run on. This also clears the DISPLAY that a VirtualDisplay of an
        // earlier test in this process has left set.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    static void ExpectRefusal(const std::vector<std::string>& command, int status, const std::string& words) {
        Process program(command);
        EXPECT_EQ(program.Wait(), status) << words;
        EXPECT_THAT(program.Output(), HasSubstr(words));
        // One newline means one line: a usage text or a second message would fail here.
        EXPECT_EQ(std::ranges::count(program.Output(), '\n'), 1) << program.Output();
    }

    engine::TemporaryFolder home;
};

TEST_F(ProgramsTest, WhatCannotBeDoneIsSaidInOneLine) {
    const struct {
        std::vector<std::string> command;
        int status;
        std::string words;
    } cases[] = {
        {{kGame, "--size", "720"}, 2, "720x1280"},
        {{kGame, "--server", "ftp://example.org"}, 2, "--server"},
        {{kGame, "--fast"}, 2, "--fast"},
        {{kGame, "--content", "/nonexistent"}, 1, "content is not in /nonexistent"},
        {{kGame}, 1, "no display"},
        {{kPlaytest}, 2, "command"},
        {{kPlaytest, "--fps", "0", "script", "/dev/null"}, 2, "--fps"},
        {{kPlaytest, "script", "/nonexistent"}, 2, "/nonexistent"},
    };
    for (const auto& [command, status, words] : cases) {
        ExpectRefusal(command, status, words);
    }
    // Made only after the cases above, one of which counts on there being no display.
    const VirtualDisplay display;
    ExpectRefusal({"env", "MESA_GLES_VERSION_OVERRIDE=2.0", kGame}, 1, "OpenGL ES 3.0");
}

TEST_F(ProgramsTest, TheBattleBenchmarkRunsWithoutFaults) {
    for (const char* part : {"simulation", "drawing", "loading"}) {
        Process bench({TOLVANE_BUILD "/bin/tolvane-bench", "battle", "--seconds", "0.1", "--only", part});
        EXPECT_EQ(bench.Wait(), 0) << bench.Output();
        EXPECT_THAT(bench.Output(), HasSubstr(R"({"simMs":)"));
    }
}

TEST_F(ProgramsTest, TheGameBootsInAWindowKeepsItsProfileToItselfAndClosesOnASignal) {
    const VirtualDisplay display;
    const fs::path preferences = home.Path() / "tolvane" / "prefs.json";
    for (const int signal : {SIGINT, SIGTERM}) {
        // Without this the second round would find the record of the first and send its signal
        // before the game had written its own.
        fs::remove_all(preferences.parent_path());
        Process game({kGame, "--size", "270x480"});
        online::rig::WaitUntil("the player's record", [&] {
            return engine::ReadWholeFile(preferences).value_or("").find("pData") != std::string::npos;
        });
        EXPECT_THAT(VirtualDisplay::Do("getwindowgeometry"), HasSubstr("270x480"));
        // The first game is still running here, with the same home, which is what the second one
        // trips over.
        ExpectRefusal({kGame}, 1, "already running");
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_EQ(game.Output(), "");
    }
}

TEST_F(ProgramsTest, AnInstalledGameFindsTheContentInstalledWithIt) {
    ASSERT_EQ(
        Process({TOLVANE_CMAKE, "--install", TOLVANE_BUILD, "--component", "game", "--prefix", home.Path()})
            .Wait(),
        0);
    const std::vector<std::string> check{home.Path() / "bin" / "tolvane", "--check-content"};
    EXPECT_EQ(Process(check).Wait(), 0);
    // The installed content has just passed the check, so only the added file can be what is
    // refused.
    engine::ReplaceFile(home.Path() / "share/tolvane/content/stray.yaml", "{}");
    ExpectRefusal(check, 1, "stray.yaml");
}

}  // namespace
}  // namespace tolvane
