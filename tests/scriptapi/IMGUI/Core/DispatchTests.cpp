/*
 * Steps whole frames and checks which components run their GUI code, in what order and for which
 * event. Push queues input and Step runs one frame: a queued event brings a layout pass and then
 * its own pass, and after that display 0 gets its layout and repaint. Panels note their name and
 * event type, and TakeSeen hands over the notes and empties them, so each call covers only what
 * ran since the last one. Control ids and the keyboard state carry over between frames.
 */
#include "GUIFrameFixture.h"

#include "Runtime/Modules/IIMGUI.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "scriptapi/Event.h"
#include "scriptapi/ExitGUIException.h"
#include "scriptapi/GUIUtility.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using GUIFrame::Panel;
using GUIFrame::TakeSeen;
using OrvexEngine::Event;
using OrvexEngine::FocusType;
using OrvexEngine::GUIUtility;

TEST_F(GUIFrameTest, TheModuleFillsItsSlotAndHooksAndAnOnGUIRunsForLayoutAndRepaintEachFrame)
{
    EXPECT_NE(GetIIMGUI(), nullptr);
    EXPECT_NE(GetPlayerLoopHookTable().GUIEvents, nullptr);
    EXPECT_NE(GetPlayerLoopHookTable().DisplayGUI, nullptr);

    LogCapture log;
    // The log capture is already active when the panel is added, so a message about a stripped
    // module would be caught.
    AddPanel("hud");
    EXPECT_THAT(log.TakeConsoleText(), Not(HasSubstr("IMGUI module is stripped")));
    Step();
    Step();
    EXPECT_THAT(TakeSeen(), ElementsAre("hud:Layout", "hud:Repaint", "hud:Layout", "hud:Repaint"));
}

TEST_F(GUIFrameTest, AQueuedPressReachesTheComponentsAfterALayoutPassUntilOneUsesIt)
{
    AddPanel("first", [](Panel&) {
        if (Event::get_current()->get_type() == OrvexEngine::EventType::MouseDown)
            Event::get_current()->Use();
    });
    AddPanel("second");
    Step();
    // Drops the notes of the first frame, so the check below covers only the frame with the press.
    TakeSeen();
    Push(kGUIMouseDown, 10.0f, 10.0f);
    Step();
    // The press gets its own layout pass on both panels but reaches only "first", which uses it.
    // The frame's own layout and repaint follow.
    EXPECT_THAT(TakeSeen(), ElementsAre("first:Layout", "second:Layout", "first:MouseDown", "first:Layout",
                                        "second:Layout", "second:Repaint", "first:Repaint"))
        << "the repaint draws back to front";
}

TEST_F(GUIFrameTest, AComponentWithoutTheDisplaysBitGetsNoEventsOfThatDisplay)
{
    AddPanel<GUIFrame::SecondScreenPanel>("side");
    AddPanel("main");
    Step();
    EXPECT_THAT(TakeSeen(), ElementsAre("main:Layout", "main:Repaint"));
    // The last argument sends the press to display 1. Without such an event "side" did not run at
    // all in the first frame.
    Push(kGUIMouseDown, 5.0f, 5.0f, 1);
    Step();
    EXPECT_THAT(TakeSeen(), ElementsAre("side:Layout", "side:MouseDown", "main:Layout", "main:Repaint"));
}

TEST_F(GUIFrameTest, ControlIdsStayPutAcrossPassesAndAreMinusOneInAUsedEvent)
{
    std::vector<int32_t> ids;
    AddPanel("ids", [&](Panel&) {
        ids.push_back(GUIUtility::GetControlID(3, FocusType::Passive));
        if (Event::get_current()->get_type() == OrvexEngine::EventType::MouseDown)
        {
            Event::get_current()->Use();
            ids.push_back(GUIUtility::GetControlID(3, FocusType::Passive));
        }
    });
    Step();
    Push(kGUIMouseDown, 1.0f, 1.0f);
    Step();
    // Two calls come from the first frame; the second adds one for the press's layout, two in the
    // press itself, and one each for layout and repaint. The size must hold before ids[0] is read
    // below.
    ASSERT_EQ(ids.size(), 7u);
    EXPECT_THAT(ids, ElementsAre(ids[0], ids[0], ids[0], ids[0], -1, ids[0], ids[0]));
}

