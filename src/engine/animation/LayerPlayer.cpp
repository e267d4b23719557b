/*
 * Runs one layer of a state machine. Each Advance chooses a state, adds its clips at the shared
 * phase into `pose`, and mixes that with the pose saved on entry while the fade lasts. LayOver
 * then lays the result over the pose of the layers below, and changes nothing in this object.
 */
#include "engine/animation/LayerPlayer.h"

#include "engine/flow/Ease.h"

namespace tolvane::engine {

LayerPlayer::LayerPlayer(const StateMachine::Layer& layer, std::size_t boneCount)
    : weight(layer.weight), layer(&layer), current(layer.start), pose(boneCount), fadingFrom(boneCount) {}

void LayerPlayer::Advance(std::span<const float> values, float seconds) {
    // This comes before the pose is cleared, because Enter saves the last one to fade from.
    Choose(values);
    begun = true;
    // If the last step showed nothing, the pose is still all zero and needs no clearing.
    if (showing) {
        std::ranges::fill(pose, BonePose{});
    }
    Play(values, seconds);
    Fade(seconds);
    showing = !State().blend.empty() || fadeLeft > 0.0f;
}

void LayerPlayer::LayOver(Pose& below) const {
    if (!showing || weight <= 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < pose.size(); ++i) {
        // A bone with cover 1 in a layer of weight 0.25 keeps 0.75 of what is below it. An
        // additive layer keeps all of it.
        const float kept = layer->additive ? 1.0f : 1.0f - pose[i].cover * weight;
        below[i] = below[i] * kept + pose[i] * weight;
    }
}

void LayerPlayer::Choose(std::span<const float> values) {
    for (int index = 0; index < layer->states.Count(); ++index) {
        const bool once = layer->states[index].once;
        if (CanEnter(index, values)) {
            // A state that still holds simply plays on, but one that plays once starts again from
            // phase 0.
            if (index != current || once) {
                Enter(index);
            }
            return;
        }
        // States above the current one have had their turn by now, so an unfinished `once` state
        // holds back only those below it.
        if (index == current && once && phase < 1.0f) {
            return;
        }
    }
}

bool LayerPlayer::CanEnter(int index, std::span<const float> values) const {
    const StateMachine::State& state = layer->states[index];
    // A state may go on without naming itself in `from`, but a `once` state with a `from` list
    // must name itself there to restart.
    const bool reachable =
        state.from.empty() || state.from.Contains(current) || (index == current && !state.once);
    return reachable && std::ranges::all_of(state.conditions,
                                            [=](const auto& condition) { return condition.Holds(values); });
}

void LayerPlayer::Enter(int index) {
    current = index;
    phase = 0.0f;
    fadeLeft = begun ? State().fade : 0.0f;
    fadingFrom = pose;
}

void LayerPlayer::Play(std::span<const float> values, float seconds) {
    const StateMachine::State& state = State();
    if (state.blend.empty()) {
        // With nothing to play the state counts as finished, so a `once` state without clips does
        // not hold back those below it.
        phase = 1.0f;
        return;
    }
    const float at = state.blendBy == StateMachine::kNone ? 0.0f : values[state.blendBy];
    // The last point is not tested, so a value beyond it still finds a point. With points at 0, 2
    // and 5, a value of 3 lies between 2 and 5 with a share of 1/3.
    const auto high = std::find_if(state.blend.begin(), state.blend.end() - 1,
                                   [=](const auto& point) { return point.at > at; });
    const auto low = high == state.blend.begin() ? high : high - 1;
    const float share = InverseLerp(low->at, high->at, at);

    // Blended clips share one phase, so their steps fall together.
    const float speed = state.speed == StateMachine::kNone ? 1.0f : values[state.speed];
    // The rates are blended, not the lengths: clips of 1 and 0.5 seconds at a share of 0.5 advance
    // the phase by 1.5 a second.
    phase += seconds * speed * Lerp(1.0f / low->clip->length, 1.0f / high->clip->length, share);
    phase = state.once ? Clamp01(phase) : low->clip->Wrapped(phase);
    if (share < 1.0f) {
        low->clip->AddTo(pose, phase, 1.0f - share);
    }
    if (share > 0.0f) {
        high->clip->AddTo(pose, phase, share);
    }
}

void LayerPlayer::Fade(float seconds) {
    fadeLeft = std::max(fadeLeft - seconds, 0.0f);
    if (fadeLeft == 0.0f) {
        return;
    }
    // Time is left here, so the state's fade is above zero and can be divided by. With 0.05 of 0.2
    // seconds left, 0.75 goes into the easing.
    const float share = Eased(Ease::InOutQuad, 1.0f - fadeLeft / State().fade);
    for (std::size_t i = 0; i < pose.size(); ++i) {
        pose[i] = fadingFrom[i] * (1.0f - share) + pose[i] * share;
    }
}

}  // namespace tolvane::engine
