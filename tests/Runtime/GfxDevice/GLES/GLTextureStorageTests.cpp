/*
 * Creates, fills, samples and deletes textures through GLApi on a real Mesa context and reads the
 * results back from GL. An engine format is first turned into a table row, and that row is then
 * handed to the calls that allocate or upload. Binding is part of what is checked: creation has to
 * put back the texture that was bound, and deletion has to clear the units that held the texture.
 * GL errors persist until they are read, so a test that provokes one has to drain it before it
 * ends.
 */
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/TracingGL.h"

#include <cstdint>
#include <vector>

namespace
{
using GLTextureStorage = GLApiOnMesa;

TEST_F(GLTextureStorage, LevelsSmallerThanOneBlockAreNotAllocated)
{
    // A full chain from 64 has 7 levels: 64, 32, 16, 8, 4, 2, 1. ETC2 uses blocks of 4 by 4, so it
    // stops at 4 and gets 5 levels, and a 4 by 4 texture gets 1. DXT16B keeps all 7. From 256,
    // PVRTC2 stops at 16 with 5 levels and PVRTC4 at 8 with 6.
    const struct
    {
        int textureFormat;
        int size;
        int mipCount;
        int allocated;
        bool allocatable; // Mesa has no PVRTC
    } cases[] = {
        {kTexFormatETC2RGB, 64, 7, 5, true},      {kTexFormatDXT16B, 64, 7, 7, true},
        {kTexFormatRGBA32, 64, 7, 7, true},       {kTexFormatETC2RGB, 64, 1, 1, true},
        {kTexFormatPVRTC2RGB, 256, 9, 5, false},  {kTexFormatPVRTC4RGB, 256, 9, 6, false},
        {kTexFormatETC2RGB, 4, 3, 1, true},
    };
    for (const auto& c : cases)
    {
        const int row = api.GetTables().TextureFormatRow(c.textureFormat, false);
        GLuint texture = 0;
        api.gl.GenTextures(1, &texture);
        // The count is worked out from format and size, so it is returned even for a format the
        // driver cannot allocate.
        EXPECT_EQ(api.AllocateTextureStorage(texture, 2, row, c.mipCount, c.size, c.size, 1), c.allocated)
            << "format " << c.textureFormat;
        if (c.allocatable)
        {
            // GetTexParameteriv reads the texture bound to the active unit, so this one has to be
            // bound first.
            api.BindTexture(0, texture, 2);
            GLint immutableLevels = 0;
            api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &immutableLevels);
            EXPECT_EQ(immutableLevels, c.allocated) << "format " << c.textureFormat;
        }
        // Allocating a format the driver lacks leaves an error behind. It is drained here so that
        // it does not turn up in a later GetError check.
        while (api.gl.GetError() != GL_NO_ERROR)
        {
        }
        api.DeleteTexture(texture);
    }
}

TEST_F(GLTextureStorage, AnImmutableTextureIsLeftAsItIsAndTheBindingRestored)
{
    GLuint held = 0;
    api.gl.GenTextures(1, &held);
    // Puts a texture on unit 0 first, so that creating another one has a binding to disturb and
    // restore.
    api.BindTexture(0, held, 2);
    const int row = api.GetTables().TextureFormatRow(kTexFormatETC2RGB, false);
    GLuint texture = api.CreateTexture(2, row, 7, 64, 64, 1);
    EXPECT_EQ(api.GetBoundTexture(0), held);
    GLint bound = 0;
    api.gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), held);

    TracingGL trace(api);
    // The count is 5 again, as for the first allocation, but nothing is sent. Storage made by
    // glTexStorage2D is immutable, and a second call on it would raise a GL error.
    EXPECT_EQ(api.AllocateTextureStorage(texture, 2, row, 7, 64, 64, 1), 5);
    EXPECT_EQ(trace.Count("glTexStorage2D"), 0);
    EXPECT_EQ(trace.Count("glTexParameteri"), 0);
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    api.DeleteTexture(texture);
    api.DeleteTexture(held);
}

