/*
 * Plays a staged fight without drawing and then at each graphics level, times the loading of
 * scenes, and prints a table followed by one JSON object. Each run builds its own playtest and
 * gathers per-frame figures in Samples. The runs leave their results in members, which PrintResult
 * reads at the end. A part that is left out leaves its members empty, and they come out as 0. The
 * state hash is carried from run to run, so fights that should be identical are checked against
 * each other.
 */
#include "apps/bench/battle/BattleBench.h"

#include <ctime>
#include <ranges>

#include <fmt/format.h>
#include <sys/resource.h>

#include "apps/allocations/Allocations.h"
#include "apps/bench/battle/Onslaught.h"
#include "apps/bench/battle/Samples.h"
#include "apps/session/GameView.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/gpu/OffscreenContext.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Scenes.h"
#include "game/core/data/GameData.h"

namespace tolvane::bench {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr PixelSize kScreen{720, 1280};
// Levels count from 0. PrintResult reads drawings 0, 1 and 2 by number, so a change in the count
// has to be matched there.
constexpr int kQualityLevels = Platform::kHighestQuality + 1;
/// Drawn before the measured ones, while the driver compiles its shaders.
constexpr int kWarmUpPictures = 10;
/// A scene's start steps and its first picture count as its loading.
constexpr int kOpeningFrames = 2;
constexpr int kSimulationRounds = 2;

using Milliseconds = std::chrono::duration<double, std::milli>;

// The steady clock cannot be set back, so a difference is never negative.
template <class Work>
double MsSpentOn(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return Milliseconds(std::chrono::steady_clock::now() - start).count();
}

// Both are running totals, so a caller takes a reading before and after and subtracts.
double MsInLibraries() {
    return Milliseconds(Physics::TimeInBullet() + NavMesh::TimeInDetour()).count();
}

/// Of all threads. Other programs on the machine change it far less than they change the clock's.
double ProcessorMs() {
    // The ticks become a double before the division, so fractions survive: 1,500 ticks at
    // 1,000,000 a second are 1.5 ms.
    return Milliseconds(std::chrono::duration<double>(std::clock()) / CLOCKS_PER_SEC).count();
}

/// Of the game's own thread alone, which hands the driver its triangles.
double ThreadMs() {
    // This clock counts the calling thread, so it has to be read on the thread that plays the
    // frames.
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return Milliseconds(std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec)).count();
}

// Linux gives ru_maxrss in KiB. It is the process's high-water mark and does not fall, so a later
// reading includes whatever came before it.
double PeakMiB() {
    constexpr double kKiBPerMiB = 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kKiBPerMiB;
}

PlaytestOptions OnBenchScreen() {
    return {.session = {.size = kScreen}, .framesPerSecond = kFramesPerSecond};
}

// Called after a run's frames and before its rows are printed, so a run with faults ends the
// benchmark without giving figures.
void RequireNoFaults() {
    if (Faults::Count() > 0) {
        throw std::runtime_error("the game had faults");
    }
}

// Argument 4, the number of decimals, is the nested precision of all three columns.
void PrintRow(std::string_view name, const Samples& samples, int decimals) {
    fmt::print("{0:<34} {1:>10.{4}f} {2:>10.{4}f} {3:>10.{4}f}\n", name, samples.Median(), samples.P99(),
               samples.Most(), decimals);
    // Output to a pipe is buffered, and a row would otherwise show up long after its run.
    std::fflush(stdout);
}

/// The game's picture in memory, in place of a window.
class Monitor {
public:
    // Finish belongs to the picture, so the time it takes counts in the frame's ms.
    void Draw() {
        view.Draw(target);
        Gpu::Finish();
    }

    DrawStats Stats() const { return view.Stats(); }
    Bitmap Picture() const { return target.Read(); }

private:
    GameView view;
    RenderTarget target{kScreen, RenderTarget::Kind::color};
};

class BattleBench {
public:
    // Ten seconds at 60 frames a second make 600 measured frames. The options are held by
    // reference and must outlive this object.
    explicit BattleBench(const BattleBenchOptions& options)
        : options(options), frames(RoundToInt(options.seconds * kFramesPerSecond)) {}

