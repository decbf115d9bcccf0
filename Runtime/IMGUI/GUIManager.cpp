/*
 * Delivers queued input and repaints to the GUI script components, one display at a time.
 * DoGUIEvent lends the display's keyboard state to its GUIState, runs a layout pass that sorts the
 * components by depth, walks them again with the event itself and then takes the keyboard state
 * back. Input goes from the lowest depth upwards and stops once used, while a repaint goes the
 * other way, so lower depths are drawn on top. The lists built for an event hold instance ids,
 * since a script call may destroy a component.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/IMGUI/GUIScriptCalls.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/TimeManager.h"

#include <algorithm>

namespace
{
std::unique_ptr<GUIManager>& Manager()
{
    static std::unique_ptr<GUIManager> manager;
    return manager;
}

// Pops the display pushed for one event, however the event ends.
class DisplayScope
{
public:
    explicit DisplayScope(int32_t displayIndex) { PushDisplayIndex(displayIndex); }
    ~DisplayScope() { PopDisplayIndex(); }
    DisplayScope(const DisplayScope&) = delete;
    DisplayScope& operator=(const DisplayScope&) = delete;
};

bool IsUsed(const InputEvent& event)
{
    return event.type == kGUIUsed;
}

int32_t TabDirection(const InputEvent& event)
{
    if (event.type != kGUIKeyDown || (event.character != 9 && event.character != 25))
        return 0;
    // Shift alone decides the direction, whichever of the two characters arrived.
    return (event.modifiers & kGUIShiftModifier) != 0 ? -1 : 1;
}

// Null once the component is destroyed.
MonoBehaviour* LiveComponent(int32_t instanceID)
{
    return static_cast<MonoBehaviour*>(FindLiveObject(instanceID));
}

bool CallGUIEntry(int32_t componentID, int32_t layoutFlag, int32_t displayIndex)
{
    MonoBehaviour* component = LiveComponent(componentID);
    // A component destroyed since its id was collected is skipped and counts as not having used
    // the event.
    return component != nullptr && component->DoGUI(layoutFlag, 0, displayIndex);
}

void NotifyMouseMoved()
{
    ScriptingExceptionRef exception;
    InvokeGUIScriptMethod(GetCoreScriptingClasses()->sendMouseEventsSetMouseMoved, ScriptingArguments(), &exception);
    LogGUIScriptException(exception, 0);
}

float RealtimeSinceStartup()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? static_cast<float>(time->GetRealtimeSinceStartup()) : 0.0f;
}
} // namespace

GUIKeyboardState::GUIKeyboardState() = default;
GUIKeyboardState::~GUIKeyboardState() = default;
GUIKeyboardState::GUIKeyboardState(GUIKeyboardState&&) noexcept = default;
GUIKeyboardState& GUIKeyboardState::operator=(GUIKeyboardState&&) noexcept = default;

// Moves the controls and windows out, so this object lacks them until StoreFrom brings them back;
// each path through DoGUIEvent that loads must also store.
void GUIKeyboardState::LoadInto(GUIState& state)
{
    state.keyboardControl = keyboardControl;
    state.keyboardFocusAllowed = keyboardFocusAllowed;
    state.namedControls = std::move(namedControls);
    state.windows = std::move(windows);
}

void GUIKeyboardState::StoreFrom(GUIState& state)
{
    keyboardControl = state.keyboardControl;
    keyboardFocusAllowed = state.keyboardFocusAllowed;
    namedControls = std::move(state.namedControls);
    windows = std::move(state.windows);
    if (windows)
        windows->ReleaseWindowReferences();
}

GUIManager::GUIManager() = default;
GUIManager::~GUIManager() = default;

void GUIManager::DoGUI()
{
    InputEventQueue* queue = GetInputEventQueue();
    if (queue == nullptr)
        return;
    // Done for the whole queue before any event is handled, because used events are erased below.
    // Mouse moves count here although the loop below skips them, so a repaint sees the latest
    // position.
    for (int32_t display = 0; display < kGUIDisplayCount; ++display)
        if (const InputEvent* newest = queue->FindLastWithDisplay(display))
            m_LastEvent[display] = *newest;

    // Indices are gathered in ascending order and erased from the back: with 1 and 3 used, erasing
    // 1 first would shift the other event to 2.
    std::vector<size_t> used;
    for (size_t index = 0; index < queue->GetCount(); ++index)
    {
        // Works on a copy, so changes made by scripts stay out of the queue; only the used type
        // matters afterwards.
        InputEvent event = queue->Get(index);
        if (event.type == kGUIMouseMove || event.displayIndex < 0 || event.displayIndex >= kGUIDisplayCount)
            continue;
        if (event.type == kGUIMouseDown || event.type == kGUIMouseUp || event.type == kGUIKeyDown)
            m_LastInputEventTime[event.displayIndex] = RealtimeSinceStartup();
        DoGUIEvent(event, true);
        if (IsUsed(event))
            used.push_back(index);
    }
    // GUI code may have emptied the queue meanwhile.
    for (size_t position = used.size(); position-- > 0;)
        if (used[position] < queue->GetCount())
            queue->Erase(used[position]);
}

void GUIManager::RepaintDisplay(int32_t displayIndex)
{
    if (displayIndex < 0 || displayIndex >= kGUIDisplayCount)
        return;
    if (InputManager* input = GetInputManager())
        input->SetTextFieldInput(false);
    // A repaint reuses the display's newest event, and with it the mouse position and modifiers,
    // under a new type.
    InputEvent repaint = m_LastEvent[displayIndex];
    repaint.type = kGUIRepaint;
    repaint.displayIndex = displayIndex;
    DoGUIEvent(repaint, false);
}

void GUIManager::DoGUIEvent(InputEvent& callerEvent, bool frontToBack)
{
    const int32_t display = callerEvent.displayIndex;
    if (display < 0 || display >= kGUIDisplayCount)
        return;
    GUIState& state = GetGUIState(display);
    GUIKeyboardState& keyboard = m_KeyboardState[display];
    state.SetEvent(callerEvent);
    InputEvent& event = state.GetCurrentEvent();
    DisplayScope displayScope(display);

    keyboard.LoadInto(state);
    state.pixelsPerPoint = 1.0f;
    if (m_Components.IsEmpty())
    {
        // Needed even with nothing to call, since LoadInto has moved the state out.
        keyboard.StoreFrom(state);
        m_MouseUsedLastEvent = false;
        return;
    }

    // A locked cursor is placed far off the screen, away from the controls.
    if (const ScreenManager* screen = GetScreenManager(); screen != nullptr && screen->GetLockCursor())
        event.mousePosition = Vector2f(-10000.0f, -10000.0f);
    // The type and the tab direction are read before scripts run, as their calls can change the
    // event.
    const int32_t savedType = event.type;
    const int32_t tabDirection = TabDirection(event);

    std::vector<int32_t> layoutList;
    CollectLayoutList(state, event, display, layoutList);
    m_SortedScripts.clear();
    if (!layoutList.empty())
        RunLayoutPass(state, event, layoutList, savedType, display);

    if (frontToBack)
        WalkFrontToBack(state, event, savedType, display);
    else
        WalkBackToFront(state, display);

    // Tab moves the focus only if no component used the key itself.
    if (tabDirection != 0 && !IsUsed(event) && !m_SortedScripts.empty())
        MoveKeyboardFocus(state, tabDirection);

    keyboard.StoreFrom(state);
    m_MouseUsedLastEvent = state.mouseUsed != 0;
    if (m_MouseUsedLastEvent)
        NotifyMouseMoved();
    // Only the type goes back to the caller; DoGUI reads it to decide whether to erase the event.
    callerEvent.type = event.type;
}

void GUIManager::CollectLayoutList(GUIState&, InputEvent& event, int32_t display,
                                   std::vector<int32_t>& layoutList)
{
    // Each visited node goes back to the end of the list before its call, so
    // components may join or leave during the walk.
    GUIScriptList pending;
    m_Components.MoveAllTo(pending);
    layoutList.reserve(pending.Count());
    while (GUIScriptListNode* node = pending.Front())
    {
        // This also takes the node off `pending`, which is what moves the loop on.
        m_Components.PushBack(*node);
        MonoBehaviour* component = node->GetOwner();
        // Bit n stands for display n: a mask of 5 selects displays 0 and 2.
        if ((component->GetGUIDisplayMask() & (1 << display)) == 0)
            continue;
        // Components with layout are only listed here for the later passes. The others get the
        // event at once, in list order and without regard to depth.
        if (component->GetUseGUILayout())
            layoutList.push_back(component->GetInstanceID());
        else if (!IsUsed(event))
        {
            if (CallGUIEntry(component->GetInstanceID(), 0, display))
                event.type = kGUIUsed;
        }
    }
}

void GUIManager::RunLayoutPass(GUIState& state, InputEvent& event, const std::vector<int32_t>& layoutList,
                               int32_t savedType, int32_t display)
{
    event.type = kGUILayout;
    BeginWindows(state, true);
    for (int32_t componentID : layoutList)
    {
        CallGUIEntry(componentID, 1, display);
        // The depth belongs to the call just made, so it is read before the next component can
        // replace it.
        m_SortedScripts.push_back(GUIScriptNode{state.depth, componentID});
    }
    // The windows' layout runs in a clip frame of its own, as their drawing does in
    // WalkBackToFront.
    state.clip.BeginOnGUI(event);
    EndWindows(state);
    state.clip.EndOnGUI(event);
    // The stable sort keeps components of equal depth in list order.
    std::stable_sort(m_SortedScripts.begin(), m_SortedScripts.end(),
                     [](const GUIScriptNode& a, const GUIScriptNode& b) { return a.depth < b.depth; });
    event.type = savedType;
}

void GUIManager::WalkFrontToBack(GUIState& state, InputEvent& event, int32_t savedType, int32_t display)
{
    state.mouseUsed = m_MouseUsedLastEvent ? 1 : 0;
    bool windowsHadEvent = false;
    for (size_t index = 0; index < m_SortedScripts.size() && !IsUsed(event); ++index)
    {
        const GUIScriptNode& node = m_SortedScripts[index];
        // Windows come before the first component of depth above 0, or before the last component
        // if there is none. With depths -1, 0, 2 that is the third, with -1 and 0 the second,
        // which mirrors the order in WalkBackToFront.
        const bool windowsFirst =
            !windowsHadEvent && (node.depth > 0 || index + 1 == m_SortedScripts.size());
        if (windowsFirst)
        {
            BeginWindows(state, true);
            windowsHadEvent = true;
        }
        // Tested again because BeginWindows may have used the event since the loop condition.
        if (!IsUsed(event) && CallGUIEntry(node.componentID, 1, display))
            event.type = kGUIUsed;
        if (windowsFirst)
            EndWindows(state);
    }
    // A press that nothing used takes the keyboard focus away.
    if (savedType == kGUIMouseDown && !IsUsed(event))
        state.keyboardControl = 0;
    // The flag carried in from the previous event is kept, so a used press also marks the release
    // after it, unless a repaint reset the flag in between.
    if (savedType == kGUIMouseDown || savedType == kGUIMouseUp)
        state.mouseUsed = state.mouseUsed != 0 || IsUsed(event) ? 1 : 0;
}

void GUIManager::WalkBackToFront(GUIState& state, int32_t display)
{
    state.mouseUsed = 0;
    m_MouseUsedLastEvent = false;
    BeginWindows(state, true);
    InputEvent& event = state.GetCurrentEvent();
    bool windowsDrawn = false;
    for (size_t index = m_SortedScripts.size(); index-- > 0;)
    {
        CallGUIEntry(m_SortedScripts[index].componentID, 1, display);
        // The windows go over every component of depth 1 or more and under
        // those of lower depth.
        const bool nextIsBelowOne = index > 0 && m_SortedScripts[index - 1].depth < 1;
        // With depths -1, 0, 2, 5 the order is 5, 2, windows, 0, -1. If every depth is above 0,
        // index 0 triggers the windows after the last component.
        if (!windowsDrawn && (nextIsBelowOne || index == 0))
        {
            state.clip.BeginOnGUI(event);
            EndWindows(state);
            state.clip.EndOnGUI(event);
            windowsDrawn = true;
        }
    }
}

void GUIManager::MoveKeyboardFocus(GUIState& state, int32_t tabDirection)
{
    std::vector<ObjectGUIState*> objectStates;
    // A focused window keeps Tab among its own controls; otherwise the live components take part
    // in depth order.
    if (GUIWindow* focused = GetFocusedWindow(state))
        objectStates.push_back(&focused->objectState);
    else
        for (const GUIScriptNode& node : m_SortedScripts)
            if (MonoBehaviour* component = LiveComponent(node.componentID))
                objectStates.push_back(&component->GetObjectGUIState());
    state.keyboardControl = GetNextKeyboardControl(objectStates.data(), objectStates.size(), tabDirection == 1);
}

GUIManager* GetGUIManager()
{
    // Null until CreateGUIManager has run and again after DestroyGUIManager.
    return Manager().get();
}

void CreateGUIManager()
{
    // An existing manager is destroyed by the assignment, and its stored keyboard state goes with
    // it.
    Manager() = std::make_unique<GUIManager>();
}

void DestroyGUIManager()
{
    Manager().reset();
}

float GetLastInputEventTime(int32_t displayIndex)
{
    const GUIManager* manager = GetGUIManager();
    return manager != nullptr ? manager->GetLastInputEventTime(displayIndex) : 0.0f;
}
