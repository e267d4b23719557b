/*
 * Reads a state machine in two steps and tests its conditions as it runs. The text is first read
 * into plain structs that keep names as nodes and check the shape of the content. If that brings
 * no errors, Linker turns the names into parameter indices, state indices and clip pointers. Clips
 * and parameters have to be linked before layers, since states refer to both.
 */
#include "engine/animation/StateMachine.h"

namespace tolvane::engine {
namespace {

using Kind = StateMachine::Parameter::Kind;
using Test = StateMachine::Condition::Test;

constexpr float kDefaultFade = 0.15f;  ///< Seconds.
// In the order of Test, because ParseCondition casts a sign's place here to a Test: "<" is at 2,
// which is Test::Less.
constexpr std::array<std::string_view, 4> kTestSigns{"==", "!=", "<", ">"};

const RegisterAssets<StateMachine> registered;

// Names are kept as nodes until all is read, so that a dead one is reported on its own line.

struct BlendText {
    void Describe(Fields& fields) {
        fields.Required("at", at);
        fields.Required("clip", clip);
    }

    float at = 0.0f;
    Node clip;
};

struct StateText {
    void Describe(Fields& fields) {
        fields.Required("name", name);
        fields.Optional("when", when);
        fields.Optional("from", from);
        fields.Optional("clip", clip);
        fields.Optional("by", by);
        fields.Optional("blend", blend);
        // `by` and `blend` must come together or not at all, and a clip rules out both. A state
        // with none of them is allowed: it plays nothing and lets the layers below show.
        fields.Check(by.IsNull() == blend.empty() && (clip.IsNull() || blend.empty()),
                     "a state has a clip, or a blend and the parameter it goes by, or neither");
        // LayerPlayer takes the first point above the parameter's value as the upper one, which is
        // only right if the points rise.
        fields.Check(std::ranges::is_sorted(blend, {}, &BlendText::at),
                     "a blend's points are in rising order");
        fields.Optional("speed", speed);
        fields.Optional("fade", fade);
        fields.Optional("once", once);
    }

    std::string name;
    List<Node> when;
    List<Node> from;
    Node clip;
    Node by;
    List<BlendText> blend;
    Node speed;
    float fade = kDefaultFade;
    bool once = false;
};

struct LayerText {
    void Describe(Fields& fields) {
        fields.Required("states", states);
        // A last state that is open from anywhere and under any values means that the search
        // through a layer has something to fall back on. The test for an empty list comes first
        // because back() needs an element.
        fields.Check(!states.empty() && states.back().when.empty() && states.back().from.empty(),
                     "a layer ends with a state that has no conditions");
        fields.Optional("start", start);
        fields.Optional("weight", weight);
        fields.Optional("additive", additive);
    }

    List<StateText> states;
    Node start;
    float weight = 1.0f;
    bool additive = false;
};

struct MachineText {
    void Describe(Fields& fields) {
        fields.Required("clips", clips);
        // Each list sits at the number of its Kind, which lets Link turn the place in the array
        // back into the Kind.
        fields.Optional("floats", names[static_cast<int>(Kind::Float)]);
        fields.Optional("ints", names[static_cast<int>(Kind::Int)]);
        fields.Optional("bools", names[static_cast<int>(Kind::Bool)]);
        fields.Optional("triggers", names[static_cast<int>(Kind::Trigger)]);
        fields.Optional("defaults", defaults);
        fields.Required("layers", layers);
    }

    Asset<ClipSet> clips;
    std::array<List<std::string>, 4> names;  ///< By kind.
    std::map<std::string, Node> defaults;
    List<LayerText> layers;
};

/// Turns the names in a machine's text into indices and clips.
class Linker {
public:
    Linker(StateMachine& machine, Reader& reader) : machine(machine), reader(reader) {}

    void Link(const MachineText& text) {
        machine.clips = text.clips;
        for (std::size_t kind = 0; kind < text.names.size(); ++kind) {
            for (const std::string& name : text.names[kind]) {
                // A parameter's place in this list is the index that conditions, blends and speeds
                // hold, and that its value has in `values`. With two floats and one bool, the bool
                // is at 2.
                machine.parameters.push_back({StateMachine::IdOf(name), static_cast<Kind>(kind)});
            }
        }
        for (const auto& [name, value] : text.defaults) {
            // A default for an unknown name is reported by FindParameter and then passed over.
            if (const int index = FindParameter(value, name); index != StateMachine::kNone) {
                ReadValue(value, machine.parameters[index].initial, reader);
            }
        }
        for (const LayerText& layer : text.layers) {
            machine.layers.push_back(LinkLayer(layer));
        }
    }

private:
    StateMachine::Layer LinkLayer(const LayerText& text) {
        StateMachine::Layer layer{.weight = text.weight, .additive = text.additive};
        // Without a `start` the layer begins in its last state, the one without conditions.
        layer.start = text.start.IsNull() ? text.states.Count() - 1 : FindState(text, text.start);
        for (const StateText& state : text.states) {
            layer.states.push_back(LinkState(text, state));
        }
        return layer;
    }

