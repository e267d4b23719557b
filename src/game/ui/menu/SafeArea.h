#pragma once

#include "engine/widgets/Widget.h"
#include "game/Game.h"

namespace tolvane {

/// Keeps a panel clear of the screen's notch and system bars.
class SafeArea final : public Component {
public:
    enum class SafeAreaPaddingType { Top, Bottom, Both };

    void Describe(Fields& fields) override;

    void UpdateSafeArea();

private:
    void OnCreate() override;
    void Update() override;

    SafeAreaPaddingType paddingType = SafeAreaPaddingType::Both;
    Ref<Widget> rectTransform;
    Rect fittedArea;  ///< It changes when the screen is turned or the window resized.
};

}  // namespace tolvane
