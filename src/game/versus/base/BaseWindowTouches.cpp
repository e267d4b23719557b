// How fingers work the base editor: they move the selected object, or else the camera.

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Interface.h"
#include "game/core/data/GameData.h"
#include "game/versus/base/BaseWindow.h"
#include "game/versus/base/BuildingData.h"

namespace tolvane {
namespace {

// A finger that strays 9 pixels and lifts has still tapped; at 10 it drags.
constexpr float kDragPixels = 10.0f;
constexpr int kFingerClearance =
    10;  ///< What is carried stands the screen's height over this above the finger.
constexpr float kTrashReach = 1.5f;
constexpr float kRayLength = 1000.0f;
constexpr float kFigureHeight = 2.0f;  ///< Where on a soldier a finger aims.

constexpr Vec3 kCameraStart{0.0f, 60.0f, -4.0f};
constexpr float kLowestCamera = 25.0f;
constexpr float kHighestCamera = 60.0f;
constexpr float kFullMarginHeight = 100.0f;
constexpr float kMostMarginCut = 4.0f;
constexpr float kStraightDown = 90.0f;
constexpr float kTiltBelowHeight = 30.0f;
constexpr float kTiltPerHeight = 1.5f;  ///< Degrees.
constexpr float kTiltRate = 10.0f;      ///< Shares of the gap a second.
constexpr float kPanHeightBias = 50.0f;
constexpr float kPanHeightUnit = 25.0f;

bool EitherIs(const Touch& first, const Touch& second, TouchPhase phase) {
    return first.phase == phase || second.phase == phase;
}

/// The camera looks down, so the ground is as far away as the camera is high.
Vec3 GroundPoint(const Camera& camera, Vec2 pixels) {
    // The last step pins y to the ground's height, so whatever the camera's depth gives there is
    // dropped and x and z alone come from the finger.
    return camera.ScreenToWorld(pixels, camera.transform->Position().y).WithY(BaseWindow::kGroundHeight);
}

}  // namespace

std::optional<Vec3> BaseWindow::GroundUnder(Vec2 finger) const {
    const std::optional<CastHit> hit = Physics::Raycast(cam->ScreenRay(finger), kRayLength, myLayerRay);
    return hit ? std::optional(hit->point) : std::nullopt;
}

Vec3 BaseWindow::CarryPoint(Vec2 finger) const {
    // A screen 1080 pixels high gives a lift of 108, so the object shows above the finger instead
    // of under it.
    const int lift = TruncateToInt(Screen::Height()) / kFingerClearance;
    const Vec3 point = GroundPoint(*cam, {finger.x, finger.y + static_cast<float>(lift)});
    // The clamp keeps the object inside the base even when the finger points beyond it.
    return {std::clamp(point.x, minX, maxX), kGroundHeight, std::clamp(point.z, minZ, maxZ)};
}

/// The base lies about as far along z as the camera is high, which puts this depth near the ground.
float BaseWindow::HeadingTo(const BuildingData& obj, Vec2 finger) const {
    const Vec3 position = obj.transform->Position();
    const Vec3 way = cam->ScreenToWorld(finger, position.z) - position;
    // With x before z, 0 degrees is along +z and 90 along +x, which is the turn about the vertical
    // axis that SetEulerAngles takes.
    return Degrees(std::atan2(way.x, way.z));
}

void BaseWindow::SelectObjectByTouch(Vec3 point) {
    const auto objectAt = [this](Vec3 spot) -> Ref<BuildingData> {
        // The first match wins, so where two radii overlap the object earlier in the list is
        // chosen, and the main building comes before the others.
        const auto found = std::ranges::find_if(myActiveObjects, [spot](const Ref<BuildingData>& obj) {
            return Distance(obj->transform->Position(), spot) < obj->buildingSO->radius;
        });
        return found == myActiveObjects.end() ? nullptr : *found;
    };
    // What is tall is drawn beyond its footprint.
    const Ref<BuildingData> underFoot = objectAt(point);
    // The second try looks nearer by 2 times the camera's slant, where the feet of a soldier
    // touched at the body would be. If both tries fail, null is passed on.
    SelectBuilding(underFoot ? underFoot : objectAt(point - kForward * (kFigureHeight * camBase->slant)));
}

bool BaseWindow::TakesTouches() const {
    const GameData& data = *GameData::init;
    return active && data.playerData.playerLevel >= kOpeningLevel && !data.blockMap && !searching &&
           !objectGrabbed;
}

void BaseWindow::Update() {
    const List<Touch>& touches = Input::Touches();
    const bool overInterface = !touches.empty() && Interface::IsOver(touches[0]);
    // Without touches this branch clears touchingGround, and the test before Drop relies on that:
    // it reads touches[0] only while touchingGround holds.
    if (touches.empty() || !TakesTouches()) {
        touchingGround = false;
    } else if (touches[0].phase == TouchPhase::Began) {
        // Decided once, when the touch begins, so a drag that started on the interface doesn't
        // turn into a ground drag when it slides off.
        touchingGround = !overInterface;
        BeginTouch(touches[0]);
    }
    // However a drag ends, nothing is left standing on a spot that is taken.
    if (carrying && (!touchingGround || touches[0].phase == TouchPhase::Ended)) {
        Drop();
    }
    // This return has to follow the drop. Otherwise a finger lifted over the interface, or a
    // search that starts in mid-drag, would leave the object hanging where it was.
    if (!TakesTouches() || overInterface) {
        return;
    }

    // A tap selects even while something else is selected, so this case is tested before the
    // selection gets the touches.
    if (touchingGround && touches.Count() == 1 && touches[0].phase == TouchPhase::Ended && !moved) {
        SelectObjectByTouch(GroundPoint(*cam, touches[0].position));
    } else if (selectedBuildingData) {
        HandleSelection(touches);
    } else {
        HandleCamera(touches);
    }
}

void BaseWindow::BeginTouch(const Touch& touch) {
    moved = false;
    lastTouchPosition = touch.position;
    if (selectedBuildingData) {
        // The slide has to end before the position is read, or a touch during it would record a
        // point halfway as the last free one.
        selectedBuildingData->Settle();
        _lastAwaiblePos = selectedBuildingData->transform->Position();
    }
}

bool BaseWindow::IsDragging(const Touch& touch) const {
    // Once moved is set the distance no longer counts, so a finger that comes back to its starting
    // point goes on dragging.
    return touchingGround && touch.phase == TouchPhase::Moved &&
           (moved || Distance(touch.position, lastTouchPosition) >= kDragPixels);
}

void BaseWindow::HandleSelection(const List<Touch>& touches) {
    // The main building can be selected but neither carried nor turned, and the camera stays still
    // too, because the selection has the touches.
    if (selectedBuildingData->mainBuilding) {
        return;
    }
    if (touches.Count() == 1 && IsDragging(touches[0])) {
        Carry(touches[0].position);
    } else if (touches.Count() == 2 && EitherIs(touches[0], touches[1], TouchPhase::Moved)) {
        // Keeps the lifting of the last finger from being taken for a tap, which would change the
        // selection.
        moved = true;
        // The object turns its back to the second finger: a heading of 30 degrees becomes 210.
        const float awayFromFinger = HeadingTo(*selectedBuildingData, touches[1].position) + 180.0f;
        selectedBuildingData->transform->SetEulerAngles(kUp * awayFromFinger);
        MarkModified();
    }
}

void BaseWindow::Carry(Vec2 finger) {
    moved = true;
    carrying = true;
    MarkModified();
    const Vec3 point = CarryPoint(finger);
    const bool free = AvaliblePosition(selectedBuildingData, point);
    // The object follows the finger onto taken spots as well, but only free ones are remembered,
    // for Drop to return to.
    if (free) {
        _lastAwaiblePos = point;
    }
    selectedBuildingData->Highlight(free ? BuildingData::kSelectedColor : BuildingData::kBlockedColor);
    selectedBuildingData->transform->SetPosition(point);
}

void BaseWindow::Drop() {
    carrying = false;
    const Ref<BuildingData> obj = selectedBuildingData;
    const Vec3 position = obj->transform->Position();
    // The trash is measured from where the object stands now, free spot or not, so this comes
    // before any slide back.
    if (Distance(position, destroyTr->Position()) < kTrashReach) {
        RemObj(obj);
        Puff(position, 1.0f);
        Audio::Play(trashSound);
        obj->entity->Destroy();
        SelectBuilding(nullptr);
    } else {
        MarkModified();
        // If the drag met no free spot, this is still the place that BeginTouch stored, and the
        // object returns to where it was picked up.
        obj->SlideTo(_lastAwaiblePos);
        obj->Highlight(BuildingData::kSelectedColor);
        Audio::Play(dropSound);
    }
}

void BaseWindow::ResetCamera() {
    camLookTr->SetLocalPosition(kCameraStart);
    // The start is set relative to the parent but read back in world space, which is what the
    // clamps and SetPosition work in.
    initStartPos = camLookTr->Position();
    newPosition = initStartPos;
}

float BaseWindow::ZoomValue() const {
    // Gives 4.4 at the greatest height of 60 and 3 at the lowest of 25, so a pan covers more
    // ground from higher up.
    return (camLookTr->Position().y + kPanHeightBias) / kPanHeightUnit;
}

void BaseWindow::HandleCamera(const List<Touch>& touches) {
    // Each frame starts from where the camera's point really is. Pinch and the pan only change
    // newPosition, and SettleCamera limits it and writes it back.
    newPosition = camLookTr->Position();
    if (touches.Count() == 2) {
        Pinch(touches[0], touches[1]);
    } else {
        lastTouchDistance = 0.0f;
    }
    if (touches.Count() == 1 && IsDragging(touches[0])) {
        moved = true;
        const Vec2 step = touches[0].delta * (moveSpeed * Clock::Delta() * ZoomValue());
        // Subtracted, so the ground goes along with the finger: a drag to the right moves the
        // camera left.
        newPosition -= Vec3{step.x, 0.0f, step.y};
    }
    SettleCamera();
}

void BaseWindow::Pinch(const Touch& first, const Touch& second) {
    moved = true;
    if (!EitherIs(first, second, TouchPhase::Moved)) {
        return;
    }
    const float distance = Distance(first.position, second.position);
    // The first frame of a pinch only stores its distance, as there is none to compare with. After
    // that the height changes at a fixed rate, up when the fingers close and down when they
    // spread, however fast they move.
    if (lastTouchDistance > 0.0f && distance != lastTouchDistance) {
        newPosition.y += std::copysign(zoomSpeed * Clock::Delta(), lastTouchDistance - distance);
    }
    lastTouchDistance = distance;
}

void BaseWindow::SettleCamera() {
    const float height = std::clamp(newPosition.y, kLowestCamera, kHighestCamera);
    // With an offset of 9, a height of 60 gives 9 / 1.67 = 5.4, and a height of 25 gives 9 / 4 =
    // 2.25.
    const float margin = offset / std::clamp(kFullMarginHeight / height, 1.0f, kMostMarginCut);
    newPosition = {std::clamp(newPosition.x, minX, maxX), height,
                   std::clamp(newPosition.z, minZ + margin, maxZ - margin)};
    camLookTr->SetPosition(newPosition);

    // From a height of 30 up the camera looks straight down. At 25 it is 5 lower, so the pitch is
    // 90 - 7.5 = 82.5 degrees.
    const float wantedPitch = kStraightDown - std::max(kTiltBelowHeight - height, 0.0f) * kTiltPerHeight;
    // A frame of 0.02 seconds closes a fifth of the gap, so the tilt eases in after the height has
    // changed.
    pitch = Lerp(pitch, wantedPitch, kTiltRate * Clock::Delta());
    camBase->transform->SetEulerAngles(kRight * pitch);
}

}  // namespace tolvane
