/*
 * Checks how roots, anchors, stretches, camera sizers and viewports derive scales, positions and
 * camera settings from a screen of fixed size. Each test builds objects, sets the component's
 * fields, runs a frame so that the components act, and compares the result with numbers worked out
 * from 1024 x 768 pixels. The broadcast test needs no frame, as it calls the roots directly. The
 * simulated screen belongs to the fixture and has to outlive the base class's teardown.
 */
#include "tests/toolkit/EventFrameFixture.h"
#include "tests/toolkit/InputDriver.h"
#include "tests/toolkit/WidgetFrameFixture.h"

#include "tests/support/LogCapture.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIOrthoCamera.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIStretch.h"
#include "toolkit/UIViewport.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using Toolkit::AnchorSide;
using Toolkit::UIAnchor;
using Toolkit::UIRoot;
using Toolkit::StretchStyle;
using Toolkit::UIStretch;

// A 1024 x 768 pixel screen.
class ScreenLayout : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<ToolkitEvents::EventLog>(); }

    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        // The driver takes the screen's centre and a factor: 512 x 2 and 384 x 2 give 1024 x 768.
        screen = std::make_unique<InputDriver>(512, 384, 2.0f);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base class shuts down while the simulated screen is still
        // there.
        WidgetFrameFixture::TearDown();
        screen.reset();
    }

    // A camera at (x, y, -10) looking along z, orthographic of that size
    // (1024 x 768 pixels are then 1024 x 768 units at size 384).
    static Ref<OrvexEngine::Camera> NewCamera(const char* name, float orthographicSize)
    {
        Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        owner->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
        Ref<OrvexEngine::Camera> camera = owner->AddComponent<OrvexEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(orthographicSize);
        return camera;
    }

    std::unique_ptr<InputDriver> screen;
};

TEST_F(ScreenLayout, AFixedHeightRootScalesToTwoOverItsHeightAndKeepsAtLeastTwo)
{
    struct Case
    {
        int32_t fixedHeight;
        float scale;
        int32_t heldHeight;
    };
    // The scale is 2 divided by the height: 2 / 800 = 0.0025. A height of 1 is first raised to 2,
    // which gives 2 / 2 = 1, and the raised value is written back to the field.
    for (const Case& c : {Case{800, 0.0025f, 800}, Case{1, 1.0f, 2}})
    {
        SCOPED_TRACE(c.fixedHeight);
        Ref<GameObject> owner = AddChild("ui root");
        Ref<UIRoot> root = owner->AddComponent<UIRoot>();
        root->followScreen = false;
        root->fixedHeight = c.fixedHeight;
        Frame(0.02);
        const Vector3 scale = owner->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.y, c.scale);
        EXPECT_FLOAT_EQ(scale.z, c.scale);
        EXPECT_EQ(root->fixedHeight, c.heldHeight);
    }
    Ref<UIRoot> following = AddChild("following")->AddComponent<UIRoot>();
    Frame(0.02);
    EXPECT_EQ(following->fixedHeight, 768) << "following the screen holds its height";
    // The two roots from the loop are still alive and count along with this one.
    EXPECT_EQ(UIRoot::get_roots()->get_Count(), 3);
}

// The panel is centred on the origin, so the top right corner is half the screen away, at (512,
// 384).
TEST_F(ScreenLayout, ATopRightAnchorOnAnUnclippedPanelLandsOnTheScreenCornerRoundedHalfToEven)
{
    struct Case
    {
        float offsetX;
        Vector3 expected;
    };
    // The offset is a fraction of the width: -0.1 x 1024 = -102.4, and 512 - 102.4 = 409.6 becomes
    // 410. Because positions land on whole pixels, the test can compare them exactly.
    for (const Case& c : {Case{0.0f, Vector3(512.0f, 384.0f, 0.0f)}, Case{-0.1f, Vector3(410.0f, 384.0f, 0.0f)}})
    {
        SCOPED_TRACE(c.offsetX);
        Ref<GameObject> owner = AddChild("corner");
        Ref<UIAnchor> anchor = owner->AddComponent<UIAnchor>();
        anchor->containerPanel = panel;
        anchor->side = AnchorSide::TopRight;
        anchor->offsetFraction = OrvexEngine::Vector2(c.offsetX, 0.0f);
        Frame(0.02);
        const Vector3 position = owner->get_transform()->get_localPosition();
        EXPECT_EQ(position.x, c.expected.x);
        EXPECT_EQ(position.y, c.expected.y);
    }
}

