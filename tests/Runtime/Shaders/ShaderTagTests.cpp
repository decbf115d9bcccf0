/*
 * Checks how tag names turn into numbers and what is derived from them: one ID per name in any
 * letter case, render queues with offsets, and the light mode of a pass. The light mode test
 * writes tag IDs into a pass, calls ResolveLightMode and then reads the state and the log.
 */
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

TEST(ShaderTags, NamesAreOneIdInAnyLetterCaseAndUnknownIdsAreNamedSo)
{
    InitializeShaderTags();
    EXPECT_EQ(GetShaderTagID("lightmode"), kTagLightMode);
    EXPECT_EQ(GetShaderTagID("LightMode"), kTagLightMode);
    EXPECT_EQ(GetShaderTagID("TRUE"), kTagTrue);
    EXPECT_EQ(GetShaderTagID("ShadowSupport"), kTagShadowSupport);
    const int fresh = GetShaderTagID("SomeNewTagForTheTest");
    // New names are numbered after the built-in ones, hence at least 12.
    EXPECT_GE(fresh, 12);
    EXPECT_EQ(GetShaderTagID("somenewtagforthetest"), fresh);
    // The name keeps the spelling it was first registered with, not that of the later lookup.
    EXPECT_STREQ(GetShaderTagName(fresh), "SomeNewTagForTheTest");
    EXPECT_STREQ(GetShaderTagName(kTagVertexLM), "VertexLM");
    EXPECT_STREQ(GetShaderTagName(1 << 20), "<unknown tag>");
}

TEST(ShaderTags, RenderQueueNamesWithOffsets)
{
    struct Case
    {
        const char* value;
        bool accepted;
        int queue;
    };
    // The offset is added to the named base: 2000 - 10 = 1990 and 1000 + 5 = 1005. The sign may be
    // missing, but text that is not a number refuses the value. A huge offset is capped at
    // 1000000000, so the sum still fits an int.
    const Case cases[] = {
        {"Transparent+1", true, 3001},
        {"geometry-10", true, 1990},
        {"Overlay", true, 4000},
        {"Geometry1", true, 2001},
        {"GeometryX", false, 0},
        {"BackgroundGeometry", false, 0},
        {"AlphaTest", true, 2450},
        {"Background 5", true, 1005},
        {"", false, 0},
        {"Geometry+99999999999999", true, 2000 + 1000000000},
    };
    for (const Case& test : cases)
    {
        int queue = 0;
        EXPECT_EQ(ParseRenderQueue(test.value, queue), test.accepted) << test.value;
        if (test.accepted)
        {
            EXPECT_EQ(queue, test.queue) << test.value;
        }
    }
}

TEST(ShaderTags, LightModeOfAPassComesFromItsTag)
{
    struct Case
    {
        const char* value;
        int lightMode;
        bool reported;
    };
    // "Forward" is a valid tag but not a light mode, so it resolves to 0 and is reported.
    const Case cases[] = {
        {"ForwardBase", 4, false}, {"shadowcaster", 8, false}, {"Forward", 0, true}, {"Deferred", 10, false}};
    for (const Case& test : cases)
    {
        LogCapture log;
        auto* pass = Shaderform::NewShaderObject<Shaderform::Pass>(Shaderform::Pass::kNormal);
        pass->tags[kTagLightMode] = GetShaderTagID(test.value);
        pass->tags[kTagRequireOptions] = GetShaderTagID("softvegetation");
        pass->ResolveLightMode();
        EXPECT_EQ(pass->state.lightMode, test.lightMode) << test.value;
        EXPECT_EQ(pass->needsSoftVegetation, 1);
        const std::vector<std::string> messages = log.TakeMessages();
        const std::string expected = std::string("Invalid lightMode: ") + test.value;
        EXPECT_EQ(messages == std::vector<std::string>{expected}, test.reported) << test.value;
        pass->Release();
    }
    // Mode 5 belongs to the forward path, slot 2; mode 8, the shadow caster, belongs to no render
    // path.
    EXPECT_EQ(GetLightModeRenderPath(5), 2);
    EXPECT_EQ(GetLightModeRenderPath(8), kRenderPathNone);
}
