#include "engine/widgets/controls/PageView.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<PageView> registered;

/// A flick counts for as far as it would carry in this many seconds.
constexpr float kFlickTime = 0.3f;

}  // namespace

void PageView::Describe(Fields& fields) {
    fields.Required("content", content);
    fields.Optional("marks", marks);
}

void PageView::Arrange() {
    pageCount = 0;
    content->ForEachChild([this](const Widget&) { ++pageCount; });
    content->SetOwnSize({ViewLength() * static_cast<float>(pageCount), 0.0f});
    Rect cell{content->Area().min, {ViewLength(), content->Area().max.y}};
    content->ForEachChild([&](Widget& child) {
        child.SetCell(cell);
        cell = cell.Moved({ViewLength(), 0.0f});
    });
    if (std::exchange(pageWidth, ViewLength()) != ViewLength()) {
        GlideTo(static_cast<float>(page) * pageWidth);
        ShowMarks();
    }
}

void PageView::GoToPage(int index) {
    widget->RebuildLayout();
    page = std::clamp(index, 0, std::max(pageCount - 1, 0));
    GlideTo(static_cast<float>(page) * pageWidth);
    ShowMarks();
}

void PageView::OnDragEnd(const Pointer& pointer) {
    ScrollView::OnDragEnd(pointer);
    const int aimedAt = RoundToInt((offset + velocity * kFlickTime) / pageWidth);
    GoToPage(std::clamp(aimedAt, page - 1, page + 1));
}

void PageView::ShowMarks() {
    for (int i = 0; i < marks.Count(); ++i) {
        marks[i]->SetActive(i == page);
    }
}

}  // namespace tolvane::engine
