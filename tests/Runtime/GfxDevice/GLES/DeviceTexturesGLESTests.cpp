/*
 * Checks how textures and built-in samplers are bound to numbered units, and how sparse textures
 * are created. The unit tests run on real GL and use a TracingGL to count the calls that repeated
 * settings save. The sparse test swaps some entry points of the api's function table for
 * SparseDriver's functions, which answer with values the test sets and record the pages committed,
 * and puts the real table back at the end.
 */
#include "Runtime/GfxDevice/GLES/DeviceTextureUnitsGLES.h"

#include "Runtime/Textures/TextureFormatInfo.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
class DeviceTextures : public GLApiOnMesa
{
protected:
    // Makes a 4x4 RGBA texture and remembers it for TearDown, so tests never delete these
    // themselves.
    GLuint Texture()
    {
        const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
        textures.push_back(api.CreateTexture(2, row, 1, 4, 4, 1));
        return textures.back();
    }
    void TearDown() override
    {
        // The textures are deleted before the base tear-down, while the api is still there to do
        // it.
        for (GLuint texture : textures)
        {
            GLuint name = texture;
            api.DeleteTexture(name);
        }
        GLApiOnMesa::TearDown();
    }
    std::vector<GLuint> textures;
};

TEST_F(DeviceTextures, ATextureTheUnitHoldsIsNotBoundAgainUntilTheUnitsAreReset)
{
    DeviceTextureUnitsGLES units(api);
    const GLuint first = Texture();
    const GLuint second = Texture();
    // Created after the textures, so binds made while creating them are not counted.
    TracingGL trace(api);
    ASSERT_TRUE(units.SetDeviceTexture(0, first, 2, DeviceTextureUnitsGLES::kBilinearClamp));
    ASSERT_TRUE(units.SetDeviceTexture(3, second, 2, DeviceTextureUnitsGLES::kBilinearClamp));
    EXPECT_EQ(trace.Count("glBindTexture"), 2);
    units.SetDeviceTexture(0, first, 2, DeviceTextureUnitsGLES::kBilinearClamp);
    EXPECT_EQ(trace.Count("glBindTexture"), 2);
    EXPECT_EQ(units.GetHighestUnit(), 3);

    // Both the unit table and the api's own GL state are reset, so neither may go on assuming that
    // the texture or sampler is still bound. The trace restarts after that, leaving only the calls
    // of the next set.
    units.ResetDeviceTextures();
    api.ResetGLState(0, m_VertexArray);
    trace.Reset();
    units.SetDeviceTexture(0, first, 2, DeviceTextureUnitsGLES::kBilinearClamp);
    EXPECT_EQ(trace.Count("glBindTexture"), 1);
    EXPECT_EQ(trace.Count("glBindSampler"), 1) << "the sampler state is sent again too";
    // Units 32 and -1 lie just outside the two ends of the table; both must be refused through the
    // return value.
    EXPECT_FALSE(units.SetDeviceTexture(32, first, 2, 0)) << "past the table";
    EXPECT_FALSE(units.SetDeviceTexture(-1, first, 2, 0));
}

TEST_F(DeviceTextures, SamplerStatesBindFourBuiltInSamplersMadeOnFirstUse)
{
    DeviceTextureUnitsGLES units(api);
    const GLuint texture = Texture();
    const struct
    {
        int state;
        GLint minFilter;
        GLint wrap;
    } cases[] = {{DeviceTextureUnitsGLES::kPointClamp, GL_NEAREST, GL_CLAMP_TO_EDGE},
                 {DeviceTextureUnitsGLES::kBilinearClamp, GL_LINEAR, GL_CLAMP_TO_EDGE},
                 {DeviceTextureUnitsGLES::kPointRepeat, GL_NEAREST, GL_REPEAT},
                 {DeviceTextureUnitsGLES::kBilinearRepeat, GL_LINEAR, GL_REPEAT}};
    std::vector<GLint> samplers;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        units.SetDeviceTexture(1, texture, 2, c.state);
        GLint sampler = 0;
        // GL_SAMPLER_BINDING is answered for the active unit, so the unit that was just set has to
        // be made active first.
        api.SetActiveTextureUnit(1);
        api.gl.GetIntegerv(GL_SAMPLER_BINDING, &sampler);
        ASSERT_NE(sampler, 0);
        GLint value = 0;
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, c.minFilter);
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, c.wrap);
        samplers.push_back(sampler);
    }
    // All four samplers exist by now, so a known state on a unit not used before must reuse one
    // and generate nothing.
    TracingGL trace(api);
    units.SetDeviceTexture(2, texture, 2, DeviceTextureUnitsGLES::kPointClamp);
    EXPECT_EQ(trace.Count("glGenSamplers"), 0) << "made once, shared by the units";
    units.SetDeviceTexture(2, texture, 2, DeviceTextureUnitsGLES::kNoSamplerState);
    // Starts at -1 so that a query that writes nothing cannot pass for the expected 0.
    GLint sampler = -1;
    api.SetActiveTextureUnit(2);
    api.gl.GetIntegerv(GL_SAMPLER_BINDING, &sampler);
    EXPECT_EQ(sampler, 0) << "any other state binds no sampler";
    EXPECT_THAT(samplers, ::testing::Each(::testing::Gt(0)));
}

