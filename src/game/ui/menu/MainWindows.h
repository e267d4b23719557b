#pragma once

#include "game/ui/menu/Window.h"

namespace tolvane {

/// A window that only slides in and out.
class MainWindows final : public Window {
public:
    void Activate(Done res, bool value) override;
};

}  // namespace tolvane
