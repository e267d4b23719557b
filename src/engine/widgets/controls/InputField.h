#pragma once

#include "engine/input/Input.h"
#include "engine/widgets/controls/Control.h"

namespace tolvane::engine {

class Text;

/// One line of text that the player can edit. A tap begins the editing; Enter, Escape, a touch elsewhere or
/// being hidden ends it. What is typed is never read as tags.
class InputField final : public Control, public TapHandler {
public:
    void Describe(Fields& fields) override;

    std::string Get() const;
    /// Raises no event.
    void Set(std::string_view value);

    void Paint(const Brush& brush) const override;

    Event<const std::string&> e_endEdit;

private:
    void OnCreate() override { Show(); }
    void Update() override;
    void OnDisable() override { EndEditing(); }
    void OnTap(const Pointer& pointer) override;

    void EndEditing();
    void Insert(std::string_view typed);
    void Press(Key key);
    void Show();

    Ref<Text> label;
    Ref<Entity> placeholder;  ///< Shown while it is empty and idle.
    int maxLength = 16;       ///< In characters, for what is typed.
    std::u32string characters;
    std::size_t caret = 0;
    bool editing = false;
    double caretMoveTime = 0.0;
};

}  // namespace tolvane::engine
