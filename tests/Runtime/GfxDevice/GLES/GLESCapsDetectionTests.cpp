/*
 * Checks the capabilities that GLApi::Init leaves in GraphicsCaps. Most tests fill a FakeGL script
 * with a version, renderer, extensions or integers, call Init at a level and read the caps, so one
 * scripted answer can be varied while the rest stays put. The script has to be complete before
 * Init, because detection happens inside that call. The last test runs the same detection on a
 * real Mesa context and compares the caps with the driver's own strings, using bounds where the
 * driver's answer may vary.
 */
#include "Runtime/GfxDevice/GLES/GLESCapsDetection.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/GfxDevice/GLES/CommandLineArguments.h"
#include "tests/support/FakeGL.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Keeps a fake driver, the caps and the GLApi together for one detection run. Members are
// destroyed in reverse order, so api goes first, while the caps and the fake it was initialised
// with still exist.
struct FakeCaps
{
    FakeGL fake;
    GraphicsCaps caps;
    GLApi api;

    // Detection reads the script during this call; whatever a test changes in the script
    // afterwards has no effect on the caps already filled.
    bool Init(int level) { return api.Init(caps, level, &FakeGL::Lookup); }
};

TEST(GLESCapsDetection, VersionStringSplitsIntoESVersionAndDriver)
{
    // The ES version is the major number after the "OpenGL ES " prefix, and the driver is what
    // follows the version number. With nothing after it, as in "OpenGL ES 2.0", the driver is
    // "n/a". A string without the ES prefix gives version 0 and "n/a" even when it has a tail.
    // Only "3.1 Something", which lacks the leading word, is changed in the fixed string, to
    // "OpenGL 3.1 Something".
    const struct
    {
        const char* version;
        int esVersion;
        const char* driver;
        const char* fixed;
    } cases[] = {
        {"OpenGL ES 3.0 Vendor Driver 1.2 build 7", 3, "Vendor Driver 1.2 build 7",
         "OpenGL ES 3.0 Vendor Driver 1.2 build 7"},
        {"OpenGL ES 2.0", 2, "n/a", "OpenGL ES 2.0"},
        {"OpenGL 4.5 core", 0, "n/a", "OpenGL 4.5 core"},
        {"3.1 Something", 0, "n/a", "OpenGL 3.1 Something"},
    };
    for (const auto& c : cases)
    {
        FakeCaps setup;
        setup.fake.Script().version = c.version;
        ASSERT_TRUE(setup.Init(2));
        EXPECT_EQ(setup.caps.gles.esVersionFromString, c.esVersion) << c.version;
        EXPECT_EQ(setup.caps.driverVersionString, c.driver) << c.version;
        EXPECT_EQ(setup.caps.fixedVersionString, c.fixed) << c.version;
    }
}

TEST(GLESCapsDetection, OldRadeonRenderersGetNoBGRAOrSwizzleWhateverTheyList)
{
    for (int level : {1, 2})
    {
        FakeCaps setup;
        // Both extensions are listed, yet neither capability may appear: the renderer name
        // overrides the extension list, at level 1 as well as level 2.
        setup.fake.Script().renderer = "AMD Radeon HD 3870";
        setup.fake.Script().extensions = {"GL_EXT_texture_swizzle", "GL_EXT_texture_format_BGRA8888"};
        ASSERT_TRUE(setup.Init(level));
        EXPECT_EQ(setup.caps.gles.hasTextureSwizzleOrBGRA, 0) << level;
        EXPECT_FALSE(setup.caps.supportsTextureFormat[kTexFormatBGRA32]) << level;
        EXPECT_TRUE(setup.caps.gles.isAMD);
    }
    // A different Radeon model keeps the value 2, so the exclusion depends on the model in the
    // name and not on the word Radeon alone.
    FakeCaps other;
    other.fake.Script().renderer = "Radeon HD 7970";
    ASSERT_TRUE(other.Init(2));
    EXPECT_EQ(other.caps.gles.hasTextureSwizzleOrBGRA, 2);
}

TEST(GLESCapsDetection, AnyRendererIsTreatedAsPowerVR)
{
    FakeCaps setup;
    setup.fake.Script().renderer = "Mali-G78";
    ASSERT_TRUE(setup.Init(2));
    // These flags are not exclusive: one renderer name sets isPowerVR and isMali together. Code
    // that branches on one of them must not take the other to be false.
    EXPECT_TRUE(setup.caps.gles.isPowerVR);
    EXPECT_TRUE(setup.caps.gles.isPowerVROrMali);
    EXPECT_TRUE(setup.caps.gles.isMali);
    EXPECT_TRUE(setup.caps.gles.maliBufferTargetQuirk);
}

