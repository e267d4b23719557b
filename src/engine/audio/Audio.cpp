/*
 * Keeps a list of playings and turns it into what the Speakers should present. Play, PlayAt and
 * AudioSource add playings through Start, and Update then follows their sources, drops those that
 * are over, presents the rest and moves their time on. Time runs whether or not there are
 * Speakers, so a sound ends on schedule even when nothing can play it.
 */
#include "engine/audio/Audio.h"

#include "engine/platform/Platform.h"

namespace tolvane::engine {
namespace {

constexpr std::string_view kVolumeKey = "engine.volume";
// A volume of 0.5 is stored as 500. With nothing stored, the default of 1000 reads back as full
// volume.
constexpr int kVolumeSteps = 1000;  ///< Preferences hold whole numbers.

constexpr float kFullVolumeRadius = 14.0f;
constexpr float kSilentRadius = 70.0f;
constexpr float kHardPanOffset = 20.0f;  ///< How far to the side a sound is heard by one ear alone.
constexpr float kFarthestFocus = 100.0f;
constexpr float kLowestPitch = 0.1f;
constexpr float kHighestPitch = 3.0f;
constexpr float kInaudible = 0.001f;
/// More playings of one clip at once only add noise, so the newest are heard.
constexpr int kMostHeardOfOneClip = 5;

float DistanceGain(float distance) {
    // Halfway between the radii, at 42, nearness is 0.5 and the gain 0.25, so sound falls off
    // quickly at first and gently towards the edge.
    const float nearness = InverseLerp(kSilentRadius, kFullVolumeRadius, distance);
    return nearness * nearness;
}

}  // namespace

Audio::Audio() {
    Runtime::On(Phase::Audio).Subscribe(this, &Audio::Update);
}

void Audio::Play(Asset<AudioClip> clip, float volume) {
    Current().Start({.clip = clip, .volumeScale = volume});
}

void Audio::PlayAt(Asset<AudioClip> clip, Vec3 position, float volume) {
    Current().Start({.clip = clip, .volumeScale = volume, .position = position});
}

float Audio::MasterVolume() {
    return Clamp01(static_cast<float>(Platform::Prefs().GetInt(kVolumeKey, kVolumeSteps)) / kVolumeSteps);
}

void Audio::SetMasterVolume(float volume) {
    Platform::Prefs().SetInt(kVolumeKey, RoundToInt(Clamp01(volume) * kVolumeSteps));
}

void Audio::ListenThrough(Vec3 eye, Quat rotation) {
    const Vec3 forward = rotation * kForward;
    // The ground is taken to be at height 0. From a height of 10 with a forward.y of -0.5, the
    // focus is 20 along the view; looking level or upwards, it is the eye itself.
    const float toGround = forward.y < 0.0f ? std::clamp(-eye.y / forward.y, 0.0f, kFarthestFocus) : 0.0f;
    Current().listener = eye + forward * toGround;
    Current().listenerRight = rotation * kRight;
}

int Audio::CountPlaying(Asset<AudioClip> clip) {
    return static_cast<int>(std::ranges::count(Current().playings, clip, &Playing::clip));
}

void Audio::Playing::FollowSource() {
    // When the source is gone the last values stay, so a one-shot plays out as it was. A one-shot
    // never loops, even if its source does.
    if (source) {
        volume = source->volume;
        pitch = std::clamp(source->pitch, kLowestPitch, kHighestPitch);
        loop = source->loop && !isOneShot;
        position = source->spatial ? std::optional(source->transform->Position()) : std::nullopt;
    }
}

bool Audio::Playing::IsOver() const {
    // A loop has no end of its own and lasts as long as its source runs. Anything else ends by
    // time, whatever becomes of its source.
    return loop ? !source || !source->IsRunning() : time >= length;
}

void Audio::Start(Playing playing) {
    if (playing.clip) {
        playing.id = ++lastId;
        // A pitchSpread of 0.1 gives a factor from 0.9 to 1.1, drawn once, so that a playing keeps
        // its detune.
        playing.detune = 1.0f + random.Range(-1.0f, 1.0f) * playing.clip->pitchSpread;
        playing.length = playing.clip->recipe.Length();
        playing.FollowSource();
        playings.push_back(playing);
    }
}

void Audio::StopClipOf(const AudioSource& source) {
    std::erase_if(playings, [&](const Playing& playing) {
        // One-shots of the same source play on here; StopAllOf ends them too.
        return playing.source.Get() == &source && !playing.isOneShot;
    });
}

void Audio::StopAllOf(const AudioSource& source) {
    std::erase_if(playings, [&](const Playing& playing) { return playing.source.Get() == &source; });
}

bool Audio::IsPlaying(const AudioSource& source) const {
    return std::ranges::any_of(playings, [&](const Playing& playing) {
        // A playing that has ended stays in the list until the next Update, so being in it is not
        // enough.
        return playing.source.Get() == &source && !playing.IsOver();
    });
}

void Audio::Update() {
    std::ranges::for_each(playings, &Playing::FollowSource);
    // Sources are followed first, because whether a playing is over depends on the loop flag they
    // set. Time moves on last, so a new sound is first presented from its beginning.
    std::erase_if(playings, [](const Playing& playing) { return playing.IsOver(); });
    if (const Ref<Speakers> speakers = Runtime::Find<Speakers>()) {
        Present(*speakers);
    }
    for (Playing& playing : playings) {
        // A pitch of 2 goes through the clip in half the time, so the time kept here is a place in
        // the clip and not the time since it started.
        playing.time += Clock::RealDelta() * playing.pitch * playing.detune;
        playing.time = playing.loop ? std::fmod(playing.time, playing.length) : playing.time;
    }
}

void Audio::Present(Speakers& speakers) {
    heard.clear();
    // Going from newest to oldest lets the newest fill a clip's places. Playings too quiet to hear
    // are left out before they can take one.
    for (auto playing = playings.rbegin(); playing != playings.rend(); ++playing) {
        const Heard sound = Hear(*playing);
        if (sound.gain > kInaudible &&
            std::ranges::count(heard, sound.clip, &Heard::clip) < kMostHeardOfOneClip) {
            heard.push_back(sound);
        }
    }
    speakers.Present(heard, MasterVolume());
}

Heard Audio::Hear(const Playing& playing) const {
    // A sound without a position counts as being at the listener, which gives it full distance
    // gain and no pan. One that is 10 to the right has a pan of 0.5.
    const Vec3 offset = playing.position.value_or(listener) - listener;
    return {.id = playing.id,
            .clip = playing.clip.Get(),
            .time = static_cast<float>(playing.time),
            .gain = Clamp01(playing.volume) * Clamp01(playing.volumeScale) * DistanceGain(offset.Length()),
            .pitch = playing.pitch * playing.detune,
            .pan = std::clamp(Dot(offset, listenerRight) / kHardPanOffset, -1.0f, 1.0f),
            .loop = playing.loop};
}

}  // namespace tolvane::engine
