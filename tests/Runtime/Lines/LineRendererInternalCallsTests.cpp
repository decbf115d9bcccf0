/*
 * Calls the native side of the script method that sets a line's colours and checks the bytes the
 * line stores. Small script classes stand in for the engine's own, so that a wrapper object can be
 * made and bound to a native line. The call then gets the wrapper, as a script would pass it, and
 * must find the line behind it.
 */
#include "Runtime/Lines/LineRenderer.h"
#include "Runtime/Lines/LineRendererInternalCalls.h"
#include "Runtime/Lines/LinesClassList.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace LineScripts
{
// OrvexEngine.Object's link words and OrvexEngine.LineRenderer, enough to stand for a line.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class LineRenderer : public EngineObject
{
    BRISOL_CLASS(LineRenderer, EngineObject)
};

BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // The two link words have to be visible to the script runtime as fields, since they tie a
    // wrapper to its native object.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(LineRenderer, "OrvexEngine", "OrvexEngine")
void LineRenderer::Bind(brisol::ClassBuilder<LineRenderer>&) {}
} // namespace LineScripts

namespace
{
class LineRendererInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // The script classes are registered before the base SetUp, so they are known by the time
        // it runs.
        brisol::RegisterClasses<LineScripts::EngineObject, LineScripts::LineRenderer>();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override { RegisterLinesClasses(); }
};

TEST_F(LineRendererInternalCallsTest, ColourChannelsRoundToNearestAndNaNGivesZero)
{
    ::LineRenderer& line = Produce<::LineRenderer>();
    // Without this binding the call would have a script object but no native line to change.
    ScriptingObjectRef script =
        BindScriptingWrapper(ScriptingObjectNew(LineScripts::LineRenderer::StaticClass()), &line);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Each row: the start colour's four channels and the bytes they store.
    const struct
    {
        // A channel is clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128,
        // while 0.49 and 0.51 of one step fall to 0 and 1. Infinities clamp like other values out
        // of range, but NaN has no nearer end and must give 0.
        ColorRGBAf color;
        ColorRGBA32 stored;
    } cases[] = {
        {{0.5f, 0.2f, 1.0f / 255.0f * 0.49f, 1.0f / 255.0f * 0.51f}, {128, 51, 0, 1}},
        {{nan, -0.0f, -1.0f, 2.0f}, {0, 0, 0, 255}},
        {{infinity, -infinity, 254.5f / 255.0f, 0.9999f}, {255, 0, 255, 255}},
    };
    for (const auto& c : cases)
    {
        // The end colour has to come out the same in each row, whatever the start colour holds:
        // 63.75 rounds up to 64 and 191.25 down to 191.
        const ColorRGBAf end(0.25f, 0.75f, 0.0f, 1.0f);
        LineRendererInternalCalls::INTERNAL_CALL_SetColors(script.Get(), &c.color, &end);
        EXPECT_EQ(line.GetParameters().m_StartColor, c.stored)
            << c.color.r << " " << c.color.g << " " << c.color.b << " " << c.color.a;
        EXPECT_EQ(line.GetParameters().m_EndColor, ColorRGBA32(64, 191, 0, 255));
    }
    // A null script object must surface as a script exception.
    EXPECT_THROW(LineRendererInternalCalls::INTERNAL_CALL_SetColors(nullptr, &cases[0].color, &cases[0].color),
                 brisol::ScriptException);
}
} // namespace
