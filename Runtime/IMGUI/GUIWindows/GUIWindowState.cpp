#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"

#include "Runtime/IMGUI/GUIScriptCalls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shared by every window and display: where the drag grabbed the window.
struct WindowDrag
{
    Vector2f grabOffset = Vector2f(0.0f, 0.0f);
    Vector2f grabSize = Vector2f(0.0f, 0.0f);
};
WindowDrag g_Drag;

void ReplaceHandle(ScriptingGCHandle& handle, brisol::Object* target)
{
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    handle = ScriptingGCHandleNew(target);
}

void FreeHandle(ScriptingGCHandle& handle)
{
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    handle = 0;
}

// What window work changes in the state and puts back when it is done.
class SavedWindowContext
{
public:
    explicit SavedWindowContext(GUIState& state)
        : m_State(state), m_Matrix(state.clip.GetMatrix()), m_Color(state.color),
          m_ContentColor(state.contentColor), m_BackgroundColor(state.backgroundColor),
          m_Enabled(state.enabled)
    {
    }
    ~SavedWindowContext()
    {
        m_State.clip.SetMatrix(m_State.GetCurrentEvent(), m_Matrix);
        m_State.color = m_Color;
        m_State.contentColor = m_ContentColor;
        m_State.backgroundColor = m_BackgroundColor;
        m_State.enabled = m_Enabled;
    }
    SavedWindowContext(const SavedWindowContext&) = delete;
    SavedWindowContext& operator=(const SavedWindowContext&) = delete;

private:
    GUIState& m_State;
    Matrix4x4f m_Matrix;
    ColorRGBAf m_Color;
    ColorRGBAf m_ContentColor;
    ColorRGBAf m_BackgroundColor;
    int32_t m_Enabled;
};

bool IsMouseInWindow(GUIState& state, const GUIWindow& window)
{
    return GUIRectContains(window.rect, state.GetCurrentEvent().mousePosition);
}

GUIWindow* TargetOfEvent(GUIWindowState& windows, GUIState& state)
{
    switch (state.GetCurrentEvent().type)
    {
    case kGUIMouseDown:
    {
        windows.focusedWindow = -1;
        GUIWindow* target = FindWindowUnderMouse(windows, state);
        if (target != nullptr)
        {
            target->depth = -1;
            windows.focusedWindow = target->id;
            windows.SortWindows();
        }
        return target;
    }
    case kGUIMouseUp:
    case kGUIMouseMove:
    case kGUIMouseDrag:
        return state.eternal->hotControl != 0 ? GetFocusedWindow(state)
                                              : FindWindowUnderMouse(windows, state);
    case kGUIScrollWheel:
    case kGUIDragUpdated:
    case kGUIDragPerform:
    case kGUIDragExited:
        return FindWindowUnderMouse(windows, state);
    case kGUIRepaint:
        state.eternal->hoverAllowed = FindWindowUnderMouse(windows, state) == nullptr ? 1 : 0;
        return nullptr;
    case kGUILayout:
        for (auto& window : windows.windows)
            window->used = false;
        return nullptr;
    default:
        return GetFocusedWindow(state);
    }
}

void RemoveUndeclaredWindows(GUIWindowState& windows)
{
    for (size_t index = windows.windows.size(); index-- > 0;)
    {
        if (windows.windows[index]->used)
            continue;
        windows.windows.erase(windows.windows.begin() + static_cast<std::ptrdiff_t>(index));
        windows.dirty = true;
    }
    if (windows.FindWindow(windows.focusedWindow) == nullptr)
        windows.focusedWindow = -1;
    if (windows.dirty)
        windows.SortWindows();
}
} // namespace

GUIWindow::GUIWindow() = default;

GUIWindow::~GUIWindow()
{
    ReleaseReferences();
}

void GUIWindow::ReleaseReferences()
{
    FreeHandle(function);
    FreeHandle(skin);
    FreeHandle(style);
}

GUIWindowState::GUIWindowState() = default;
GUIWindowState::~GUIWindowState() = default;

GUIWindow* GUIWindowState::FindWindow(int32_t id) const
{
    for (const auto& window : windows)
        if (window->id == id)
            return window.get();
    return nullptr;
}

void GUIWindowState::SortWindows()
{
    std::stable_sort(windows.begin(), windows.end(),
                     [](const std::unique_ptr<GUIWindow>& a, const std::unique_ptr<GUIWindow>& b)
                     { return a->depth < b->depth; });
    for (size_t index = 0; index < windows.size(); ++index)
        windows[index]->depth = static_cast<int32_t>(index);
    dirty = false;
}

