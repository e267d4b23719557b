#pragma once

#include "engine/animation/ClipSet.h"
#include "engine/scene/Asset.h"

namespace tolvane::engine {

/// Which clips an Animator plays for which values of its parameters. In each layer the first state whose
/// conditions hold is the one that plays, so a layer reads as a list of priorities and can never get stuck.
struct StateMachine {
    static constexpr std::string_view kFolder = "animators";
    static constexpr int kNone = -1;

    /// The number that stands for a parameter's name.
    static constexpr int IdOf(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char letter : name) {
            hash = (hash ^ static_cast<std::uint8_t>(letter)) * 16777619u;
        }
        return static_cast<int>(hash);
    }

    struct Parameter {
        enum class Kind { Float, Int, Bool, Trigger };

        int id = 0;
        Kind kind = Kind::Float;
        float initial = 0.0f;
    };

    struct Condition {
        enum class Test { Equal, Unequal, Less, Greater };

        bool Holds(std::span<const float> values) const;

        int parameter = 0;
        Test test = Test::Unequal;
        float value = 0.0f;
    };

    struct BlendPoint {
        float at = 0.0f;
        const MotionClip* clip = nullptr;
    };

    struct State {
        std::string name;
        List<Condition> conditions;
        List<int> from;          ///< The states it can be entered from; any, if empty.
        List<BlendPoint> blend;  ///< In rising order. With none, the layers below show through.
        int blendBy = kNone;     ///< A parameter.
        int speed = kNone;       ///< A parameter.
        float fade = 0.0f;       ///< Seconds that it takes to blend in.
        bool once = false;       ///< It plays to its end unless a state above it cuts in.
    };

    struct Layer {
        List<State> states;
        int start = 0;
        float weight = 1.0f;
        bool additive = false;  ///< Adds to the layers below, where others replace the bones they move.
    };

    /// kNone if there is no such parameter.
    int IndexOf(int parameterId) const;

    Asset<ClipSet> clips;
    List<Parameter> parameters;
    List<Layer> layers;
};

template <>
struct Codec<StateMachine> {
    static void Read(const Node& node, StateMachine& machine, Reader& reader);
};

}  // namespace tolvane::engine
