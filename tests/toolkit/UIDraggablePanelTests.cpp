/*
 * Tests scrolling panels and the components around them: springs, scroll bars, centring on a
 * child, dragged objects and dragged cameras. Both fixtures build a clipped panel over one block
 * of known size and then set the time scale to zero, so whatever moves afterwards cannot depend on
 * scaled game time. The first fixture drives the panel by direct calls and momentum, the second by
 * simulated touches. Scrolling moves the clip window and the panel's transform by opposite
 * amounts, and Overshoot measures how far the window has left the content.
 */
#include "tests/toolkit/EventFrameFixture.h"
#include "tests/toolkit/WidgetFrameFixture.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Time.h"
#include "tests/support/LogCapture.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICenterOnChild.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggableCamera.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ToolkitScrolling
{

// A widget covering its transform's unit square below and right of it.
class BlockWidget : public Toolkit::UIWidget
{
    BRISOL_CLASS(BlockWidget, Toolkit::UIWidget)

public:
    // Corners run from the lower left clockwise, and each one adds one vertex, one uv and one
    // colour, so the three lists stay equally long. The square is one unit wide, so the
    // transform's local scale is directly the block's size.
    void FillGeometry(Toolkit::GrowableList<OrvexEngine::Vector3>& vertices,
                      Toolkit::GrowableList<OrvexEngine::Vector2>& uvs,
                      Toolkit::GrowableList<OrvexEngine::Color32>& colors) override
    {
        for (const OrvexEngine::Vector3& corner :
             {OrvexEngine::Vector3(0.0f, -1.0f, 0.0f), OrvexEngine::Vector3(0.0f, 0.0f, 0.0f),
              OrvexEngine::Vector3(1.0f, 0.0f, 0.0f), OrvexEngine::Vector3(1.0f, -1.0f, 0.0f)})
        {
            vertices.Add(corner);
            uvs.Add(OrvexEngine::Vector2(0.0f, 0.0f));
            colors.Add(OrvexEngine::Color32(color));
        }
    }
};

BRISOL_REGISTER_NAMED(BlockWidget, "Bilm", "Game", "ToolkitScrollBlock")
void BlockWidget::Bind(brisol::ClassBuilder<BlockWidget>&) {}

} // namespace ToolkitScrolling

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Time;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;
using Toolkit::DragMode;
using Toolkit::UIDraggablePanel;

constexpr double kFrameSeconds = 1.0 / 60.0;

// A 200 x 200 clip window at the panel's origin over content 600 wide and
// 600 high whose top-left corner is the window's: x -100 to 500, y -500 to
// 100. The game is paused throughout.
class ScrollingWhilePaused : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<ToolkitScrolling::BlockWidget>(); }

    void SetUp() override
    {
        // The base set-up comes first because it provides the panel, root and material used below.
        WidgetFrameFixture::SetUp();
        panel->set_clipMode(Toolkit::ClipMode::ClipA);
        panel->set_clipArea(Vector4(0.0f, 0.0f, 200.0f, 200.0f));
        Ref<GameObject> content = AddChild("content");
        content->get_transform()->set_localPosition(Vector3(-100.0f, 100.0f, 0.0f));
        content->get_transform()->set_localScale(Vector3(600.0f, 600.0f, 1.0f));
        Ref<ToolkitScrolling::BlockWidget> block = content->AddComponent<ToolkitScrolling::BlockWidget>();
        // The pivot matches the geometry, which hangs right and down from the origin. The local
        // position is therefore the top-left corner: from -100, a scale of 600 reaches x 500, and
        // from 100 it reaches y -500.
        block->set_pivot(Toolkit::Pivot::TopLeft);
        block->set_material(material);
        draggable = root->AddComponent<UIDraggablePanel>();
        // One frame runs at normal speed, so each test begins with the panel and its scroller
        // already updated once.
        Frame(kFrameSeconds);
        Time::set_timeScale(0.0f);
    }
    void TearDown() override
    {
        // The time scale is global and would otherwise stay at zero for later tests. The reference
        // is dropped before the base fixture tears down its objects.
        Time::set_timeScale(1.0f);
        draggable = nullptr;
        WidgetFrameFixture::TearDown();
    }

    // How far the clip window reaches past the content on its worst side;
    // 0 or less when it lies inside.
    float Overshoot()
    {
        // The clip vector holds the centre in x and y and the full size in z and w. With (0, 30,
        // 200, 200) the top edge is at 130, so the top term gives 130 - 100 = 30; the others are 0
        // or negative and 30 is returned.
        const Vector4 clip = panel->get_clipArea();
        return std::max({-100.0f - (clip.x - clip.z / 2.0f), (clip.x + clip.z / 2.0f) - 500.0f,
                         -500.0f - (clip.y - clip.w / 2.0f), (clip.y + clip.w / 2.0f) - 100.0f});
    }

    Ref<UIDraggablePanel> draggable;
};

