/*
 * Runs GLApi::Init at chosen levels and checks which entry points, extension answers and global
 * pointer it leaves behind. The first group passes FakeGL::Lookup, so the test decides what the
 * driver offers; the script has to be filled before Init, which reads it. The second group calls
 * Init without a lookup on a live Mesa context, where the names a real driver exports decide the
 * result. CurrentGLApi is shared between tests: Init points it at the object, and it has to be
 * null again once that object is gone.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/GfxDevice/GLES/CommandLineArguments.h"
#include "tests/support/FakeGL.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
TEST(GLApi, InitFailsByNameWhenTheLevelsCoreSetLacksAnEntryPoint)
{
    // A name counts only from the level whose core set holds it. Without glBindVertexArray level 1
    // still starts and level 2 fails; glDispatchCompute is first needed at level 3, and
    // glUniform4fv already at level 1.
    const struct
    {
        int level;
        const char* missing;
        bool initialised;
    } cases[] = {
        {1, "glBindVertexArray", true},  {2, "glBindVertexArray", false}, {2, "glDispatchCompute", true},
        {3, "glDispatchCompute", false}, {4, "glDispatchCompute", false}, {1, "glUniform4fv", false},
    };
    for (const auto& c : cases)
    {
        FakeGL fake;
        fake.Script().missing = {c.missing};
        // The capture has to exist before Init, because the message is written during that call.
        LogCapture log;
        GraphicsCaps caps;
        GLApi api;
        EXPECT_EQ(api.Init(caps, c.level, &FakeGL::Lookup), c.initialised) << c.level << " " << c.missing;
        std::vector<LogCapture::Entry> reported = log.Take();
        const std::string expected = std::string("OpenGL ES entry point missing: ") + c.missing;
        // The whole message is compared, and other entries may stand beside it. A successful Init
        // must not report the name either, so the flag has to be the exact opposite of the result.
        const bool named = std::any_of(reported.begin(), reported.end(),
                                       [&](const LogCapture::Entry& entry) { return entry.message == expected; });
        EXPECT_EQ(named, !c.initialised) << c.level << " " << c.missing;
    }
}

TEST(GLApi, ExtensionQueriesFollowTheLevelsListForm)
{
    const struct
    {
        int level;
        const char* query;
        bool present;
    } cases[] = {
        // ES 2.0 reads one string and examines only the first occurrence.
        {1, "GL_OES_depth24", false},
        {1, "GL_EXT_blend_minmax", true},
        {1, "GL_EXT_blend", false},
        {2, "GL_OES_depth24", true},
        {2, "GL_EXT_blend", false},
    };
    for (const auto& c : cases)
    {
        FakeGL fake;
        // The order matters. At level 1 a search for GL_OES_depth24 first lands inside
        // GL_OES_depth24bit, where a further letter follows, so the answer is false although the
        // exact name comes next. At level 2 the same query finds its own entry. GL_EXT_blend is
        // only a prefix of GL_EXT_blend_minmax and is refused at both levels.
        fake.Script().extensions = {"GL_OES_depth24bit", "GL_OES_depth24", "GL_EXT_blend_minmax"};
        GraphicsCaps caps;
        GLApi api;
        ASSERT_TRUE(api.Init(caps, c.level, &FakeGL::Lookup));
        EXPECT_EQ(api.QueryExtension(c.query), c.present) << c.level << " " << c.query;
    }
}

TEST(GLApi, ExtensionStringIsTheDriverStringAtES2AndBlankPrefixedNamesAbove)
{
    FakeGL fake;
    fake.Script().extensions = {"GL_A", "GL_B"};
    GraphicsCaps caps;
    GLApi es2;
    ASSERT_TRUE(es2.Init(caps, 1, &FakeGL::Lookup));
    EXPECT_EQ(es2.GetExtensionString(), "GL_A GL_B");
    GLApi es3;
    ASSERT_TRUE(es3.Init(caps, 2, &FakeGL::Lookup));
    EXPECT_EQ(es3.GetExtensionString(), " GL_A GL_B");
}

TEST(GLApi, ADestroyedObjectIsNoLongerCurrent)
{
    FakeGL fake;
    GraphicsCaps caps;
    {
        // The inner block ends the life of api before the last check, while the fake and the caps
        // it was given still exist.
        GLApi api;
        ASSERT_TRUE(api.Init(caps, 2, &FakeGL::Lookup));
        EXPECT_EQ(CurrentGLApi, &api);
    }
    EXPECT_EQ(CurrentGLApi, nullptr);
}

TEST(GLApi, FactoryLevelFollowsRendererAndSelectedAPI)
{
    // The renderer is looked at first: OpenGLES20 gives level 1 even with 3 selected. For
    // OpenGLES3x the selection decides: 2 gives 1, 3 gives 2, and both 0 and 6 give 4. Metal gives
    // 0.
    const struct
    {
        int32_t renderer;
        int selected;
        int level;
    } cases[] = {
        {kGfxRendererOpenGLES20, 3, 1}, {kGfxRendererOpenGLES3x, 3, 2}, {kGfxRendererOpenGLES3x, 2, 1},
        {kGfxRendererOpenGLES3x, 0, 4}, {kGfxRendererOpenGLES3x, 6, 4}, {kGfxRendererOpenGLCore, 3, 13},
        {kGfxRendererMetal, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GLApiLevelForRenderer(c.renderer, c.selected), c.level) << c.renderer << " " << c.selected;
}

TEST(GLApiOnMesa, DesktopOnlyAndUnconfirmedNamesStayNull)
{
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    GraphicsCaps caps;
    GLApi api;
    ASSERT_TRUE(api.Init(caps, 2));
    EXPECT_EQ(CurrentGLApi, &api);
    EXPECT_NE(api.gl.BindVertexArray, nullptr);
    EXPECT_NE(api.gl.DrawElementsBaseVertex, nullptr) << "an ES 3.2 name the library exports";
    EXPECT_EQ(api.gl.DrawBuffer, nullptr);
    EXPECT_EQ(api.gl.PolygonMode, nullptr);
    EXPECT_EQ(api.gl.ClearBufferData, nullptr);
    EXPECT_EQ(api.gl.ClearDepth, nullptr);
    // Unconditional fallbacks never ask the driver, which would answer every name.
    EXPECT_EQ(api.gl.PatchParameterfv, nullptr);
    EXPECT_EQ(api.gl.ResolveMultisampleFramebufferAPPLE, nullptr);
    // An assertion, since the MapBuffer check below holds only on a driver that lists this
    // extension.
    ASSERT_TRUE(api.QueryExtension("GL_OES_mapbuffer"));
    EXPECT_NE(api.gl.MapBuffer, nullptr) << "an extension-only name, confirmed, comes from the driver";
    // The global points at a local object, so it is cleared before that object goes out of scope.
    CurrentGLApi = nullptr;
}

TEST(GLApiOnMesa, NoExtensionsAnswersFalseAndLeavesExtensionOnlyNamesNull)
{
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    // The flag has to be in place before Init, which settles the extension-only entry points.
    CommandLineArguments arguments({"-no-extensions"});
    GraphicsCaps caps;
    GLApi api;
    ASSERT_TRUE(api.Init(caps, 2));
    for (const char* name : {"GL_OES_mapbuffer", "GL_EXT_texture_format_BGRA8888", "GL_KHR_debug"})
        EXPECT_FALSE(api.QueryExtension(name)) << name;
    // The preceding test gets a pointer here at the same level, so the null comes from the flag
    // and not from the driver.
    EXPECT_EQ(api.gl.MapBuffer, nullptr);
    EXPECT_EQ(api.gl.TexPageCommitment, nullptr);
    EXPECT_FALSE(caps.gles.hasSRGBDecode);
    CurrentGLApi = nullptr;
}
} // namespace
