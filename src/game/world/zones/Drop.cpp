/*
 * Takes a pooled item from its drop to the player. DropItem dresses it, slides it out from its
 * owner and starts AwaitPlayer, which rests, polls the distance and hands over to FlyTo. `cor`
 * holds the current routine so that Reset can stop it.
 */
#include "game/world/zones/Drop.h"

#include "engine/models/Camera.h"
#include "game/core/battle/Pool.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<Drop> registered;

constexpr auto kSlideTime = 300ms;
constexpr float kShortestSlide = 1.0f;
constexpr float kLongestSlide = 4.0f;
constexpr auto kRestTime = 1500ms;
constexpr auto kLookPeriod = 100ms;
constexpr float kReached = 0.1f;

}  // namespace

void Drop::Describe(Fields& fields) {
    fields.Optional("moveSpeed", moveSpeed);
    fields.Required("meshFilter", meshFilter);
    fields.Required("meshRenderer", meshRenderer);
    fields.Required("textMesh", textMesh);
}

void Drop::DropItem(Ref<Transform> ow, const ItemSO& itemSO, Ref<Transform> pl, int c) {
    entity->SetActive(true);
    item = &itemSO;
    owner = ow;
    count = c;
    Dress();
    SlideOut();
    cor = AwaitPlayer(pl);
}

void Drop::Reset() {
    cor.Stop();
    _activateCollect = false;
    // Left true, this would make the next FlyTo skip its loop and release the item at once.
    _grabbed = false;
}

void Drop::Dress() {
    meshFilter->SetModel(item->meshLP);
    meshRenderer->material = item->materialLP;
    const std::string& name = item->itemName.Text();
    // Three of an item show as its name followed by (3), and a single one as the bare name.
    textMesh->Set(count > 1 ? Concat(name, "(", count, ")") : name);
    if (const Ref<Camera> camera = Camera::Shown()) {
        textMesh->transform->SetRotation(camera->transform->Rotation());
    }
}

void Drop::SlideOut() {
    const Vec3 start = owner->Position();
    const Vec3 direction = Random().InsideUnitSphere().Flat();
    const Vec3 landing = start + direction * Random().Range(kShortestSlide, kLongestSlide);
    transform->SetPosition(start);
    Animate(transform).Follow(Path({start, (start + landing) / 2.0f, landing}, PathType::CatmullRom),
                              kSlideTime);
}

Routine Drop::AwaitPlayer(Ref<Transform> player) {
    // Longer than the slide, so the flight and the slide never both move the item.
    co_await Wait(kRestTime);
    while (Distance(transform->Position(), player->Position()) > GameData::init->settings->collectDistance) {
        co_await Wait(kLookPeriod);
    }
    _activateCollect = true;
    // `cor` has to switch to the flight, or Reset could not stop it.
    cor = FlyTo(player);
}

Routine Drop::FlyTo(Ref<Transform> player) {
    while (!_grabbed) {
        co_await NextFrame();
        // MoveTowards does not overshoot, so a long frame still ends at the player.
        transform->SetPosition(
            MoveTowards(transform->Position(), player->Position(), moveSpeed * Clock::Delta()));
        _grabbed = Distance(transform->Position(), player->Position()) <= kReached;
    }
    Pool::instance->ReleaseItem(this);
}

}  // namespace tolvane
