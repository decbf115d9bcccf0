#include "Runtime/IMGUI/IMGUIModule.h"

#include "Runtime/IMGUI/GUIStyleDrawing.h"

#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIScriptCalls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/PlayerLoopHooks.h"

#include <memory>

namespace
{
std::unique_ptr<IMGUIModule>& Published()
{
    static std::unique_ptr<IMGUIModule> module;
    return module;
}

// Player-loop slot 43, before Update's script work.
void ProcessGUIEvents()
{
    if (GUIManager* manager = GetGUIManager())
        manager->DoGUI();
}

// Player-loop slot 42, per display after its cameras.
void RepaintGUIDisplay(int displayIndex)
{
    if (GUIManager* manager = GetGUIManager())
        manager->RepaintDisplay(displayIndex);
}

void IMGUIModuleStartup()
{
    RegisterIMGUIInternalCalls();
    CreateGUIManager();
    CreateGUIStates();
    Published() = std::make_unique<IMGUIModule>();
    SetIIMGUI(Published().get());
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.GUIEvents = &ProcessGUIEvents;
    hooks.DisplayGUI = &RepaintGUIDisplay;
}

void IMGUIModuleShutdown()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.GUIEvents = nullptr;
    hooks.DisplayGUI = nullptr;
    DestroyGUIStates();
    DestroyGUIManager();
    ForgetGUIDrawingObjects();
    SetIIMGUI(nullptr);
    Published().reset();
}

brisol::Object* ScriptObjectOfInstance(int32_t instanceID)
{
    auto* component = dynamic_cast<MonoBehaviour*>(FindLiveObject(instanceID));
    return component != nullptr ? component->GetInstance() : nullptr;
}

// Gives the call's id memory back to its component, unless the OnGUI
// destroyed it.
void ReturnObjectGUIState(int32_t instanceID, ObjectGUIState& callState)
{
    if (auto* component = dynamic_cast<MonoBehaviour*>(FindLiveObject(instanceID)))
        component->GetObjectGUIState() = std::move(callState);
}

// Closes the GUI state of an OnGUI call that raised.
bool EndOnGUIAfterException(GUIState& state, brisol::Exception* exception, int32_t instanceID)
{
    const bool handled = HandleGUIException(exception, instanceID);
    state.clip.Clear();
    state.EndOnGUI();
    return handled && state.GetCurrentEvent().type == kGUIUsed;
}
} // namespace

bool IMGUIModule::DoOnGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t layoutFlag,
                          int32_t skinMode, ScriptingMethodPtr onGUI, int32_t instanceID)
{
    GUIState& state = GetGUIState(displayIndex);
    InputEvent& event = state.GetCurrentEvent();
    state.clip.BeginOnGUI(event);
    // Held by the call, not the component: an OnGUI may destroy its own
    // component, and the controls it makes afterwards still record their ids.
    ObjectGUIState callState = std::move(objectState);
    state.BeginOnGUI(callState);

    const IMGUIScriptingClasses& classes = GetIMGUIScriptingClasses();
    ScriptingArguments beginArguments;
    beginArguments.AddInt(skinMode);
    beginArguments.AddInt(instanceID);
    beginArguments.AddInt(layoutFlag);
    ScriptingExceptionRef exception;
    InvokeGUIScriptMethod(classes.guiUtilityBeginGUI, beginArguments, &exception);
    LogGUIScriptException(exception, instanceID);

    ScriptingObjectRef instance(ScriptObjectOfInstance(instanceID));
    ScriptingInvokeMethod(onGUI, instance.Get(), nullptr, &exception);
    ReleaseInstancesKeptForScriptCalls();
    if (!exception.IsNull())
    {
        const bool used = EndOnGUIAfterException(state, exception.Get(), instanceID);
        ReturnObjectGUIState(instanceID, callState);
        return used;
    }

    ScriptingArguments endArguments;
    endArguments.AddInt(layoutFlag);
    InvokeGUIScriptMethod(classes.guiUtilityEndGUI, endArguments, &exception);
    LogGUIScriptException(exception, instanceID);
    state.EndOnGUI();
    ReturnObjectGUIState(instanceID, callState);
    state.clip.EndOnGUI(event);
    return event.type == kGUIUsed;
}

void IMGUIModule::AddGUIScript(GUIScriptListNode& node)
{
    if (GUIManager* manager = GetGUIManager())
        manager->AddGUIScript(node);
}

ScriptingClassPtr IMGUIModule::GetGUIStyleClass()
{
    return GetIMGUIScriptingClasses().guiStyle;
}

int32_t IMGUIModule::GetGUITargetDisplayMask(ScriptingClassPtr scriptClass)
{
    ScriptingMethodPtr getMask = GetIMGUIScriptingClasses().guiTargetAttributeGetGUITargetAttrValue;
    if (getMask == nullptr || scriptClass == nullptr)
        return 1;
    ScriptingArguments arguments;
    arguments.AddObject(ScriptingClassGetTypeObject(scriptClass).Get());
    arguments.AddString("OnGUI");
    ScriptingExceptionRef exception;
    const ScriptingObjectRef result = InvokeGUIScriptMethod(getMask, arguments, &exception);
    const void* value = ScriptingObjectUnbox(result.Get());
    if (!exception.IsNull() || value == nullptr)
        return 1;
    const int32_t mask = *static_cast<const int32_t*>(value);
    return mask == -1 ? 1 : mask;
}

void RegisterIMGUIInternalCalls()
{
#define ORVEX_REGISTER_IMGUI_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_IMGUI_INTERNAL_CALLS(ORVEX_REGISTER_IMGUI_INTERNAL_CALL)
#undef ORVEX_REGISTER_IMGUI_INTERNAL_CALL
}

void RegisterModule_IMGUI()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&IMGUIModuleStartup);
    callbacks.destruction.Register(&IMGUIModuleShutdown);
}