void GUIWindowState::ReleaseWindowReferences()
{
    for (auto& window : windows)
        window->ReleaseReferences();
}

Rectf DoWindow(GUIState& state, int32_t id, const Rectf& clientRect, brisol::Object* function,
               const GUIContent& title, brisol::Object* style, brisol::Object* skin, bool forceRect)
{
    if (!state.windows)
        state.windows = std::make_unique<GUIWindowState>();
    GUIWindowState& windows = *state.windows;
    if (windows.currentWindow != nullptr)
    {
        ReportLogMessage(
            "GUI Error: You called GUI.Window inside a another window's function. Ensure to call it "
            "in a OnGUI code path.",
            0, "", 0, kLogModeError);
        return Rectf{};
    }
    GUIWindow* window = windows.FindWindow(id);
    if (window == nullptr)
    {
        windows.windows.push_back(std::make_unique<GUIWindow>());
        window = windows.windows.back().get();
        window->id = id;
        windows.dirty = true;
    }
    if (window->moved)
        window->moved = false;
    else
        window->rect = clientRect;
    window->title = title;
    ReplaceHandle(window->function, function);
    ReplaceHandle(window->skin, skin);
    ReplaceHandle(window->style, style);
    window->used = true;
    window->enabled = state.enabled != 0;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.clip.GetMatrix();
    window->forceRect = forceRect;
    return window->rect;
}

void DragWindow(GUIState& state, const Rectf& dragRect)
{
    GUIWindow* window = state.windows ? state.windows->currentWindow : nullptr;
    if (window == nullptr)
    {
        ReportLogMessage("Dragwindow can only be called within a window callback", 0, "", 0, kLogModeError);
        return;
    }
    const int32_t id = GetControlID(state, 0, kGUIFocusPassive, Rectf{}, false);
    InputEvent& event = state.GetCurrentEvent();
    const Matrix4x4f& m = window->matrix;
    const Vector2f mouse = state.clip.GetAbsoluteMousePosition();
    EternalGUIState& eternal = *state.eternal;
    switch (GetTypeForControl(state, event, id))
    {
    case kGUIMouseDown:
        if (GUIRectContains(dragRect, event.mousePosition))
        {
            eternal.hotControl = id;
            event.type = kGUIUsed;
            const Vector2f corner(m.Get(0, 0) * window->rect.x + m.Get(0, 1) * window->rect.y + m.Get(0, 3),
                                  m.Get(1, 0) * window->rect.x + m.Get(1, 1) * window->rect.y + m.Get(1, 3));
            g_Drag.grabOffset = Vector2f(mouse.x - corner.x, mouse.y - corner.y);
            g_Drag.grabSize = Vector2f(window->rect.width, window->rect.height);
        }
        break;
    case kGUIMouseDrag:
        if (eternal.hotControl == id)
        {
            Matrix4x4f inverse;
            InvertMatrix4x4General(m, inverse);
            const Vector2f v(mouse.x - g_Drag.grabOffset.x, mouse.y - g_Drag.grabOffset.y);
            const float x = inverse.Get(0, 0) * v.x + inverse.Get(0, 1) * v.y + inverse.Get(0, 3);
            const float y = inverse.Get(1, 0) * v.x + inverse.Get(1, 1) * v.y + inverse.Get(1, 3);
            // A mouse position that is no number would leave the window
            // nowhere for good: it stays where it is.
            if (std::isfinite(x) && std::isfinite(y))
            {
                window->rect = Rectf{x, y, g_Drag.grabSize.x, g_Drag.grabSize.y};
                window->moved = true;
            }
            event.type = kGUIUsed;
        }
        break;
    case kGUIMouseUp:
        if (eternal.hotControl == id)
        {
            eternal.hotControl = 0;
            event.type = kGUIUsed;
        }
        break;
    default:
        break;
    }
}

Rectf GetWindowRect(GUIState& state, int32_t id)
{
    const GUIWindow* window = state.windows ? state.windows->FindWindow(id) : nullptr;
    return window != nullptr ? window->rect : Rectf{};
}

void MoveWindow(GUIState& state, int32_t id, const Rectf& rect)
{
    GUIWindow* window = state.windows ? state.windows->FindWindow(id) : nullptr;
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}

