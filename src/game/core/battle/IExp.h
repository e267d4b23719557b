#pragma once

namespace tolvane {

/// A thrower, who earns the experience of whatever his grenades kill.
class IExp {
public:
    virtual void AddExp(int amount) = 0;

protected:
    ~IExp() = default;
};

}  // namespace tolvane
