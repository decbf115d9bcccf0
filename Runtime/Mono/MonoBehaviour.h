#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourListNode.h"
#include "Runtime/Modules/IIMGUI.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioCustomFilter;

namespace audiokit
{
class DSP;
}

class DeferredScriptReferences;
class MonoScript;

// The native half of a script component (and of a ScriptableObject, which has
// no game object). It owns the script instance, joins the Update, FixedUpdate
// and LateUpdate managers for the messages its class has, and calls every
// engine message through its class's MonoScriptCache.
//
// Any script call may destroy this behaviour (DestroyImmediate on itself or
// its game object): after each one the code asks whether the instance it held
// across the call still points to a native object before it goes on.
//
// Aligned to a cache line: what a tick reads of a started behaviour is its
// first 64 bytes, which then are one line.
class alignas(64) MonoBehaviour : public Behaviour
{
    ORVEX_DECLARE_CLASS(MonoBehaviour, Behaviour, ClassID::MonoBehaviour, false)
    ORVEX_DECLARE_SERIALIZE(MonoBehaviour)
public:
    MonoBehaviour(MemLabelId label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    // The message handler for every engine message, the execution-order
    // lookup of the awake queue and the safe reader's field renames.
    static void InitializeClass();
    static void CleanupClass();

    // ---- Object, Component and Behaviour operations -----------------------
    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    uint32_t GetSupportedMessages() override;
    // Calls OnDestroy (and, for a ScriptableObject, OnDisable first).
    void WillDestroyComponent() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Stops every coroutine, then leaves the managers.
    void Deactivate(DeactivateOperation operation) override;
    // The script's own "Reset", while the world is not playing.
    void ScriptLevelReset();

    // ---- The script and its instance --------------------------------------
    // Borrowed; null without an instance.
    brisol::Object* GetInstance() const { return static_cast<brisol::Object*>(GetCachedScriptingObject()); }
    // An instance exists and still points back to a native object.
    bool HasLiveInstance() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // The cache's class; null without a cache.
    ScriptingClassPtr GetClass() const;
    // The cache's kind; -1 without a cache.
    int32_t GetScriptType() const;
    // The method of a slot (kSlotUpdate..., or kScriptMessageCount + message
    // id); null without an instance or for an empty slot.
    ScriptingMethodPtr GetMethod(int slot) const;
    PPtr<MonoScript> GetScript() const { return m_Script; }
    // The script's execution order; 0 without a script.
    int32_t GetExecutionOrder() const;
    // "Namespace.Class" of the script (the cache's class name without a
    // script); empty when there is neither.
    std::string GetScriptFullName() const;

    // A new reference rebuilds the instance from its class; the same one only
    // reports a missing script. `existing` is bound instead of a new object.
    void SetScript(PPtr<MonoScript> script, brisol::Object* existing = nullptr);
    // Through the registered script of the class, when there is one.
    void SetScriptClass(ScriptingClassPtr klass, brisol::Object* existing);
    void SetupScriptInstance(ScriptingClassPtr klass, brisol::Object* existing, MonoScript* script);

    // A class marked as a state-machine behaviour, not shared, loaded from a
    // file: the state-machine module works on copies, this one gets no calls.
    bool IsSkippedTemplate() const
    {
        // The object's own flag first: scene behaviours never read the cache.
        return IsPersistent() && m_ScriptCache != nullptr && m_ScriptCache->isStateMachineBehaviour &&
               !m_ScriptCache->isSharedBetweenAnimators;
    }
    // A ScriptableObject (kind 1 or 2): no game object, no managers.
    bool IsScriptableObjectLike() const;

    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }
    bool IsDestroying() const { return m_IsDestroying; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }

    // ---- Calling the script -----------------------------------------------
    // What the managers run for the slot: the pending Start first, then the
    // method while the game object is active in the hierarchy. A started
    // behaviour's call is made inline, as every tick makes it for each one.
    [[gnu::always_inline]] inline void CallBehaviourMethod(int slot);
    // The pending Start, then "OnRenderImage" with the script objects of the
    // two render textures (null: the back buffer); an exception is logged
    // against this behaviour. The camera's image filters call it.
    void CallOnRenderImage(::Object* source, ::Object* destination);
    // Runs the method even while disabled or inactive; an exception is logged
    // against this behaviour. False when it raised (or could not run).
    bool CallMethodInactive(ScriptingMethodPtr method);
    bool CallMethodInactive(int slot) { return CallMethodInactive(GetMethod(slot)); }
    // A parameterless method of that name in the class or its bases; false
    // when there is none.
    bool CallMethodByName(const char* name);
    // An instance method of that name (any parameters) in the class or its
    // bases; null without a live instance.
    ScriptingMethodPtr FindMethodByName(const char* name) const;
    // Calls a method of at most one parameter with the argument (or none),
    // converting between int, float and double, else through the script
    // side's InvokeMember. The exception goes to `exception`.
    ScriptingObjectRef InvokeWithOptionalArgument(ScriptingMethodPtr method, brisol::Object* argument,
                                                  ScriptingExceptionRef* exception);
    // As above; an exception is logged against the instance. A method that
    // returns an enumerator starts a coroutine: the record while it waits.
    Coroutine* CallMethodAllowingCoroutine(ScriptingMethodPtr method, brisol::Object* argument);
    // The running coroutines, in start order.
    CoroutineList& GetActiveCoroutines() { return m_ActiveCoroutines; }

