#pragma once

// The immediate-mode GUI's state of one display while it handles one GUI
// event: the current event, keyboard focus, colours, the enabled flag, the
// clip stack and the windows; plus what all displays share (control ids, the
// hot control). Script code reaches it through the GUI's internal calls.

#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Modules/IIMGUI.h"
#include "Runtime/Strings/UTF16String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class GUIWindowState;

constexpr int kGUIDisplayCount = 8;

// The event types the GUI gives meaning to.
enum GUIEventType : int32_t
{
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIDragUpdated = 9,
    kGUIDragPerform = 10,
    kGUIIgnore = 11,
    kGUIUsed = 12,
    kGUIValidateCommand = 13,
    kGUIExecuteCommand = 14,
    kGUIDragExited = 15,
    kGUIContextClick = 16,
};

enum GUIFocusType : int32_t
{
    kGUIFocusNative = 0,
    kGUIFocusKeyboard = 1,
    kGUIFocusPassive = 2,
};

constexpr int32_t kGUIShiftModifier = 1;

// Shared by every display, never reset.
struct EternalGUIState
{
    int32_t nextControlID = 1;
    int32_t hotControl = 0;
    // Cleared while the mouse is over a window that is not being drawn.
    int32_t hoverAllowed = 1;
};
EternalGUIState& GetEternalGUIState();

struct GUINamedControl
{
    int32_t controlID = 0;
    int32_t windowID = -1;
};
using GUINamedControls = std::map<std::string, GUINamedControl>;

class GUIState
{
public:
    explicit GUIState(int32_t displayIndex);
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Makes the display's master script event current, then copies the
    // event into the current record.
    void SetEvent(const InputEvent& event);
    // Makes the record current (not owned), freeing an owned one.
    void SetNativeEvent(InputEvent* event);
    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }

    // The start and end of one OnGUI call (or window function).
    void BeginOnGUI(ObjectGUIState& objectState);
    void EndOnGUI();

    int32_t keyboardControl = 0;
    std::unique_ptr<GUINamedControls> namedControls;
    std::unique_ptr<GUIWindowState> windows;
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    ColorRGBAf backgroundColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    ColorRGBAf contentColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    int32_t enabled = 1;
    int32_t changed = 0;
    int32_t depth = 0;
    int32_t keyboardFocusAllowed = 1;
    // Absent when not set.
    std::optional<std::string> nameOfNextControl;
    std::optional<UTF16String> mouseTooltip;
    std::optional<UTF16String> keyboardTooltip;
    // Of the component or window whose OnGUI runs; null otherwise.
    ObjectGUIState* objectState = nullptr;
    GUIClipState clip;
    int32_t mouseUsed = 0;
    EternalGUIState* eternal;
    int32_t onGUIDepth = 0;
    float pixelsPerPoint = 1.0f;
    const int32_t displayIndex;

private:
    InputEvent* m_CurrentEvent;
    bool m_OwnsEvent = true;
};

// The states of the eight displays live from the module's start-up to its
// shutdown.
void CreateGUIStates();
void DestroyGUIStates();
bool GUIStatesExist();
GUIState& GetGUIState(int32_t displayIndex);
// The state of the display on top of the display stack, display 0 when the
// stack is empty.
GUIState& GetCurrentGUIState();
void PushDisplayIndex(int32_t displayIndex);
void PopDisplayIndex();
int32_t GetCurrentDisplayIndex();

// Control ids: the same hint in the same order keeps its id from pass to
// pass; -1 in a used event; outside OnGUI the next shared id.
int32_t GetControlID(GUIState& state, int32_t hint, int32_t focusType, const Rectf& rect, bool useRect);
// The type scripts read: what a disabled GUI and a mouse outside the clip hide.
int32_t GetEventType(const GUIState& state, const InputEvent& event);
// The type a control reads while another control may be hot.
int32_t GetTypeForControl(const GUIState& state, const InputEvent& event, int32_t controlID);
// The keyboard control Tab moves to over the object states, in their order.
int32_t GetNextKeyboardControl(ObjectGUIState* const* objectStates, size_t count, bool forward);