    void Run() {
        fmt::print("{:<34} {:>10} {:>10} {:>10}\n", "each frame", "median", "p99", "most");
        if (Includes("simulation")) {
            // Both sizes are measured twice, in turn, and each keeps its quicker run: on a busy machine one
            // run alone can come out either way by more than the extra soldiers cost.
            for (int round = 0; round < kSimulationRounds; ++round) {
                // On the first round the optional is still empty and the new run is taken as it
                // is.
                usual = Quicker(usual, Simulate(Onslaught::kSoldiers));
                doubled = Quicker(doubled, Simulate(2 * Onslaught::kSoldiers));
            }
        }
        if (Includes("drawing")) {
            // Stands outside the loop, so it is there before each Monitor that Draw makes and is
            // still there when that one goes.
            const OffscreenContext context;
            for (int level = 0; level < kQualityLevels; ++level) {
                drawings.at(level) = Draw(level);
            }
            // Read before the loading part, so that loading cannot raise the figure in the JSON.
            // Simulation runs made earlier are included.
            peakMiB = PeakMiB();
        }
        if (Includes("loading")) {
            LoadEveryScene();
        }
        PrintResult();
    }

private:
    struct Simulation {
        Samples ms, libraryMs, allocations;
    };

    // Keeps or drops a run as a whole, so its times, library share and allocations stay those of
    // one run. With medians of 4.2 and then 4.0 ms the second is kept; on a tie the earlier one
    // stays.
    static Simulation Quicker(const std::optional<Simulation>& one, const Simulation& other) {
        return one && one->ms.Median() <= other.ms.Median() ? *one : other;
    }

    struct Drawing {
        Samples ms, processorMs, threadMs, drawCalls, triangles;
    };

    bool Includes(std::string_view part) const { return options.only.empty() || options.only == part; }

    Simulation Simulate(int soldiers) {
        Playtest playtest(OnBenchScreen());
        Onslaught fight(playtest, soldiers);
        Simulation run;
        // The warm-up frames are measured here too. What matters is that the total equals that of
        // Draw, 10 + 600 with the default length, because the state hashes of the two are compared
        // after the same number of steps.
        for (int frame = 0; frame < kWarmUpPictures + frames; ++frame) {
            const double libraryMsBefore = MsInLibraries();
            const std::size_t allocationsBefore = AllocationCount();
            const double ms = MsSpentOn([&] { fight.Step(); });
            // The count is read before Add can grow its vector, and ms waits in a local until
            // then, so the bench's own storage is not counted as the game's.
            run.allocations.Add(static_cast<double>(AllocationCount() - allocationsBefore));
            run.libraryMs.Add(MsInLibraries() - libraryMsBefore);
            run.ms.Add(ms);
        }
        RequireNoFaults();
        // A fight with twice the soldiers ends in a different state, so its hash must not be
        // compared.
        if (soldiers == Onslaught::kSoldiers) {
            RequireSameCourse();
        }
        PrintRow(Concat(soldiers, " soldiers: ms"), run.ms, 3);
        PrintRow("  in Bullet and Detour", run.libraryMs, 3);
        PrintRow("  allocations", run.allocations, 0);
        return run;
    }

    Drawing Draw(int level) {
        Playtest playtest(OnBenchScreen());
        Onslaught fight(playtest, Onslaught::kSoldiers);
        Platform::SetQualityLevel(level);
        Monitor monitor;
        const auto playFrame = [&] {
            fight.Step();
            monitor.Draw();
        };
        // The fight advances during warm-up as well, which keeps the number of steps equal to
        // Simulate's.
        for (int frame = 0; frame < kWarmUpPictures; ++frame) {
            playFrame();
        }
        Drawing run;
        for (int frame = 0; frame < frames; ++frame) {
            const double processorMsBefore = ProcessorMs();
            const double threadMsBefore = ThreadMs();
            run.ms.Add(MsSpentOn(playFrame));
            // This sums the work of threads that run side by side, so it can be larger than the
            // frame's ms.
            run.processorMs.Add(ProcessorMs() - processorMsBefore);
            run.threadMs.Add(ThreadMs() - threadMsBefore);
            run.drawCalls.Add(monitor.Stats().drawCalls);
            run.triangles.Add(monitor.Stats().triangles);
        }
        RequireNoFaults();
        // Compares with the simulation runs, if they were made, and with the levels before this
        // one.
        RequireSameCourse();
        if (!options.shots.empty()) {
            // Done after the last timed frame, so reading the picture back and writing the file
            // cost no frame anything. Level 0 becomes level0.png.
            std::filesystem::create_directories(options.shots);
            monitor.Picture().SavePng(options.shots / Concat("level", level, ".png"));
        }
        PrintRow(Concat("drawn at level ", level, ": ms"), run.ms, 1);
        PrintRow("  on all processors together", run.processorMs, 1);
        PrintRow("  on the game's thread", run.threadMs, 1);
        PrintRow("  draw calls", run.drawCalls, 0);
        PrintRow("  triangles", run.triangles, 0);
        fmt::print("{:<34} {:>10.0f}\n", "  peak memory so far, MiB", PeakMiB());
        return run;
    }