    // ---- Delayed invocation by name -----------------------------------------
    // Raises OrvexException for a repeat rate that is neither 0 nor above
    // 0.00001 (call from an internal call only).
    void InvokeDelayed(const char* methodName, float delay, float repeatRate);
    // A null name cancels (or asks for) every pending invoke of this behaviour.
    void CancelInvoke(const char* methodName);
    bool IsInvoking(const char* methodName) const;

    // ---- Script audio filters ---------------------------------------------
    // The behaviour's filter, made through the audio module the first time
    // when the class has OnAudioFilterRead and the game object is active in
    // the hierarchy; null without the module or such a method.
    AudioCustomFilter* GetAudioCustomFilter();
    // The kit effect of a filter that exists; null otherwise.
    audiokit::DSP* GetAudioCustomFilterDSP();
    AudioCustomFilter* GetExistingAudioCustomFilter() const { return m_AudioCustomFilter; }
    void SetAudioFilterBypass(bool bypass);

    // ---- Immediate-mode GUI ------------------------------------------------
    // Runs OnGUI through the GUI module for the display's current GUI event
    // (the pending Start first); true when the event was used. False at once
    // when the behaviour is not active or its script has no OnGUI.
    bool DoGUI(int32_t layoutFlag, int32_t skinMode, int32_t displayIndex);
    // The control ids and keyboard navigation of this behaviour's GUI, made
    // on first use.
    ObjectGUIState& GetObjectGUIState();
    // Bit d set: the behaviour's OnGUI gets the events of display d.
    int32_t GetGUIDisplayMask() const { return m_GUIDisplayMask; }

private:
    // Runs a method without arguments; an exception is logged against the
    // instance id and reported as unhandled. False when it raised.
    [[gnu::always_inline]] static inline bool
    InvokeEngineMessage(ScriptingMethodPtr method, brisol::Object* instance, int32_t instanceID);
    static void ReportEngineMessageException(brisol::Exception* exception, int32_t instanceID);
    // CallBehaviourMethod for every case but a started behaviour's plain call.
    void CallBehaviourMethodSlowly(int slot);
    // Main, then Start, once; either may be a coroutine.
    void RunPendingStart();
    static void DelayedStartCall(Object* object, void* userData);
    // Sets didAwake and runs Awake; an Awake that raises disables the
    // behaviour. False when the instance no longer lives afterwards.
    bool CallAwake();
    // OnDisable, then OnDisableINTERNAL; false when the instance no longer
    // lives afterwards. The caller holds the instance.
    bool CallOnDisable(brisol::Object* instance);
    void ReleaseScriptInstance();
    void ChangeScript(ScriptingClassPtr klass, brisol::Object* existing);
    void ReportMissingScript() const;
    bool HasStartOrMain() const;
    void UnlinkFromManagers();

    // What every tick reads comes first, right after the behaviour's own
    // flags, so a started behaviour's call reads only the first 64 bytes of
    // the object.
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    // The cache's slots while an instance is made, else null.
    const ScriptingMethodPtr* m_Methods = nullptr;
    MonoScriptCache* m_ScriptCache = nullptr;
    PPtr<MonoScript> m_Script;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    BehaviourListNode m_RenderObjectNode;
    GUIScriptListNode m_GUINode{this};
    int32_t m_GUIDisplayMask = 1;
    std::unique_ptr<ObjectGUIState> m_ObjectGUIState;
    CoroutineList m_ActiveCoroutines;
    std::string m_Name;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
    // Reference fields read before the behaviour they name; filled on wake.
    std::unique_ptr<DeferredScriptReferences> m_DeferredReferences;
};

// The instance a call was made on still stands for a native object: the
// behaviour was not destroyed (nor given another instance) by the call.
bool ScriptInstanceLives(brisol::Object* instance);
// The instances of behaviours destroyed while script calls ran (main thread
// only) are kept, and dropped once no script call runs any more: the engine's
// calls into scripts end with ReleaseInstancesKeptForScriptCalls. Whether any
// are kept is one flag, as every call reads it.
extern bool g_InstancesKeptForScriptCalls;
void ReleaseKeptInstancesAfterScriptCalls();
inline void ReleaseInstancesKeptForScriptCalls()
{
    if (g_InstancesKeptForScriptCalls) [[unlikely]]
        ReleaseKeptInstancesAfterScriptCalls();
}

inline bool MonoBehaviour::InvokeEngineMessage(ScriptingMethodPtr method, brisol::Object* instance,
                                               int32_t instanceID)
{
    if (ScriptingExceptionRef raised = brisol::InvokeDiscardingResult(*method, instance, nullptr);
        !raised.IsNull()) [[unlikely]]
    {
        ReleaseInstancesKeptForScriptCalls();
        ReportEngineMessageException(raised.Get(), instanceID);
        return false;
    }
    ReleaseInstancesKeptForScriptCalls();
    return true;
}

inline void MonoBehaviour::CallBehaviourMethod(int slot)
{
    // Added to the managers means enabled and active in the hierarchy:
    // deactivation takes a behaviour out before anything else runs, and this
    // flag lives in the behaviour, where the game object may be far away.
    // No reference is taken for the call: a script that destroys its own
    // behaviour has its instance kept until the script calls return.
    // A behaviour loaded from a file may be a template that gets no calls: the
    // slow path asks.
    brisol::Object* instance = GetInstance();
    if (m_DidStart && instance != nullptr && slot < kScriptMessageCount && m_Methods != nullptr &&
        m_Methods[slot] != nullptr && IsAddedToManager() && !IsPersistent()) [[likely]]
        InvokeEngineMessage(m_Methods[slot], instance, GetInstanceID());
    else
        CallBehaviourMethodSlowly(slot);
}