    StateMachine::State LinkState(const LayerText& layer, const StateText& text) {
        StateMachine::State state{.name = text.name, .fade = text.fade, .once = text.once};
        for (const Node& condition : text.when) {
            // The condition is stored first and then its parameter is looked at. An index of kNone
            // means that it could not be linked, and must not be used to look up a kind.
            const int parameter = state.conditions.emplace_back(ParseCondition(condition)).parameter;
            // One condition on a trigger is enough to make the whole state play once, even if the
            // text does not say so.
            state.once |=
                parameter != StateMachine::kNone && machine.parameters[parameter].kind == Kind::Trigger;
        }
        for (const Node& name : text.from) {
            // States are looked up in the text and not in the half-built layer, so a state may
            // name one that comes after it.
            state.from.push_back(FindState(layer, name));
        }
        if (!text.clip.IsNull()) {
            // A single clip becomes a blend of one point, so LayerPlayer needs no separate case
            // for it.
            state.blend.push_back({0.0f, FindClip(text.clip)});
        }
        for (const BlendText& point : text.blend) {
            state.blend.push_back({point.at, FindClip(point.clip)});
        }
        // kNone here makes the player use 0 as the blend value, and for `speed` below it means a
        // speed of 1.
        state.blendBy = text.by.IsNull() ? StateMachine::kNone : FindParameter(text.by, text.by.text);
        state.speed = text.speed.IsNull() ? StateMachine::kNone : FindParameter(text.speed, text.speed.text);
        return state;
    }

    /// `Aggro`, `not Aggro` or `Speed > 0.1`.
    StateMachine::Condition ParseCondition(const Node& node) {
        const std::vector<std::string_view> words = Split(node.text, ' ');
        if (words.size() == 1) {
            // The value to compare with stays 0, so a bare name holds when the parameter is not 0,
            // and `not` when it is 0.
            return {FindParameter(node, words[0]), Test::Unequal};
        }
        if (words.size() == 2 && words[0] == "not") {
            return {FindParameter(node, words[1]), Test::Equal};
        }
        if (words.size() == 3) {
            const auto sign = std::ranges::find(kTestSigns, words[1]);
            const std::optional<float> value = ParseNumber<float>(words[2]);
            if (sign != kTestSigns.end() && value) {
                // `Speed > 0.1` gives the index of Speed, Test::Greater and 0.1. The three words
                // must be parted by single spaces for Split to yield them, with the sign in the
                // middle.
                return {FindParameter(node, words[0]), static_cast<Test>(sign - kTestSigns.begin()), *value};
            }
        }
        reader.Error(node, "a condition reads like 'Aggro', 'not Aggro' or 'Speed > 0.1'");
        return {StateMachine::kNone};
    }

    int FindParameter(const Node& place, std::string_view name) {
        // Names are compared by their hash, as in the machine itself, which keeps no parameter
        // names.
        const int index = machine.IndexOf(StateMachine::IdOf(name));
        Require(index != StateMachine::kNone, place, "parameter", name);
        return index;
    }

    int FindState(const LayerText& layer, const Node& name) {
        const auto state = std::ranges::find(layer.states, name.text, &StateText::name);
        Require(state != layer.states.end(), name, "state", name.text);
        // LinkLayer adds states in the order of the text, so a place in the text is also the
        // state's index in the layer. If two share a name, the first is found.
        return static_cast<int>(state - layer.states.begin());
    }

    const MotionClip* FindClip(const Node& name) {
        // The result points into the clip set that the machine's asset holds, so it is only good
        // while that set stays as it is.
        const MotionClip* clip = machine.clips->Find(name.text);
        Require(clip != nullptr, name, "clip", name.text);
        return clip;
    }

    void Require(bool found, const Node& place, std::string_view what, std::string_view name) {
        // Linking goes on after an error, so one read can report several dead names.
        if (!found) {
            reader.Error(place, Concat("there is no ", what, " '", name, "'"));
        }
    }

    StateMachine& machine;
    Reader& reader;
};

}  // namespace

bool StateMachine::Condition::Holds(std::span<const float> values) const {
    // `parameter` must be a real index here, as kNone is not tested for. `values` has to follow
    // the order of the machine's parameters.
    const float actual = values[parameter];
    switch (test) {
        // Floats are compared exactly, which suits whole numbers and flags stored as floats.
        case Test::Equal: return actual == value;
        case Test::Unequal: return actual != value;
        case Test::Less: return actual < value;
        case Test::Greater: return actual > value;
    }
    return false;
}

int StateMachine::IndexOf(int parameterId) const {
    const auto found = std::ranges::find(parameters, parameterId, &Parameter::id);
    return found == parameters.end() ? kNone : static_cast<int>(found - parameters.begin());
}

void Codec<StateMachine>::Read(const Node& node, StateMachine& machine, Reader& reader) {
    // The reader may already hold errors from elsewhere, so only a rise in the count shows that
    // this text failed. In that case the machine is left untouched.
    const int errorsBefore = reader.ErrorCount();
    MachineText text;
    ReadValue(node, text, reader);
    if (reader.ErrorCount() == errorsBefore) {
        Linker(machine, reader).Link(text);
    }
}

}  // namespace tolvane::engine
