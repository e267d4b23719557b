/*
 * Moves a skeleton by a state machine. Setters write parameter values, and Advance lets the layers
 * read them, lays their results over one another in a single pose and applies that to the bones.
 * The values run parallel to the machine's parameters, with all kinds stored as floats, and OnLoad
 * has to fill them before a setter or Advance can be used.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Names.h"

namespace tolvane::engine {
namespace {
const RegisterComponents<Animator> registered;
}

void Animator::Describe(Fields& fields) {
    fields.Required("machine", machine);
    Skeleton::CheckBones(fields, machine ? machine->clips.Get() : nullptr, *transform);
    fields.Optional("defaults", defaults);
    const auto known = [&](const auto& entry) {
        return machine->IndexOf(IdOf(entry.first)) != StateMachine::kNone;
    };
    // Passing without a machine also keeps the lookup from dereferencing a missing one.
    fields.Check(!machine || std::ranges::all_of(defaults, known),
                 "its defaults are of the machine's parameters");
    fields.Optional("speed", speed);
}

void Animator::OnLoad() {
    skeleton = Skeleton(*machine->clips, *transform);
    pose.resize(machine->clips->bones.size());
    for (const StateMachine::Parameter& parameter : machine->parameters) {
        values.push_back(parameter.initial);
    }
    // Overrides come after the machine's initial values, so a parameter not named here keeps its
    // own.
    for (const auto& [name, value] : defaults) {
        values[machine->IndexOf(IdOf(name))] = value;
    }
    for (const StateMachine::Layer& layer : machine->layers) {
        layers.emplace_back(layer, pose.size());
    }
}

void Animator::SetFloat(Key key, float value) {
    // A NaN or an infinity could spread from here into the blended pose, so it becomes 0.
    values[IndexOf(key, Kind::Float)] = std::isfinite(value) ? value : 0.0f;
}

void Animator::Advance() {
    std::ranges::fill(pose, BonePose{});
    for (LayerPlayer& layer : layers) {
        layer.Advance(values, Clock::Delta() * speed);
        layer.LayOver(pose);
    }
    // Triggers are cleared after the last layer has run, so one trigger can act on several layers
    // within the same frame.
    for (int i = 0; i < values.Count(); ++i) {
        if (machine->parameters[i].kind == Kind::Trigger) {
            values[i] = 0.0f;
        }
    }
    skeleton.Apply(pose);
}

int Animator::IndexOf(Key key, Kind kind) const {
    const int index = machine->IndexOf(key.id);
    if (index == StateMachine::kNone || machine->parameters[index].kind != kind) {
        throw std::invalid_argument(
            Concat("the animator '", machine.Name(), "' has no ", EnumName(kind), " parameter of that name"));
    }
    return index;
}

}  // namespace tolvane::engine
