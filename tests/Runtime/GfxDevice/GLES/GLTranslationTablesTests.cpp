/*
 * Pins what the GL translation tables return for given capabilities and API level, using literal
 * rows and GL constants as the expectation. The first three tests fill a GraphicsCaps by hand and
 * pass it to Init, or call free translation functions, so they make no GL calls of their own. The
 * last test takes capabilities and tables from its fixture and renders against a real context,
 * which checks that formats marked as supported really work as colour attachments.
 */
#include "Runtime/GfxDevice/GLES/GLTranslationTables.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"

namespace
{
TEST(GLTranslationTables, LinearRowsAreUnsizedOnlyAtES2WithoutStorage)
{
    const struct
    {
        // Level 1 without texture storage expects unsized GL_RGBA. Storage at level 1, or level 2
        // by itself, switches the row to GL_RGBA8, and the storage flag follows the capability
        // rather than the level.
        int level;
        bool storage;
        bool sRGB;
        GLenum rgbaInternal;
        GLenum sRGBInternal;
        // ES 2 wants format and internal format to match, so the unsized sRGB row repeats
        // GL_SRGB_ALPHA_EXT here, while sized rows pair GL_SRGB8_ALPHA8 with plain GL_RGBA.
        GLenum sRGBFormat;
        int flags;
    } cases[] = {
        {1, false, false, GL_RGBA, GL_RGBA, GL_RGBA, 0},
        {1, false, true, GL_RGBA, GL_SRGB_ALPHA_EXT, GL_SRGB_ALPHA_EXT, 0},
        {1, true, true, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, kGLFormatUsesStorage},
        {2, true, true, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, kGLFormatUsesStorage},
        {2, false, false, GL_RGBA8, GL_RGBA8, GL_RGBA, 0},
    };
    for (const auto& c : cases)
    {
        GraphicsCaps caps;
        caps.gles.hasTextureStorage = c.storage;
        caps.gles.hasSRGBTextures = c.sRGB;
        GLTranslationTables tables;
        tables.Init(caps, c.level);
        const GLFormatRow& rgba = tables.FormatRow(3);
        EXPECT_EQ(static_cast<GLenum>(rgba.internalFormat), c.rgbaInternal) << c.level << c.storage << c.sRGB;
        EXPECT_EQ(rgba.format, GL_RGBA);
        EXPECT_EQ(rgba.type, GL_UNSIGNED_BYTE);
        EXPECT_EQ(rgba.flags, c.flags);
        // Row 4 is the sRGB partner of row 3. Without sRGB textures it must fall back to the
        // linear format instead of holding one the device would reject.
        EXPECT_EQ(static_cast<GLenum>(tables.FormatRow(4).internalFormat), c.sRGBInternal);
        EXPECT_EQ(static_cast<GLenum>(tables.FormatRow(4).format), c.sRGBFormat);
    }
}

TEST(GLTranslationTables, EngineFormatsFindTheirRows)
{
    GraphicsCaps caps;
    GLTranslationTables tables;
    tables.Init(caps, 2);
    const struct
    {
        int textureFormat;
        bool sRGB;
        // The unknown format 200 expects row 0, whereas an unknown render-texture format below
        // expects -1, so callers cannot test both lookups the same way.
        int row;
    } cases[] = {
        {kTexFormatRGBA32, false, 3},       {kTexFormatRGBA32, true, 4},   {kTexFormatDXT16B, true, 38},
        {kTexFormatRGBA4444, true, 17},     {kTexFormatETC2RGB, false, 51}, {kTexFormatASTC4x4RGBA, false, 61},
        {kTexFormatASTC12x12RGBA, true, 72}, {kTexFormatAlpha8, true, 13},  {200, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tables.TextureFormatRow(c.textureFormat, c.sRGB), c.row) << c.textureFormat << " " << c.sRGB;
    // Adding the index to the first constant relies on the six ASTC block sizes being numbered
    // consecutively in both the RGB and the RGBA group. GL has one enum per block size, so both
    // groups share rows.
    for (int astc = 0; astc < 6; ++astc)
        EXPECT_EQ(tables.TextureFormatRow(kTexFormatASTC4x4RGBA + astc, false),
                  tables.TextureFormatRow(kTexFormatASTC4x4RGB + astc, false));
    EXPECT_EQ(tables.RenderTextureFormatRow(kRTFormatARGBHalf, false), 21);
    EXPECT_EQ(tables.RenderTextureFormatRow(21, false), -1);
    EXPECT_EQ(tables.DepthFormatRow(2), 30);
    const struct
    {
        GLenum internalFormat;
        // The reverse lookup is not one to one: GL_R8 is expected to give row 3, the same as
        // GL_RGBA8.
        int row;
    } reverse[] = {{GL_RGBA8, 3}, {GL_R8, 3}, {GL_DEPTH24_STENCIL8, 30}, {0x93D4, 66}, {GL_RGB565, 15}};
    for (const auto& r : reverse)
        EXPECT_EQ(tables.RowOfInternalFormat(r.internalFormat), r.row) << std::hex << r.internalFormat;
}

TEST(GLTranslationTables, CellsTheDeviceCannotServeHoldTheMarker)
{
    GraphicsCaps caps;
    caps.has3DTexture = false;
    GLTranslationTables tables;
    tables.Init(caps, 1);
    EXPECT_EQ(tables.TextureTarget(3), kGLInvalidEnum);
    EXPECT_EQ(tables.TextureTarget(4), static_cast<GLenum>(GL_TEXTURE_CUBE_MAP));
    // At level 1 the half-float type must be the OES extension's token, whose value differs from
    // the core GL_HALF_FLOAT of ES 3.
    EXPECT_EQ(tables.VertexComponentType(1), static_cast<GLenum>(GL_HALF_FLOAT_OES));
    EXPECT_EQ(TranslateTopology(2), kGLInvalidEnum) << "quads";
    EXPECT_EQ(TranslateBlendEquation(7), kGLInvalidEnum) << "logical operations";
    EXPECT_EQ(TranslateBlendEquation(35), 0x92B0u);
    EXPECT_EQ(TranslateCompareFunction(9), kGLInvalidEnum);
    EXPECT_EQ(ShaderStageOfGLType(GL_FRAGMENT_SHADER), 4);
    EXPECT_EQ(static_cast<GLenum>(ShaderStageOfGLType(0x1234)), kGLInvalidEnum);
}

using RenderTextureFormatsOnMesa = GLApiOnMesa;

TEST_F(RenderTextureFormatsOnMesa, EveryColourFormatMarkedSupportedMakesACompleteFramebuffer)
{
    int supported = 0;
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
    {
        // Depth and shadow-map formats cannot go on GL_COLOR_ATTACHMENT0, where the loop attaches
        // its texture.
        if (!caps.supportsRenderTextureFormat[format] || format == kRTFormatDepth || format == kRTFormatShadowMap)
            continue;
        ++supported;
        const GLFormatRow& row = api.GetTables().FormatRow(api.GetTables().RenderTextureFormatRow(format, false));
        GLuint texture = 0, framebuffer = 0;
        api.gl.GenTextures(1, &texture);
        api.gl.BindTexture(GL_TEXTURE_2D, texture);
        // Immutable storage accepts sized internal formats, so an unsized value in the row would
        // leave the texture without an image and the framebuffer incomplete.
        api.gl.TexStorage2D(GL_TEXTURE_2D, 1, static_cast<GLenum>(row.internalFormat), 32, 32);
        api.gl.GenFramebuffers(1, &framebuffer);
        api.gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        api.gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        EXPECT_EQ(api.gl.CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE))
            << "render-texture format " << format;
        api.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        api.gl.DeleteFramebuffers(1, &framebuffer);
        api.gl.DeleteTextures(1, &texture);
    }
    // Without a minimum count the loop would pass even if the capabilities marked nothing as
    // supported.
    EXPECT_GE(supported, 10) << "ES 3 renders to the half, float and integer formats too";
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatARGBHalf]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
}
} // namespace