TEST_F(GUIFrameTest, AnUnusedPressClearsTheKeyboardControlAndAUsedOneKeepsIt)
{
    // The panel captures this flag by reference, so the test can change its behaviour between
    // frames without adding another panel.
    bool usePress = false;
    AddPanel("field", [&](Panel&) {
        if (usePress && Event::get_current()->get_type() == OrvexEngine::EventType::MouseDown)
            Event::get_current()->Use();
    });
    Step();
    // The panel creates no control with this id, so only the outcome of the press decides whether
    // the value stays.
    GetGUIManager()->GetKeyboardState(0).keyboardControl = 77;
    usePress = true;
    Push(kGUIMouseDown, 1.0f, 1.0f);
    Step();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState(0).keyboardControl, 77);
    usePress = false;
    Push(kGUIMouseDown, 1.0f, 1.0f);
    Step();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState(0).keyboardControl, 0);
}

TEST_F(GUIFrameTest, TabMovesTheKeyboardFocusForwardAndShiftWithCharacter9Or25Backward)
{
    std::vector<int32_t> ids(3);
    AddPanel("form", [&](Panel&) {
        for (int32_t& id : ids)
            id = GUIUtility::GetControlID(5, FocusType::Keyboard);
    });
    // One frame has to run first so that the panel fills in the three ids that the cases start
    // from and expect.
    Step();
    struct Case
    {
        char16_t character;
        int32_t modifiers;
        size_t from;
        size_t to;
    };
    // The modifier alone sets the direction: character 9 goes from 0 to 1 without it and from 1 to
    // 0 with it, and character 25 also goes forward when the modifier is missing.
    for (const Case& c : {Case{9, 0, 0, 1}, Case{9, 1, 1, 0}, Case{25, 1, 2, 1}, Case{25, 0, 0, 1}})
    {
        // Each case sets its own starting control, so no result depends on where the previous case
        // ended.
        GetGUIManager()->GetKeyboardState(0).keyboardControl = ids[c.from];
        PushKey(c.character, c.modifiers);
        Step();
        EXPECT_EQ(GetGUIManager()->GetKeyboardState(0).keyboardControl, ids[c.to])
            << "character " << int(c.character) << " modifiers " << c.modifiers;
    }
}

TEST_F(GUIFrameTest, ADisabledGUIReadsEverythingButRepaintLayoutAndUsedAsIgnore)
{
    std::vector<OrvexEngine::EventType> seen;
    AddPanel("disabled", [&](Panel&) {
        // Switched off before the type is read, because the filter applies at the moment of
        // reading.
        GetCurrentGUIState().enabled = 0;
        seen.push_back(Event::get_current()->get_type());
        // The raw type bypasses the filter, which is why the key press is recorded as the pair
        // Ignore and KeyDown while layout and repaint give equal pairs.
        seen.push_back(Event::get_current()->get_rawType());
    });
    Step();
    Push(kGUIKeyDown);
    Step();
    using OrvexEngine::EventType;
    EXPECT_THAT(seen, ElementsAre(EventType::Layout, EventType::Layout, EventType::Repaint, EventType::Repaint,
                                  EventType::Layout, EventType::Layout, EventType::Ignore, EventType::KeyDown,
                                  EventType::Layout, EventType::Layout, EventType::Repaint, EventType::Repaint));
}

TEST_F(GUIFrameTest, AnExitGUIExceptionEndsThePassQuietlyAndAnyOtherIsLoggedWhileTheWalkGoesOn)
{
    // Picks the exception for both frames: the first raises the exit exception, the second an
    // ordinary one. Either way the raise ends only this panel's call, and "after" still gets its
    // layout and repaint.
    bool raiseExit = true;
    AddPanel("raiser", [&](Panel&) {
        if (raiseExit)
            brisol::Raise(brisol::Ref<brisol::Exception>(brisol::New<OrvexEngine::ExitGUIException>()));
        brisol::Raise<brisol::InvalidOperationException>("broken panel");
    });
    AddPanel("after");
    LogCapture log;
    Step();
    EXPECT_THAT(TakeSeen(), ElementsAre("raiser:Layout", "after:Layout", "after:Repaint", "raiser:Repaint"));
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_EQ(GetCurrentGUIState().onGUIDepth, 0) << "the raising pass was closed";

    raiseExit = false;
    Step();
    std::vector<std::string> exceptions;
    // Only exception entries are counted, so other kinds of log message in the frame do not upset
    // the number.
    for (const LogCapture::Entry& entry : log.Take())
        if (entry.type == kLogTypeException)
            exceptions.push_back(entry.message);
    EXPECT_EQ(exceptions.size(), 2u) << "once for the layout pass, once for the repaint";
    EXPECT_THAT(exceptions, Each(HasSubstr("broken panel")));
    EXPECT_THAT(TakeSeen(), ElementsAre("raiser:Layout", "after:Layout", "after:Repaint", "raiser:Repaint"));
}

