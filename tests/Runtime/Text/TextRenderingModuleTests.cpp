/*
 * Follows the text module from registration to shutdown through the global callback tables, then
 * checks the fallback to the built-in font and the handling of sizes in a dynamic font. The module
 * tests swap the generator cache's calls for two counters, so they see when the module collects or
 * flushes without laying out text. The built-in font is whatever the resource manager has
 * registered as "Arial.ttf", which is why that manager is reset after each of these tests. The
 * layout tests at the end use real generators and meshes instead.
 */
#include "tests/Runtime/Text/FontTestFixture.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Text/DefaultFont.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace text_tests
{
namespace
{
// The cache calls are plain function pointers without a context argument, so the counts live at
// namespace scope and SetUp has to zero them.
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
        // From here on the module's collect and flush requests only raise the counters.
        SetTextMeshGeneratorCacheCalls({&CountCollection, &CountFlush});
    }
    void TearDown() override
    {
        // A fresh manager forgets the registered default font, whose object belongs to this test
        // alone.
        GetBuiltinResourceManager() = BuiltinResourceManager();
        FontTest::TearDown();
    }
};

TEST_F(TextRenderingModuleTest, TheModuleIsPublishedAndDrivesTheGeneratorCacheFromStartUpToShutdown)
{
    // The callback tables outlive a test, so running it again in one process must not register the
    // module a second time.
    static bool registered = false;
    if (!registered)
        RegisterModule_TextRendering();
    registered = true;
    // Registering only hooks the module up; the interface appears with the creation callback.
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

    // Shutdown unpublishes the interface, clears the font hook and flushes once more, from 1 to 2.
    GetModuleCallbacks().destruction.Invoke();
    EXPECT_EQ(GetITextRendering(), nullptr);
    EXPECT_EQ(GetPlayerLoopHookTable().FontUpdate, nullptr);
    EXPECT_EQ(g_Flushes, 2);
    // The count stays at 2 because the module no longer listens to scene loads once it is
    // destroyed.
    GetGlobalCallbacks().cleanupAfterSceneLoad.Invoke();
    EXPECT_EQ(g_Flushes, 2);
}

TEST_F(TextRenderingModuleTest, ReloadingFontsEmptiesTheirTexturesAndFlushesTheLayouts)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    ASSERT_TRUE(Cache(font, Text("abc")));
    // Only flushes made by the reload itself are to count.
    g_Flushes = 0;
    ReloadAllFonts();
    EXPECT_TRUE(font.GetCharacterRects().empty());
    // The glyph rectangles are gone, so layouts built on them must go too; how many flushes that
    // takes is left open.
    EXPECT_GE(g_Flushes, 1);
}

TEST_F(TextRenderingModuleTest, ElementsWithoutFontOrMaterialFallBackOnTheBuiltInFont)
{
    {
        // Each capture has a scope of its own, so that ElementsAre sees the messages of a single
        // call.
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
        // A built-in font without a material does not count as a default: the font comes back null
        // too, not only the material.
        EXPECT_EQ(GetFontAndMaterial(PPtr<Font>(), PPtr<Material>()).font, nullptr);
        EXPECT_THAT(log.TakeMessages(), testing::ElementsAre("Couldn't load default font material!"));
    }
    Material& material = *Make<Material>();
    // The manager knows the font by its instance ID, so setting the material now is enough and no
    // new registration is needed.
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
    // The manager still holds the ID of the deleted font. The next call must notice that the
    // object is gone and not return the earlier pointer.
    DeleteObjectUnderLock(&builtin);
    // Takes in what the failed fetch logs; the messages are not checked here.
    LogCapture quiet;
    EXPECT_EQ(GetDefaultFont(), nullptr);
    Font& next = MakeDynamicFont(16, {"DejaVu Sans"});
    // Registering under the same name puts the new ID in place of the dead one, and the failed
    // fetch before it must not have been remembered.
    GetBuiltinResourceManager().RegisterResource(ClassID::Font, "Arial.ttf", next.GetInstanceID());
    EXPECT_EQ(GetDefaultFont(), &next);
}
} // namespace
} // namespace text_tests

namespace text_tests
{
namespace
{
// Text laid out in a dynamic font, where size tags and size requests are
// honoured (a bitmap font serves every size at its own).
class DynamicFontLayoutTest : public FontTest
{
protected:
    void RegisterTestClasses() override
    {
        FontTest::RegisterTestClasses();
        // Laying out text creates Mesh objects, so their classes have to be registered as well.
        RegisterMeshClasses();
    }
    void TearDown() override
    {
        // The cached generators refer to this test's font and meshes, so they are dropped before
        // the base class tears down.
        FlushTextMeshGenerators();
        FontTest::TearDown();
    }
    const TextMeshGenerator& Generate(Font& font, const std::string& text, int32_t fontSize)
    {
        // Wrap width 0, tab size 4 and line spacing 1 are fixed, so results differ only by font,
        // text and size. A font size of 0 asks for the font's own.
        return GetTextMeshGenerator(UTF16String(text.c_str()), &font, 0, 0, 0.0f, 4.0f, 1.0f, true, false,
                                    ColorRGBA32(255, 255, 255, 255), 1.0f, fontSize, 0);
    }
    // How far the quad of the text's `second` character sits below its `first`.
    static float Drop(const TextMeshGenerator& generator, const std::string& text, char first, char second)
    {
        std::vector<Vector3f> positions(generator.GetMesh()->GetVertexCount());
        generator.GetMesh()->GetVertices(positions.data());
        // Tag characters keep their quads, so the index in the raw text is enough: in
        // "<size=0>a\nb</size>" the letters are characters 8 and 10, at vertices 32 and 40. find
        // takes the first match, so the letters must not occur in the tag itself.
        return positions[4 * text.find(second)].y - positions[4 * text.find(first)].y;
    }
};

TEST_F(DynamicFontLayoutTest, SizesOfZeroOrBelowAreTheTextsOwnSize)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    const std::string plain = "a\nb";
    const TextMeshGenerator& own = Generate(font, plain, 0);
    const float ownDrop = Drop(own, plain, 'a', 'b');
    const float ownHeight = own.GetTextRect().height;
    // With a height of 0 the comparisons below would prove nothing.
    ASSERT_GT(ownHeight, 0.0f);
    // The second value is the smallest 32-bit int, written as a difference because 2147483648 does
    // not fit an int literal.
    for (const int32_t size : {-12, -2147483647 - 1})
    {
        const TextMeshGenerator& requested = Generate(font, plain, size);
        EXPECT_FLOAT_EQ(requested.GetTextRect().height, ownHeight) << size;
        EXPECT_FLOAT_EQ(Drop(requested, plain, 'a', 'b'), ownDrop) << size;
    }
    for (const std::string tagged : {"<size=0>a\nb</size>", "<size=-12>a\nb</size>"})
    {
        const TextMeshGenerator& generator = Generate(font, tagged, 0);
        EXPECT_FLOAT_EQ(generator.GetTextRect().height, ownHeight) << tagged;
        EXPECT_FLOAT_EQ(Drop(generator, tagged, 'a', 'b'), ownDrop) << tagged;
    }
}
} // namespace
} // namespace text_tests
