#pragma once

#include "engine/animation/LayerPlayer.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Roster.h"

namespace tolvane::engine {

/// Moves the bones under it as its state machine and its parameters say, drawn or not. Disabling it leaves
/// them where they are, for physics to take over. Naming a parameter that the machine lacks, or taking it for
/// another kind, is a fault.
class Animator final : public Component {
public:
    static constexpr int IdOf(std::string_view name) { return StateMachine::IdOf(name); }

    /// A parameter's name, or what IdOf made of it.
    struct Key {
        constexpr Key(const char* name) : id(IdOf(name)) {}
        constexpr Key(int id) : id(id) {}

        int id;
    };

    void Describe(Fields& fields) override;

    void SetFloat(Key key, float value);
    void SetInt(Key key, int value) { values[IndexOf(key, Kind::Int)] = static_cast<float>(value); }
    void SetBool(Key key, bool value) { values[IndexOf(key, Kind::Bool)] = value ? 1.0f : 0.0f; }
    /// Holds for the next frame that is animated; if no state takes it up then, it is forgotten.
    void SetTrigger(Key key) { values[IndexOf(key, Kind::Trigger)] = 1.0f; }
    int GetInt(Key key) const { return RoundToInt(values[IndexOf(key, Kind::Int)]); }
    bool GetBool(Key key) const { return values[IndexOf(key, Kind::Bool)] != 0.0f; }

    void SetLayerWeight(int layer, float weight) { layers[layer].weight = Clamp01(weight); }
    std::string_view StateName(int layer = 0) const { return layers[layer].State().name; }

    float speed = 1.0f;

private:
    using Kind = StateMachine::Parameter::Kind;
    using Animators = Roster<Animator, Phase::Animation>;
    friend Animators;

    void OnLoad() override;
    void OnEnable() override { Animators::Join(this); }
    void OnDisable() override { Animators::Leave(this); }
    void Advance();
    int IndexOf(Key key, Kind kind) const;

    Asset<StateMachine> machine;
    std::map<std::string, float> defaults;  ///< In the place of the machine's.
    Skeleton skeleton;
    List<float> values;  ///< Of the machine's parameters.
    List<LayerPlayer> layers;
    Pose pose;
};

}  // namespace tolvane::engine
