/*
 * Plays one clip on a skeleton. Play picks the clip and joins the roster that advances running
 * players; Stop drops the clip and leaves the roster, so that Advance has a clip to read whenever
 * it is called.
 */
#include "engine/animation/ClipPlayer.h"

namespace tolvane::engine {
namespace {
const RegisterComponents<ClipPlayer> registered;
}

void ClipPlayer::Describe(Fields& fields) {
    fields.Required("clips", clips);
    Skeleton::CheckBones(fields, clips.Get(), *transform);
    fields.Optional("playOnShow", playOnShow);
    fields.Check(playOnShow.empty() || !clips || clips->Find(playOnShow), "playOnShow is one of its clips");
    fields.Optional("speed", speed);
}

void ClipPlayer::OnLoad() {
    skeleton = Skeleton(*clips, *transform);
    pose.resize(clips->bones.size());
}

void ClipPlayer::OnEnable() {
    Play(playOnShow);
    // With no clip to play on show, one that was cut short by disabling is still set here, and
    // goes on from the phase it had.
    if (playing) {
        Players::Join(this);
    }
}

void ClipPlayer::Play(std::string_view name) {
    if (name.empty()) {
        return;
    }
    const MotionClip* clip = clips->Find(name);
    if (!clip) {
        throw std::invalid_argument(Concat("there is no clip '", name, "' to play"));
    }
    playing = clip;
    phase = 0.0f;
    if (IsRunning()) {
        Players::Join(this);
    }
}

void ClipPlayer::Stop() {
    playing = nullptr;
    Players::Leave(this);
}

void ClipPlayer::Advance() {
    // The phase is a fraction of the clip: 0.02 s at speed 1 adds 0.04 to a clip of 0.5 s.
    phase = playing->Wrapped(phase + Clock::Delta() * speed / playing->length);
    std::ranges::fill(pose, BonePose{});
    playing->AddTo(pose, phase, 1.0f);
    skeleton.Apply(pose);
    // Tested after the pose is applied, so the clip's last pose is what remains on the bones.
    if (phase >= 1.0f) {
        Stop();
    }
}

}  // namespace tolvane::engine
