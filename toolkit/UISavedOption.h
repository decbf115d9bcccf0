#pragma once

// Keeps a checkbox's state, or which box of a group below it is checked, in
// the player preferences: restored when enabled, stored on every change (a
// single box) or when disabled (a group).

#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UICheckbox.h"

namespace Toolkit
{

class UISavedOption : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UISavedOption, OrvexEngine::MonoBehaviour)

public:
    brisol::Ref<brisol::String> get_key();
    void SaveState(bool checked);

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    brisol::Ref<brisol::String> saveKey;
    brisol::Ref<UICheckbox> checkbox;
    // What Awake combined into the checkbox's change delegate.
    brisol::Ref<UICheckboxStateHandler> stateHandler;
};

} // namespace Toolkit