GUIWindow* FindWindowUnderMouse(GUIWindowState& windows, GUIState& state)
{
    InputEvent probe = state.GetCurrentEvent();
    for (auto& window : windows.windows)
    {
        state.clip.SetMatrix(probe, window->matrix);
        if (GUIRectContains(window->rect, probe.mousePosition))
            return window.get();
    }
    return nullptr;
}

GUIWindow* GetFocusedWindow(GUIState& state)
{
    return state.windows ? state.windows->FindWindow(state.windows->focusedWindow) : nullptr;
}

void BeginWindows(GUIState& state, bool clipSetup)
{
    if (!state.windows)
        return;
    GUIWindowState& windows = *state.windows;
    InputEvent& event = state.GetCurrentEvent();
    GUIWindow* target = nullptr;
    {
        SavedWindowContext saved(state);
        if (clipSetup)
            state.clip.BeginOnGUI(event);
        if (windows.dirty)
            windows.SortWindows();
        target = TargetOfEvent(windows, state);
        if (target != nullptr && target->function != 0)
            DoWindowOnGUI(*target, state);
    }
    if (clipSetup)
        state.clip.EndOnGUI(event);
}

void EndWindows(GUIState& state)
{
    if (!state.windows)
        return;
    GUIWindowState& windows = *state.windows;
    const int32_t type = state.GetCurrentEvent().type;
    {
        SavedWindowContext saved(state);
        if (type == kGUIRepaint)
        {
            const GUIWindow* underMouse = FindWindowUnderMouse(windows, state);
            for (size_t index = windows.windows.size(); index-- > 0;)
            {
                GUIWindow& window = *windows.windows[index];
                state.eternal->hoverAllowed = &window == underMouse ? 1 : 0;
                DoWindowOnGUI(window, state);
            }
            state.eternal->hoverAllowed = 1;
        }
        else if (type == kGUILayout)
        {
            RemoveUndeclaredWindows(windows);
            for (size_t index = 0; index < windows.windows.size(); ++index)
                DoWindowOnGUI(*windows.windows[index], state);
        }
    }
    if (type != kGUILayout)
        windows.ReleaseWindowReferences();
}

void DoWindowOnGUI(GUIWindow& window, GUIState& state)
{
    GUIWindowState& windows = *state.windows;
    InputEvent& event = state.GetCurrentEvent();
    const int32_t keyboardFocusAllowed = state.keyboardFocusAllowed;
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled ? 1 : 0;
    state.clip.SetMatrix(event, window.matrix);
    windows.currentWindow = &window;

    const bool mouseInside = IsMouseInWindow(state, window);
    const bool focused = windows.focusedWindow == window.id;
    if (event.type == kGUIRepaint)
    {
        if (mouseInside)
            state.mouseUsed = 1;
        ScriptingObjectRef style = ScriptingGCHandleGetTarget(window.style);
        if (auto* nativeStyle = static_cast<const GUIStyle*>(ScriptingObjectGetNativeHandle(style.Get())))
            nativeStyle->Draw(state, window.rect, window.title, mouseInside, false, focused, false);
    }
    state.clip.Push(event, window.rect, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);

    ObjectGUIState* const outerObjectState = state.objectState;
    state.BeginOnGUI(window.objectState);
    state.keyboardFocusAllowed = focused ? 1 : 0;

    ScriptingObjectRef function = ScriptingGCHandleGetTarget(window.function);
    ScriptingObjectRef skin = ScriptingGCHandleGetTarget(window.skin);
    ScriptingObjectRef style = ScriptingGCHandleGetTarget(window.style);
    ScriptingArguments arguments;
    arguments.AddObject(function.Get());
    arguments.AddInt(window.id);
    arguments.AddObject(skin.Get());
    arguments.AddInt(window.forceRect ? 1 : 0);
    arguments.AddFloat(window.rect.width);
    arguments.AddFloat(window.rect.height);
    arguments.AddObject(style.Get());
    ScriptingExceptionRef exception;
    InvokeGUIScriptMethod(GetIMGUIScriptingClasses().guiCallWindowDelegate, arguments, &exception);
    if (!exception.IsNull())
        HandleGUIException(exception.Get(), 0);

    state.EndOnGUI();
    state.objectState = outerObjectState;
    state.clip.Pop(event);
    windows.currentWindow = nullptr;
    state.keyboardFocusAllowed = keyboardFocusAllowed;
}
