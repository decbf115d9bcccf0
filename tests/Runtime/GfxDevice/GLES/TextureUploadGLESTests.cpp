/*
 * Runs texture uploads against a real GL context and judges them by what a shader samples back, by
 * the calls that reached GL and by the log. The fixture links a reader program once per test, and
 * ReadLevel draws one mip level through it into an RGBA8 target and reads the pixels back. Uploads
 * come in whole-texture and sub-rectangle form. Compressed blocks are made from seeded
 * pseudo-random bytes, with the processor decoders giving the expected texels. Device capabilities
 * are switched off where the decoding path is wanted.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Runtime/Textures/Decode/ETCDecode.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace
{
using ::testing::HasSubstr;

// Reads textures back exactly: each fragment fetches its own texel of one
// level into an RGBA8 target.
class TextureUpload : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because linking the reader already needs the context.
        GLApiOnMesa::SetUp();
        // Vertices 0, 1 and 2 give the corners (0,0), (1,0) and (0,1), hence positions (-1,-1),
        // (3,-1) and (-1,3): one triangle covering the whole viewport, so no vertex buffer is
        // needed. texelFetch takes integer coordinates and a level, so no filtering mixes
        // neighbouring texels.
        m_Reader = LinkProgram("#version 300 es\nvoid main() {\n"
                               "  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
                               "  gl_Position = vec4(corner * 4.0 - 1.0, 0.0, 1.0); }",
                               "#version 300 es\nprecision highp float;\nuniform highp sampler2D tex;\n"
                               "uniform int level;\nout vec4 color;\n"
                               "void main() { color = texelFetch(tex, ivec2(gl_FragCoord.xy), level); }");
        ASSERT_NE(m_Reader, 0u);
        log.TakeConsoleText(); // the context's report
    }
    void TearDown() override
    {
        // The program and the textures go while the context is still up, before the base class
        // tears down.
        api.DeleteProgram(m_Reader);
        for (GLuint texture : m_Textures)
        {
            GLuint name = texture;
            api.DeleteTexture(name);
        }
        GLApiOnMesa::TearDown();
    }

    // Remembers each name so that TearDown deletes it. The targets that ReadLevel makes come from
    // here too, so a test has nothing to delete itself.
    GLuint NewTexture()
    {
        GLuint texture = 0;
        api.gl.GenTextures(1, &texture);
        m_Textures.push_back(texture);
        return texture;
    }

    // The level's texels, RGBA8, rows in data order.
    std::vector<uint8_t> ReadLevel(GLuint texture, int level, int width, int height)
    {
        // A fresh target for each call, with immutable single-level storage of exactly the level's
        // size.
        GLuint target = NewTexture();
        api.BindTexture(0, target, 2);
        api.gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        GLuint framebuffer = api.GenFramebuffer();
        api.BindFramebuffer(0, framebuffer);
        api.gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        api.BindTexture(0, texture, 2);
        api.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        api.SetCullMode(0);
        api.UseProgram(m_Reader);
        api.gl.Uniform1i(api.gl.GetUniformLocation(m_Reader, "tex"), 0);
        api.gl.Uniform1i(api.gl.GetUniformLocation(m_Reader, "level"), level);
        // With the viewport at the level's size, fragment centre (x + 0.5, y + 0.5) truncates to
        // texel (x, y). Row 0 of the target is therefore row 0 of the data, and nothing needs
        // flipping.
        api.gl.Viewport(0, 0, width, height);
        api.gl.DrawArrays(GL_TRIANGLES, 0, 3);
        // Four bytes per texel make each row a multiple of four bytes, so the default pack
        // alignment adds no padding.
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        // The draw binding does not serve ReadPixels, so the framebuffer is bound for reading as
        // well.
        api.BindFramebuffer(1, framebuffer);
        api.gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Both bindings return to the default framebuffer before this one is deleted.
        api.BindFramebuffer(0, 0);
        api.BindFramebuffer(1, 0);
        api.DeleteFramebuffer(framebuffer, 0);
        return pixels;
    }

    // Asks the driver what it really stores at level 0, which tells a texture kept compressed from
    // one decoded to RGBA8.
    GLenum InternalFormatOf(GLuint texture)
    {
        GLint format = 0;
        api.BindTexture(0, texture, 2);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        return static_cast<GLenum>(format);
    }

    GLuint m_Reader = 0;
    std::vector<GLuint> m_Textures;
    LogCapture log;
};

// A linear congruential generator whose unsigned arithmetic wraps at 32 bits, so a seed gives the
// same bytes on every run. The top byte is taken because the low bits of such a generator repeat
// after short periods.
std::vector<uint8_t> PseudoRandomBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// The ETC2 colour mode of an 8-byte block: 0 individual, 1 differential,
// 2 T, 3 H, 4 planar.
int ColorBlockMode(const uint8_t* block, bool punchThrough)
{
    // Bit 1 of byte 3 chooses between individual and differential colours. The punch-through
    // format uses that bit as its opaque flag instead, so there it never means individual mode.
    if (!punchThrough && (block[3] & 2) == 0)
        return 0;
    // The top five bits are a base colour and the low three a signed delta from -4 to 3. Byte 0x07
    // is base 0 and delta -1, giving -1; byte 0xFB is base 31 and delta 3, giving 34. Both leave
    // the range 0 to 31, and that is how a block signals one of the extra modes.
    const auto overflows = [](uint8_t byte)
    {
        const int base = byte >> 3;
        const int delta = (byte & 4) != 0 ? int(byte & 7) - 8 : int(byte & 7);
        return base + delta < 0 || base + delta > 31;
    };
    // The order of the tests is part of the format: an overflow in red means T whatever green and
    // blue hold, and green is asked before blue.
    if (overflows(block[0]))
        return 2;
    if (overflows(block[1]))
        return 3;
    if (overflows(block[2]))
        return 4;
    return 1;
}

// Each level has its own red and green, so a level that was skipped or took another level's data
// would show. At level 8 the single texel is (8 * 20, 255 - 8, 0, 255), and at level 3 red is 60.
TEST_F(TextureUpload, EveryLevelDownToOneByOneIsUploaded)
{
    // 256 halves to 1 in eight steps, which makes nine levels. The height reaches 1 at level 6 and
    // would shift to 0 from level 7 on, hence the clamp to 1.
    const int levels = 9;
    std::vector<uint8_t> data;
    for (int level = 0; level < levels; ++level)
    {
        const int width = std::max(256 >> level, 1), height = std::max(64 >> level, 1);
        for (int i = 0; i < width * height; ++i)
            data.insert(data.end(), {uint8_t(level * 20), uint8_t(255 - level), uint8_t(i & 0xFF), 255});
    }
    // Guards the test itself: the hand-built chain must have the size that the upload will demand.
    ASSERT_EQ(data.size(), TextureLevelsByteSize(kTexFormatRGBA32, 256, 64, 1, levels));
    const GLuint texture = NewTexture();
    EXPECT_EQ(UploadTextureGLES(api, texture, 2, kTexFormatRGBA32, data.data(), data.size(), 0, 256, 64, 1,
                                levels, 0),
              data.size());
    EXPECT_THAT(ReadLevel(texture, 8, 1, 1), ::testing::ElementsAre(160, 247, 0, 255));
    EXPECT_EQ(ReadLevel(texture, 3, 32, 8)[4 * 5], 60);
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each refusal must return 0, make none of the counted GL upload calls and log a single message.
TEST_F(TextureUpload, DataShorterThanTheLevelsNeedIsRefusedBeforeAnyGLCall)
{
    const GLuint texture = NewTexture();
    const std::vector<uint8_t> data(1 << 16, 0x7F);
    const size_t chain = TextureLevelsByteSize(kTexFormatRGBA32, 16, 16, 1, 5);
    const size_t volume = TextureLevelsByteSize(kTexFormatRGBA32, 8, 8, 8, 4);
    const size_t etc = TextureLevelsByteSize(kTexFormatETC2RGB, 100, 60, 1, 7);
    // The RGBA32 chain is 341 texels, or 1364 bytes. In the wrapping case five strides of SIZE_MAX
    // / 5 + 1 overflow to 4, so a plain sum for the last face would come to 1368 and seem to fit
    // the 65536 bytes given. The two INT_MAX cases likewise need sizes computed without overflow.
    const struct
    {
        const char* what;
        int dimension, format, width, height, depth, mips;
        size_t faceStride, given;
    } cases[] = {
        {"2D one byte short", 2, kTexFormatRGBA32, 16, 16, 1, 5, 0, chain - 1},
        {"cube's last face short", 4, kTexFormatRGBA32, 16, 16, 1, 5, chain, 6 * chain - 1},
        {"cube face stride wrapping the sum", 4, kTexFormatRGBA32, 16, 16, 1, 5, SIZE_MAX / 5 + 1, data.size()},
        {"3D slices counted per level", 3, kTexFormatRGBA32, 8, 8, 8, 4, 0, volume - 1},
        {"compressed by the size rule", 2, kTexFormatETC2RGB, 100, 60, 1, 7, 0, etc - 1},
        {"mip count far beyond the data", 2, kTexFormatRGBA32, 16, 16, 1, INT_MAX, 0, chain},
        {"size far beyond the data", 2, kTexFormatRGBA32, INT_MAX, INT_MAX, 1, 1, 0, data.size()},
    };
    for (const auto& c : cases)
    {
        TracingGL trace(api);
        EXPECT_EQ(UploadTextureGLES(api, texture, c.dimension, c.format, data.data(), c.given, c.faceStride,
                                    c.width, c.height, c.depth, c.mips, 0),
                  0u)
            << c.what;
        EXPECT_EQ(trace.Count("glTexImage2D") + trace.Count("glTexSubImage2D") + trace.Count("glTexStorage2D") +
                      trace.Count("glTexImage3D") + trace.Count("glCompressedTexSubImage2D"),
                  0)
            << c.what;
        EXPECT_THAT(log.TakeMessages(), ::testing::ElementsAre(HasSubstr("Texture upload refused"))) << c.what;
    }

    TracingGL trace(api);
    // A 4 by 4 RGBA32 rectangle needs 64 bytes and gets 63. The next call has the right size but
    // null data, and the third a rectangle whose byte size goes far beyond the data.
    EXPECT_FALSE(UploadTextureSubData2DGLES(api, texture, kTexFormatRGBA32, data.data(), 4 * 4 * 4 - 1, 0, 0, 0,
                                            4, 4, 0));
    EXPECT_FALSE(UploadTextureSubData2DGLES(api, texture, kTexFormatRGBA32, nullptr, 64, 0, 0, 0, 4, 4, 0));
    EXPECT_FALSE(UploadTextureSubData2DGLES(api, texture, kTexFormatETC2RGB, data.data(), data.size(), 0, 0, 0,
                                            INT_MAX, INT_MAX, 0));
    EXPECT_EQ(trace.Count("glTexSubImage2D") + trace.Count("glCompressedTexSubImage2D"), 0);
    EXPECT_EQ(log.TakeMessages().size(), 3u);
}

// Level 1 is 50 by 30, which takes 13 by 8 blocks or 832 bytes. GL raises an error when the size
// handed over differs from the whole-block size, so a clean GetError shows that the rounding is
// right at each level.
TEST_F(TextureUpload, EtcLevelsThatAreNotWholeBlocksReachTheDriverAsWholeBlocks)
{
    const size_t bytes = TextureLevelsByteSize(kTexFormatETC2RGB, 100, 60, 1, 7);
    const std::vector<uint8_t> data = PseudoRandomBytes(bytes, 7);
    const GLuint texture = NewTexture();
    EXPECT_GT(UploadTextureGLES(api, texture, 2, kTexFormatETC2RGB, data.data(), data.size(), 0, 100, 60, 1, 7, 0),
              0u);
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(InternalFormatOf(texture), static_cast<GLenum>(GL_COMPRESSED_RGB8_ETC2));
}

TEST_F(TextureUpload, EtcBlocksOfEveryModeSampleAsTheProcessorDecodersDecodeThem)
{
    using Decoder = bool (*)(uint8_t*, const uint8_t*, size_t, int, int, int, int);
    const struct
    {
        int format;
        Decoder decode;
        int blockBytes;
        bool punchThrough;
    } cases[] = {
        {kTexFormatETC2RGB, &DecodeETCImage, 8, false},
        {kTexFormatETC2RGBA1, &DecodeETC2PunchThroughImage, 8, true},
        {kTexFormatETC2RGBA8, &DecodeETC2RGBA8Image, 16, false},
    };
    const int size = 64; // 256 blocks: every mode occurs
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> blocks = PseudoRandomBytes(size_t(size / 4) * (size / 4) * c.blockBytes, 11);
        std::set<int> modes;
        // The colour block is the last eight bytes of a block; in the 16-byte format the alpha
        // block comes before it.
        for (size_t at = c.blockBytes - 8; at < blocks.size(); at += c.blockBytes)
            modes.insert(ColorBlockMode(&blocks[at], c.punchThrough) * 2 + (blocks[at + 3] & 2 ? 1 : 0));
        // The set counts pairs of mode and bit 1 of byte 3. Punch-through has four modes with the
        // bit either way, so 8. Otherwise the bit is clear in individual mode and set in the other
        // four, so 5.
        EXPECT_EQ(modes.size(), c.punchThrough ? 8u : 5u) << "format " << c.format;

        std::vector<uint8_t> expected(size_t(size) * size * 4);
        ASSERT_TRUE(c.decode(expected.data(), blocks.data(), blocks.size(), size, size, size, size));
        const GLuint texture = NewTexture();
        ASSERT_GT(UploadTextureGLES(api, texture, 2, c.format, blocks.data(), blocks.size(), 0, size, size, 1, 1, 0),
                  0u);
        // Had the upload fallen back to decoding, the comparison below would only set the
        // processor decoder against itself.
        EXPECT_NE(InternalFormatOf(texture), static_cast<GLenum>(GL_RGBA8)) << "uploaded compressed";
        EXPECT_EQ(ReadLevel(texture, 0, size, size), expected) << "format " << c.format;
    }
}

// The return value counts the decoded bytes, 16 * 16 * 4 = 1024, and not the 256 bytes of blocks
// passed in.
TEST_F(TextureUpload, EtcOnADeviceWithoutItIsDecodedWithAWarningAndSampledAsRGBA)
{
    caps.supportsTextureFormat[kTexFormatETC2RGBA8] = false;
    const int size = 16;
    const std::vector<uint8_t> blocks = PseudoRandomBytes(size_t(size / 4) * (size / 4) * 16, 3);
    std::vector<uint8_t> expected(size_t(size) * size * 4);
    DecodeETC2RGBA8Image(expected.data(), blocks.data(), blocks.size(), size, size, size, size);
    const GLuint texture = NewTexture();
    EXPECT_EQ(UploadTextureGLES(api, texture, 2, kTexFormatETC2RGBA8, blocks.data(), blocks.size(), 0, size, size,
                                1, 1, 0),
              expected.size());
    EXPECT_EQ(log.TakeConsoleText(), "WARNING: ETC2 texture format is not supported, decompressing texture\n");
    EXPECT_EQ(InternalFormatOf(texture), static_cast<GLenum>(GL_RGBA8));
    EXPECT_EQ(ReadLevel(texture, 0, size, size), expected);
}

TEST_F(TextureUpload, FormatsWithoutAGLFormOfTheirOwnAreConverted)
{
    // ARGB32 stores alpha first.
    const uint8_t argb[2 * 4] = {255, 10, 20, 30, 128, 40, 50, 60};
    const GLuint texture = NewTexture();
    UploadTextureGLES(api, texture, 2, kTexFormatARGB32, argb, sizeof(argb), 0, 2, 1, 1, 1, 0);
    EXPECT_THAT(ReadLevel(texture, 0, 2, 1), ::testing::ElementsAre(10, 20, 30, 255, 40, 50, 60, 128));

    const uint8_t update[4] = {1, 2, 3, 4};
    // Replaces only the texel at x = 1. The bytes 1, 2, 3, 4 are alpha, red, green, blue and so
    // read back as 2, 3, 4, 1, while the first texel keeps its value.
    EXPECT_TRUE(UploadTextureSubData2DGLES(api, texture, kTexFormatARGB32, update, sizeof(update), 0, 1, 0, 1, 1, 0));
    EXPECT_THAT(ReadLevel(texture, 0, 2, 1), ::testing::ElementsAre(10, 20, 30, 255, 2, 3, 4, 1));
}
} // namespace
