#include "tests/Runtime/Text/FontTestFixture.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/DefaultFont.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace text_tests
{
namespace
{
int g_Collections = 0;
int g_Flushes = 0;
void CountCollection()
{
    ++g_Collections;
}
void CountFlush()
{
    ++g_Flushes;
}

class TextRenderingModuleTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        g_Collections = 0;
        g_Flushes = 0;
        SetTextMeshGeneratorCacheCalls({&CountCollection, &CountFlush});
    }
    void TearDown() override
    {
        GetBuiltinResourceManager() = BuiltinResourceManager();
        FontTest::TearDown();
    }
};

TEST_F(TextRenderingModuleTest, TheModuleIsPublishedAndDrivesTheGeneratorCacheFromStartUpToShutdown)
{
    static bool registered = false;
    if (!registered)
        RegisterModule_TextRendering();
    registered = true;
    ASSERT_EQ(GetITextRendering(), nullptr);
    GetModuleCallbacks().creation.Invoke();
    ASSERT_NE(GetITextRendering(), nullptr);
    ASSERT_NE(GetPlayerLoopHookTable().FontUpdate, nullptr);

    GetPlayerLoopHookTable().FontUpdate();
    EXPECT_EQ(g_Collections, 1);
    GetGlobalCallbacks().cleanupAfterSceneLoad.Invoke();
    EXPECT_EQ(g_Flushes, 1);

    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    EXPECT_EQ(GetITextRendering()->GetCharacterCountThatFits(font, UTF16String("ab"), 1000.0f, 0, 0), 2);

    GetModuleCallbacks().destruction.Invoke();
    EXPECT_EQ(GetITextRendering(), nullptr);
    EXPECT_EQ(GetPlayerLoopHookTable().FontUpdate, nullptr);
    EXPECT_EQ(g_Flushes, 2);
    GetGlobalCallbacks().cleanupAfterSceneLoad.Invoke();
    EXPECT_EQ(g_Flushes, 2);
}

TEST_F(TextRenderingModuleTest, ReloadingFontsEmptiesTheirTexturesAndFlushesTheLayouts)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    ASSERT_TRUE(Cache(font, Text("abc")));
    g_Flushes = 0;
    ReloadAllFonts();
    EXPECT_TRUE(font.GetCharacterRects().empty());
    EXPECT_GE(g_Flushes, 1);
}

TEST_F(TextRenderingModuleTest, ElementsWithoutFontOrMaterialFallBackOnTheBuiltInFont)
{
    {
        LogCapture log;
        const FontAndMaterial none = GetFontAndMaterial(PPtr<Font>(), PPtr<Material>());
        EXPECT_EQ(none.font, nullptr);
        EXPECT_EQ(none.material, nullptr);
        EXPECT_THAT(log.TakeMessages(), testing::ElementsAre("Couldn't load default font!"));
    }
    Font& builtin = MakeDynamicFont(16, {"DejaVu Sans"});
    GetBuiltinResourceManager().RegisterResource(ClassID::Font, "Arial.ttf", builtin.GetInstanceID());
    GetBuiltinResourceManager().SetAllowLoadingAll(true);
    {
        LogCapture log;
        EXPECT_EQ(GetFontAndMaterial(PPtr<Font>(), PPtr<Material>()).font, nullptr);
        EXPECT_THAT(log.TakeMessages(), testing::ElementsAre("Couldn't load default font material!"));
    }
    Material& material = *Make<Material>();
    builtin.SetMaterial(&material);
    Font& own = MakeDynamicFont(20, {"DejaVu Serif"});
    const FontAndMaterial defaults = GetFontAndMaterial(PPtr<Font>(), PPtr<Material>());
    EXPECT_EQ(defaults.font, &builtin);
    EXPECT_EQ(defaults.material, &material);
    // A font of its own without a material borrows the default font's.
    const FontAndMaterial borrowed = GetFontAndMaterial(&own, PPtr<Material>());
    EXPECT_EQ(borrowed.font, &own);
    EXPECT_EQ(borrowed.material, &material);
}
} // namespace
} // namespace text_tests

namespace text_tests
{
namespace
{
TEST_F(TextRenderingModuleTest, TheDefaultFontIsFetchedAgainOnceTheBuiltInOneIsGone)
{
    Font& builtin = MakeDynamicFont(16, {"DejaVu Sans"});
    GetBuiltinResourceManager().RegisterResource(ClassID::Font, "Arial.ttf", builtin.GetInstanceID());
    GetBuiltinResourceManager().SetAllowLoadingAll(true);
    ASSERT_EQ(GetDefaultFont(), &builtin);
    DeleteObjectUnderLock(&builtin);
    LogCapture quiet;
    EXPECT_EQ(GetDefaultFont(), nullptr);
    Font& next = MakeDynamicFont(16, {"DejaVu Sans"});
    GetBuiltinResourceManager().RegisterResource(ClassID::Font, "Arial.ttf", next.GetInstanceID());
    EXPECT_EQ(GetDefaultFont(), &next);
}
} // namespace
} // namespace text_tests
