/*
 * Follows GUILayoutUtility through its cycle over several events: a Layout event records items and
 * groups under an owner's id, LayoutRoot or LayoutRootToScreen computes rectangles, and a later
 * event hands them out in the same order. The tests switch the type of the current event by hand
 * and call BeginLayout again for the same owner to move from recording to reading. Mismatches
 * between the two, such as one request too many or a group in place of a control, must raise in
 * the script. The last test ties a layout tree to a native window, whose rectangle is both input
 * and output.
 */
#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "scriptapi/GUIScrollBlock.h"
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

namespace
{

using namespace OrvexEngine;

// GUI owners' ids of these tests: each test its own, since stored trees stay
// for the whole run.
constexpr int32_t kOwnerBase = 7700;

// Adds a screen of 1024 by 768 to the base fixture, which is the size LayoutRootToScreen fills.
class LayoutPassTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(1024, 768, 1);
    }
    void TearDown() override { ReleaseScreenManager(); }

    // Looked up anew on each call, because the top block changes with the selected owner and with
    // each group opened or closed.
    static brisol::Ref<GUILayoutBlock> Root() { return GUILayoutUtility::get_current()->topBlock; }
};

TEST_F(LayoutPassTest, TypeOnePlacesTheRootNoWiderThanItAsksTypeTwoAtTheFullScreen)
{
    struct Case
    {
        bool toScreen;
        float rootWidth;
    };
    // The same item of 300 by 20 is used both times. LayoutRoot keeps the root at that size, while
    // LayoutRootToScreen stretches it to 1024 by 768.
    for (const Case c : {Case{false, 300}, Case{true, 1024}})
    {
        SCOPED_TRACE(c.toScreen);
        SetEventType(EventType::Layout);
        GUILayoutUtility::BeginLayout(kOwnerBase);
        GUILayoutUtility::ReserveSizedRect(300, 300, 20, 20, GUIStyle::get_none(), nullptr);
        if (c.toScreen)
            GUILayoutUtility::LayoutRootToScreen();
        else
            GUILayoutUtility::LayoutRoot();
        EXPECT_EQ(Root()->rect.width, c.rootWidth);
        EXPECT_EQ(Root()->rect.height, c.toScreen ? 768.0f : 20.0f);
    }
}

TEST_F(LayoutPassTest, TheNextEventGetsTheRectanglesInCallOrderAndOneTooManyRaises)
{
    SetEventType(EventType::Layout);
    GUILayoutUtility::BeginLayout(kOwnerBase + 1);
    // While recording, no position is known yet, so the caller gets a fixed dummy rectangle.
    const Rect placeholder =
        GUILayoutUtility::ReserveSizedRect(40, 40, 10, 10, GUIStyle::get_none(), nullptr);
    EXPECT_TRUE(placeholder == GUILayoutUtility::kDummyRect);
    GUILayoutUtility::ReserveSizedRect(60, 60, 30, 30, GUIStyle::get_none(), nullptr);
    GUILayoutUtility::LayoutRoot();

    SetEventType(EventType::Repaint);
    // The same owner id selects the tree recorded above, and reading starts again at its first
    // item.
    GUILayoutUtility::BeginLayout(kOwnerBase + 1);
    const Rect first = GUILayoutUtility::ReserveSizedRect(40, 40, 10, 10, GUIStyle::get_none(), nullptr);
    const Rect second = GUILayoutUtility::ReserveSizedRect(60, 60, 30, 30, GUIStyle::get_none(), nullptr);
    EXPECT_EQ(first.height, 10.0f);
    // The second item lies directly below the first, whose height is 10.
    EXPECT_EQ(second.y, 10.0f);
    EXPECT_EQ(second.height, 30.0f);
    // Two items were recorded, so a third request has no rectangle to return.
    const RaisedScriptException raised =
        CatchRaised([] { GUILayoutUtility::ReserveSizedRect(1, 1, 1, 1, GUIStyle::get_none(), nullptr); });
    EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
}

TEST_F(LayoutPassTest, EachOwnerKeepsItsOwnTreeAndANewOwnerStartsEmpty)
{
    SetEventType(EventType::Layout);
    for (const int32_t owner : {kOwnerBase + 2, kOwnerBase + 3})
    {
        GUILayoutUtility::BeginLayout(owner);
        // The height is the owner's offset, 2 or 3, so reading from the wrong tree would show in
        // the result.
        GUILayoutUtility::ReserveSizedRect(10, 10, static_cast<float>(owner - kOwnerBase), 0,
                                           GUIStyle::get_none(), nullptr);
        GUILayoutUtility::LayoutRoot();
    }
    SetEventType(EventType::Repaint);
    // The other owner was laid out last; going back to the earlier one shows that its tree was not
    // overwritten.
    GUILayoutUtility::BeginLayout(kOwnerBase + 2);
    EXPECT_EQ(GUILayoutUtility::ReserveSizedRect(10, 10, 2, 0, GUIStyle::get_none(), nullptr).height, 2.0f);

    // This owner never had a Layout event. Beginning it during Repaint gives an empty root instead
    // of failing, and only asking for a rectangle raises.
    GUILayoutUtility::BeginLayout(kOwnerBase + 4);
    EXPECT_EQ(Root()->items->get_Count(), 0);
    const RaisedScriptException raised =
        CatchRaised([] { GUILayoutUtility::ReserveSizedRect(1, 1, 1, 1, GUIStyle::get_none(), nullptr); });
    EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
}

