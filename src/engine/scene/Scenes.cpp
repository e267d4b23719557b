/*
 * Loads a scene in stages: a background task parses it with its templates, the delivered result
 * becomes a builder, Advance reads a limited number of entities each frame, and activation puts
 * the finished tree in the place of the old scene. A loadingName that is not empty marks a load
 * under way and bars a second one. LoadNow does everything in one call and leaves the state of a
 * staged load alone.
 */
#include "engine/scene/Scenes.h"

#include "engine/scene/Content.h"
#include "engine/scene/EntityBuilder.h"
#include "engine/scene/Expansion.h"
#include "engine/scene/World.h"

namespace tolvane::engine {
namespace {

/// Few enough that a loading bar keeps moving. A count, not a time, so that every run loads in the same
/// frames.
constexpr int kEntitiesPerFrame = 150;

Scenes& Self() {
    return Runtime::Use<Scenes>();
}

std::string ScenePath(std::string_view name) {
    return Concat("scenes/", name, ".yaml");
}

void CheckScene(const std::string& name) {
    // Finishing the builder reads the whole scene, which brings out its mistakes. The tree is then
    // destroyed without ever being awakened.
    EntityBuilder(Content::File(ScenePath(name))).Finish().Destroy();
    World::Current().DestroyDoomed();
}

const ContentCheck check([] {
    List<std::string> names = Content::Names("scenes");
    // Names with a build index but no file are added, so that they are checked too; those with a
    // file are in the list already.
    std::ranges::copy_if(Scenes::Names(), std::back_inserter(names),
                         [](const std::string& name) { return !Content::Has(ScenePath(name)); });
    ContentCheck::Each(names, CheckScene);
});

}  // namespace

Scenes::Scenes() {
    Reader reader;
    ReadValue(Content::File("scenes.yaml"), names, reader);
    reader.Finish();
}

Scenes::~Scenes() = default;

bool Scenes::Load(std::string_view name, Activation activation) {
    if (IsLoading()) {
        return false;
    }
    Scenes& self = Self();
    const std::string path = ScenePath(name);
    struct Parsed {
        Node scene;
        Content::Parsed templates;
    };
    // The templates too: parsing them all together on other threads takes a fraction of the time that one
    // after another on this thread would.
    auto parse = std::make_shared<std::packaged_task<Parsed()>>(
        [path, text = Content::Text(path), source = Content::Source()] {
            Node scene = ParseYaml(text, path);
            Content::Parsed templates = ParseTemplatesAhead(scene, source);
            return Parsed{std::move(scene), std::move(templates)};
        });
    // The state changes only after the captures above have fetched the text, so an exception there
    // leaves no load marked as under way.
    self.loadingName = name;
    self.progress = 0.0f;
    self.held = activation == Activation::Held;
    Runtime::Background().Run(
        &self,
        [parse] {
            (*parse)();
            // An exception from the parsing stays in the packaged_task's future. It is thrown
            // again by get() in the delivery below.
            return parse;
        },
        [&self](const auto& parsed) {
            std::string name = std::exchange(self.loadingName, {});  // A mistake ends the load.
            Parsed loaded = parsed->get_future().get();
            Content::Offer(std::move(loaded.templates));
            self.builder = std::make_unique<EntityBuilder>(loaded.scene);
            // Reached only if nothing above threw. Otherwise the name stays empty and a new load
            // can begin.
            self.loadingName = std::move(name);
        });
    return true;
}

bool Scenes::Load(int buildIndex, Activation activation) {
    return Load(Names()[buildIndex], activation);
}

void Scenes::AllowActivation() {
    Self().held = false;
}

bool Scenes::IsLoading() {
    return !Self().loadingName.empty();
}

float Scenes::Progress() {
    return IsLoading() ? Self().progress : 1.0f;
}

void Scenes::LoadNow(std::string_view name) {
    Self().Activate(std::string(name), EntityBuilder(Content::File(ScenePath(name))).Finish());
}

const std::string& Scenes::ActiveName() {
    return Self().activeName;
}

int Scenes::ActiveIndex() {
    return Names().IndexOf(ActiveName());
}

Ref<Entity> Scenes::ActiveRoot() {
    return Self().activeRoot;
}

const List<std::string>& Scenes::Names() {
    return Self().names;
}

Event<>& Scenes::Loaded() {
    return Self().e_loaded;
}

void Scenes::Advance() {
    // When Build fails, the builder and the name must both go: the builder so that it is not tried
    // again next frame, the name so that Load stops answering false.
    if (builder && !Faults::Guard(Id(), [this] { Build(); })) {
        builder.reset();
        loadingName.clear();
    }
}

void Scenes::Build() {
    if (progress < kReady) {
        // If ReadSome answers 0.5, progress is 0.45; at 1 it reaches kReady exactly. Activation
        // then waits for a later call, even when it is not held.
        progress = kReady * builder->ReadSome(kEntitiesPerFrame);
    } else if (!held) {
        // The builder and loadingName are emptied before Activate runs, so a listener of e_loaded
        // can already begin the next load.
        Entity& root = std::exchange(builder, nullptr)->Finish();
        Activate(std::exchange(loadingName, {}), root);
    }
}

// The new tree is complete but not yet awake when it arrives here. The old scene is cleared first,
// so that the new one's creation steps do not meet it, and the active name and root are set before
// Awaken, so that those steps can ask for them.
void Scenes::Activate(const std::string& name, Entity& root) {
    World::Current().ClearScene();
    Clock::SetScale(1.0f);
    activeName = name;
    activeRoot = &root;
    if (root.name.empty()) {
        root.name = name;
    }
    EntityBuilder::Awaken(root);
    e_loaded.Raise();
}

}  // namespace tolvane::engine
