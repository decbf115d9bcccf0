// The mouse-event sender on the stepped player loop: a perspective camera
// over boxes with colliders, the pointer driven through the input manager
// between frames, every message the boxes receive logged in order.
#include "tests/support/FrameFixture.h"

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/RenderTexture.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/SendMouseEvents.h"
#include "scriptapi/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/toolkit/InputDriver.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace MouseMessagesTest
{
namespace Messages = OrvexEngine::MouseMessages;

// The one log that the MouseLog components write to and the fixture reads. Pointer takes its
// contents after each frame, and SetUp and TearDown clear it so that no entry carries over to
// another test.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Records "object:Message" for every mouse message that reaches its object.
class MouseLog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MouseLog, OrvexEngine::MonoBehaviour)

public:
    // Records before it raises or destroys, so the press shows in the log even when the handler
    // then fails or ends its own object. Both flags belong to one box, so a test can make a single
    // receiver misbehave.
    void OnPress()
    {
        Record(Messages::kPress);
        if (raiseOnPress)
            brisol::Raise<brisol::ArgumentException>("pressed too hard");
        if (destroyOnPress)
            OrvexEngine::Object::DestroyImmediate(get_gameObject());
    }
    void OnReleaseAsButton() { Record(Messages::kReleaseAsButton); }
    void OnRelease() { Record(Messages::kRelease); }
    void OnDrag() { Record(Messages::kDrag); }
    void OnEnter() { Record(Messages::kEnter); }
    void OnOver() { Record(Messages::kOver); }
    void OnExit() { Record(Messages::kExit); }

    bool raiseOnPress;
    bool destroyOnPress;

private:
    // Joins the object's name and the message, for example "box" and "OnMouseDown" to
    // "box:OnMouseDown". With the sender in the entry, one list shows the order of messages across
    // several boxes.
    void Record(const char* message)
    {
        Log().push_back(get_gameObject()->get_name()->ToUTF8() + ":" + message);
    }
};

BRISOL_REGISTER(MouseLog, "Bilm", "Game")
void MouseLog::Bind(brisol::ClassBuilder<MouseLog>& c)
{
    // The sender reaches these methods by the message names given here, not by their C++ names:
    // OnOver answers to "OnMouseHover" and OnReleaseAsButton to "OnMouseClick". A handler that is
    // not bound here would leave its message out of every log.
    c.Method<&MouseLog::OnPress>(Messages::kPress);
    c.Method<&MouseLog::OnReleaseAsButton>(Messages::kReleaseAsButton);
    c.Method<&MouseLog::OnRelease>(Messages::kRelease);
    c.Method<&MouseLog::OnDrag>(Messages::kDrag);
    c.Method<&MouseLog::OnEnter>(Messages::kEnter);
    c.Method<&MouseLog::OnOver>(Messages::kOver);
    c.Method<&MouseLog::OnExit>(Messages::kExit);
}
} // namespace MouseMessagesTest