TEST(GLESCapsDetection, A565FramebufferMakesRGB565TheDefaultRenderTextureFormat)
{
    // All three channels have to match. 5/5/5 differs from 5/6/5 only in green and still falls
    // back to ARGB32, just like 8/8/8.
    const struct
    {
        int red, green, blue;
        int expected;
    } cases[] = {{5, 6, 5, kRTFormatRGB565}, {8, 8, 8, kRTFormatARGB32}, {5, 5, 5, kRTFormatARGB32}};
    for (const auto& c : cases)
    {
        FakeCaps setup;
        setup.fake.Script().integers = {{GL_RED_BITS, c.red}, {GL_GREEN_BITS, c.green}, {GL_BLUE_BITS, c.blue}};
        ASSERT_TRUE(setup.Init(2));
        EXPECT_EQ(setup.caps.gles.defaultRenderTextureFormat, c.expected) << c.red << c.green << c.blue;
    }
}

TEST(GLESCapsDetection, ZeroMaxSamplesClearsMultisampling)
{
    // The extension is listed in both rows, so GL_MAX_SAMPLES alone decides. A maximum of 0 turns
    // both multisample flags off and is stored as 1 sample, not as 0.
    const struct
    {
        int maxSamples;
        bool multisample;
        int samples;
    } cases[] = {{0, false, 1}, {4, true, 4}};
    for (const auto& c : cases)
    {
        FakeCaps setup;
        setup.fake.Script().extensions = {"GL_EXT_multisampled_render_to_texture"};
        setup.fake.Script().integers = {{GL_MAX_SAMPLES, c.maxSamples}};
        ASSERT_TRUE(setup.Init(2));
        EXPECT_EQ(setup.caps.hasMultiSample, c.multisample);
        EXPECT_EQ(setup.caps.hasMultiSampleAutoResolve, c.multisample);
        EXPECT_EQ(setup.caps.gles.maxSamples, c.samples);
    }
}

// Render textures take the sample counts the context names for the format;
// a context that cannot say per format takes every count up to its maximum.
TEST(GLESCapsDetection, RenderTextureSampleCountsComeFromTheContext)
{
    // Bit n of a mask stands for n samples, and bit 1 is set in each row. With a maximum of 8 and
    // a format that names only 4, the mask is 2 + 16 = 18, without 2 or 8 samples. At level 1 no
    // count per format is available, so a maximum of 4 gives 1, 2 and 4, which is 2 + 4 + 16 = 22.
    // A maximum of 0 leaves only bit 1, even where the format names 4.
    const struct
    {
        int level;
        std::vector<std::string> extensions;
        int maxSamples, formatSamples;
        int32_t expected;
    } cases[] = {
        {2, {}, 8, 4, (1 << 1) | (1 << 4)},
        {2, {}, 0, 4, 1 << 1},
        {1, {"GL_APPLE_framebuffer_multisample"}, 4, 0, (1 << 1) | (1 << 2) | (1 << 4)},
        {1, {}, 0, 0, 1 << 1},
    };
    for (const auto& c : cases)
    {
        FakeCaps setup;
        // Keeps the version string in step with the level, so that a level 1 row looks like an ES
        // 2.0 context.
        if (c.level == 1)
            setup.fake.Script().version = "OpenGL ES 2.0 Fake";
        setup.fake.Script().extensions = c.extensions;
        // GL_NUM_SAMPLE_COUNTS is 1, so the context names a single count for a format, the one
        // given for GL_SAMPLES.
        setup.fake.Script().integers = {
            {GL_MAX_SAMPLES, c.maxSamples}, {GL_NUM_SAMPLE_COUNTS, 1}, {GL_SAMPLES, c.formatSamples}};
        ASSERT_TRUE(setup.Init(c.level));
        const GraphicsCaps& caps = setup.caps;
        EXPECT_EQ(caps.supportedMSAASampleCounts[kRTFormatARGB32], c.expected)
            << c.level << " " << c.maxSamples;
        EXPECT_EQ(caps.supportedDepthMSAASampleCounts[2], c.expected) << c.level << " " << c.maxSamples;
        // -1 has all its bits set, so combining it with a colour mask by AND leaves that mask
        // unchanged.
        EXPECT_EQ(caps.supportedDepthMSAASampleCounts[0], -1) << "no depth buffer restricts nothing";
        EXPECT_TRUE(caps.hasMipmappedRenderTargets);
        EXPECT_FALSE(caps.hasDepthTextureFiltering);
        EXPECT_TRUE(caps.neverInvertsProjection);
    }
}

