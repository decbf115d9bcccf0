/*
 * Calls the functions behind the script classes GL and Gizmos directly and checks what reaches the
 * device. Begin turns a script mode number into a primitive and passes on the channels of the last
 * recorded shader pass; colour, vertex and end calls are forwarded. An unsupported mode raises a
 * script exception and begins nothing, and the gizmo calls leave immediate mode alone. The last
 * test looks functions up by their registered names.
 */
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Camera/GLInternalCalls.h"
#include "Runtime/Camera/GLMatrixInternalCalls.h"
#include "Runtime/Camera/GizmosInternalCalls.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Keeps what immediate mode was asked to begin, and the vertices it got.
class ImmediateRecordingDevice : public RecordingGfxDevice
{
public:
    // Keeps the pointer and does not copy the set, so a test can tell by address that the recorded
    // pass's own channels came through.
    void ImmediateBegin(GfxPrimitiveType topology, const BindingSlotSet* channels) override
    {
        begun.push_back(topology);
        begunChannels = channels;
    }
    void ImmediateVertex(float x, float y, float z) override { vertices.emplace_back(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { color = ColorRGBAf(r, g, b, a); }
    void ImmediateEnd() override { ++ended; }

    std::vector<GfxPrimitiveType> begun;
    const BindingSlotSet* begunChannels = nullptr;
    std::vector<Vector3f> vertices;
    ColorRGBAf color;
    int ended = 0;
};

class GLInternalCallsTest : public ScriptedSceneTest
{
protected:
    // The device is in place before the base set-up runs and is removed after the base tear-down,
    // so scene code in between has one to talk to.
    void SetUp() override
    {
        SetGfxDevice(&device);
        ScriptedSceneTest::SetUp();
    }
    void TearDown() override
    {
        ScriptedSceneTest::TearDown();
        // The record is global and may still point at channels on a finished test's stack, so it
        // is put back to its default.
        GetImmediateModeSetPassRecord() = ImmediateModeSetPassRecord();
        SetGfxDevice(nullptr);
    }

    ImmediateRecordingDevice device;
};

TEST_F(GLInternalCallsTest, ScriptModesBeginTheirPrimitiveWithTheLastSetPassChannels)
{
    // The content does not matter here; only the address is compared.
    const BindingSlotSet passChannels{};
    const BindingSlotSet* const channels = &passChannels;
    GetImmediateModeSetPassRecord().channels = channels;
    const struct
    {
        int32_t mode;
        GfxPrimitiveType primitive;
    } modes[] = {{1, kPrimitiveLines}, {4, kPrimitiveTriangles}, {5, kPrimitiveTriangleStrip}, {7, kPrimitiveQuads}};
    for (const auto& m : modes)
    {
        // Cleared for each mode, so that one entry means exactly one begin from this call.
        device.begun.clear();
        GLInternalCalls::Begin(m.mode);
        ASSERT_EQ(device.begun.size(), 1u) << "mode " << m.mode;
        EXPECT_EQ(device.begun[0], m.primitive) << "mode " << m.mode;
        EXPECT_EQ(device.begunChannels, channels);
    }

    // The alpha of 0.5 differs from the other channels, so a lost or swapped alpha would show.
    const ColorRGBAf red(1, 0, 0, 0.5f);
    GLInternalCalls::INTERNAL_CALL_Color(&red);
    GLInternalCalls::Vertex3(1, 2, 3);
    GLInternalCalls::End();
    EXPECT_EQ(device.color, red);
    ASSERT_EQ(device.vertices.size(), 1u);
    EXPECT_EQ(device.vertices[0], Vector3f(1, 2, 3));
    EXPECT_EQ(device.ended, 1);
}

TEST_F(GLInternalCallsTest, OtherModesRaiseAndBeginNothing)
{
    device.begun.clear();
    // These lie between and around the four accepted modes 1, 4, 5 and 7, including a negative
    // one, so a plain range check would not be enough to reject them.
    for (int32_t mode : {0, 2, 3, 6, 8, -1, 9})
    {
        // CatchRaised turns the exception into a value, so the loop can go on with the next mode.
        const RaisedScriptException raised = CatchRaised([&] { GLInternalCalls::Begin(mode); });
        EXPECT_NE(raised.exceptionClass, nullptr) << "mode " << mode;
        EXPECT_EQ(raised.message, "Invalid mode for GL.Begin") << "mode " << mode;
    }
    EXPECT_TRUE(device.begun.empty());
}

TEST_F(GLInternalCallsTest, GizmosAcceptEveryCallAndTouchNothing)
{
    const Vector3f point(1, 2, 3);
    const ColorRGBAf green(0, 1, 0, 1);
    GizmosInternalCalls::INTERNAL_CALL_DrawLine(&point, &point);
    GizmosInternalCalls::INTERNAL_CALL_DrawWireSphere(&point, 2.0f);
    GizmosInternalCalls::INTERNAL_CALL_DrawSphere(&point, 2.0f);
    GizmosInternalCalls::INTERNAL_CALL_DrawWireCube(&point, &point);
    GizmosInternalCalls::INTERNAL_set_color(&green);
    // The device is new for each test, so empty lists mean that none of the five calls began a
    // primitive or added a vertex.
    EXPECT_TRUE(device.begun.empty());
    EXPECT_TRUE(device.vertices.empty());
}

TEST_F(GLInternalCallsTest, TheImmediateModeAndGizmoCallsAreRegistered)
{
    RegisterCameraInternalCalls();
    // Begin and PushMatrix are compared with the exact function; for the other names it is enough
    // that something is registered.
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.GL::Begin"),
              reinterpret_cast<ScriptingInternalCall>(&GLInternalCalls::Begin));
    for (const char* name : {"OrvexEngine.GL::Vertex3", "OrvexEngine.GL::INTERNAL_CALL_Color", "OrvexEngine.GL::End",
                             "OrvexEngine.GL::LoadOrtho", "OrvexEngine.Gizmos::INTERNAL_CALL_DrawLine",
                             "OrvexEngine.Gizmos::INTERNAL_set_color", "OrvexEngine.Camera::get_main",
                             "OrvexEngine.Camera::INTERNAL_CALL_RaycastTry"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
    // The matrix calls sit in a C++ class of their own but are registered under the script class
    // GL.
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.GL::PushMatrix"),
              reinterpret_cast<ScriptingInternalCall>(&GLMatrixInternalCalls::PushMatrix));
}

} // namespace
