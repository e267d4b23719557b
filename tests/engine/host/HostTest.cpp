/*
 * Checks the host's arithmetic without opening a window: sizes and points are plain numbers, the
 * limiter is handed its times, and finger events are made by hand and passed through InputFeed to
 * Input.
 */
#include <SDL.h>

#include "engine/host/FrameLimiter.h"
#include "engine/host/InputFeed.h"
#include "engine/input/Input.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

// Each result is 9:16. The narrow room is limited by its width: 540 gives a height of 960, though
// 1200 is free.
TEST(ViewportTest, ANewWindowIsAPortraitThatFitsTheDisplay) {
    const struct {
        PixelSize room, window;
    } cases[] = {{{2560, 1400}, {720, 1280}},
                 {{1366, 768}, {396, 704}},
                 {{3840, 2160}, {972, 1728}},
                 {{540, 1200}, {540, 960}}};
    for (const auto& [room, window] : cases) {
        EXPECT_EQ(Viewport::WindowSizeFor(room), window) << room.width;
    }
}

TEST(ViewportTest, PointsBecomePixelsOfThePictureOnADenseScreenAndInAWideWindow) {
    const Viewport dense({360, 640}, {720, 1280});
    EXPECT_EQ(dense.picture, (PixelSize{720, 1280}));
    // Two pixels to a point, and y counts up from the bottom: 1280 - 2 * 40 = 1200.
    EXPECT_EQ(dense.ToScreen({10, 40}), (Vec2{20, 1200}));

    const Viewport wide({1000, 400}, {2000, 800});
    // The picture is centred with 700 pixels spare on each side, so x = 500 becomes 1000 - 700 =
    // 300.
    EXPECT_EQ(wide.picture, (PixelSize{600, 800}));
    EXPECT_EQ(wide.ToScreen({500, 200}), (Vec2{300, 400}));
}

TEST(FrameLimiterTest, ItHoldsTheRateThroughLateFramesAndDoesNotHurryAfterAStall) {
    for (const int rate : {30, 44, 60}) {
        FrameLimiter limiter;
        const FrameLimiter::Time start = FrameLimiter::Time(1h);
        FrameLimiter::Time due = limiter.NextFrameDue(start, rate);
        for (int frame = 0; frame < rate; ++frame) {
            // Lateness must not add up: whether 25 ms or 3 ms late, the next time follows from the
            // schedule, and a second's worth of frames takes one second.
            due = limiter.NextFrameDue(due + (frame % 2 == 0 ? 25ms : 3ms), rate);
        }
        EXPECT_NEAR(Seconds(due - start).count(), 1.0f, 1e-4f) << rate;

        // After a long stall the schedule starts again from now, without a burst of frames to
        // catch up.
        const FrameLimiter::Time stallEnd = due + 5s;
        EXPECT_EQ(limiter.NextFrameDue(stallEnd, rate), stallEnd);
        EXPECT_NEAR(Seconds(limiter.NextFrameDue(stallEnd, rate) - stallEnd).count(), 1.0f / rate, 1e-4f);
    }
}

TEST(InputFeedTest, RealFingersAreFollowedEachByItself) {
    Input::Reset();
    InputFeed feed;
    const auto touch = [&](Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.tfinger = {.type = type, .touchId = 7, .fingerId = finger, .x = x, .y = y, .windowID = 1};
        feed.Handle(event, Viewport({360, 640}, {720, 1280}));
        // A frame for each event, so that the phases read below belong to the latest one.
        Input::BeginFrame();
    };
    // An id too big for 32 bits, which must not be cut short on its way.
    touch(SDL_FINGERDOWN, 5'000'000'000, 0.25f, 0.75f);
    touch(SDL_FINGERDOWN, 12, 0.5f, 0.5f);
    touch(SDL_FINGERMOTION, 12, 0.75f, 0.25f);
    ASSERT_EQ(Input::Touches().Count(), 2);
    // SDL gives fractions from the top left: 0.25 * 720 = 180 and (1 - 0.75) * 1280 = 320.
    EXPECT_EQ(Input::Touches()[0].position, (Vec2{180, 320}));
    EXPECT_EQ(Input::Touches()[1].position, (Vec2{540, 960}));

    touch(SDL_FINGERUP, 5'000'000'000, 0.25f, 0.75f);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);
}

}  // namespace
}  // namespace tolvane::engine