TEST_F(GUIFrameTest, UnbalancedClipsInOnGUIAreReportedOncePerCall)
{
    AddPanel("pusher", [](Panel&) {
        // This clip is pushed and deliberately never popped. The panel runs for layout and for
        // repaint, so one frame yields two errors.
        GetCurrentGUIState().clip.Push(GetCurrentGUIState().GetCurrentEvent(), Rectf{0, 0, 10, 10},
                                       Vector2f(0, 0), Vector2f(0, 0), false);
    });
    LogCapture log;
    Step();
    std::vector<std::string> errors;
    for (const LogCapture::Entry& entry : log.Take())
        if (entry.type == kLogTypeError)
            errors.push_back(entry.message);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("pushing more GUIClips"), HasSubstr("pushing more GUIClips")));
}
} // namespace

namespace
{
TEST_F(GUIFrameTest, AComponentDestroyedByAnotherOnGUIIsSkippedForTheRestOfTheEvent)
{
    brisol::Ref<Panel> victim;
    AddPanel("destroyer", [&](Panel&) {
        // The victim comes later in the walk and dies during the first layout pass, before its
        // turn, so its name never shows up in the notes.
        if (!victim.IsNull())
            OrvexEngine::Object::DestroyImmediate(victim);
        // Cleared so that later calls find nothing to destroy.
        victim = nullptr;
    });
    // Assigned before the first frame; the destroyer reads the variable through its reference only
    // when a pass runs.
    victim = AddPanel("victim");
    Step();
    Step();
    EXPECT_THAT(TakeSeen(), ElementsAre("destroyer:Layout", "destroyer:Repaint", "destroyer:Layout",
                                        "destroyer:Repaint"));
}
} // namespace

namespace
{
TEST_F(GUIFrameTest, ARepaintLoadsTheClipMatrixOfTheInnermostClipAndAnEmptyClipLeavesNothingVisible)
{
    std::vector<Matrix4x4f> loaded;
    std::vector<bool> empty;
    AddPanel("clips", [&](Panel&) {
        GUIState& state = GetCurrentGUIState();
        // Layout passes are skipped so that one frame records exactly one matrix and two emptiness
        // answers.
        if (state.GetCurrentEvent().type != kGUIRepaint)
            return;
        state.clip.Push(state.GetCurrentEvent(), Rectf{10, 20, 30, 40}, Vector2f(0, 0), Vector2f(0, 0), false);
        // The matrix is copied while the clip is still the innermost one, before the pushes and
        // pops below can change what the device holds.
        loaded.emplace_back(GetGfxDevice().GetBuiltinParamValues().matrices[13]);
        empty.push_back(GUIClipRectIsEmpty());
        // Outside its parent: nothing of it is visible.
        state.clip.Push(state.GetCurrentEvent(), Rectf{100, 100, 30, 40}, Vector2f(0, 0), Vector2f(0, 0), false);
        empty.push_back(GUIClipRectIsEmpty());
        // Two pushes need two pops, since clips left on the stack are reported as an error when
        // the call ends.
        state.clip.Pop(state.GetCurrentEvent());
        state.clip.Pop(state.GetCurrentEvent());
    });
    Step();
    ASSERT_EQ(loaded.size(), 1u);
    // The clip was pushed at 10, 20, but the expected rectangle starts at 0, 0: inside a clip,
    // coordinates count from its own corner, and only the size of 30 by 40 carries over.
    const Matrix4x4f expected = CalculateGUIClipMatrix(Rectf{0, 0, 30, 40});
    for (int index = 0; index < 16; ++index)
        EXPECT_FLOAT_EQ(loaded[0][index], expected[index]) << index;
    EXPECT_THAT(empty, ElementsAre(false, true));
}
} // namespace
