/*
 * Feeds 300 frames of pseudo-random input to a busy GUI and checks after each that nothing is left
 * open. The first panel draws buttons, a clip and two windows; the second uses up key events. Up
 * to three events are queued, Step handles them together with the repaint, and then the GUI depth,
 * display index and current state must be back at rest.
 */
#include "GUIFrameFixture.h"

#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIClip.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using GUIFrame::Panel;
using OrvexEngine::GUI;
using OrvexEngine::GUIUtility;
using OrvexEngine::Rect;
using OrvexEngine::Event;
using OrvexEngine::Vector2;

// Buttons, a clip, two draggable windows and an event used now and then:
// what a stream of arbitrary input events meets in a real GUI.
void BusyGUI(const brisol::Ref<OrvexEngine::GUIStyle>& style)
{
    GUI::Button(Rect(10, 10, 80, 30), OrvexEngine::GUIContent::Temp(brisol::NewStringFromUTF8("go")), style);
    OrvexEngine::GUIClip::Push(Rect(50, 50, 120, 80), Vector2(-5, -7), Vector2(0, 0), false);
    GUI::Button(Rect(0, 0, 200, 20), OrvexEngine::GUIContent::get_none(), style);
    GUIUtility::GetControlID(9, OrvexEngine::FocusType::Keyboard);
    OrvexEngine::GUIClip::Pop();
    for (int32_t id : {1, 2})
    {
        auto function = brisol::MakeClosure<GUI::WindowFunction>(
            [](int32_t) {
                GUIUtility::GetControlID(4, OrvexEngine::FocusType::Keyboard);
                GUI::DragWindow(Rect(0, 0, 1000, 20));
            });
        // The returned rectangle is not kept, so each pass declares the windows at the same
        // places: id 1 at (40, 60) and id 2 at (80, 120), where they overlap.
        GUI::DoWindow(id, Rect(40.0f * id, 60.0f * id, 150, 100), function, OrvexEngine::GUIContent::get_none(),
                      style, nullptr, false);
    }
}

using RandomEventStreamTest = GUIFrameTest;

TEST_F(RandomEventStreamTest, ArbitraryEventsLeaveTheGUIBalancedFrameAfterFrame)
{
    AddPanel("busy", [style = brisol::New<OrvexEngine::GUIStyle>()](Panel&) { BusyGUI(style); });
    AddPanel("user", [](Panel&) {
        if (Event::get_current()->get_isKey())
            Event::get_current()->Use();
    });
    // The fixed seed makes the stream the same on each run, so a frame number in a failure can be
    // reached again.
    std::mt19937 random(77);
    const int32_t types[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 15, 16};
    const char16_t characters[] = {0, 9, 25, u'a', 13};
    for (int frame = 0; frame < 300; ++frame)
    {
        for (int count = random() % 4; count > 0; --count)
        {
            InputEvent event;
            event.type = types[random() % std::size(types)];
            // Each coordinate runs from -50 to 399, since 0 to 449 is shifted by 50, so some
            // events fall outside the buttons and windows.
            event.mousePosition = Vector2f(static_cast<float>(random() % 450) - 50.0f,
                                           static_cast<float>(random() % 450) - 50.0f);
            event.delta = Vector2f(static_cast<float>(random() % 21) - 10.0f, 0.0f);
            event.displayIndex = random() % 5 == 0 ? static_cast<int32_t>(random() % 8) : 0;
            event.modifiers = static_cast<int32_t>(random() % 16);
            event.character = characters[random() % std::size(characters)];
            GetInputEventQueue()->Push(event);
        }
        Step();
        ASSERT_EQ(GUIUtility::Internal_GetGUIDepth(), 0) << "frame " << frame;
        ASSERT_EQ(GetCurrentDisplayIndex(), 0) << "frame " << frame;
        ASSERT_EQ(GetCurrentGUIState().objectState, nullptr) << "frame " << frame;
    }
    const GUIWindowState* windows = GetGUIManager()->GetKeyboardState(0).windows.get();
    ASSERT_NE(windows, nullptr);
    // The windows live on between frames, so 300 frames of declaring ids 1 and 2 still leave two
    // entries, not more.
    EXPECT_EQ(windows->windows.size(), 2u);
    EXPECT_EQ(windows->currentWindow, nullptr);
}
} // namespace
