/*
 * Keeps the state of a toggle, the entities shown for it and its group in step. Taps and both
 * setters end in one switch, which stores the value, shows it, turns the others of the group off
 * and raises the event last.
 */
#include "engine/widgets/controls/Toggle.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Toggle, ToggleGroup> registered;
}

void Toggle::Describe(Fields& fields) {
    TapControl::Describe(fields);
    fields.Optional("isOn", on);
    fields.Optional("whenOn", whenOn);
    fields.Optional("whenOff", whenOff);
}

void Toggle::OnLoad() {
    TapControl::OnLoad();
    Show();
}

void Toggle::Trigger() {
    SetOn(!on || entity->GetInParent<ToggleGroup>());
}

void Toggle::Switch(bool value, bool notify) {
    // Stored before anything else runs, so a call back from a handler with the same value ends
    // here.
    if (std::exchange(on, value) == value) {
        return;
    }
    Show();
    if (const Ref<ToggleGroup> group = entity->GetInParent<ToggleGroup>(); group && on) {
        for (const Ref<Toggle>& other : group->entity->GetAllInChildren<Toggle>(Hidden::Include)) {
            // Toggles under a nested group find that group instead, and are left alone.
            if (other != this && other->entity->GetInParent<ToggleGroup>() == group) {
                other->Switch(false, notify);
            }
        }
    }
    if (notify) {
        e_changed.Raise(value);
    }
}

void Toggle::Show() {
    if (whenOn) {
        whenOn->SetActive(on);
    }
    if (whenOff) {
        whenOff->SetActive(!on);
    }
}

}  // namespace tolvane::engine
