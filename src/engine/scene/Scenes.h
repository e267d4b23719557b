#pragma once

#include <memory>
#include <string>

#include "engine/scene/Entity.h"

namespace tolvane::engine {

class EntityBuilder;

/// Loads the scenes of content/scenes/, each of which is one tree of entities. A new scene takes the place of
/// all that is not kept across loads. content/scenes.yaml lists those that have a build index, in order.
class Scenes final : public Object {
public:
    /// Progress stays here while activation is held.
    static constexpr float kReady = 0.9f;

    enum class Activation { WhenReady, Held };

    /// Begins to load over the next frames. Answers false, and does nothing, while another load is under way.
    static bool Load(std::string_view name, Activation activation = Activation::WhenReady);
    static bool Load(int buildIndex, Activation activation = Activation::WhenReady);
    static void AllowActivation();
    static bool IsLoading();
    /// From 0 to kReady during a load, and 1 otherwise.
    static float Progress();

    /// Loads and activates within the call, which must be outside a frame. Throws a ContentError.
    static void LoadNow(std::string_view name);

    static const std::string& ActiveName();
    /// -1 for a scene that has none.
    static int ActiveIndex();
    static Ref<Entity> ActiveRoot();
    /// By build index.
    static const List<std::string>& Names();
    /// Raised after a new scene's creation steps.
    static Event<>& Loaded();

    // For the loop.
    Scenes();
    ~Scenes() override;
    void Advance();

private:
    void Build();
    void Activate(const std::string& name, Entity& root);

    List<std::string> names;
    std::string activeName;
    Ref<Entity> activeRoot;
    Event<> e_loaded;

    std::string loadingName;  ///< Empty unless a load is under way.
    std::unique_ptr<EntityBuilder> builder;
    float progress = 1.0f;
    bool held = false;
};

}  // namespace tolvane::engine
