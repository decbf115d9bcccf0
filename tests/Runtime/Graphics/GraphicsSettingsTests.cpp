/*
 * Pins the stored byte layout of GraphicsSettings, its lookup of shader settings by kind, and the
 * global render objects that come and go with the class callbacks. The layout test writes one
 * object to a vector, compares it with bytes built by hand, then reads the same vector into a
 * second object. The callback test needs init to run before cleanup, since both act on the same
 * global pointers.
 */
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/Runtime/Serialize/SerializedFileBytes.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GraphicsSettingsTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<GraphicsSettings>(); }
};

TEST_F(GraphicsSettingsTest, EntriesTakeSixteenBytesReferencesTwelveAndTheFlagIsPaddedToFour)
{
    GraphicsSettings& settings = *Make<GraphicsSettings>();
    settings.Reset();
    settings.m_DeferredReflections.m_Mode = 0;
    settings.m_AlwaysIncludedShaders.push_back(PPtr<GraphicsSettingsShader>());
    settings.m_ShaderSettings.useScreenSpaceShadows = true;

    dynamic_array<uint8_t> stored;
    WriteObjectToVector(settings, stored);
    FileBytes expected;
    // One entry is a 4-byte mode and a 12-byte reference, itself a 4-byte and an 8-byte number: 4
    // + 4 + 8 = 16. Mode 1 is what an entry left alone after Reset holds.
    expected.I32(1).I32(0).I64(0);  // m_Deferred
    expected.I32(0).I32(0).I64(0);  // m_DeferredReflections, switched off
    expected.I32(1).I32(0).I64(0);  // m_LegacyDeferred
    // Here the 1 is the element count, followed by one null reference; an empty array stores just
    // its count of 0.
    expected.I32(1).I32(0).I64(0);  // m_AlwaysIncludedShaders
    expected.I32(0);                // m_PreloadedShaders
    // The total is 3 * 16 for the entries, 4 + 12 and 4 for the arrays, and 4 for the padded flag:
    // 72 bytes.
    expected.U8(1).Align4();        // useScreenSpaceShadows
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()),
              std::vector<uint8_t>(expected.bytes().begin(), expected.bytes().end()));

    GraphicsSettings& copy = *Make<GraphicsSettings>();
    ReadObjectFromVector(copy, stored);
    // Mode 0 and a set flag both differ from what Reset gives, so they must have come from the
    // stored bytes.
    EXPECT_EQ(copy.GetBuiltinShaderSettings(GraphicsSettings::kDeferredReflections).m_Mode, 0);
    EXPECT_TRUE(copy.UseScreenSpaceShadows());
    copy.Reset();
    EXPECT_EQ(copy.GetBuiltinShaderSettings(GraphicsSettings::kDeferredReflections).m_Mode, 1);
    EXPECT_FALSE(copy.UseScreenSpaceShadows());
    EXPECT_EQ(copy.m_AlwaysIncludedShaders.size(), 1u) << "Reset leaves the references";
}

TEST_F(GraphicsSettingsTest, UnknownKindsSelectDeferredShading)
{
    GraphicsSettings& settings = *Make<GraphicsSettings>();
    settings.m_Deferred.m_Mode = 10;
    settings.m_DeferredReflections.m_Mode = 11;
    settings.m_LegacyDeferred.m_Mode = 12;
    const struct
    {
        int32_t kind;
        // Distinct modes tell which entry was picked. Kinds 3 and -1 lie just outside 0 to 2, and
        // both fall back to m_Deferred.
        int32_t mode;
    } cases[] = {{0, 10}, {1, 11}, {2, 12}, {3, 10}, {-1, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(settings.GetBuiltinShaderSettings(c.kind).m_Mode, c.mode) << c.kind;
}
} // namespace

namespace
{
TEST_F(GraphicsSettingsTest, RegisteringTheClassInstallsTheRenderManagerAndTheRendererScene)
{
    // The manager does not exist until the init callbacks run.
    EXPECT_EQ(GetRenderManagerPtr(), nullptr);
    RunClassInitCallbacks();
    EXPECT_NE(GetRenderManagerPtr(), nullptr);
    EXPECT_NE(GetRendererScenePtr(), nullptr);
    RunClassCleanupCallbacks();
    EXPECT_EQ(GetRenderManagerPtr(), nullptr);
    EXPECT_EQ(GetRendererScenePtr(), nullptr);
}
} // namespace
