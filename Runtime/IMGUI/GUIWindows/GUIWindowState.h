#pragma once

// Immediate-mode windows: panels a script declares anew in every OnGUI call.
// Each display keeps a list that remembers every window's rectangle, drawing
// order and focus between frames, hands input events to the window under the
// mouse or with focus before the components get them, draws the windows over
// the components, and lets a window be dragged by a region of its own.

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Modules/IIMGUI.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUIState;

struct GUIWindow
{
    GUIWindow();
    ~GUIWindow();
    void ReleaseReferences();

    int32_t id = 0;
    ObjectGUIState objectState;
    Rectf rect;
    // Drawing order; -1 for a new window or one brought to the front.
    int32_t depth = -1;
    GUIContent title;
    // Declared during the current layout pass.
    bool used = false;
    // Dragged or moved: the next declaration keeps the rectangle.
    bool moved = false;
    bool forceRect = false;
    ScriptingGCHandle function = 0;
    ScriptingGCHandle skin = 0;
    ScriptingGCHandle style = 0;
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    bool enabled = true;
    Matrix4x4f matrix;
};

class GUIWindowState
{
public:
    GUIWindowState();
    ~GUIWindowState();

    GUIWindow* FindWindow(int32_t id) const;
    // Sorts by depth, front first, and renumbers the depths 0..n-1.
    void SortWindows();
    void ReleaseWindowReferences();

    // Front (index 0) to back.
    std::vector<std::unique_ptr<GUIWindow>> windows;
    int32_t focusedWindow = -1;
    bool dirty = false;
    GUIWindow* currentWindow = nullptr;
};

// Declares (or updates) the window for this frame; the rectangle to use.
Rectf DoWindow(GUIState& state, int32_t id, const Rectf& clientRect, brisol::Object* function,
               const GUIContent& title, brisol::Object* style, brisol::Object* skin, bool forceRect);
void DragWindow(GUIState& state, const Rectf& dragRect);
Rectf GetWindowRect(GUIState& state, int32_t id);
void MoveWindow(GUIState& state, int32_t id, const Rectf& rect);

// Around the components' part in an event.
void BeginWindows(GUIState& state, bool clipSetup);
void EndWindows(GUIState& state);
void DoWindowOnGUI(GUIWindow& window, GUIState& state);

GUIWindow* FindWindowUnderMouse(GUIWindowState& windows, GUIState& state);
GUIWindow* GetFocusedWindow(GUIState& state);