// Stand-ins for the sparse-texture entry points Mesa's software driver
// lacks: a fixed tile size, the sparse levels the test sets, and a record
// of committed pages.
struct SparseDriver
{
    static inline GLint tile = 256;
    static inline GLint sparseLevels = 0;
    static inline std::vector<std::vector<GLint>> commits;

    // Answers any format query with the same number, so tiles are square; 0 plays a format that
    // has no tiles.
    static void GL_APIENTRY InternalFormat(GLenum, GLenum, GLenum, GLsizei, GLint* value) { *value = tile; }
    static void GL_APIENTRY TextureParameter(GLenum, GLenum pname, GLint* value)
    {
        if (pname == GL_NUM_SPARSE_LEVELS_EXT)
            *value = sparseLevels;
    }
    static void GL_APIENTRY Parameter(GLenum, GLenum, GLint) {}
    static void GL_APIENTRY Storage(GLenum, GLsizei, GLenum, GLsizei, GLsizei) {}
    static void GL_APIENTRY Commit(GLenum, GLint level, GLint x, GLint y, GLint z, GLsizei width,
                                   GLsizei height, GLsizei depth, GLboolean commit)
    {
        // Recorded in argument order: level, x, y, z, width, height, depth, then the commit flag.
        commits.push_back({level, x, y, z, width, height, depth, commit});
    }
};

TEST_F(DeviceTextures, SparseTexturesTakeWholeTilesAndCommitTheirMipTail)
{
    // The whole table is copied before the first replacement, so one assignment at the end
    // restores each entry, and the texture is then deleted with the real functions.
    const GLFunctions real = api.gl;
    api.gl.GetInternalformativ = &SparseDriver::InternalFormat;
    api.gl.GetTexParameteriv = &SparseDriver::TextureParameter;
    api.gl.TexParameteri = &SparseDriver::Parameter;
    api.gl.TexStorage2D = &SparseDriver::Storage;
    api.gl.TexPageCommitment = &SparseDriver::Commit;
    const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
    GLuint texture = 0;
    api.gl.GenTextures(1, &texture);

    int tileWidth = 0, tileHeight = 0, levels = 0;
    {
        LogCapture log;
        // 1000 is 3 * 256 + 232, so neither side is a whole number of tiles and the call must
        // refuse.
        EXPECT_FALSE(api.CreateSparseTexture(texture, 2, row, 5, 1000, 1000, tileWidth, tileHeight, levels));
        EXPECT_THAT(
            log.TakeMessages(),
            ::testing::ElementsAre("Sparse textures on OpenGL must be multiple of tile size. Tile size for "
                                   "this format is 256x256; trying to create texture of size 1000x1000"));
    }
    SparseDriver::tile = 0;
    {
        LogCapture log;
        EXPECT_FALSE(api.CreateSparseTexture(texture, 2, row, 5, 1024, 1024, tileWidth, tileHeight, levels))
            << "a format without tiles is refused, not divided by";
        EXPECT_EQ(log.TakeMessages().size(), 1u);
    }
    SparseDriver::tile = 256;
    SparseDriver::sparseLevels = 3;
    // 1024x512 is 4 by 2 tiles. With three sparse levels, 0 to 2 are paged and the mip tail starts
    // at level 3, whose size is 1024 >> 3 = 128 by 512 >> 3 = 64.
    ASSERT_TRUE(api.CreateSparseTexture(texture, 2, row, 11, 1024, 512, tileWidth, tileHeight, levels));
    EXPECT_EQ(tileWidth, 256);
    EXPECT_EQ(levels, 3);
    // Exactly one commit is expected although the tail runs on to level 10, and none may be left
    // from the two refused calls above.
    EXPECT_THAT(SparseDriver::commits,
                ::testing::ElementsAre(std::vector<GLint>{3, 0, 0, 0, 128, 64, 1, GL_TRUE}));
    // The record only grows, so it is emptied before the next case. There all 11 levels are
    // sparse, which leaves no tail to commit.
    SparseDriver::commits.clear();
    SparseDriver::sparseLevels = 11;
    ASSERT_TRUE(api.CreateSparseTexture(texture, 2, row, 11, 1024, 512, tileWidth, tileHeight, levels));
    EXPECT_TRUE(SparseDriver::commits.empty()) << "no mip tail";
    api.gl = real;
    api.DeleteTexture(texture);
}
} // namespace
