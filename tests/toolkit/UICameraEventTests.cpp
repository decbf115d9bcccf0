/*
 * Feeds raw touches, mouse movements and keys to a UI camera and compares the messages its objects
 * receive, in order, with a shared log. The driver only queues input; the camera turns it into
 * events during the next steps, so the number and length of the steps decide what arrives
 * together. The first fixture runs as a phone, where the camera accepts touch only, and the second
 * gives the camera a desktop's inputs. Tests that loop over cases build the scene anew each time
 * and clear the log, the selection and the objects in between.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "toolkit/UICamera.h"
#include "toolkit/UIPanel.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Contains;
using ::testing::StartsWith;
using Toolkit::UICamera;
using ToolkitEvents::Log;

class TouchEvents : public EventFrameFixture
{
};

TEST_F(TouchEvents, ATapOnAButtonPressesReleasesSelectsAndClicksInOrderAndDropsItsRecord)
{
    MakeUICamera();
    Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f);
    Settle();
    // Down and up are queued before any frame runs, so a tap shorter than a frame must still
    // produce the complete sequence. Selection comes before the click, so a click handler already
    // sees the button selected.
    driver->TouchDown(0, PointX(10), PointY(10));
    driver->TouchUp(0, PointX(10), PointY(10));
    Step();
    Step();
    EXPECT_THAT(Log(), ElementsAre("button:OnPress(true)", "button:OnPress(false)", "button:OnSelect(true)",
                                   "button:OnClick"));
    EXPECT_EQ(uiCamera->touches->get_Count(), 0) << "the ended touch's record is removed";
    EXPECT_EQ(UICamera::get_selectedObject(), button);
}

// The finger moves from -200 to 200, so the drag reports 400 pixels. On release the pressed object
// hears its release first, then the object under the finger gets the drop with the pressed object
// as argument.
TEST_F(TouchEvents, AReleaseOverAnotherObjectDropsThePressedOneThereWithoutAClick)
{
    MakeUICamera();
    AddTarget("from", -200.0f, 0.0f);
    AddTarget("to", 200.0f, 0.0f);
    Settle();
    driver->TouchDown(0, PointX(-200), PointY(0));
    Step();
    driver->TouchMove(0, PointX(200), PointY(0));
    Step();
    driver->TouchUp(0, PointX(200), PointY(0));
    Step();
    EXPECT_THAT(Log(), ElementsAre("from:OnPress(true)", "from:OnDrag(400,0)", "from:OnPress(false)", "to:OnDrop(from)"));
}

TEST_F(TouchEvents, APressThatClicksUnlessMovedClicksBelowATenthOfTheScreenHeightOnly)
{
    // 1,136 pixels high: the click threshold is 113.6 pixels, above the
    // 40-pixel default.
    struct Case
    {
        float dragPixels;
        bool clicks;
    };
    for (const Case& c : {Case{96.0f, true}, Case{120.0f, false}})
    {
        SCOPED_TRACE(c.dragPixels);
        Log().clear();
        MakeUICamera();
        // The target is large enough for the finger to stay on it in both cases, so the distance
        // alone decides whether the release clicks.
        Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f, 400.0f);
        // The log component acts as a handler that asks for a click unless the touch has moved,
        // which replaces the usual rule for the click.
        button->GetComponent<ToolkitEvents::EventLog>()->clickUnlessMoved = true;
        Settle();
        driver->TouchDown(0, PointX(0), PointY(0));
        Step();
        driver->TouchMove(0, PointX(c.dragPixels), PointY(0));
        Step();
        driver->TouchUp(0, PointX(c.dragPixels), PointY(0));
        Step();
        if (c.clicks)
            EXPECT_THAT(Log(), Contains("button:OnClick"));
        else
            EXPECT_THAT(Log(), Not(Contains("button:OnClick")));
        EXPECT_THAT(Log(), Contains(StartsWith("button:OnDrag"))) << "both moves pass the 40-pixel drag threshold";
        // The selection is shared by all cameras, so it is cleared before its object is destroyed
        // and the next case starts.
        UICamera::set_selectedObject(nullptr);
        OrvexEngine::Object::DestroyImmediate(button);
        OrvexEngine::Object::DestroyImmediate(uiCamera->get_gameObject());
    }
}

// A destroying OnPress ends the log after one entry, whether the button or the camera goes.
// OnClick is the last message of a tap, so destroying anything there still leaves all four
// entries.
TEST_F(TouchEvents, AHandlerThatDestroysThePressedObjectOrTheCameraEndsTheTapQuietly)
{
    struct Case
    {
        const char* message;
        bool camera;
        std::vector<std::string> log;
    };
    const std::vector<std::string> tap = {"button:OnPress(true)", "button:OnPress(false)", "button:OnSelect(true)",
                                          "button:OnClick"};
    // The release comes a frame after the press: a camera gone by then
    // delivers nothing more.
    for (const Case& c : {
             Case{"OnPress", false, {"button:OnPress(true)"}},
             Case{"OnClick", false, tap},
             Case{"OnPress", true, {"button:OnPress(true)"}},
             Case{"OnClick", true, tap},
         })
    {
        SCOPED_TRACE(std::string(c.message) + (c.camera ? " destroys the camera" : " destroys the button"));
        Log().clear();
        MakeUICamera();
        Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f);
        Ref<ToolkitEvents::EventLog> log = button->GetComponent<ToolkitEvents::EventLog>();
        log->destroyAt = c.message;
        // When this is not set, the component destroys its own object.
        if (c.camera)
            log->destroyed = uiCamera->get_gameObject();
        Settle();
        driver->TouchDown(0, PointX(10), PointY(10));
        driver->TouchUp(0, PointX(10), PointY(10));
        Step();
        Step();
        Step();
        EXPECT_EQ(Log(), c.log);
        if (!c.camera)
        {
            // The button was selected just before its click destroyed it. op_Implicit is false for
            // a destroyed object as well as for null, so this holds whichever of the two the
            // camera returns.
            EXPECT_FALSE(OrvexEngine::Object::op_Implicit(UICamera::get_selectedObject()))
                << "a destroyed object is not selected";
        }
        UICamera::set_selectedObject(nullptr);
        // Depending on the case, one of the two is already gone. The references themselves are
        // still set, so op_Implicit has to tell whether there is anything left to destroy.
        if (OrvexEngine::Object::op_Implicit(button))
            OrvexEngine::Object::DestroyImmediate(button);
        if (OrvexEngine::Object::op_Implicit(uiCamera))
            OrvexEngine::Object::DestroyImmediate(uiCamera->get_gameObject());
        Step();
    }
}

TEST_F(TouchEvents, AHitWhosePanelClipsThePointIsPassedOverForTheOneBehind)
{
    MakeUICamera();
    // The last argument is the depth: 10 lies behind the -10 of the front target, which would win
    // the hit if its panel did not clip the point.
    AddTarget("behind", 0.0f, 0.0f, 100.0f, 10.0f);
    // A nearer collider under a panel whose clip area lies elsewhere.
    Ref<GameObject> clipped = brisol::New<GameObject>(brisol::NewStringFromUTF8("clipped panel"));
    clipped->set_layer(kUILayer);
    Ref<Toolkit::UIPanel> clipper = clipped->AddComponent<Toolkit::UIPanel>();
    clipper->set_clipMode(Toolkit::ClipMode::ClipA);
    clipper->set_clipArea(OrvexEngine::Vector4(500.0f, 500.0f, 10.0f, 10.0f));
    Ref<GameObject> front = AddTarget("front", 0.0f, 0.0f, 100.0f, -10.0f);
    // The panel is found through the parents, so the target has to be placed under it before the
    // touch.
    front->get_transform()->set_parent(clipped->get_transform());
    Settle();
    driver->TouchDown(0, PointX(0), PointY(0));
    driver->TouchUp(0, PointX(0), PointY(0));
    Step();
    Step();
    EXPECT_THAT(Log(), Contains("behind:OnClick"));
    EXPECT_THAT(Log(), Not(Contains("front:OnPress(true)")));
}

TEST_F(TouchEvents, ThePhonePlatformTurnsMouseKeysAndControllerOffAtAwake)
{
    MakeUICamera();
    EXPECT_FALSE(uiCamera->mouseInput);
    EXPECT_FALSE(uiCamera->keyboardInput);
    EXPECT_FALSE(uiCamera->controllerInput);
    EXPECT_TRUE(uiCamera->touchInput);
    EXPECT_EQ(uiCamera->eventMask, 1 << kUILayer) << "all layers become the camera's culling mask";
}

// The key arrives although keyboard input is off on the phone. With the mouse off it is passed to
// the selected object and does not deselect, unlike on a desktop.
TEST_F(TouchEvents, OnThePhoneTheCancelKeyReachesTheSelectionWhichStaysSelected)
{
    MakeUICamera();
    Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f);
    UICamera::set_selectedObject(button);
    // Removes the entry that selecting the button has just logged.
    Log().clear();
    driver->KeyDown(27);
    Step();
    EXPECT_THAT(Log(), ElementsAre("button:OnKey(27)"));
    EXPECT_EQ(UICamera::get_selectedObject(), button);
}

TEST_F(TouchEvents, WithoutMultiTouchOnlyFingerZeroCountsReportedAsOne)
{
    MakeUICamera();
    uiCamera->multiTouch = false;
    AddTarget("left", -200.0f, 0.0f);
    AddTarget("right", 200.0f, 0.0f);
    Settle();
    // The platform numbers fingers in the order they go down.
    driver->TouchDown(0, PointX(200), PointY(0));
    Step();
    driver->TouchDown(1, PointX(-200), PointY(0));
    Step();
    EXPECT_THAT(Log(), ElementsAre("right:OnPress(true)")) << "the second finger is ignored";
    // Record 1 belongs to finger 0: without multi-touch the finger is filed under 1 whatever its
    // own number. It is not the second finger, as the single press in the log shows.
    EXPECT_TRUE(uiCamera->touches->ContainsKey(1));
    EXPECT_EQ(uiCamera->touches->get_Count(), 1);
}

// A desktop player, whose camera keeps the mouse and keys on. The engine's
// Application.platform answers the phone whatever the profile says, so the
// camera is given a desktop's inputs after it woke.
class DesktopEvents : public EventFrameFixture
{
protected:
    int Platform() override { return 1; }

    void MakeDesktopCamera()
    {
        MakeUICamera();
        uiCamera->mouseInput = true;
        uiCamera->keyboardInput = true;
        uiCamera->controllerInput = true;
    }

    // Each input is seen in the step that follows it, so the two durations set the times at which
    // the press and the release happen. The pointer has to be over the target already.
    void Click(double pressSeconds, double releaseSeconds)
    {
        driver->MouseButton(0, true);
        Step(pressSeconds);
        driver->MouseButton(0, false);
        Step(releaseSeconds);
    }
};

TEST_F(DesktopEvents, TwoClicksUnderAQuarterSecondApartDoubleClick)
{
    struct Case
    {
        double secondReleaseAfter;
        bool doubles;
    };
    // The releases are 0.125 + the press's step apart; 0.125 steps are
    // exact in binary, so 0.25 s is exactly the limit.
    for (const Case& c : {Case{0.115, true}, Case{0.125, false}})
    {
        SCOPED_TRACE(c.secondReleaseAfter);
        Log().clear();
        MakeDesktopCamera();
        Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f);
        driver->MouseAt(320.0f, 568.0f);
        Settle();
        Click(0.125, 0.125);
        Click(0.125, c.secondReleaseAfter);
        const auto doubles = std::count(Log().begin(), Log().end(), "button:OnDoubleClick");
        // Both releases count as ordinary clicks in either case; the double click is sent in
        // addition.
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "button:OnClick"), 2);
        EXPECT_EQ(doubles, c.doubles ? 1 : 0);
        UICamera::set_selectedObject(nullptr);
        OrvexEngine::Object::DestroyImmediate(button);
        OrvexEngine::Object::DestroyImmediate(uiCamera->get_gameObject());
        // Puts more than the double-click limit between this case's last click and the next case's
        // first.
        Step(1.0);
    }
}

TEST_F(DesktopEvents, AMouseMovementOfExactlyTheDragThresholdIsNoDragAndTheFirstDragCarriesItAll)
{
    MakeDesktopCamera();
    AddTarget("button", 0.0f, 0.0f, 200.0f);
    driver->MouseAt(320.0f, 568.0f);
    Settle();
    driver->MouseButton(0, true);
    Step();
    // 3 pixels from the press, then 4, then 4.5. The distance is taken from where the button went
    // down and not from the last frame, or these small steps would never add up to a drag.
    driver->MouseAt(323.0f, 568.0f);
    Step();
    driver->MouseAt(324.0f, 568.0f);
    Step();
    EXPECT_THAT(Log(), Not(Contains(StartsWith("button:OnDrag")))) << "4 pixels are not above the threshold";
    driver->MouseAt(324.5f, 568.0f);
    Step();
    // 4.5 and not the 0.5 of the last movement: what was held back below the threshold is
    // delivered with the first drag.
    EXPECT_THAT(Log(), Contains("button:OnDrag(4.5,0)")) << "the first drag carries the whole movement";
}

TEST_F(DesktopEvents, AnObjectHoveredAndKeyboardSelectedHearsTheHoverEndOnlyWhenBothEnd)
{
    MakeDesktopCamera();
    Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f);
    driver->MouseAt(320.0f, 568.0f);
    Settle();
    Step(0.05);
    // The object is already highlighted by the mouse, so selecting it adds OnSelect but no second
    // OnHover(true).
    UICamera::set_selectedObject(button);
    driver->MouseAt(20.0f, 20.0f);
    Step(0.05);
    Step(0.05);
    EXPECT_THAT(Log(), ElementsAre("button:OnHover(true)", "button:OnSelect(true)"))
        << "the selection still highlights it";
    // Delivered at once, without a frame. The pointer has already left, so this removes the last
    // reason for the highlight, and the hover end follows the deselection.
    UICamera::set_selectedObject(nullptr);
    EXPECT_THAT(Log(), ElementsAre("button:OnHover(true)", "button:OnSelect(true)", "button:OnSelect(false)",
                                   "button:OnHover(false)"));
}

TEST_F(DesktopEvents, KeysNavigateTheSelectionAndTypedTextReachesIt)
{
    MakeDesktopCamera();
    Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f);
    UICamera::set_selectedObject(button);
    // Only messages caused by the keys below are to be compared.
    Log().clear();
    driver->KeyDown(274);
    driver->KeyDown(9);
    driver->Type("ab");
    // Typed text is delivered before the keys pressed in the same frame, although the keys were
    // queued first. The keys keep their own order.
    Step();
    driver->KeyUp(274);
    driver->KeyUp(9);
    // Key 127 reaches the object as typed input holding a backspace and not as OnKey. The two key
    // releases of the same frame send nothing.
    driver->KeyDown(127);
    Step();
    EXPECT_THAT(Log(), ElementsAre("button:OnInput(ab)", "button:OnKey(274)", "button:OnKey(9)",
                                   "button:OnInput(\b)"));
    driver->KeyDown(27);
    Step();
    EXPECT_FALSE(UICamera::get_selectedObject()) << "with the mouse on, the cancel key deselects";
}

} // namespace
