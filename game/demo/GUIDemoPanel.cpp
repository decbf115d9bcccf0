/*
 * Draws a small panel with a press counter and a scrolling list, and logs pointer presses. OnGUI
 * handles a drag before it draws the list, so the new scroll position is used in the same call.
 * The press count and scroll position live in the component, because immediate-mode controls are
 * issued anew on each call.
 */
#include "game/demo/GUIDemoPanel.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/String.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/SendMouseEvents.h"

#include <string>

namespace Game
{

using OrvexEngine::GUI;
using OrvexEngine::Rect;

BRISOL_REGISTER(GUIDemoPanel, "Bilm", "Game")
void GUIDemoPanel::Bind(brisol::ClassBuilder<GUIDemoPanel>& c)
{
    // These registrations tie each method to the message name it answers to.
    c.Method<&GUIDemoPanel::OnGUI>("OnGUI");
    c.Method<&GUIDemoPanel::OnMouseDown>(OrvexEngine::MouseMessages::kPress);
    c.Method<&GUIDemoPanel::OnMouseUp>(OrvexEngine::MouseMessages::kRelease);
}

void GUIDemoPanel::OnGUI()
{
    const brisol::Ref<OrvexEngine::GUISkin> skin = GUI::get_skin();
    // The box is drawn first, so the label, button and list lie on top of it.
    GUI::Box(kBox, OrvexEngine::GUIContent::Temp(brisol::NewStringFromUTF8("")), skin->get_box());
    GUI::Label(kLabel, brisol::NewStringFromUTF8(("Presses: " + std::to_string(presses)).c_str()));
    if (GUI::Button(kButton, brisol::NewStringFromUTF8("Press")))
    {
        // The label above was already issued with the old count, so the new one shows from the
        // next call on.
        ++presses;
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(kButtonLine));
    }
    ScrollListByDrag();
    DrawList();
}

// A phone has no wheel: a finger dragged over the list moves it with the
// finger, within the list's length.
void GUIDemoPanel::ScrollListByDrag()
{
    const brisol::Ref<OrvexEngine::Event> event = OrvexEngine::Event::get_current();
    if (!event || event->get_type() != OrvexEngine::EventType::MouseDrag ||
        !kList.Contains(event->get_mousePosition()))
        return;
    // The furthest scroll is the rows' full height less the visible part: 12 * 24 - 116 = 172.
    const float longest = kRows * kRowHeight - kList.height;
    // The clamp keeps the list within its ends: from 165, a delta of 20 stops at 172.
    listScroll.y = OrvexEngine::Mathf::Clamp(listScroll.y + event->get_delta().y, 0.0f, longest);
    // Marks the drag as used, so that controls issued later do not act on it too.
    event->Use();
}

void GUIDemoPanel::DrawList()
{
    const brisol::Ref<OrvexEngine::GUISkin> skin = GUI::get_skin();
    // Rows are 136 wide in a list of 160, which leaves 24 beside them for the vertical scrollbar.
    const Rect view(0.0f, 0.0f, kRowWidth, kRows * kRowHeight);
    listScroll = GUI::BeginScrollArea(kList, listScroll, view, false, false, skin->get_horizontalScrollbar(),
                                      skin->get_verticalScrollbar(), skin->get_scrollView());
    // Positions are relative to the scrolled content: "Row 1" starts at 0 and "Row 12" at 264,
    // ending at the view's height of 288.
    for (int32_t row = 0; row < kRows; ++row)
        GUI::Label(Rect(4.0f, row * kRowHeight, kRowWidth - 8.0f, kRowHeight),
                   brisol::NewStringFromUTF8(("Row " + std::to_string(row + 1)).c_str()));
    // Closes the area opened above; the two calls must stay paired.
    GUI::EndScrollArea(true);
}

void GUIDemoPanel::OnMouseDown()
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(kPressedLine));
}

void GUIDemoPanel::OnMouseUp()
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(kReleasedLine));
}

} // namespace Game
