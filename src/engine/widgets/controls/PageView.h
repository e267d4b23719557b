#pragma once

#include "engine/widgets/controls/ScrollView.h"

namespace tolvane::engine {

/// A scroll view that comes to rest on whole pages. Each child of its content is a page, from left to right.
class PageView final : public ScrollView {
public:
    PageView() : ScrollView(Orientation::Horizontal) {}

    void Describe(Fields& fields) override;
    void Arrange() override;

    int Page() const { return page; }
    /// Stops at the first and the last page.
    void GoToPage(int index);
    void NextPage() { GoToPage(page + 1); }
    void PreviousPage() { GoToPage(page - 1); }

private:
    void OnDragEnd(const Pointer& pointer) override;
    bool OnWheel(float /*notches*/) override { return false; }
    void ShowMarks();

    List<Ref<Entity>> marks;  ///< One for each page, shown while that is the current one.
    int page = 0;
    int pageCount = 0;
    float pageWidth = 0.0f;
};

}  // namespace tolvane::engine
