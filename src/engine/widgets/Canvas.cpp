/*
 * Reads a canvas's settings, enters it with Interface and fits it to its surroundings. Place does
 * the fitting, in one way for a canvas in the world and in another for one on the screen or inside
 * another canvas.
 */
#include "engine/widgets/Canvas.h"

#include "engine/scene/Screen.h"
#include "engine/widgets/Interface.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Canvas> registered;
}

void Canvas::Describe(Fields& fields) {
    fields.Optional("world", inWorld);
    fields.Optional("order", order);
    const auto isWidget = [](const auto& component) {
        return dynamic_cast<Widget*>(component.get()) != nullptr;
    };
    fields.Check(std::ranges::count_if(entity->Components(), isWidget) == 1,
                 "a Canvas is its entity's Widget; leave the other out");
    if (inWorld) {
        Widget::Describe(fields);
        fields.Optional("billboard", billboard);
    } else {
        fields.Optional("width", designWidth);
        fields.Optional("takesTouches", takesTouches);
        fields.Check(designWidth > 0.0f, "'width' has to be above 0");
    }
}

void Canvas::OnLoad() {
    referenceWidth = designWidth;
    Widget::OnLoad();
    Interface::Current().Add(*this);
}

void Canvas::SetOrder(int value) {
    order = value;
    Interface::Current().Add(*this);
}

void Canvas::SetReferenceWidth(float units) {
    referenceWidth = units;
    Place();
}

void Canvas::Place() {
    if (inWorld) {
        // Shifted so that the pivot lies on the transform's origin.
        SetArea(Rect{{}, OwnSize()}.Moved(-Scale(OwnSize(), Pivot())));
        return;
    }
    const Ref<Canvas> outer = Parent() ? Parent()->GetCanvas() : nullptr;
    const Rect frame = outer ? Parent()->Area() : Rect{{}, Screen::Size()};
    // A screen 1080 pixels wide with a reference width of 360 gives scale 3. Inside another canvas
    // the design widths decide, and the reference width has no effect.
    const float scale = outer ? outer->designWidth / designWidth : Screen::Width() / referenceWidth;
    transform->SetLocalPosition({frame.Center().x, frame.Center().y, 0.0f});
    transform->SetLocalScale(kOne * scale);
    // Divided by the scale, so that the area covers the frame once scaled: 1080 / 3 is 360 units.
    SetArea(Rect::Around({}, frame.Size() / scale));
}

}  // namespace tolvane::engine
