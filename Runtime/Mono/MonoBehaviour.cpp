/*
 * Turns engine events into calls on a script instance through a table of method slots, and joins
 * the update, render and GUI lists for the methods the class has. Awake comes before OnEnable; the
 * pending Start runs from a delayed call or just before the first tick or GUI event, whichever
 * comes first. m_DidAwake and m_DidStart record how far this has gone and gate the later steps.
 * WillDestroyComponent must come before Cleanup, which drops the table OnDestroy is looked up in.
 * Methods that go on after a script call hold the instance across it and stop when it no longer
 * lives.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/IIMGUI.h"
#include "Runtime/Mono/MonoBehaviourMessages.h"
#include "Runtime/Mono/MonoBehaviourRenderHooks.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptComponentRules.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "platform/brisol/ScriptFrames.h"

#include <vector>

namespace
{

// The delayed Start runs in the first of these passes to come: before the
// next FixedUpdate or Update.
constexpr int32_t kDelayedStartModes = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
constexpr float kDelayedStartDelay = -10.0f;
// The awake mode of an animation having written the behaviour's properties.
constexpr int32_t kAwakeAfterAnimationWrite = 16;

// The cast is unchecked, so this may be called only with objects that are MonoBehaviours.
int32_t OrderOfScriptComponent(Object& scriptComponent)
{
    return static_cast<MonoBehaviour&>(scriptComponent).GetExecutionOrder();
}

// The supported-message bits a class earns with a method for the message.
struct SupportedMessageBit
{
    const char* messageName;
    uint32_t bit;
};
// Several messages may share a bit, and one method is enough to set it: a class with
// OnCollisionExit and OnTriggerStay gets 2 | 512 = 514, the same as one that has OnCollisionEnter
// as well.
constexpr SupportedMessageBit kSupportedMessageBits[] = {
    {"OnCollisionStay", 1},      {"OnCollisionEnter", 2},    {"OnCollisionExit", 2},
    {"OnWillRenderObject", 16},  {"OnAnimatorMove", 64},     {"OnAnimatorIK", 128},
    {"OnCollisionEnter2D", 256}, {"OnCollisionExit2D", 256}, {"OnCollisionStay2D", 256},
    {"OnTriggerStay", 512},
};

std::vector<ScriptingObjectRef> s_InstancesKeptForScriptCalls;

void KeepInstanceUntilScriptCallsReturn(brisol::Object* instance)
{
    s_InstancesKeptForScriptCalls.emplace_back(instance);
    g_InstancesKeptForScriptCalls = true;
}

} // namespace

bool g_InstancesKeptForScriptCalls = false;

void ReleaseKeptInstancesAfterScriptCalls()
{
    // Script calls nest, and each engine call ends by asking for this release. While an outer
    // script frame still runs, its instance may be in the list, so nothing is dropped until the
    // depth is back to 0.
    if (brisol::GetScriptFrameDepth() > 0)
        return;
    // The swap leaves the static list empty before a reference goes. An instance kept by a script
    // that runs during the drop then enters a list that is not being destroyed; the local vector
    // lets go of its references at the end of the function.
    std::vector<ScriptingObjectRef> released;
    released.swap(s_InstancesKeptForScriptCalls);
    // Cleared before the references go: dropping one may run scripts that
    // keep further instances, which set the flag again.
    g_InstancesKeptForScriptCalls = false;
}

// Reads the script object itself, so the caller must keep it referenced across the script call it
// asks about; a bare pointer might name a collected object by then.
bool ScriptInstanceLives(brisol::Object* instance)
{
    return instance != nullptr && ScriptingObjectGetNativePtr(instance) != nullptr;
}

MonoBehaviour::MonoBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this),
      m_RenderObjectNode(this)
{
}

// Defined here, not in the header, because deleting the DeferredScriptReferences member needs the
// complete type and the header only declares it.
MonoBehaviour::~MonoBehaviour() = default;

void MonoBehaviour::InitializeClass()
{
    SetScriptExecutionOrderFunction(&OrderOfScriptComponent);
    RegisterMonoBehaviourMessageHandler();
    InstallMonoScriptComponentRules();
}

void MonoBehaviour::CleanupClass()
{
    SetScriptExecutionOrderFunction(nullptr);
    RemoveMonoScriptComponentRules();
    ReleaseInstancesKeptForScriptCalls();
}

// ---- Queries -----------------------------------------------------------------

bool MonoBehaviour::HasLiveInstance() const
{
    return ScriptInstanceLives(GetInstance());
}

ScriptingClassPtr MonoBehaviour::GetClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t MonoBehaviour::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptKindNotInitialized;
}

// Fixed slots, those below kScriptMessageCount, are read without a size check; higher ones are
// checked against the cache's array, whose length depends on the class. A negative slot is not
// caught, so callers must rule it out. m_Methods is set only while there is a cache, which is why
// testing it also covers m_ScriptCache.
ScriptingMethodPtr MonoBehaviour::GetMethod(int slot) const
{
    // A valid class's array always has the fixed slots.
    if (m_Methods == nullptr ||
        (slot >= kScriptMessageCount && static_cast<size_t>(slot) >= m_ScriptCache->methods.size()))
        return nullptr;
    return m_Methods[slot];
}

int32_t MonoBehaviour::GetExecutionOrder() const
{
    const MonoScript* script = m_Script;
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

bool MonoBehaviour::IsScriptableObjectLike() const
{
    const int32_t kind = GetScriptType();
    return kind == kScriptKindScriptableObject || kind == kScriptKindThirdValid;
}

// AddToManager and RemoveFromManager both ask this, so a delayed Start is cancelled under the same
// condition as it was queued.
bool MonoBehaviour::HasStartOrMain() const
{
    return GetMethod(kSlotStart) != nullptr || GetMethod(kSlotMain) != nullptr;
}

const char* MonoBehaviour::GetName() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : m_Name.c_str();
}

// With a game object the name belongs to that object and m_Name is left untouched, matching what
// GetName reads. A null name becomes the empty string only in m_Name; the game object gets it as
// it is.
void MonoBehaviour::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

uint32_t MonoBehaviour::GetSupportedMessages()
{
    const MessageHandler* handler = GetMessageHandlerPtr();
    if (handler == nullptr || !HasLiveInstance())
        return 0;
    uint32_t mask = 0;
    for (const SupportedMessageBit& entry : kSupportedMessageBits)
    {
        const int messageID = handler->MessageNameToID(entry.messageName);
        // Message ids follow the fixed slots in the method array, so id 3 is slot
        // kScriptMessageCount + 3. A negative id must be dropped first, as adding it would land on
        // a fixed slot.
        if (messageID >= 0 && GetMethod(kScriptMessageCount + messageID) != nullptr)
            mask |= entry.bit;
    }
    return mask;
}

// ---- Engine calls ----------------------------------------------------------------

void MonoBehaviour::ReportEngineMessageException(brisol::Exception* exception, int32_t instanceID)
{
    HandleEngineCalledScriptException(exception, instanceID);
}

void MonoBehaviour::Update()
{
    CallBehaviourMethod(kSlotUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallBehaviourMethod(kSlotFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallBehaviourMethod(kSlotLateUpdate);
}

void MonoBehaviour::CallBehaviourMethodSlowly(int slot)
{
    brisol::Object* instance = GetInstance();
    if (instance == nullptr || IsSkippedTemplate())
        return;
    if (!m_DidStart)
    {
        // Main and Start may destroy this behaviour. The reference keeps the script object
        // readable for the check below, and nothing of this object may be touched when that check
        // fails.
        ScriptingObjectRef held(instance);
        RunPendingStart();
        if (!ScriptInstanceLives(instance))
            return;
    }
    // Looked up after the pending Start, not before, because Start may disable the behaviour. One
    // that has left the managers gets no call for this tick, though its Start has run.
    ScriptingMethodPtr method = GetMethod(slot);
    if (method == nullptr || !IsAddedToManager())
        return;
    InvokeEngineMessage(method, instance, GetInstanceID());
}

void MonoBehaviour::RunPendingStart()
{
    ScriptingObjectRef instance(GetInstance());
    if (instance.IsNull() || m_DidStart)
        return;
    // Set before the scripts run, so a tick or GUI event arriving from inside Main or Start does
    // not begin them again, and one that raises is not repeated.
    m_DidStart = true;
    if (ScriptingMethodPtr main = GetMethod(kSlotMain))
    {
        CallMethodAllowingCoroutine(main, nullptr);
        if (!ScriptInstanceLives(instance.Get()))
            return;
    }
    if (ScriptingMethodPtr start = GetMethod(kSlotStart))
        CallMethodAllowingCoroutine(start, nullptr);
}

// The function pointer and the instance id together identify the queued call, and
// RemoveFromManager cancels with the same pair.
void MonoBehaviour::DelayedStartCall(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->RunPendingStart();
}

// The result tells whether the instance lives, not whether Awake succeeded: an Awake that raises
// but leaves the instance alive disables the behaviour and still gives true. AddToManager
// therefore tests GetEnabled as well.
bool MonoBehaviour::CallAwake()
{
    ScriptingObjectRef instance(GetInstance());
    // Set even for a class without Awake, since OnDisable and OnDestroy are called only once this
    // flag is set.
    m_DidAwake = true;
    ScriptingMethodPtr awake = GetMethod(kSlotAwake);
    if (awake == nullptr)
        return ScriptInstanceLives(instance.Get());
    const bool succeeded = CallMethodInactive(awake);
    if (!ScriptInstanceLives(instance.Get()))
        return false;
    if (!succeeded)
        SetEnabled(false);
    // Asked again because disabling can run script code too, such as OnDisable.
    return ScriptInstanceLives(instance.Get());
}

void MonoBehaviour::AddToManager()
{
    ScriptingObjectRef instance(GetInstance());
    if (instance.IsNull() || IsSkippedTemplate())
        return;
    // Queued on every entry, also for a behaviour that is enabled again after its Start;
    // RunPendingStart then finds m_DidStart set and does nothing.
    if (HasStartOrMain())
        CallDelayed(&DelayedStartCall, GetInstanceID(), kDelayedStartDelay, nullptr, 0.0f, nullptr,
                    kDelayedStartModes);

    // One order value serves the three managers. A node joins only where the class has the method,
    // so a script with just Update costs nothing in the fixed and late passes.
    const int32_t order = GetExecutionOrder();
    if (GetMethod(kSlotUpdate) != nullptr)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kSlotFixedUpdate) != nullptr)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kSlotLateUpdate) != nullptr)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    const MonoBehaviourRenderHooks& render = GetMonoBehaviourRenderHooks();
    if (GetMethod(kSlotOnRenderObject) != nullptr && render.joinRenderObjectList != nullptr)
        render.joinRenderObjectList(m_RenderObjectNode);
    // Without the immediate-mode GUI module OnGUI is reported, never called.
    if (GetMethod(kSlotOnGUI) != nullptr)
    {
        if (IIMGUI* gui = GetIIMGUI())
        {
            m_GUIDisplayMask = gui->GetGUITargetDisplayMask(GetClass());
            gui->AddGUIScript(m_GUINode);
        }
        else
            PrintConsole(
                "OnGUI function detected on MonoBehaviour, but not called, because IMGUI module is stripped.\n");
    }

    // Awake runs once, so a behaviour enabled for the second time goes straight to OnEnable. The
    // lists are joined before either call, so that a script which disables itself here is taken
    // out again by RemoveFromManager instead of being added afterwards.
    if (!m_DidAwake && (!CallAwake() || !GetEnabled()))
        return;
    // The hierarchy is asked again because Awake may have deactivated the game object.
    if (ScriptingMethodPtr onEnable = GetMethod(kSlotOnEnable); onEnable != nullptr && IsActiveInHierarchy())
    {
        CallMethodInactive(onEnable);
        if (!ScriptInstanceLives(instance.Get()) || !GetEnabled())
            return;
    }
    if (GetMethod(kSlotOnRenderImage) != nullptr && render.addImageFilter != nullptr)
        render.addImageFilter(*this);
    SetAudioFilterBypass(false);
}

// Takes out all five nodes without asking which were joined. Both RemoveFromManager and Cleanup
// use it, so a destroyed behaviour leaves no node behind in a list.
void MonoBehaviour::UnlinkFromManagers()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    m_GUINode.RemoveFromList();
}

bool MonoBehaviour::DoGUI(int32_t layoutFlag, int32_t skinMode, int32_t displayIndex)
{
    ScriptingObjectRef instance(GetInstance());
    ScriptingMethodPtr onGUI = GetMethod(kSlotOnGUI);
    IIMGUI* gui = GetIIMGUI();
    if (instance.IsNull() || onGUI == nullptr || gui == nullptr || !IsActiveInHierarchy() || !GetEnabled())
        return false;
    // A GUI event can arrive before the delayed call, and Start has to come before the first
    // OnGUI.
    if (!m_DidStart)
    {
        RunPendingStart();
        if (!ScriptInstanceLives(instance.Get()))
            return false;
    }
    return gui->DoOnGUI(displayIndex, GetObjectGUIState(), layoutFlag, skinMode, onGUI, GetInstanceID());
}

ObjectGUIState& MonoBehaviour::GetObjectGUIState()
{
    if (m_ObjectGUIState == nullptr)
        m_ObjectGUIState = std::make_unique<ObjectGUIState>();
    return *m_ObjectGUIState;
}

// An exception in OnDisable does not stop OnDisableINTERNAL, as the results of the calls are
// ignored; only a lost instance does.
bool MonoBehaviour::CallOnDisable(brisol::Object* instance)
{
    CallMethodInactive(kSlotOnDisable);
    if (!ScriptInstanceLives(instance))
        return false;
    CallMethodInactive(kSlotOnDisableINTERNAL);
    return ScriptInstanceLives(instance);
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // RemoveFromManager does not stop coroutines, so this has to happen here, and before the base
    // class goes on with the deactivation.
    StopAllCoroutines(*this);
    Behaviour::Deactivate(operation);
}

// The lists and the image filter are left before OnDisable runs, so no tick reaches a behaviour
// that is being disabled. Unlinking also comes before the instance test, so it happens for a
// behaviour whose instance is gone.
void MonoBehaviour::RemoveFromManager()
{
    UnlinkFromManagers();
    ScriptingObjectRef instance(GetInstance());
    const MonoBehaviourRenderHooks& render = GetMonoBehaviourRenderHooks();
    if (!instance.IsNull() && GetMethod(kSlotOnRenderImage) != nullptr && render.removeImageFilter != nullptr)
        render.removeImageFilter(*this);
    if (instance.IsNull() || IsSkippedTemplate())
        return;
    // A behaviour that never had its Awake gets no OnDisable either.
    if (m_DidAwake && !CallOnDisable(instance.Get()))
        return;
    // A Start that has not run yet is only put off: m_DidStart stays false, and the next
    // AddToManager queues it again.
    if (HasStartOrMain())
    {
        if (DelayedCallManager* manager = GetDelayedCallManager())
            manager->CancelCallDelayed(GetInstanceID(), &DelayedStartCall, nullptr, nullptr);
    }
    SetAudioFilterBypass(true);
}

AudioCustomFilter* MonoBehaviour::GetAudioCustomFilter()
{
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    // Being active matters only for making the filter; one that exists is returned for an inactive
    // game object too, which lets it be bypassed or destroyed later.
    if (m_AudioCustomFilter == nullptr && GetMethod(kSlotOnAudioFilterRead) != nullptr && IsActiveInHierarchy())
        m_AudioCustomFilter = audio->CreateAudioCustomFilter(this);
    return m_AudioCustomFilter;
}

audiokit::DSP* MonoBehaviour::GetAudioCustomFilterDSP()
{
    IAudio* audio = GetIAudio();
    return audio != nullptr && m_AudioCustomFilter != nullptr ? audio->GetFilterDSP(m_AudioCustomFilter) : nullptr;
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    IAudio* audio = GetIAudio();
    // Goes through the creating getter, so the first call on an active behaviour with
    // OnAudioFilterRead makes the filter and then sets its bypass. Other classes get null and
    // return below.
    AudioCustomFilter* filter = GetAudioCustomFilter();
    if (audio == nullptr || filter == nullptr)
        return;
    if (audiokit::DSP* dsp = audio->GetFilterDSP(filter))
        audio->SetBypass(dsp, bypass);
}

// Moving the deferred references out empties the member, so they are resolved once even if waking
// happens again. After that an enabled, active behaviour goes to the base class, with Awake left
// to AddToManager. A disabled one on an active game object gets Awake here without OnEnable, and
// one on an inactive game object gets neither and keeps m_DidAwake false.
void MonoBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Every object of the load or the clone has been read by now, so the
    // behaviours the fields name have their script objects.
    if (std::unique_ptr<DeferredScriptReferences> deferred = std::move(m_DeferredReferences))
        deferred->Resolve();
    // The script may have been set after the game object last asked what its
    // components handle.
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->UpdateSupportedMessages();
    ScriptingObjectRef instance(GetInstance());
    if (instance.IsNull())
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    const bool skipped = IsSkippedTemplate();
    const bool active = IsActiveInHierarchy();
    if ((mode & kAwakeAfterAnimationWrite) != 0 && active && !skipped)
    {
        if (ScriptingMethodPtr applied = GetMethod(kSlotOnDidApplyAnimationProperties))
        {
            CallMethodInactive(applied);
            if (!ScriptInstanceLives(instance.Get()))
                return;
        }
    }
    if (!skipped && GetEnabled() && active)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    if (!m_DidAwake && !skipped && (active || IsScriptableObjectLike()))
    {
        if (!CallAwake())
            return;
        // An object of this kind joins no managers, so the OnEnable that AddToManager would have
        // called is made here.
        if (IsScriptableObjectLike())
        {
            CallMethodInactive(kSlotOnEnable);
            if (!ScriptInstanceLives(instance.Get()))
                return;
        }
    }
    Behaviour::AwakeFromLoad(mode);
}

void MonoBehaviour::WillDestroyComponent()
{
    if (m_IsDestroying)
    {
        ReportLogMessage("DestroyImmediate should not be called on the same game object when destroying a "
                         "MonoBehaviour",
                         0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    // Set before any script runs, so a script that destroys the same object from OnDisable or
    // OnDestroy ends in the error above instead of running OnDestroy twice.
    m_IsDestroying = true;
    ScriptingObjectRef instance(GetInstance());
    if (!ScriptInstanceLives(instance.Get()) || !m_DidAwake)
        return;
    // A component on a game object gets OnDisable from RemoveFromManager; this kind has no such
    // step, so it comes here, ahead of OnDestroy.
    if (IsScriptableObjectLike() && !CallOnDisable(instance.Get()))
        return;
    CallMethodInactive(kSlotOnDestroy);
}

void MonoBehaviour::Cleanup()
{
    // The script may be running (it destroyed its own behaviour): its
    // instance must outlive the call, though the handle that kept it goes now.
    if (brisol::Object* instance = GetInstance(); instance != nullptr && brisol::GetScriptFrameDepth() > 0)
        KeepInstanceUntilScriptCallsReturn(instance);
    UnlinkFromManagers();
    if (m_AudioCustomFilter != nullptr)
    {
        // Without the audio module there is nothing to hand the filter back to, and the pointer is
        // just cleared.
        if (IAudio* audio = GetIAudio())
            audio->DestroyAudioCustomFilter(m_AudioCustomFilter);
        m_AudioCustomFilter = nullptr;
    }
    // The table points into the cache's slots, so it is cleared before the cache is released; from
    // here GetMethod gives null for every slot.
    m_Methods = nullptr;
    if (MonoScriptCache* cache = m_ScriptCache)
    {
        // Cleared before the release, so code reached from Release cannot find the cache through
        // this behaviour.
        m_ScriptCache = nullptr;
        cache->Release();
    }
    Behaviour::Cleanup();
}