TEST(GLESCapsDetection, ForceClampedES2ProbesOnlyTheLevelsOwnExtensions)
{
    const std::vector<std::string> extensions = {
        "GL_EXT_texture_filter_anisotropic", "GL_EXT_texture_compression_s3tc", "GL_IMG_texture_compression_pvrtc",
        "GL_AMD_compressed_ATC_texture", "GL_OES_compressed_ETC1_RGB8_texture", "GL_KHR_texture_compression_astc_ldr",
        "GL_OES_depth24", "GL_OES_texture_3D", "GL_EXT_blend_minmax", "GL_EXT_texture_storage",
        "GL_APPLE_texture_max_level"};
    // The driver lists the same extensions in both rows; only the command line flag differs. Any
    // capability that changes between the rows is therefore one that clamping holds back.
    const struct
    {
        bool clamped;
        bool compressed;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases)
    {
        std::vector<std::string> flags;
        if (c.clamped)
            flags.push_back("-force-clamped");
        // Built before Init in both rows. With an empty list it stands for a run without the flag.
        CommandLineArguments arguments(flags);
        FakeCaps setup;
        setup.fake.Script().version = "OpenGL ES 2.0 Fake";
        setup.fake.Script().extensions = extensions;
        setup.fake.Script().integers = {{GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 16}};
        ASSERT_TRUE(setup.Init(1));
        const GraphicsCaps& caps = setup.caps;
        EXPECT_EQ(caps.gles.forceClamped, c.clamped);
        // The scripted maximum of 16 is taken over only when not clamped; otherwise the value is
        // 1, meaning no anisotropic filtering.
        EXPECT_EQ(caps.maxAnisotropy, c.clamped ? 1 : 16);
        for (int format : {kTexFormatDXT1, kTexFormatDXT16B, kTexFormatPVRTC2RGB, kTexFormatETC1,
                           kTexFormatATC4RGB, kTexFormatASTC4x4RGB})
            EXPECT_EQ(caps.supportsTextureFormat[format], c.compressed) << format << " clamped " << c.clamped;
        EXPECT_EQ(caps.gles.hasTextureStorage, !c.clamped);
        // Probes of the level's own extensions run either way.
        EXPECT_TRUE(caps.gles.hasDepth24);
        EXPECT_TRUE(caps.has3DTexture);
        EXPECT_TRUE(caps.hasBlendMinMax);
        EXPECT_TRUE(caps.hasMipMaxLevel);
        EXPECT_EQ(caps.gles.rendererTags[0], std::string("gles "));
    }
}

TEST(GLESCapsDetectionOnMesa, HeadlessES3RunsAtLevelTwoWithTheDriversStrings)
{
    GLTestContext context(3);
    ASSERT_TRUE(context.IsReady());
    // Starts before Init, so that the renderer line written during detection can be found at the
    // end.
    LogCapture log;
    GraphicsCaps caps;
    GLApi api;
    ASSERT_TRUE(api.Init(caps, 2));
    EXPECT_EQ(api.GetLevel(), 2);
    EXPECT_EQ(caps.gles.apiLevel, 2);
    EXPECT_EQ(caps.gles.rendererTagCount, 1);
    EXPECT_EQ(caps.gles.rendererTags[0], std::string("gles3 "));
    EXPECT_EQ(caps.gles.maxVertexAttributes, 11);
    EXPECT_TRUE(caps.gles.isPowerVR);
    const std::string version = caps.versionString;
    // rfind with position 0 can match only at the very start, which makes this a prefix test. It
    // has to hold before the next search, which skips the length of that prefix.
    ASSERT_EQ(version.rfind("OpenGL ES ", 0), 0u) << version;
    // Finds the blank after the version number. In "OpenGL ES 3.2 Mesa" the prefix takes 10
    // characters, the search starts at the 3 and stops at index 13, and the driver string begins
    // at 14.
    const size_t driverStart = version.find(' ', std::string("OpenGL ES ").size());
    ASSERT_NE(driverStart, std::string::npos);
    EXPECT_EQ(caps.driverVersionString, version.substr(driverStart + 1));
    EXPECT_EQ(caps.gles.esVersionFromString, 3);
    EXPECT_TRUE(caps.isGLES);
    EXPECT_FALSE(caps.isGLES2);
    EXPECT_EQ(caps.shaderLevel, 40);
    EXPECT_EQ(caps.gles.defaultRenderTextureFormat, kRTFormatARGB32) << "the master surface is 8/8/8/8";
    // 2048 is the smallest maximum an ES 3.0 context may report, so the check holds for any
    // conforming driver.
    EXPECT_GE(caps.maxTextureSize, 2048);
    // Render textures, cube targets and full non-power-of-two targets: with
    // the capable flag, all shadows need of the device.
    EXPECT_TRUE(caps.hasRenderTextures && caps.hasRenderToCubemap && caps.shadowsCapable);
    EXPECT_EQ(caps.npotRenderTextureSupport, 2);
    // What the driver says of multisampled 8-bit RGBA, as render textures read it.
    const int32_t rgba = caps.supportedMSAASampleCounts[kRTFormatARGB32];
    EXPECT_NE(rgba & (1 << 1), 0) << "one sample always";
    // Which counts are offered is up to the driver, so none is demanded here. A count that is
    // offered must only stay within maxSamples.
    for (int samples : {2, 4, 8})
    {
        if ((rgba & (1 << samples)) != 0)
        {
            EXPECT_LE(samples, caps.gles.maxSamples) << "no more samples than the context's maximum";
        }
    }
    EXPECT_NE(log.TakeConsoleText().find("Renderer: " + caps.rendererString + "\n"), std::string::npos);
    CurrentGLApi = nullptr;
}
} // namespace
