/*
 * Renders frames through the deferred loop with a reflections shader installed and checks which
 * quads fall between the reflection events. SetUp supplies a two-pass shader and one directional
 * light. A test then changes a setting or hooks a camera step, calls Render, and reads the
 * journal, the log or a texture slot.
 */
#include "tests/Runtime/Camera/RenderLoops/DeferredLoopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DeferredReflectionsTest : public DeferredLoopTest
{
protected:
    void SetUp() override
    {
        DeferredLoopTest::SetUp();
        // The program names tell the passes apart in the journal: "reflect" draws between events
        // 21 and 22, "reflectblend" after event 22.
        Shader* reflections =
            MakeShader("Shader \"Hidden/Test Deferred Reflections\" { SubShader { Pass { " +
                       Programs("reflect") + "} Pass { " + Programs("reflectblend") + "} } }");
        m_Settings->m_DeferredReflections.m_Shader =
            PPtr<GraphicsSettingsShader>(reflections->GetInstanceID());
        AddLight(kLightDirectional, 10.0f);
    }
    // The journal's entries between two of its entries.
    std::vector<std::string> Between(const std::string& first, const std::string& last) const
    {
        std::vector<std::string> inside;
        bool in = false;
        for (const std::string& entry : m_Journal)
        {
            if (entry == last)
                break;
            // The flag is raised after this check, so the opening entry is never part of the
            // result. If the closing entry comes first the result is empty; if it is missing,
            // quads are taken up to the journal's end.
            if (in && entry.rfind("quad", 0) == 0)
                inside.push_back(entry);
            in = in || entry == first;
        }
        return inside;
    }
};

TEST_F(DeferredReflectionsTest, WithoutProbesOnlyTheSkyIsDrawnAndTheBufferIsAddedBeforeTheLights)
{
    Render();

    EXPECT_EQ(Between("Event 21", "Event 22"), (std::vector<std::string>{"quad with reflect-vp ref 0"}));
    EXPECT_TRUE(
        AppearsInOrder(m_Journal, {"Event 5", "Event 21", "Event 22", "quad with reflectblend-vp ref 0",
                                   "Event 6", "quad with lights-vp ref 128"}));
    EXPECT_NE(m_Loop->GetSlotTexture(14), nullptr);
}

TEST_F(DeferredReflectionsTest, AReflectionsBufferThatCannotBeMadeIsReportedAndNothingIsAdded)
{
    // The G-buffer is made; every surface after it fails.
    m_Camera->afterStep = [this](const std::string& step)
    {
        // Failing from the start would stop the frame at the G-buffer, before any reflections
        // step.
        if (step == "Event 5")
            m_Tracking.failSurfacePlatform = true;
    };
    m_Log.Take();

    Render();

    EXPECT_TRUE(Entries("Event 21").empty());
    EXPECT_TRUE(Entries("quad with reflect").empty()) << "no blend of a buffer that does not exist";
    EXPECT_EQ(Entries("quad with lights-vp ref 128").size(), 1u) << "the lights still draw";
    bool reported = false;
    for (const auto& entry : m_Log.Take())
        reported = reported || entry.message == "Failed to create RenderTexture with format 0";
    EXPECT_TRUE(reported);
}

TEST_F(DeferredReflectionsTest, ReflectionsSwitchedOffInTheSettingsDrawNothing)
{
    m_Settings->m_DeferredReflections.m_Mode = 0;

    Render();

    EXPECT_TRUE(Entries("Event 21").empty());
    EXPECT_TRUE(Entries("quad with reflect").empty());
    // Slot 14 is filled in the first test, so null here means the buffer was never made.
    EXPECT_EQ(m_Loop->GetSlotTexture(14), nullptr);
}
} // namespace
