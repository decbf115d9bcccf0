/*
 * Tests the input manager from key and joystick state to axis values, key names and the stored
 * axis table. The axis tests take a manager with the default axes from Fresh, set keys or joystick
 * values, run frames of a given length and compare the axes with values worked out by hand. Keys
 * and joystick values stay set between frames until changed, while the pressed and released flags
 * last until InputEndFrame. The last two tests write a manager to bytes and read them into another
 * one, the second of them with the version number set to 1 and 2.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class InputManagerTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<InputManager>(); }

    InputManager* Fresh()
    {
        InputManager* input = Make<InputManager>();
        input->Reset();
        return input;
    }

    // Runs `frames` frames of `dt` seconds each, as the player loop does.
    static void RunFrames(InputManager& input, int frames, float dt)
    {
        // ProcessInput comes first because InputEndFrame drops the state of keys tapped within the
        // frame.
        for (int i = 0; i < frames; ++i)
        {
            input.ProcessInput(dt);
            input.InputEndFrame();
        }
    }
};

constexpr int32_t kRight = 275;
constexpr int32_t kLeft = 276;

TEST_F(InputManagerTest, HoldingRightRaisesHorizontalByThreePerSecondAndGravityBringsItBack)
{
    InputManager& input = *Fresh();
    input.SetKeyState(kRight, true);
    RunFrames(input, 1, 0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-6f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // Four frames at 0.3 each would reach 1.2; the value stops at 1.
    RunFrames(input, 3, 0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 1.0f, 1e-6f);
    RunFrames(input, 5, 0.1f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

    input.SetKeyState(kRight, false);
    RunFrames(input, 1, 0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-6f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    // The remaining 0.2333 seconds at 3 per second take off the last 0.7, and the value has to
    // land on exactly 0 without passing it.
    RunFrames(input, 1, 1.0f / 3.0f - 0.1f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputManagerTest, OppositeKeysSnapToZeroOrFreezeTheValue)
{
    InputManager& input = *Fresh();
    input.SetKeyState(kRight, true);
    RunFrames(input, 2, 0.1f);
    ASSERT_NEAR(input.GetAxis("Horizontal"), 0.6f, 1e-6f);

    input.SetKeyState(kLeft, true);
    RunFrames(input, 3, 0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.6f, 1e-6f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);

    input.SetKeyState(kRight, false);
    // Left alone is held now, against a positive value: the axis snaps to 0 in one frame, where
    // plain movement would give 0.6 - 0.3 = 0.3, and then builds up on the negative side.
    RunFrames(input, 1, 0.1f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    RunFrames(input, 1, 0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-6f);
}

TEST_F(InputManagerTest, JoystickValuesLeaveTheDeadZoneRescaled)
{
    // The dead zone is 0.19 and the rest is stretched back to the full range: (0.595 - 0.19) / (1
    // - 0.19) = 0.405 / 0.81 = 0.5. Inputs beyond 1 in size are clamped.
    const struct
    {
        float stored;
        float horizontal;
    } cases[] = {{0.1f, 0.0f}, {-0.1f, 0.0f}, {0.595f, 0.5f}, {-0.595f, -0.5f}, {1.5f, 1.0f}, {-3.0f, -1.0f}};
    InputManager& input = *Fresh();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        input.SetJoystickAxis(2, 0, c.stored);
        RunFrames(input, 1, 0.02f);
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal, 1e-6f);
    }
}

TEST_F(InputManagerTest, ADeadZoneCoveringTheWholeRangeGivesZeroNotNaN)
{
    InputManager& input = *Fresh();
    // With a dead zone of 1 the rescaling would divide 1 - 1 by 1 - 1, which is NaN.
    for (InputAxis& axis : input.GetAxes())
        axis.dead = 1.0f;
    for (float stored : {1.0f, -1.0f, 0.5f})
    {
        SCOPED_TRACE(stored);
        input.SetJoystickAxis(1, 0, stored);
        RunFrames(input, 1, 0.02f);
        // The lookup by name would hide a NaN: read the joystick axis itself.
        const InputAxis& joystick = input.GetAxes()[9];
        // Guards the fixed index, so a changed default table fails here instead of testing a key
        // axis.
        ASSERT_EQ(joystick.type, InputAxis::kJoystickAxis);
        EXPECT_EQ(joystick.value, 0.0f);
    }
}

TEST_F(InputManagerTest, TheStrongestJoystickFeedsRowZeroAndInvertedAxesStayInvertedAcrossFrames)
{
    InputManager& input = *Fresh();
    input.SetJoystickAxis(1, 1, 0.4f);
    input.SetJoystickAxis(3, 1, -0.7f);
    // Joystick 12 is outside the accepted range: its value is dropped, reads back as 0 and does
    // not win over -0.7 in row 0.
    input.SetJoystickAxis(12, 1, 1.0f);
    EXPECT_EQ(input.GetJoystickAxis(12, 1), 0.0f);
    // Several frames are run because inverting the stored value in place would flip the sign on
    // each one. The expected value is 0.51 / 0.81, about 0.63.
    for (int frame = 0; frame < 3; ++frame)
    {
        RunFrames(input, 1, 0.02f);
        EXPECT_EQ(input.GetJoystickAxis(0, 1), -0.7f);
        // "Vertical" from the joystick is inverted; the key axis stays at 0.
        EXPECT_NEAR(input.GetAxis("Vertical"), (0.7f - 0.19f) / (1.0f - 0.19f), 1e-6f);
    }
}

TEST_F(InputManagerTest, AxesSharingANameAnswerTheLargerMagnitude)
{
    InputManager& input = *Fresh();
    input.SetJoystickAxis(1, 0, -0.595f);
    input.SetKeyState(kRight, true);
    RunFrames(input, 1, 0.1f);
    // The joystick gives -0.5 and the key 0.3, so the joystick wins; a frame later the key has
    // reached 0.6 and wins.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.5f, 1e-6f);
    RunFrames(input, 1, 0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.6f, 1e-6f);
    EXPECT_EQ(input.GetAxis("No such axis"), 0.0f);
}

TEST_F(InputManagerTest, AKeyPressedAndReleasedInOneFrameIsSeenForThatFrameOnly)
{
    InputManager& input = *Fresh();
    const int32_t space = KeyNameToKeyCode("space");
    input.SetKeyState(space, true);
    input.SetKeyState(space, false);
    EXPECT_TRUE(input.GetKeyDown(space));
    EXPECT_TRUE(input.GetKeyUp(space));
    // The key is already up, but GetKey still answers true until the frame ends, so a quick tap is
    // not missed.
    EXPECT_TRUE(input.GetKey(space));
    input.InputEndFrame();
    EXPECT_FALSE(input.GetKeyDown(space));
    EXPECT_FALSE(input.GetKeyUp(space));
    EXPECT_FALSE(input.GetKey(space));

    input.SetKeyState(space, true);
    input.SetKeyState(space, true);
    input.InputEndFrame();
    EXPECT_TRUE(input.GetKey(space));
    EXPECT_FALSE(input.GetKeyDown(space));
    input.ResetInputAxes();
    EXPECT_FALSE(input.GetKey(space));

    // Codes outside 0 to kKeyCodeCount - 1 have to be ignored rather than written to the key
    // state.
    input.SetKeyState(-1, true);
    input.SetKeyState(kKeyCodeCount, true);
    EXPECT_FALSE(input.GetKey(kKeyCodeCount));
}

TEST_F(InputManagerTest, KeyNamesFollowTheirRanges)
{
    // Joystick buttons come in blocks of 20 codes: without a joystick number they start at 330,
    // and joystick n button b is 330 + 20 * n + b, so joystick 2 button 14 is 384. Code 0 means
    // the name is unknown; names are case-sensitive, so "Space" gives 0.
    const struct
    {
        const char* name;
        int32_t code;
    } cases[] = {
        {"backspace", 8},
        {"!", 33},
        {"a", 97},
        {"z", 122},
        {"world 0", 160},
        {"world 95", 255},
        {"[0]", 256},
        {"[+]", 270},
        {"equals", 272},
        {"page down", 281},
        {"f1", 282},
        {"f15", 296},
        {"numlock", 300},
        {"undo", 322},
        {"mouse 0", 323},
        {"mouse 6", 329},
        {"joystick button 0", 330},
        {"joystick button 19", 349},
        {"joystick 1 button 0", 350},
        {"joystick 2 button 14", 384},
        {"joystick 11 button 19", 569},
        {"%", 0},
        {"A", 0},
        {"{", 0},
        {"joystick 12 button 0", 0},
        {"", 0},
        {"Space", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyNameToKeyCode(c.name), c.code);
        if (c.code != 0)
        {
            EXPECT_EQ(KeyCodeToKeyName(c.code), c.name);
        }
    }
    EXPECT_EQ(KeyCodeToKeyName(-1), "");
    EXPECT_EQ(KeyCodeToKeyName(570), "");
    EXPECT_EQ(KeyCodeToKeyName(37), "");
}

TEST_F(InputManagerTest, TheAxisTableSurvivesTheStreamAndUnknownButtonNamesBecomeNone)
{
    InputManager& source = *Fresh();
    source.GetAxes()[0].SetName("Steer");
    source.GetAxes()[0].descriptiveName = "steering wheel";
    source.GetAxes()[0].sensitivity = 7.5f;
    source.GetAxes()[0].invert = true;
    source.GetAxes()[0].joyNum = 3;
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(source, bytes);

    InputManager& read = *Make<InputManager>();
    // Emptied so that the axes checked below have to come from the bytes.
    read.GetAxes().clear();
    ReadObjectFromVector(read, bytes);
    ASSERT_EQ(read.GetAxes().size(), 18u);
    const InputAxis& steer = read.GetAxes()[0];
    EXPECT_EQ(steer.GetName(), "Steer");
    EXPECT_EQ(steer.descriptiveName, "steering wheel");
    EXPECT_EQ(steer.positiveButton, kRight);
    EXPECT_EQ(steer.altNegativeButton, KeyNameToKeyCode("a"));
    EXPECT_EQ(steer.sensitivity, 7.5f);
    EXPECT_TRUE(steer.invert);
    EXPECT_EQ(steer.joyNum, 3);
    EXPECT_EQ(read.GetAxes()[17].GetName(), "Cancel");

    // The name lookup uses the hash recomputed on reading.
    read.SetKeyState(kRight, true);
    read.ProcessInput(0.1f);
    EXPECT_NE(read.GetAxis("Steer"), 0.0f);
}

TEST_F(InputManagerTest, AxesStoredBeforeTheUserInterfaceAxesGetThemAppended)
{
    InputManager& source = *Fresh();
    source.GetAxes().resize(2);
    TypeTree stored;
    // The tree describes the bytes written below; the loop changes nothing in it but the version
    // number, so the same data is read as if stored under that version.
    GenerateTypeTree(source, stored, kNoTransferInstructionFlags);
    ASSERT_EQ(stored.GetNode(0).m_Version, InputManager::kTransferVersion);
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(source, bytes);

    for (int16_t version : {int16_t(1), int16_t(2)})
    {
        SCOPED_TRACE(version);
        stored.GetNode(0).m_Version = version;
        InputManager& read = *Make<InputManager>();
        SafeReadTransfer transfer;
        CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(), 0, kMemTempAlloc);
        MemoryCacheReader provider(bytes);
        reader.InitRead(provider, 0, bytes.size());
        ASSERT_NE(transfer.BeginTransfer("Base", "InputManager", nullptr, false),
                  SafeReadTransfer::kNotFound);
        read.Transfer(transfer);
        transfer.EndTransfer();
        reader.End();

        std::vector<std::string> names;
        for (const InputAxis& axis : read.GetAxes())
            names.push_back(axis.GetName());
        // Version 1 gets three axes appended, two named Submit and one Cancel; version 2 keeps its
        // two as stored.
        const std::vector<std::string> expected =
            version == 1 ? std::vector<std::string>{"Horizontal", "Vertical", "Submit", "Submit", "Cancel"}
                         : std::vector<std::string>{"Horizontal", "Vertical"};
        EXPECT_EQ(names, expected);
    }
}
} // namespace