TEST_F(ScrollingWhilePaused, ScrollToShowsTheCornerItNames)
{
    // The window can travel 600 - 200 = 400 units each way, so its centre goes from (0, 0) to
    // (400, -400) while the root goes to (-400, 400).
    draggable->ScrollTo(1.0f, 1.0f, false);
    Vector4 clip = panel->get_clipArea();
    EXPECT_EQ(clip.x + clip.z / 2.0f, 500.0f) << "the right edge";
    EXPECT_EQ(clip.y - clip.w / 2.0f, -500.0f) << "the bottom edge";
    EXPECT_EQ(root->get_transform()->get_localPosition(), Vector3(-400.0f, 400.0f, 0.0f))
        << "the content moved the opposite way";

    draggable->ScrollTo(0.0f, 0.0f, false);
    clip = panel->get_clipArea();
    EXPECT_EQ(clip.x - clip.z / 2.0f, -100.0f) << "the left edge";
    EXPECT_EQ(clip.y + clip.w / 2.0f, 100.0f) << "the top edge";
    EXPECT_EQ(root->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(ScrollingWhilePaused, AFlickPastTheEndSpringsBackOrNeverLeaves)
{
    struct Case
    {
        DragMode mode;
        bool leavesOnTheWay;
    };
    // MomentumWithSpring may leave the content but must return; Direct must not leave it on any
    // frame.
    for (const Case& c : {Case{DragMode::MomentumWithSpring, true}, Case{DragMode::Direct, false}})
    {
        // Each case starts from the top-left corner again, whatever the case before it left
        // behind.
        draggable->ScrollTo(0.0f, 0.0f, false);
        draggable->dragMode = c.mode;
        // Content pulled down past its top edge: the window rises above it.
        draggable->set_momentum(Vector3(0.0f, -40.0f, 0.0f));
        // Starting at 0 means that only a real excursion past an edge raises it.
        float worst = 0.0f;
        // 240 frames of a sixtieth are four seconds, time enough to overshoot, return and settle.
        for (int frame = 0; frame < 240; ++frame)
        {
            Frame(kFrameSeconds);
            worst = std::max(worst, Overshoot());
        }
        if (c.leavesOnTheWay)
            EXPECT_GT(worst, 1.0f) << "the flick carries it past the end";
        else
            EXPECT_LE(worst, 1e-3f) << "never outside the clip area";
        EXPECT_LE(Overshoot(), 1e-3f) << "back inside at rest";
        // The panel may have no spring component at all, which counts as resting just like a
        // disabled one.
        EXPECT_FALSE(draggable->GetComponent<Toolkit::SpringPanel>() &&
                     draggable->GetComponent<Toolkit::SpringPanel>()->get_enabled())
            << "at rest";
    }
}

TEST_F(ScrollingWhilePaused, APanelSpringStartedAtItsTargetArrivesAtOnce)
{
    // The root already stands at (0, 0, 0), so there is no distance to cover: a single frame has
    // to disable the spring and leave the clip window alone.
    Ref<Toolkit::SpringPanel> spring = Toolkit::SpringPanel::Begin(root, Vector3(0.0f, 0.0f, 0.0f), 13.0f);
    Frame(kFrameSeconds);
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(panel->get_clipArea(), Vector4(0.0f, 0.0f, 200.0f, 200.0f));
}

TEST_F(ScrollingWhilePaused, ScrollersWithoutAPanelReportItOnceAndStop)
{
    // Capturing starts before the components exist, so messages logged while they are being added
    // are caught too.
    LogCapture log;
    Ref<GameObject> bare = brisol::New<GameObject>(brisol::NewStringFromUTF8("bare"));
    // The target is 50 units away on purpose: if the spring moved an object without a panel, the
    // position check below would show it.
    Ref<Toolkit::SpringPanel> spring = Toolkit::SpringPanel::Begin(bare, Vector3(50.0f, 0.0f, 0.0f), 13.0f);
    Ref<UIDraggablePanel> lone = bare->AddComponent<UIDraggablePanel>();
    // Three frames, so that a message repeated on every frame would be counted more than once.
    for (int frame = 0; frame < 3; ++frame)
        Frame(kFrameSeconds);
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_FALSE(lone->get_enabled());
    EXPECT_EQ(bare->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    const std::vector<std::string> messages = log.TakeMessages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) {
                                return m.find(Toolkit::Literals::kSpringPanelWithoutPanelMessage) !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) {
                                return m.find(Toolkit::Literals::kDraggablePanelWithoutPanelMessage) !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(ScrollingWhilePaused, BarsFollowTheContentAndFadeOutWhenItFits)
{
    // A second list, 100 wide and 600 high under its 200 x 200 window.
    Ref<GameObject> list = brisol::New<GameObject>(brisol::NewStringFromUTF8("list"));
    Ref<Toolkit::UIPanel> listPanel = list->AddComponent<Toolkit::UIPanel>();
    listPanel->set_clipMode(Toolkit::ClipMode::ClipA);
    listPanel->set_clipArea(Vector4(0.0f, 0.0f, 200.0f, 200.0f));
    Ref<GameObject> column = brisol::New<GameObject>(brisol::NewStringFromUTF8("column"));
    column->get_transform()->set_parent(list->get_transform());
    // The column spans x -50 to 50 and y 100 to -500, so it fits the window across but not down.
    column->get_transform()->set_localPosition(Vector3(-50.0f, 100.0f, 0.0f));
    column->get_transform()->set_localScale(Vector3(100.0f, 600.0f, 1.0f));
    Ref<ToolkitScrolling::BlockWidget> block = column->AddComponent<ToolkitScrolling::BlockWidget>();
    block->set_pivot(Toolkit::Pivot::TopLeft);
    block->set_material(material);
    std::vector<Ref<Toolkit::UIScrollBar>> bars;
    for (const char* name : {"horizontal bar", "vertical bar"})
    {
        Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        Ref<Toolkit::UIScrollBar> bar = owner->AddComponent<Toolkit::UIScrollBar>();
        // The loop goes over pointers to the bar's own two fields, so assigning through the
        // pointer fills in the bar itself and not a copy.
        for (Ref<Toolkit::UISprite>* part : {&bar->background, &bar->foreground})
        {
            Ref<GameObject> piece = brisol::New<GameObject>(brisol::NewStringFromUTF8("part"));
            piece->get_transform()->set_parent(owner->get_transform());
            *part = piece->AddComponent<Toolkit::UISprite>();
        }
        bars.push_back(bar);
    }
    Ref<UIDraggablePanel> scroller = list->AddComponent<UIDraggablePanel>();
    // The bars are attached before the first frame, so that frame already sets their size, value
    // and alpha.
    scroller->horizontalBar = bars[0];
    scroller->verticalBar = bars[1];
    Frame(kFrameSeconds);
    EXPECT_EQ(bars[0]->get_alpha(), 0.0f) << "nothing to scroll across";
    EXPECT_EQ(bars[1]->get_alpha(), 1.0f);
    EXPECT_NEAR(bars[1]->get_barSize(), 200.0f / 600.0f, 1e-4f) << "the window's share of the content";
    EXPECT_NEAR(bars[1]->get_scrollValue(), 0.0f, 1e-4f) << "at the top";

    scroller->ScrollTo(0.0f, 1.0f, true);
    EXPECT_NEAR(bars[1]->get_scrollValue(), 1.0f, 1e-4f) << "at the bottom";

    // The column shrinks to fit: the vertical bar fades out in a third of a
    // second of real time.
    column->get_transform()->set_localScale(Vector3(100.0f, 100.0f, 1.0f));
    scroller->ScrollTo(0.0f, 0.0f, true);
    // Refreshed explicitly after the shrink: 100 units of content now fit in a window of 200, and
    // the fade is timed from here.
    scroller->RefreshBars(true);
    Frame(0.1);
    // At three alpha units a second, 0.1 seconds take off 0.3 and leave 0.7.
    EXPECT_NEAR(bars[1]->get_alpha(), 0.7f, 1e-3f);
    // Another 0.3 seconds would take off 0.9, more than is left, so the alpha has to stop at
    // exactly 0.
    Frame(0.3);
    EXPECT_EQ(bars[1]->get_alpha(), 0.0f);
}

TEST_F(ScrollingWhilePaused, CentreOnChildPicksTheChildTheMomentumCarriesTo)
{
    // Cards every 200 units to the right of the window's centre; the first
    // is centred now.
    Ref<GameObject> cards = AddChild("cards");
    std::vector<Ref<GameObject>> children;
    for (int index = 0; index < 4; ++index)
    {
        Ref<GameObject> card = brisol::New<GameObject>(brisol::NewStringFromUTF8("card"));
        card->get_transform()->set_parent(cards->get_transform());
        // The cards stand at x 0, 200, 400 and 600.
        card->get_transform()->set_localPosition(Vector3(200.0f * static_cast<float>(index), 0.0f, 0.0f));
        children.push_back(card);
    }
    Ref<Toolkit::UICenterOnChild> centre = cards->AddComponent<Toolkit::UICenterOnChild>();
    // No frame has run since the component was added, so it must pick its first child while being
    // added.
    EXPECT_EQ(centre->get_centeredObject(), children[0]);

    // A flick to the left whose momentum would carry the view near the third
    // card; the release recentres through the panel's drag-finished handler.
    draggable->set_momentum(Vector3(-110.0f, 0.0f, 0.0f));
    // An ASSERT, because the next line calls through the handler; it is set once the centring
    // component is attached.
    ASSERT_TRUE(draggable->dragFinishedHandler);
    draggable->dragFinishedHandler->Invoke();
    // Without the momentum the first card would still be the nearest, so this shows that the
    // choice looks ahead.
    EXPECT_EQ(centre->get_centeredObject(), children[2]);
    // Five seconds of frames let the spring finish; the tolerance of half a unit allows for a stop
    // just short of 400.
    for (int frame = 0; frame < 300; ++frame)
        Frame(kFrameSeconds);
    EXPECT_NEAR(panel->get_clipArea().x, 400.0f, 0.5f) << "the third card in the window's centre";
}

// The list of the paused-game tests on the event camera, 400 x 400 window
// over content 400 wide from y -800 to 200, dragged by a finger on an item.
class DraggedByAFinger : public EventFrameFixture
{
protected:
    void RegisterTestClasses() override
    {
        // The base classes are registered as well, since overriding this without the call would
        // drop them.
        EventFrameFixture::RegisterTestClasses();
        brisol::RegisterClasses<ToolkitScrolling::BlockWidget>();
    }
    void SetUp() override
    {
        EventFrameFixture::SetUp();
        MakeUICamera();
        panel->set_clipMode(Toolkit::ClipMode::ClipA);
        panel->set_clipArea(Vector4(0.0f, 0.0f, 400.0f, 400.0f));
        Ref<GameObject> content = AddChild("content");
        content->set_layer(kUILayer);
        content->get_transform()->set_localPosition(Vector3(-200.0f, 200.0f, 0.0f));
        content->get_transform()->set_localScale(Vector3(400.0f, 1000.0f, 1.0f));
        Ref<ToolkitScrolling::BlockWidget> block = content->AddComponent<ToolkitScrolling::BlockWidget>();
        block->set_pivot(Toolkit::Pivot::TopLeft);
        block->set_material(material);
        // The item lies at the window's centre, where the finger goes down, and hands its drags to
        // the panel. It needs no reference set here, although the scroller is added to the root
        // only afterwards.
        AddTarget("item", 0.0f, 0.0f, 300.0f)->AddComponent<Toolkit::UIDragPanelContents>();
        draggable = root->AddComponent<UIDraggablePanel>();
        // Settle runs before time is stopped, so the touches meet a scene that is already laid
        // out.
        Settle();
        OrvexEngine::Time::set_timeScale(0.0f);
    }
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        draggable = nullptr;
        EventFrameFixture::TearDown();
    }
    // Content and window are both 400 wide, so the two horizontal terms are 0 at rest and any
    // sideways drift would count as overshoot too.
    float Overshoot()
    {
        const Vector4 clip = panel->get_clipArea();
        return std::max({-200.0f - (clip.x - clip.z / 2.0f), (clip.x + clip.z / 2.0f) - 200.0f,
                         -800.0f - (clip.y - clip.w / 2.0f), (clip.y + clip.w / 2.0f) - 200.0f});
    }
    // Pulls the content 160 pixels down past its top edge and lets go;
    // answers the worst overshoot while dragging.
    float PullDownAndRelease()
    {
        driver->TouchDown(0, PointX(0.0f), PointY(0.0f));
        Step();
        float worst = 0.0f;
        // Sixteen moves of 10 pixels, each followed by a Step, so the drag arrives as steady
        // motion and the overshoot is sampled after each move.
        for (int step = 1; step <= 16; ++step)
        {
            driver->TouchMove(0, PointX(0.0f), PointY(-10.0f * static_cast<float>(step)));
            Step();
            worst = std::max(worst, Overshoot());
        }
        // Released where the last move ended, so letting go adds no extra distance.
        driver->TouchUp(0, PointX(0.0f), PointY(-160.0f));
        Step();
        return worst;
    }

    Ref<UIDraggablePanel> draggable;
};

TEST_F(DraggedByAFinger, PulledPastTheTopItSpringsBackWithMomentumOrNeverLeavesWhenDirect)
{
    draggable->dragMode = DragMode::MomentumWithSpring;
    // The edge may resist the finger, so the check asks for more than 50 units and not the full
    // 160.
    EXPECT_GT(PullDownAndRelease(), 50.0f) << "the finger pulls it past the edge";
    // The panel must be back inside before the second half, which starts its own pull from there.
    for (int frame = 0; frame < 300; ++frame)
        Step();
    EXPECT_LE(Overshoot(), 1e-3f) << "sprung back inside";

    draggable->dragMode = DragMode::Direct;
    EXPECT_LE(PullDownAndRelease(), 1e-3f) << "held inside while dragging";
    // Checked after every step and not just at the end, because Direct must not leave the content
    // even for one frame after the release.
    for (int frame = 0; frame < 60; ++frame)
    {
        Step();
        EXPECT_LE(Overshoot(), 1e-3f);
    }
}

TEST_F(DraggedByAFinger, ADraggedObjectFollowsTheFingerAndCoastsOnlyWithMomentum)
{
    struct Case
    {
        DragMode mode;
        bool coasts;
    };
    for (const Case& c : {Case{DragMode::Momentum, true}, Case{DragMode::Direct, false}})
    {
        Ref<GameObject> handle = AddTarget("handle", 0.0f, 175.0f, 40.0f);
        Ref<GameObject> moved = AddChild("moved");
        Ref<Toolkit::UIDragObject> drag = handle->AddComponent<Toolkit::UIDragObject>();
        // The handle takes the touch but a separate object is moved, so the handle itself stays
        // where the finger first met it.
        drag->target = moved->get_transform();
        drag->dragMode = c.mode;
        Step();
        driver->TouchDown(1, PointX(0.0f), PointY(175.0f));
        Step();
        // Ten moves of 10 pixels make 100. The object is expected at 100 too, so the distance used
        // up in crossing the drag threshold is not lost.
        for (int step = 1; step <= 10; ++step)
        {
            driver->TouchMove(1, PointX(10.0f * static_cast<float>(step)), PointY(175.0f));
            Step();
        }
        // Read before the release, so that any later difference comes from coasting alone.
        const float heldAt = moved->get_transform()->get_localPosition().x;
        EXPECT_NEAR(heldAt, 100.0f, 1e-3f) << "follows the finger past the drag threshold";
        driver->TouchUp(1, PointX(100.0f), PointY(175.0f));
        Step();
        for (int frame = 0; frame < 120; ++frame)
            Step();
        if (c.coasts)
            EXPECT_GT(moved->get_transform()->get_localPosition().x, heldAt + 10.0f)
                << "momentum carries it on";
        else
            EXPECT_EQ(moved->get_transform()->get_localPosition().x, heldAt) << "no momentum when Direct";
        // Both objects are removed so that the next case touches a fresh handle at the same place.
        GameObject::DestroyImmediate(handle);
        GameObject::DestroyImmediate(moved);
    }
}

TEST_F(DraggedByAFinger, ADraggedCameraMovesAgainstTheFingerInTheRootsUnits)
{
    LogCapture log;
    Ref<GameObject> rootObject = brisol::New<GameObject>(brisol::NewStringFromUTF8("ui root"));
    Ref<Toolkit::UIRoot> uiRoot = rootObject->AddComponent<Toolkit::UIRoot>();
    // With followScreen off the root's height is the fixed 568 units, whatever the screen's pixel
    // height.
    uiRoot->followScreen = false;
    uiRoot->fixedHeight = 568;
    Ref<GameObject> viewer = brisol::New<GameObject>(brisol::NewStringFromUTF8("viewer"));
    viewer->get_transform()->set_parent(rootObject->get_transform());
    viewer->AddComponent<OrvexEngine::Camera>();
    // Added to an active object, the component looks for its bounds root at once, finds none, logs
    // the message and disables itself before any frame runs.
    Ref<Toolkit::UIDraggableCamera> unbound = viewer->AddComponent<Toolkit::UIDraggableCamera>();
    EXPECT_FALSE(unbound->get_enabled()) << "no bounds root";
    EXPECT_THAT(log.TakeMessages(),
                ::testing::Contains(::testing::HasSubstr(Toolkit::Literals::kBoundsRootMissingMessage)));
    GameObject::DestroyImmediate(unbound);

    // The object is inactive while the second component is added, so boundsRoot can be assigned
    // before it wakes; otherwise it would disable itself like the first.
    viewer->SetActive(false);
    Ref<Toolkit::UIDraggableCamera> dragged = viewer->AddComponent<Toolkit::UIDraggableCamera>();
    dragged->boundsRoot = root->get_transform();
    viewer->SetActive(true);
    Step();
    ASSERT_TRUE(dragged->get_enabled());
    // Taken after the Step, so any placement done on starting up is not mistaken for the drag.
    const Vector3 before = viewer->get_transform()->get_localPosition();
    // 568 of the 1,136-pixel screen's height: a pixel is half a unit.
    dragged->Drag(OrvexEngine::Vector2(10.0f, 0.0f));
    // 10 pixels times 568 / 1136 is 5 units, negative because the camera moves left when the
    // finger moves right.
    EXPECT_NEAR(viewer->get_transform()->get_localPosition().x - before.x, -5.0f, 1e-4f);
}

} // namespace
