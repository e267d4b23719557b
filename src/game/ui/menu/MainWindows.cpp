#include "game/ui/menu/MainWindows.h"

namespace tolvane {
namespace {

const RegisterComponents<MainWindows> registered;

// In screen heights below its place.
constexpr float kOpensFrom = 1.3f;
constexpr float kClosesTo = 0.62f;

}  // namespace

void MainWindows::Activate(Done res, bool value) {
    Slide(std::move(res), value, value ? kOpensFrom : kClosesTo);
}

}  // namespace tolvane
