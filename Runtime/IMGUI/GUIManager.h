#pragma once

// Keeps the script components with an OnGUI method and turns each queued
// input event of the frame, and one repaint per display, into GUI events:
// a layout pass first, then the components in order until one uses the
// event, with the windows taking part before and after them.

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Modules/IIMGUI.h"

#include <cstdint>
#include <memory>
#include <vector>

// What a display keeps between events: moved into its GUIState for one event
// and back afterwards.
struct GUIKeyboardState
{
    GUIKeyboardState();
    ~GUIKeyboardState();
    GUIKeyboardState(GUIKeyboardState&&) noexcept;
    GUIKeyboardState& operator=(GUIKeyboardState&&) noexcept;

    void LoadInto(GUIState& state);
    void StoreFrom(GUIState& state);

    int32_t keyboardControl = 0;
    int32_t keyboardFocusAllowed = 1;
    std::unique_ptr<GUIWindowState> windows;
    std::unique_ptr<GUINamedControls> namedControls;
};

// One component of an event's layout pass, ordered by the depth its OnGUI
// left in the state. Held by instance id: an OnGUI may destroy any component.
struct GUIScriptNode
{
    int32_t depth = 0;
    int32_t componentID = 0;
};

class GUIManager
{
public:
    GUIManager();
    ~GUIManager();

    void AddGUIScript(GUIScriptListNode& node) { m_Components.PushBack(node); }
    bool HasGUIScripts() const { return !m_Components.IsEmpty(); }

    // The input hook: every queued event of the frame, once; used ones leave
    // the queue.
    void DoGUI();
    // The repaint hook, once per display and frame.
    void RepaintDisplay(int32_t displayIndex);
    // One GUI event; the caller's event gets the type the walk left.
    void DoGUIEvent(InputEvent& event, bool frontToBack);

    bool GetMouseUsedLastEvent() const { return m_MouseUsedLastEvent; }
    float GetLastInputEventTime(int32_t displayIndex) const { return m_LastInputEventTime[displayIndex]; }
    const InputEvent& GetLastEvent(int32_t displayIndex) const { return m_LastEvent[displayIndex]; }
    GUIKeyboardState& GetKeyboardState(int32_t displayIndex) { return m_KeyboardState[displayIndex]; }

private:
    void CollectLayoutList(GUIState& state, InputEvent& event, int32_t displayIndex,
                           std::vector<int32_t>& layoutList);
    void RunLayoutPass(GUIState& state, InputEvent& event, const std::vector<int32_t>& layoutList,
                       int32_t savedType, int32_t displayIndex);
    void WalkFrontToBack(GUIState& state, InputEvent& event, int32_t savedType, int32_t displayIndex);
    void WalkBackToFront(GUIState& state, int32_t displayIndex);
    void MoveKeyboardFocus(GUIState& state, int32_t tabDirection);

    GUIScriptList m_Components;
    bool m_MouseUsedLastEvent = false;
    std::vector<GUIScriptNode> m_SortedScripts;
    float m_LastInputEventTime[kGUIDisplayCount] = {};
    InputEvent m_LastEvent[kGUIDisplayCount];
    GUIKeyboardState m_KeyboardState[kGUIDisplayCount];
};

// Created by the module's start-up; null before and after.
GUIManager* GetGUIManager();
void CreateGUIManager();
void DestroyGUIManager();

// Seconds since start-up of the display's last mouse press or release or key
// press (0 without the manager).
float GetLastInputEventTime(int32_t displayIndex);