    // The exchange stores the new hash and hands back the old one. On the first call there is no
    // old one, so value_or compares the hash with itself and the check passes. After that a run
    // must match the one before it. Call it while the run's Playtest is still alive.
    void RequireSameCourse() {
        const std::uint64_t hash = Runtime::Current().StateHash();
        if (std::exchange(stateHash, hash).value_or(hash) != hash) {
            throw std::runtime_error("two runs of the same fight went different ways");
        }
    }

    void LoadEveryScene() {
        const OffscreenContext context;
        fmt::print("\n{:<34} {:>10} {:>21}\n", "loading", "ms", "longest frame, ms");
        // The condition does the work: Load handles one scene and answers false after the last.
        for (int index = 0; Load(index); ++index) {
        }
    }

    /// In a game that has shown nothing yet, so that no part of the scene is at hand. Answers
    /// whether there is a scene after it.
    bool Load(int buildIndex) {
        Playtest playtest(OnBenchScreen());
        Monitor monitor;
        // Starting the game and drawing once come before the clock starts, so they are not part of
        // the scene's time.
        if (buildIndex != GameData::kBootScene) {
            GameData::StartWithoutBoot();
            monitor.Draw();
        }
        Samples frameMs;
        const double ms = MsSpentOn([&] {
            Scenes::Load(buildIndex);
            // Frames played while the scene loads are timed one by one; the longest shows how
            // badly loading makes the game stutter.
            while (Scenes::IsLoading()) {
                frameMs.Add(MsSpentOn([&] { playtest.Step(); }));
            }
            for (int frame = 0; frame < kOpeningFrames; ++frame) {
                frameMs.Add(MsSpentOn([&] {
                    monitor.Draw();
                    playtest.Step();
                }));
            }
        });
        RequireNoFaults();
        // One sample for each scene, so Most is the slowest scene's time.
        loadMs.Add(ms);
        fmt::print("{:<34} {:>10.0f} {:>21.0f}\n", Scenes::Names()[buildIndex], ms, frameMs.Most());
        return Scenes::Names().HasIndex(buildIndex + 1);
    }

    void PrintResult() const {
        // Takes a pointer to a member, so one lambda finds the highest single frame over all
        // levels for any of the series.
        const auto most = [this](Samples Drawing::*samples) {
            return std::ranges::max(drawings | std::views::transform([samples](const Drawing& drawing) {
                                        return (drawing.*samples).Most();
                                    }));
        };
        // Stands in for a run that was left out; its empty samples give 0.
        const Simulation none;
        const Simulation& usualRun = usual.value_or(none);
        const Simulation& doubledRun = doubled.value_or(none);
        // Medians of 3.0 ms for 30 soldiers and 4.5 ms for 60 give 1.50. Without a simulation the
        // test avoids dividing by 0.
        const double growth =
            usualRun.ms.Median() > 0.0 ? doubledRun.ms.Median() / usualRun.ms.Median() : 0.0;
        // Doubled braces print as single ones. The hash is quoted because many JSON readers hold
        // numbers as doubles, which are exact only up to 2^53.
        fmt::print(R"({{"simMs":{:.3f},"libraryMs":{:.3f},"simP99Ms":{:.3f},"growth":{:.2f},)"
                   R"("allocationsPerFrame":{:.0f},"drawCalls":{:.0f},"triangles":{:.0f},)"
                   R"("frameMs":[{:.1f},{:.1f},{:.1f}],"loadMs":{:.0f},"peakMiB":{:.0f},"stateHash":"{}"}})"
                   "\n",
                   usualRun.ms.Median(), usualRun.libraryMs.Median(), usualRun.ms.P99(), growth,
                   usualRun.allocations.Median(), most(&Drawing::drawCalls), most(&Drawing::triangles),
                   drawings[0].ms.Median(), drawings[1].ms.Median(), drawings[2].ms.Median(), loadMs.Most(),
                   peakMiB, stateHash.value_or(0));
    }

    const BattleBenchOptions& options;
    const int frames;
    std::optional<Simulation> usual, doubled;
    std::array<Drawing, kQualityLevels> drawings;
    Samples loadMs;
    double peakMiB = 0.0;
    std::optional<std::uint64_t> stateHash;
};

}  // namespace

void RunBattleBench(const BattleBenchOptions& options) {
    BattleBench(options).Run();
}

}  // namespace tolvane::bench