TEST_F(LayoutPassTest, AUsedEventNeitherRecordsNorReadsButStillMakesGroups)
{
    SetEventType(EventType::Layout);
    GUILayoutUtility::BeginLayout(kOwnerBase + 5);
    GUILayoutUtility::LayoutRoot();
    SetEventType(EventType::Used);
    GUILayoutUtility::BeginLayout(kOwnerBase + 5);
    EXPECT_TRUE(GUILayoutUtility::ReserveSizedRect(5, 5, 5, 5, GUIStyle::get_none(), nullptr) ==
                GUILayoutUtility::kDummyRect);
    // Kept before the group is opened, because the top block then becomes the group.
    brisol::Ref<GUILayoutBlock> root = Root();
    // The group has the requested type even in a used event, so code that sets fields on it keeps
    // working.
    brisol::Ref<GUILayoutBlock> group =
        GUILayoutUtility::BeginBlock(GUIStyle::get_none(), nullptr, brisol::TypeOf<GUIScrollBlock>());
    EXPECT_NE(dynamic_cast<GUIScrollBlock*>(group.Get()), nullptr);
    // Only the group was added; the rectangle reserved above left no item behind.
    EXPECT_EQ(root->items->get_Count(), 1);
    GUILayoutUtility::EndBlock();
    EXPECT_EQ(Root().Get(), root.Get());
}

TEST_F(LayoutPassTest, AGroupBegunWhereAControlWasRecordedRaisesWithTheEventType)
{
    SetEventType(EventType::Layout);
    GUILayoutUtility::BeginLayout(kOwnerBase + 6);
    GUILayoutUtility::ReserveSizedRect(5, 5, 5, 5, GUIStyle::get_none(), nullptr);
    GUILayoutUtility::LayoutRoot();
    SetEventType(EventType::Repaint);
    GUILayoutUtility::BeginLayout(kOwnerBase + 6);
    // The entry at this position is a plain item, and an item cannot serve as a group.
    const RaisedScriptException raised = CatchRaised(
        []
        { GUILayoutUtility::BeginBlock(GUIStyle::get_none(), nullptr, brisol::TypeOf<GUILayoutBlock>()); });
    EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
    // The number of Repaint, the event in which the mismatch showed.
    EXPECT_NE(raised.message.find("type 7"), std::string::npos) << raised.message;
}

TEST_F(LayoutPassTest, OnlyLayoutGroupTypesMakeGroups)
{
    // An item type is refused: only GUILayoutBlock and types derived from it can hold children.
    const RaisedScriptException raised =
        CatchRaised([] { GUILayoutUtility::CreateBlock(brisol::TypeOf<GUILayoutItem>()); });
    EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
    brisol::Ref<GUILayoutBlock> made = GUILayoutUtility::CreateBlock(brisol::TypeOf<GUIScrollBlock>());
    // Made through its constructor: it scrolls both ways.
    EXPECT_TRUE(static_cast<GUIScrollBlock*>(made.Get())->allowVerticalScroll);
    // A group that belongs to no window carries -1.
    EXPECT_EQ(made->windowId, -1);
}

TEST_F(LayoutPassTest, AWindowsRootTakesItsNativeRectangleWithinItsLimitsAndMovesTheWindow)
{
    constexpr int32_t kWindowID = 7750;
    GUIState& state = GetGUIState(0);
    // GUI state 0 is shared by the tests of the process, so its window list is created only if it
    // is still missing.
    if (state.windows == nullptr)
        state.windows = std::make_unique<GUIWindowState>();
    auto window = std::make_unique<GUIWindow>();
    window->id = kWindowID;
    window->rect = Rectf(10, 20, 250, 80);
    // Ownership moves into the window list below, but the object itself stays where it is, so this
    // pointer remains valid until the list is cleared.
    GUIWindow* native = window.get();
    state.windows->windows.push_back(std::move(window));

    SetEventType(EventType::Layout);
    // The second argument selects among the window trees, which are kept apart from the owners'
    // trees.
    GUILayoutUtility::SelectTree(kWindowID, true);
    GUILayoutUtility::BeginWindowLayout(kWindowID, GUIStyle::get_none(), nullptr);
    Root()->isWindow = true;
    GUILayoutUtility::ReserveSizedRect(150, 200, 30, 30, GUIStyle::get_none(), nullptr);
    // The native 250 by 80 is cut to the content's maximum of 200 by 30, while the position (10,
    // 20) is kept.
    GUILayoutUtility::LayoutRoot();

    EXPECT_EQ(Root()->rect.x, 10.0f);
    EXPECT_EQ(Root()->rect.width, 200.0f);
    EXPECT_EQ(Root()->rect.height, 30.0f);
    // The layout writes the new size back to the native window, not just to the layout tree.
    EXPECT_EQ(native->rect.width, 200.0f);
    EXPECT_EQ(native->rect.height, 30.0f);
    // Destroys the window, so the raw pointer must not be used after this. Without it, later tests
    // would find the window in the shared state.
    state.windows->windows.clear();
}

} // namespace