TEST_F(ScreenLayout, ABroadcastReachesEveryRootAndItsChildrenAndNeedsAParameter)
{
    std::vector<Ref<GameObject>> leaves;
    for (const char* name : {"first", "second"})
    {
        Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        owner->AddComponent<UIRoot>();
        Ref<GameObject> leaf = brisol::New<GameObject>(brisol::NewStringFromUTF8("leaf"));
        leaf->get_transform()->set_parent(owner->get_transform());
        // The log names the object that received a message, so each leaf needs a name of its own
        // to show which root it was reached through.
        leaf->set_name(brisol::Concat(brisol::NewStringFromUTF8(name).Get(), brisol::NewStringFromUTF8(" leaf").Get()));
        leaf->AddComponent<ToolkitEvents::EventLog>();
        leaves.push_back(leaf);
    }
    // No frame runs between adding the roots and broadcasting, so a root has to be known as soon
    // as its component is added. The log is shared, hence cleared first.
    ToolkitEvents::Log().clear();
    Ref<brisol::String> key = brisol::NewStringFromUTF8("OnKey");
    // Without a parameter nothing is sent at all, not even a call with an empty argument.
    UIRoot::Broadcast(key, nullptr);
    EXPECT_TRUE(ToolkitEvents::Log().empty());
    UIRoot::Broadcast(key, brisol::Box<int32_t>(9));
    // The order in which roots are visited is left open.
    EXPECT_THAT(ToolkitEvents::Log(), ::testing::UnorderedElementsAre("first leaf:OnKey(9)", "second leaf:OnKey(9)"));
}

TEST_F(ScreenLayout, AStretchScalesToItsContainerAsItsStyleSays)
{
    struct Case
    {
        StretchStyle style;
        // With the panel as container the size is 1024 x 768: 0.5 x 1024 = 512 across and 2 x 768
        // = 1536 upwards. BasedOnHeight uses the height for both axes, so x becomes 0.5 x 768 =
        // 384.
        Vector3 screenScale;
        // The same sums on 200 x 50: 0.5 x 200 = 100 and 2 x 50 = 100, or 0.5 x 50 = 25 for x when
        // based on height.
        Vector3 widgetScale;
    };
    // The screen is 1024 x 768 and the widget's transform 200 x 50; the
    // fraction is (0.5, 2) and the scale starts at (3, 4, 5).
    const Case cases[] = {
        {StretchStyle::None, Vector3(3.0f, 4.0f, 5.0f), Vector3(3.0f, 4.0f, 5.0f)},
        {StretchStyle::Horizontal, Vector3(512.0f, 4.0f, 5.0f), Vector3(100.0f, 4.0f, 5.0f)},
        {StretchStyle::Vertical, Vector3(3.0f, 1536.0f, 5.0f), Vector3(3.0f, 100.0f, 5.0f)},
        {StretchStyle::Both, Vector3(512.0f, 1536.0f, 5.0f), Vector3(100.0f, 100.0f, 5.0f)},
        {StretchStyle::BasedOnHeight, Vector3(384.0f, 1536.0f, 5.0f), Vector3(25.0f, 100.0f, 5.0f)},
    };
    Ref<Toolkit::UISprite> widget = AddChild("frame")->AddComponent<Toolkit::UISprite>();
    widget->get_transform()->set_localScale(Vector3(200.0f, 50.0f, 1.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.style));
        Ref<UIStretch> onScreen = AddChild("on screen")->AddComponent<UIStretch>();
        onScreen->containerPanel = panel;
        Ref<UIStretch> onWidget = AddChild("on widget")->AddComponent<UIStretch>();
        onWidget->containerWidget = widget;
        // Three different starting values make an axis that the style leaves alone easy to tell
        // from one that was written. In every case z keeps its 5.
        for (const Ref<UIStretch>& stretch : {onScreen, onWidget})
        {
            stretch->style = c.style;
            stretch->sizeFraction = OrvexEngine::Vector2(0.5f, 2.0f);
            stretch->get_transform()->set_localScale(Vector3(3.0f, 4.0f, 5.0f));
        }
        Frame(0.02);
        EXPECT_EQ(onScreen->get_transform()->get_localScale(), c.screenScale);
        EXPECT_EQ(onWidget->get_transform()->get_localScale(), c.widgetScale);
    }
}