namespace
{
using brisol::Ref;
using MouseMessagesTest::MouseLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Screen pixels from the bottom left of a 640 x 1136 screen.
constexpr float kCentreX = 320.0f;
// Half of 640 and half of 1136. The cameras look straight along +z from x = 0, y = 0, so this
// pixel falls on a box placed at the origin.
constexpr float kCentreY = 568.0f;
// Over nothing: the lower left corner looks past every box.
constexpr float kEmptyX = 20.0f;
constexpr float kEmptyY = 20.0f;

// Runs each test as a series of Pointer calls, one frame apiece. A test makes its camera and
// boxes, calls Settle, and then compares what each Pointer call returns; the last pointer position
// and button state persist into the next call, which is how presses, drags and releases arise.
class MouseMessages : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The classes are registered before the base SetUp, and the internal calls and managers
        // come after it. Keep a new registration on the matching side.
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<MouseLog>();
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterPhysicsClasses();
        FrameFixture::SetUp();
        RegisterCameraInternalCalls();
        RegisterTextureInternalCalls();
        RegisterPhysicsInternalCalls();
        SetManagerInTable(kPhysicsManager, Make<PhysicsManager>());
        InputManager* input = Make<InputManager>();
        // Starts with no key or pointer state, so the first frame that holds the button counts as
        // a press.
        input->Reset();
        SetManagerInTable(kInputManager, input);
        build = Make<BuildSettings>();
        // The sender stays silent without this flag. The pointer to the settings is kept so that a
        // test can turn it off.
        build->usesOnMouseEvents = true;
        SetManagerInTable(kBuildSettings, build);
        // 320 x 568 at a factor of 2 gives the 640 x 1136 pixels in which the pointer constants
        // are measured.
        driver = std::make_unique<InputDriver>(320, 568, 2.0f);
        MouseMessagesTest::Log().clear();
    }
    void TearDown() override
    {
        // Class statics outlast the objects of a test, so they are reset here and the next test
        // starts with none of this one's state.
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
        driver.reset();
        MouseMessagesTest::Log().clear();
    }

    // At z = -10 looking along +z.
    Ref<OrvexEngine::Camera> MakeCamera(const char* name)
    {
        Ref<OrvexEngine::GameObject> owner =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
        // A box at z = 0 reaches from z = -1 to 1, so its front face lies 9 units ahead of the
        // camera.
        owner->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, -10.0f));
        return owner->AddComponent<OrvexEngine::Camera>();
    }
    // A logged box of 2 x 2 x 2 centred at (x, y, 0).
    Ref<MouseLog> MakeBox(const char* name, float x, float y)
    {
        Ref<OrvexEngine::GameObject> box =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
        box->get_transform()->set_position(OrvexEngine::Vector3(x, y, 0.0f));
        // The box covers one unit to each side of its centre. Boxes at x = 0 and x = 3 span -1 to
        // 1 and 2 to 4, which leaves a gap, so one pointer position cannot be over both.
        box->AddComponent<OrvexEngine::BoxCollider>()->set_size(OrvexEngine::Vector3(2.0f, 2.0f, 2.0f));
        return box->AddComponent<MouseLog>();
    }
    // Long enough for a physics step, which brings the colliders to the ray
    // casts; the pointer rests over nothing.
    void Settle()
    {
        Pointer(kEmptyX, kEmptyY, false);
        MouseMessagesTest::Log().clear();
    }

    // One frame with the pointer at (x, y) and button 0 held or not; the
    // messages the frame sent.
    std::vector<std::string> Pointer(float x, float y, bool held)
    {
        // Position and button are set before the frame runs, so the frame sees both changes
        // together. The button is given as a state, not an event: a press is a call with true
        // after one with false, and a release is the reverse.
        GetInputManager()->SetMousePosition(Vector2f(x, y));
        GetInputManager()->SetKeyState(kMouseButton0, held);
        driver->BeforeFrame();
        Frame(0.5);
        // Hands the log over and leaves it empty, so each call returns the messages of its own
        // frame only.
        return std::exchange(MouseMessagesTest::Log(), {});
    }

    BuildSettings* build = nullptr;
    std::unique_ptr<InputDriver> driver;
};

TEST_F(MouseMessages, APressAndAReleaseOverOneObjectClickIt)
{
    MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f);
    Settle();

    // Settle left the button up, so this frame is the press. The press is sent ahead of the enter
    // and hover messages, and no drag goes with it.
    EXPECT_THAT(Pointer(kCentreX, kCentreY, true),
                ElementsAre("box:OnMouseDown", "box:OnMouseEnter", "box:OnMouseHover"));
    EXPECT_THAT(Pointer(kCentreX + 4.0f, kCentreY, true), ElementsAre("box:OnMouseDrag", "box:OnMouseHover"));
    // The release frame sends the click before the release and no drag, although the button was
    // held a frame earlier.
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false),
                ElementsAre("box:OnMouseClick", "box:OnMouseUp", "box:OnMouseHover"));
}

TEST_F(MouseMessages, AReleaseElsewhereOnlyReleasesThePressedObject)
{
    Ref<OrvexEngine::Camera> eye = MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f);
    MakeBox("other", 3.0f, 0.0f);
    Settle();
    // The pixel is worked out through the camera, so the test does not depend on its field of
    // view.
    const OrvexEngine::Vector3 overOther = eye->WorldToScreenPoint(OrvexEngine::Vector3(3.0f, 0.0f, 0.0f));

    Pointer(kCentreX, kCentreY, true);
    // Drag follows the object that was pressed, not the one under the pointer. The old object is
    // left before the new one is entered, and "other" gets no press because the button was already
    // down on arrival.
    EXPECT_THAT(
        Pointer(overOther.x, overOther.y, true),
        ElementsAre("box:OnMouseDrag", "box:OnMouseLeave", "other:OnMouseEnter", "other:OnMouseHover"));
    // "box" gets its release wherever the pointer is, but no click, since the pointer is over
    // another object. "other" just goes on being hovered.
    EXPECT_THAT(Pointer(overOther.x, overOther.y, false), ElementsAre("box:OnMouseUp", "other:OnMouseHover"));
    EXPECT_THAT(Pointer(kEmptyX, kEmptyY, false), ElementsAre("other:OnMouseLeave"));
}

