#pragma once

#include "engine/animation/StateMachine.h"

namespace tolvane::engine {

/// One layer of a state machine as it runs: its state, how far that has played, and the fade into it.
class LayerPlayer {
public:
    LayerPlayer(const StateMachine::Layer& layer, std::size_t boneCount);

    /// `values` are those of the machine's parameters.
    void Advance(std::span<const float> values, float seconds);
    /// Puts this layer over the pose that the layers below it make.
    void LayOver(Pose& below) const;

    const StateMachine::State& State() const { return layer->states[current]; }

    float weight;

private:
    void Choose(std::span<const float> values);
    bool CanEnter(int index, std::span<const float> values) const;
    void Enter(int index);
    void Play(std::span<const float> values, float seconds);
    void Fade(float seconds);

    const StateMachine::Layer* layer;
    int current;
    float phase = 0.0f;
    float fadeLeft = 0.0f;  ///< Seconds.
    bool begun = false;     ///< The first state is taken at once: there is nothing to fade from.
    bool showing = false;   ///< Whether `pose` says anything.
    Pose pose;
    Pose fadingFrom;  ///< The pose as the state was entered, so that cutting into a fade never jumps.
};

}  // namespace tolvane::engine