// The camera covers 768 rows, but the root counts its height as 800, so the stretch must come out
// at 800 rather than 768. Being based on height, x gets the same number.
TEST_F(ScreenLayout, UnderAFixedHeightRootAStretchCountsTheRootsPixels)
{
    Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8("ui root"));
    Ref<UIRoot> root = owner->AddComponent<UIRoot>();
    root->followScreen = false;
    root->fixedHeight = 800;
    Ref<GameObject> backdrop = brisol::New<GameObject>(brisol::NewStringFromUTF8("backdrop"));
    backdrop->get_transform()->set_parent(owner->get_transform());
    Ref<UIStretch> stretch = backdrop->AddComponent<UIStretch>();
    stretch->containerCamera = NewCamera("camera", 384.0f);
    stretch->style = StretchStyle::BasedOnHeight;
    Frame(0.02);
    // Nothing above assigns this field; the stretch found the root it lies under by itself.
    EXPECT_EQ(stretch->root.Get(), root.Get());
    const Vector3 scale = backdrop->get_transform()->get_localScale();
    EXPECT_FLOAT_EQ(scale.x, 800.0f);
    EXPECT_FLOAT_EQ(scale.y, 800.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

TEST_F(ScreenLayout, AnOrthographicSizerMatchesTheScreenRowsItsCameraDraws)
{
    Ref<OrvexEngine::Camera> camera = NewCamera("sized", 5.0f);
    camera->set_orthographic(false);
    // The camera draws only the middle half of the screen, 0.5 x 768 = 384 rows. Half of that is
    // 192, and the y scale of 0.5 brings it to 96.
    camera->set_rect(OrvexEngine::Rect(0.0f, 0.25f, 1.0f, 0.5f));
    camera->get_transform()->set_localScale(Vector3(1.0f, 0.5f, 1.0f));
    camera->get_gameObject()->AddComponent<Toolkit::UIOrthoCamera>();
    Frame(0.02);
    EXPECT_TRUE(camera->get_orthographic());
    // Half of 768 rows, halved again by the scale, is the half height.
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 96.0f);
}

TEST_F(ScreenLayout, ARootSwitchesOffASizerBelowItWithAWarning)
{
    Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8("ui root"));
    owner->AddComponent<UIRoot>();
    Ref<OrvexEngine::Camera> camera = NewCamera("sized", 5.0f);
    camera->get_transform()->set_parent(owner->get_transform());
    Ref<Toolkit::UIOrthoCamera> sizer = camera->get_gameObject()->AddComponent<Toolkit::UIOrthoCamera>();
    // Capture starts before the frame, since that is when the root finds the sizer and warns.
    LogCapture log;
    Frame(0.02);
    EXPECT_FALSE(sizer->get_enabled());
    // A root scales its height to 2 units, so a camera with a half height of 1 shows exactly all
    // of it. The root sets this in place of the 5 given above.
    EXPECT_EQ(camera->get_orthographicSize(), 1.0f);
    EXPECT_THAT(log.TakeMessages(), ::testing::Contains(::testing::HasSubstr(Toolkit::Literals::kRootOrthoCameraWarning)));
}

TEST_F(ScreenLayout, AViewportCameraDrawsTheScreenBetweenItsMarkers)
{
    // At size 384 one unit is one pixel, which makes the marker positions below plain pixel
    // offsets from the screen's centre.
    Ref<OrvexEngine::Camera> markerCamera = NewCamera("markers", 384.0f);
    Ref<OrvexEngine::Camera> drawn = NewCamera("drawn", 5.0f);
    Ref<Toolkit::UIViewport> viewport = drawn->get_gameObject()->AddComponent<Toolkit::UIViewport>();
    viewport->markerCamera = markerCamera;
    viewport->fullViewSize = 2.0f;
    Frame(0.02);
    EXPECT_EQ(drawn->get_orthographicSize(), 5.0f) << "nothing without both markers";

    Ref<GameObject> topLeft = brisol::New<GameObject>(brisol::NewStringFromUTF8("top left"));
    topLeft->get_transform()->set_position(Vector3(-256.0f, 192.0f, 0.0f));
    Ref<GameObject> bottomRight = brisol::New<GameObject>(brisol::NewStringFromUTF8("bottom right"));
    bottomRight->get_transform()->set_position(Vector3(256.0f, -192.0f, 0.0f));
    viewport->topLeftMarker = topLeft->get_transform();
    viewport->bottomRightMarker = bottomRight->get_transform();
    Frame(0.02);
    // The left marker is at pixel 512 - 256 = 256, a quarter of 1024, and the right one at 768, so
    // x is 0.25 and the width 0.5. Vertically, 384 - 192 = 192 is a quarter of 768. The full view
    // size of 2 shrinks by the same half to 1.
    const OrvexEngine::Rect rect = drawn->get_rect();
    EXPECT_FLOAT_EQ(rect.x, 0.25f);
    EXPECT_FLOAT_EQ(rect.y, 0.25f);
    EXPECT_FLOAT_EQ(rect.width, 0.5f);
    EXPECT_FLOAT_EQ(rect.height, 0.5f);
    EXPECT_FLOAT_EQ(drawn->get_orthographicSize(), 1.0f);
}

} // namespace
