/*
 * Handles one event per call and draws only in the repaint event. The button works as a small
 * state machine across calls: a press stores its id in the shared hot control, and the later
 * release with the same id clears it and settles the click. The label needs no id and keeps
 * nothing between calls.
 */
#include "Runtime/IMGUI/GUIStyleControls.h"

#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"

void DoLabel(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style)
{
    InputEvent& event = state.GetCurrentEvent();
    if (event.type != kGUIRepaint)
        return;
    style.Draw(state, position, content, false, false, false, false);
    // Both tests are needed: a label partly scrolled out of the clip still has its full rectangle,
    // and its hidden part must not take the tooltip.
    if (!content.m_Tooltip.empty() && GUIRectContains(position, event.mousePosition) &&
        GUIRectContains(state.clip.GetVisibleRect(), event.mousePosition))
        state.mouseTooltip = content.m_Tooltip;
}

bool DoButton(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style)
{
    const int32_t id = GetControlID(state, kGUIButtonHint, kGUIFocusNative, position, true);
    InputEvent& event = state.GetCurrentEvent();
    EternalGUIState& eternal = *state.eternal;
    bool clicked = false;
    switch (GetTypeForControl(state, event, id))
    {
        case kGUIMouseDown:
            if (GUIRectContains(position, event.mousePosition))
            {
                eternal.hotControl = id;
                event.type = kGUIUsed;
            }
            break;
        case kGUIMouseUp:
            if (eternal.hotControl == id)
            {
                // Released even when the mouse is outside, or the button would stay hot; only the
                // click depends on the position.
                eternal.hotControl = 0;
                event.type = kGUIUsed;
                clicked = GUIRectContains(position, event.mousePosition);
            }
            break;
        case kGUIMouseDrag:
            if (eternal.hotControl == id)
                event.type = kGUIUsed;
            break;
        case kGUIKeyDown:
            if (event.character == 32 && state.keyboardControl == id)
            {
                event.type = kGUIUsed;
                clicked = true;
            }
            break;
        case kGUIRepaint:
            style.DrawControl(state, position, content, id, false);
            break;
        default:
            break;
    }
    if (clicked)
        state.changed = 1;
    return clicked;
}
