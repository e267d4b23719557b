#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

void WidgetPart::OnLoad() {
    widget = entity->Get<Widget>();
    if (!widget) {
        widget = entity->Add<Widget>([](Widget& added) { added.anchors = kFillParent; });
    }
    widget->parts.emplace_back(this);
    widget->MarkLayoutStale();
}

}  // namespace tolvane::engine
