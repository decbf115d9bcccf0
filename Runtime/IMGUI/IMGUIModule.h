#pragma once

#include "Runtime/Modules/IIMGUI.h"

// The immediate-mode GUI's interface object: published in module slot 5 from
// the module's start-up to its shutdown.
class IMGUIModule final : public IIMGUI
{
public:
    bool DoOnGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t layoutFlag, int32_t skinMode,
                 ScriptingMethodPtr onGUI, int32_t instanceID) override;
    void AddGUIScript(GUIScriptListNode& node) override;
    ScriptingClassPtr GetGUIStyleClass() override;
    int32_t GetGUITargetDisplayMask(ScriptingClassPtr scriptClass) override;
};

// Listed in the program's module registrations.
void RegisterModule_IMGUI();