TEST_F(MouseMessages, HoveringEntersOnceThenHoversUntilThePointerLeaves)
{
    MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f);
    Settle();

    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseEnter", "box:OnMouseHover"));
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseHover"));
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseHover"));
    // Leaving is sent once, and without a last hover. The frame after it, still over nothing, is
    // silent.
    EXPECT_THAT(Pointer(kEmptyX, kEmptyY, false), ElementsAre("box:OnMouseLeave"));
    EXPECT_THAT(Pointer(kEmptyX, kEmptyY, false), IsEmpty());
}

TEST_F(MouseMessages, APointerTheGUIUsedFindsNothingForThatFrameOnly)
{
    MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f);
    Settle();
    // Makes the box the hovered object first, so that a frame which finds nothing shows up as a
    // leave message.
    Pointer(kCentreX, kCentreY, false);

    // The mark lasts for one frame. That frame treats the pointer as over nothing, and the next
    // one finds the box again and enters it anew.
    OrvexEngine::SendMouseEvents::SetMouseMoved();
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseLeave"));
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseEnter", "box:OnMouseHover"));
}

TEST_F(MouseMessages, CamerasThatRenderIntoATextureAreNotLookedThrough)
{
    Ref<OrvexEngine::Camera> eye = MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f);
    Settle();
    // Proves that this camera does find the box beforehand; without it, the empty result at the
    // end could come from a scene that never worked.
    ASSERT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseEnter", "box:OnMouseHover"));

    // The texture is as large as the screen, so the pointer is still inside
    // the camera's pixel rectangle.
    eye->set_targetTexture(brisol::New<OrvexEngine::RenderTexture>(
        640, 1136, 0, OrvexEngine::RenderTextureFormat::ARGB32, OrvexEngine::RenderTextureReadWrite::Linear));
    // Once the camera has a target texture the box counts as left, so it gets one leave message
    // and then nothing.
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), ElementsAre("box:OnMouseLeave"));
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), IsEmpty());
}

TEST_F(MouseMessages, NothingIsSentUnlessTheBuildAsksForMouseMessages)
{
    // Turned off before the first frame, so the sender has no hovered or pressed object from an
    // earlier frame to report on.
    build->usesOnMouseEvents = false;
    MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f);
    Settle();
    EXPECT_THAT(Pointer(kCentreX, kCentreY, true), IsEmpty());
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), IsEmpty());
}

TEST_F(MouseMessages, AnExceptionInAMessageIsLoggedOnceAndTheFrameGoesOn)
{
    MakeCamera("eye");
    MakeBox("box", 0.0f, 0.0f)->raiseOnPress = true;
    Settle();

    // Capture starts after Settle, so only entries logged from the press onward are counted.
    LogCapture log;
    const std::vector<std::string> sent = Pointer(kCentreX, kCentreY, true);
    std::vector<std::string> exceptions;
    for (const LogCapture::Entry& entry : log.Take())
    {
        // Other kinds of entry are let through, as the test is about the number of exceptions
        // alone.
        if (entry.type == kLogTypeException)
            exceptions.push_back(entry.message);
    }
    // Must stop the test on a mismatch, because the next line reads the first element.
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("pressed too hard"), std::string::npos) << exceptions[0];
    // The raise ends the handler but not the dispatch: enter and hover still arrive in the same
    // frame. The box also remains the pressed object, so the next frame's release counts as a
    // click.
    EXPECT_THAT(sent, ElementsAre("box:OnMouseDown", "box:OnMouseEnter", "box:OnMouseHover"));
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false),
                ElementsAre("box:OnMouseClick", "box:OnMouseUp", "box:OnMouseHover"));
}
// A receiver may end its object, as a button that closes its panel does: the
// dispatch goes on without sending it the rest of the frame's messages.
TEST_F(MouseMessages, AnObjectDestroyedByItsPressGetsNothingMore)
{
    MakeCamera("eye");
    // The handler destroys the object immediately, so it is already gone when the sender comes to
    // the enter and hover messages of that frame.
    MakeBox("box", 0.0f, 0.0f)->destroyOnPress = true;
    Settle();

    LogCapture log;
    EXPECT_THAT(Pointer(kCentreX, kCentreY, true), ElementsAre("box:OnMouseDown"));
    // The sender still had the destroyed box as its pressed object, yet the release frame sends no
    // click, release or leave for it.
    EXPECT_THAT(Pointer(kCentreX, kCentreY, false), IsEmpty());
    for (const LogCapture::Entry& entry : log.Take())
        EXPECT_NE(entry.type, kLogTypeException) << entry.message;
}
} // namespace