TEST_F(GLTextureStorage, DeletingATextureUnbindsEveryUnitAndKeepsTheActiveUnit)
{
    GLuint texture = 0;
    api.gl.GenTextures(1, &texture);
    api.BindTexture(0, texture, 2);
    api.BindTexture(3, texture, 2);
    // Makes a unit active that does not hold the texture. Clearing units 0 and 3 may need a switch
    // of unit, and the active one must still be 5 afterwards.
    api.SetActiveTextureUnit(5);
    api.DeleteTexture(texture);
    EXPECT_EQ(texture, GLApi::kNoName);
    EXPECT_EQ(api.GetBoundTexture(0), 0u);
    EXPECT_EQ(api.GetBoundTexture(3), 0u);
    GLint active = 0;
    api.gl.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0 + 5);
    // Name 0 stands for no texture and comes back unchanged.
    GLuint zero = 0;
    api.DeleteTexture(zero);
    EXPECT_EQ(zero, 0u);
}

TEST_F(GLTextureStorage, AnUploadedImageReadsBackThroughAFramebuffer)
{
    const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
    GLuint texture = api.CreateTexture(2, row, 1, 2, 2, 1);
    // Four RGBA texels with different alpha values, so a lost or forced alpha would show. The 16
    // passed with the upload is the size of the image in bytes, 2 * 2 * 4.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    api.UploadTextureImage(texture, 2, -1, row, 0, 2, 2, 1, 16, pixels.data());
    const uint8_t patch[4] = {1, 2, 3, 4};
    // Replaces the single texel at x 1, y 1. Its offset is (1 * 2 + 1) * 4 = 12, which is why the
    // expected bytes are patched from 12 on.
    api.UploadTextureSubImage(texture, 2, row, 0, 1, 1, 0, 1, 1, 1, 4, patch);
    GLuint framebuffer = api.GenFramebuffer();
    api.BindFramebuffer(0, framebuffer);
    api.BindFramebuffer(1, framebuffer);
    // ES has no call that reads a texture back directly, so it is attached to a framebuffer and
    // read from there.
    api.gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> read(16);
    api.gl.ReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    std::vector<uint8_t> expected = pixels;
    std::copy(patch, patch + 4, expected.begin() + 12);
    EXPECT_EQ(read, expected);
    api.DeleteFramebuffer(framebuffer, 0);
    api.DeleteTexture(texture);
}

TEST_F(GLTextureStorage, SamplingParametersFollowTheEngineModes)
{
    const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
    GLuint texture = api.CreateTexture(2, row, 3, 16, 16, 1);
    api.BindTexture(0, texture, 2);
    // The minification filter depends on both filter and mips: mode 2 with mips is trilinear,
    // while mode 1 without mips is plain GL_LINEAR. Wrap 1 clamps and 0 repeats. Of the compare
    // modes tried, only 0 turns depth comparison on.
    const struct
    {
        int filter, wrap;
        bool mips;
        int compareMode;
        GLint minFilter, wrapMode, compare;
    } cases[] = {
        {2, 1, true, 0, GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE, GL_COMPARE_REF_TO_TEXTURE},
        {1, 0, false, 1, GL_LINEAR, GL_REPEAT, GL_NONE},
        {0, 0, true, 2, GL_NEAREST_MIPMAP_NEAREST, GL_REPEAT, GL_NONE},
    };
    // The rows share one texture, so each has to overwrite what the row before it set.
    for (const auto& c : cases)
    {
        api.SetTextureParams(2, c.filter, c.wrap, 0, 0.0f, c.mips, c.compareMode, -1);
        GLint value = 0;
        api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, c.minFilter) << c.filter;
        api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(value, c.wrapMode) << c.filter;
        api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &value);
        EXPECT_EQ(value, c.compare) << c.compareMode;
    }
    api.SetTextureSwizzle(2, 7);
    GLint swizzle = 0;
    api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, &swizzle);
    EXPECT_EQ(swizzle, GL_RED) << "an alpha texture stored as red";
    // An error raised by any of the parameter calls above would still be pending here.
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    api.DeleteTexture(texture);
}
} // namespace
