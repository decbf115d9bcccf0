/*
 * Drives the static script Input calls against a native InputManager and checks that both sides
 * agree on keys, mouse, text, acceleration and touches. The fixture puts the manager in its table
 * slot and creates the event queue; the tests then write native state or inject touches and read
 * the result through Input. Frame boundaries matter: key edges last until InputEndFrame, and sent
 * touches are followed by Frame before they are read. Raised script exceptions are caught as a
 * class and a message, so both can be compared.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/PlatformEntry/MotionBridge.h"
#include "platform/brisol/EnumText.h"
#include "scriptapi/Input.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/Runtime/PlatformEntry/TouchInjector.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>

namespace
{

using OrvexEngine::Input;
using OrvexEngine::KeyCode;

// Joins the scripted scene with the touch injector, so a test can set manager state directly and
// send fingers through the same fixture.
class ScriptInputTest : public ScriptedSceneTest, public TouchInjector
{
protected:
    void RegisterScriptedSceneClasses() override { RegisterEngineClassOf<InputManager>(); }

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
        input = &Produce<InputManager>();
        // Input's static methods receive no manager, so this slot is what makes the new instance
        // the one they read.
        SetManagerInTable(kInputManager, input);
        GetInputEventQueueHolder().Create();
    }
    void TearDown() override
    {
        // The queue goes before the scene, the reverse of the order in SetUp.
        GetInputEventQueueHolder().Destroy();
        ScriptedSceneTest::TearDown();
    }

    // Assigned in SetUp and never deleted here; use it only inside a test body.
    InputManager* input = nullptr;
};

TEST_F(ScriptInputTest, KeysReadHeldPressedAndReleasedAndRejectCodesOutsideTheEnumeration)
{
    // One native press must set both the held state and the down edge, and leave the neighbouring
    // arrow key alone.
    input->SetKeyState(static_cast<int32_t>(KeyCode::RightArrow), true);
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));

    // Pressed and released within one frame still reads as held in it.
    input->SetKeyState(static_cast<int32_t>(KeyCode::Space), true);
    input->SetKeyState(static_cast<int32_t>(KeyCode::Space), false);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    // Ending the frame clears the edges. RightArrow was never released, so it stays held without
    // its down edge, while Space, released during the frame, now stops reading as held.
    input->InputEndFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    // None is a member of the enumeration, so it reads false where the codes below raise.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    for (int32_t invalid : {570, -1})
    {
        SCOPED_TRACE(invalid);
        // Held, pressed and released queries each check the code themselves, so two bad codes and
        // three queries must give six raises.
        for (auto query : {&Input::GetKeyInt, &Input::GetKeyDownInt, &Input::GetKeyUpInt})
        {
            const RaisedScriptException raised = CatchRaised([&] { query(invalid); });
            EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
            EXPECT_EQ(raised.message, "Invalid KeyCode enum.");
        }
    }
}

TEST_F(ScriptInputTest, TheScriptEnumerationNamesExactlyTheCodesTheInputManagerNames)
{
    const brisol::Class* keyCode = brisol::ClassOf<KeyCode>();
    std::set<int64_t> codes;
    std::set<std::string> lowerNames;
    for (const brisol::EnumValue& value : keyCode->GetEnumValues())
    {
        // The insert reports false when the number is already in the set, which catches two
        // members sharing one code.
        EXPECT_TRUE(codes.insert(value.value).second) << "two members for code " << value.value;
        std::string lower = value.name;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Key texts parse member names ignoring case, so no two may differ in case alone.
        EXPECT_TRUE(lowerNames.insert(lower).second) << value.name;
    }
    // Works in both directions: a code with a key name must have a member, and a code with an
    // empty name must have none. Code 0 is None and is checked apart below.
    for (int32_t code = 1; code < kKeyCodeCount; ++code)
        EXPECT_EQ(codes.count(code), KeyCodeToKeyName(code).empty() ? 0u : 1u)
            << "code " << code << " (\"" << KeyCodeToKeyName(code) << "\")";
    EXPECT_EQ(codes.count(0), 1u);

    // Members of every kind land on the input manager's numbers.
    const std::pair<const char*, const char*> named[] = {
        {"Tab", "tab"},
        {"Exclamation", "!"},
        {"Digit7", "7"},
        {"At", "@"},
        {"Backtick", "`"},
        {"Z", "z"},
        {"World0", "world 0"},
        {"World95", "world 95"},
        {"Pad9", "[9]"},
        {"PadEquals", "equals"},
        {"PageDown", "page down"},
        {"F15", "f15"},
        {"CapsLock", "caps lock"},
        {"Undo", "undo"},
        {"Mouse6", "mouse 6"},
        {"AnyStickButton19", "joystick button 19"},
        {"Stick1Button0", "joystick 1 button 0"},
        {"Stick7Button4", "joystick 7 button 4"},
        {"Stick11Button19", "joystick 11 button 19"},
    };
    // The script member and the native key name are parsed separately and compared as numbers.
    // This catches two members with swapped values, which the set comparison above cannot see.
    for (const auto& [member, keyName] : named)
        EXPECT_EQ(static_cast<int32_t>(brisol::ParseEnum<KeyCode>(member)), KeyNameToKeyCode(keyName))
            << member;
}

TEST_F(ScriptInputTest, MouseButtonsAreKeysFrom323AndRejectButtonsOutsideZeroToSix)
{
    // Button n is key 323 + n, so button 6 is key 329; button 0 would be key 323 and stays up.
    input->SetKeyState(323 + 6, true);
    EXPECT_TRUE(Input::GetMouseButton(6));
    EXPECT_TRUE(Input::GetMouseButtonDown(6));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The nearest values on either side of the valid range 0 to 6.
    for (int32_t invalid : {7, -1})
    {
        const RaisedScriptException raised = CatchRaised([&] { Input::GetMouseButton(invalid); });
        EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass()) << invalid;
        EXPECT_EQ(raised.message, "Invalid mouse button index.") << invalid;
    }

    // The native position has two components; the script reads it as a Vector3 whose z is zero.
    input->SetMousePosition(Vector2f(12.5f, 40.0f));
    const OrvexEngine::Vector3 pointer = Input::get_mousePosition();
    EXPECT_EQ(pointer.x, 12.5f);
    EXPECT_EQ(pointer.y, 40.0f);
    EXPECT_EQ(pointer.z, 0.0f);
}

TEST_F(ScriptInputTest, AxesTextAccelerationAndCompositionComeFromTheEngine)
{
    // An unknown axis reads as zero and raises nothing.
    EXPECT_EQ(Input::GetAxis(brisol::NewStringFromUTF8("No Such Axis")), 0.0f);
    // The second character takes two bytes in UTF-8, so a conversion that made one character of
    // each byte would not give the same text back.
    input->GetInputString() = "h\xC3\xA9";
    EXPECT_EQ(brisol::StringToUTF8(Input::get_inputString().Get()), "h\xC3\xA9");
    input->GetCompositionString() = "ka";
    EXPECT_EQ(brisol::StringToUTF8(Input::get_compositionString().Get()), "ka");
    // Here the direction turns round: the script writes and the native manager is read.
    Input::set_compositionCursorPos(OrvexEngine::Vector2(3.0f, 4.0f));
    EXPECT_EQ(input->GetCompositionCursorPosition(), Vector2f(3.0f, 4.0f));
    Input::set_imeCompositionMode(2);
    EXPECT_EQ(input->GetCompositionMode(), 2);

    AddAccelerationEvent(0.25f, -1.0f, 0.5f, 1.0);
    const OrvexEngine::Vector3 acceleration = Input::get_acceleration();
    EXPECT_EQ(acceleration.x, 0.25f);
    EXPECT_EQ(acceleration.y, -1.0f);
    EXPECT_EQ(acceleration.z, 0.5f);
}

TEST_F(ScriptInputTest, TouchesAreCopiedWholeAndEachReadIsANewSnapshot)
{
    // Without touches the result is an empty array and not null, so a script can loop over it
    // directly; asking for index 0 still raises.
    brisol::Ref<brisol::Array> none = Input::get_touches();
    ASSERT_FALSE(none.IsNull());
    EXPECT_EQ(none->GetLength(), 0u);
    EXPECT_EQ(CatchRaised([] { Input::GetTouch(0); }).message, "Index out of bounds.");

    PlatformTouch& left = Finger(10, 470);
    PlatformTouch& right = Finger(300, 470);
    Send({&left, &right});
    Frame();
    // Only the right finger is sent again. The left one has no new event but is still down, so the
    // count below stays 2.
    Move(right, 310, 470);
    Send({&right});
    Frame();

    ASSERT_EQ(Input::get_touchCount(), 2);
    const RaisedScriptException pastTheEnd = CatchRaised([] { Input::GetTouch(2); });
    EXPECT_EQ(pastTheEnd.exceptionClass, brisol::ArgumentException::StaticClass());
    EXPECT_EQ(pastTheEnd.message, "Index out of bounds.");
    EXPECT_EQ(CatchRaised([] { Input::GetTouch(-1); }).message, "Index out of bounds.");

    ::Touch native;
    ASSERT_TRUE(::GetTouch(1, native));
    const OrvexEngine::Touch moved = Input::GetTouch(1);
    // The script Touch must match the native one byte for byte, so a field added, moved or resized
    // on one side alone can break this comparison.
    EXPECT_EQ(std::memcmp(&moved, &native, sizeof(native)), 0);
    EXPECT_EQ(moved.get_touchId(), native.fingerId);
    EXPECT_EQ(moved.get_phase(), OrvexEngine::TouchPhase::Moved);
    EXPECT_EQ(moved.get_positionDelta().x, 20.0f);
    EXPECT_EQ(moved.get_position().x, native.position.x);

    brisol::Ref<brisol::Array> first = Input::get_touches();
    brisol::Ref<brisol::Array> second = Input::get_touches();
    ASSERT_EQ(first->GetLength(), 2u);
    // Two reads give two arrays with equal contents, so a script that changes one does not change
    // the other.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(std::memcmp(first->GetData(), second->GetData(), 2 * sizeof(OrvexEngine::Touch)), 0);
    EXPECT_EQ(std::memcmp(&first->At<OrvexEngine::Touch>(1), &native, sizeof(native)), 0);
}

} // namespace
