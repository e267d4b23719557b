#include "engine/widgets/controls/InputField.h"

#include "engine/widgets/paint/Brush.h"
#include "engine/widgets/text/Text.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<InputField> registered;

/// In the theme's units.
constexpr float kCaretWidth = 4.0f;
constexpr double kBlinkSeconds = 1.0;
constexpr char32_t kDeleteCharacter = 0x7F;

}  // namespace

void InputField::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Required("label", label);
    fields.Optional("placeholder", placeholder);
    fields.Optional("maxLength", maxLength);
}

std::string InputField::Get() const {
    std::string text;
    for (const char32_t character : characters) {
        AppendCodePoint(text, character);
    }
    return text;
}

void InputField::Set(std::string_view value) {
    characters.clear();
    while (!value.empty()) {
        characters += TakeCodePoint(value);
    }
    caret = characters.size();
    Show();
}

void InputField::OnTap(const Pointer& /*pointer*/) {
    if (interactable) {
        editing = true;
        caret = characters.size();
        Input::SetWantsText(true);
        Show();
    }
}

void InputField::Update() {
    if (!editing) {
        return;
    }
    if (!Input::TypedText().empty() || !Input::PressedKeys().empty()) {
        Insert(Input::TypedText());
        std::ranges::for_each(Input::PressedKeys(), [this](Key key) { Press(key); });
        Show();
    }
    const auto isElsewhere = [this](const Touch& touch) {
        return touch.phase == TouchPhase::Began && !widget->Covers(touch.position);
    };
    if (!interactable || std::ranges::any_of(Input::Touches(), isElsewhere)) {
        EndEditing();
    }
}

void InputField::EndEditing() {
    if (std::exchange(editing, false)) {
        Input::SetWantsText(false);
        Show();
        e_endEdit.Raise(Get());
    }
}

void InputField::Insert(std::string_view typed) {
    while (!typed.empty() && std::ssize(characters) < maxLength) {
        if (const char32_t character = TakeCodePoint(typed);
            character >= U' ' && character != kDeleteCharacter) {
            characters.insert(caret++, 1, character);
        }
    }
}

void InputField::Press(Key key) {
    switch (key) {
        case Key::Left: caret -= caret > 0 ? 1 : 0; break;
        case Key::Right: caret = std::min(caret + 1, characters.size()); break;
        case Key::Home: caret = 0; break;
        case Key::End: caret = characters.size(); break;
        case Key::Delete: characters.erase(caret, 1); break;
        case Key::Backspace:
            if (caret > 0) {
                characters.erase(--caret, 1);
            }
            break;
        case Key::Enter:
        case Key::Escape: EndEditing(); break;
        default: break;
    }
}

void InputField::Show() {
    caretMoveTime = Clock::RealNow();
    label->SetPlain(Get());
    if (placeholder) {
        placeholder->SetActive(characters.empty() && !editing);
    }
}

void InputField::Paint(const Brush& brush) const {
    if (editing && std::fmod(Clock::RealNow() - caretMoveTime, kBlinkSeconds) < kBlinkSeconds / 2) {
        const Rect line = label->CaretAt(static_cast<int>(caret));
        Brush onLabel = brush;
        onLabel.Place(label->transform->ToWorld());
        onLabel.PaintBox(line.Inset(-kCaretWidth * brush.themeScale / 2), {.radius = kCaretWidth});
    }
}

}  // namespace tolvane::engine
