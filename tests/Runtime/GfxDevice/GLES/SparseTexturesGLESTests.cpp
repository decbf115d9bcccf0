/*
 * Drives sparse texture creation and tile uploads with four GL entry points replaced, so that page
 * sizes, the number of tiled levels and page commitments are under the control of the test. The
 * texture itself is a real Mesa texture, and the uploads go to it and are counted. The recorded
 * commitments show which pages were asked for or given back, and the records are cleared between
 * steps so that each check sees only its own calls.
 */
#include "Runtime/GfxDevice/GLES/SparseTexturesGLES.h"

#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
// Mesa has no sparse storage: the page queries and commitments are answered
// here as a driver with 32 x 32 pages and two tiled levels would.
struct SparseDriver
{
    // GL entry points are plain functions with no object behind them, so the state is static. It
    // outlives a test, which is why SetUp clears it.
    static inline std::vector<std::vector<int>> commits;
    static inline PFNGLGETTEXPARAMETERIVPROC realGetTexParameteriv = nullptr;
    static inline PFNGLTEXPARAMETERIPROC realTexParameteri = nullptr;

    static void GetInternalformativ(GLenum, GLenum, GLenum name, GLsizei, GLint* value)
    {
        *value = name == GL_VIRTUAL_PAGE_SIZE_X_EXT || name == GL_VIRTUAL_PAGE_SIZE_Y_EXT ? 32 : 0;
    }
    // Only the count of sparse levels is made up; other queries go on to the real function.
    static void GetTexParameteriv(GLenum target, GLenum name, GLint* value)
    {
        if (name == GL_NUM_SPARSE_LEVELS_EXT)
            *value = 2;
        else
            realGetTexParameteriv(target, name, value);
    }
    // The sparse switch is swallowed, since a driver without the extension would answer it with an
    // error; other parameters reach Mesa.
    static void TexParameteri(GLenum target, GLenum name, GLint value)
    {
        if (name != GL_TEXTURE_SPARSE_EXT)
            realTexParameteri(target, name, value);
    }
    static void TexPageCommitment(GLenum, GLint level, GLint x, GLint y, GLint, GLsizei width, GLsizei height,
                                  GLsizei, GLboolean commit)
    {
        // The order the tests compare: level, x, y, width, height, and 1 to commit or 0 to
        // release. The z offset and depth are left out.
        commits.push_back({level, x, y, width, height, commit});
    }
};

class SparseTextures : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        SparseDriver::commits.clear();
        // The real functions have to be saved before the table is changed, or the replacements
        // would end up calling themselves.
        SparseDriver::realGetTexParameteriv = api.gl.GetTexParameteriv;
        SparseDriver::realTexParameteri = api.gl.TexParameteri;
        api.gl.GetInternalformativ = &SparseDriver::GetInternalformativ;
        api.gl.GetTexParameteriv = &SparseDriver::GetTexParameteriv;
        api.gl.TexParameteri = &SparseDriver::TexParameteri;
        api.gl.TexPageCommitment = &SparseDriver::TexPageCommitment;
        api.gl.GenTextures(1, &texture);
        log.Take();
    }
    void TearDown() override
    {
        api.DeleteTexture(texture);
        GLApiOnMesa::TearDown();
    }

    GLuint texture = 0;
    SparseTexturesGLES sparse;
    LogCapture log;
};

TEST_F(SparseTextures, TilesAreCommittedOnTiledLevelsAndUploadedOnEveryLevel)
{
    // Four levels from 128 x 64 are 128 x 64, 64 x 32, 32 x 16 and 16 x 8. With two of them tiled,
    // the tail starts at level 2, whose 32 x 16 is the one commitment expected.
    const SparseTexturesGLES::TileSize tile = sparse.Create(api, 41, texture, 128, 64, kTexFormatRGBA32, 4, 0);
    EXPECT_EQ(tile.width, 32);
    EXPECT_EQ(tile.height, 32);
    ASSERT_TRUE(sparse.Contains(41));
    // The mip tail below the tiled levels is committed at creation.
    EXPECT_THAT(SparseDriver::commits, ::testing::ElementsAre(std::vector<int>{2, 0, 0, 32, 16, 1}));

    const std::vector<uint8_t> pixels(32 * 32 * 4, 0x80);
    SparseDriver::commits.clear();
    TracingGL trace(api);
    // Tile coordinates count tiles, not texels: tile (1, 1) of 32 x 32 starts at texel (32, 32).
    // Its page is committed and its data uploaded.
    sparse.UploadTile(api, 41, texture, 1, 1, 0, pixels.data(), pixels.size());
    EXPECT_THAT(SparseDriver::commits, ::testing::ElementsAre(std::vector<int>{0, 32, 32, 32, 32, 1}));
    EXPECT_EQ(trace.Count("glTexSubImage2D"), 1);

    SparseDriver::commits.clear();
    trace.Reset();
    sparse.UploadTile(api, 41, texture, 0, 0, 3, pixels.data(), pixels.size());
    EXPECT_TRUE(SparseDriver::commits.empty()) << "level 3 is not tiled";
    EXPECT_EQ(trace.Count("glTexSubImage2D"), 1);

    // Null data releases the tile: the last recorded value is 0.
    sparse.UploadTile(api, 41, texture, 2, 0, 1, nullptr, 0);
    EXPECT_THAT(SparseDriver::commits, ::testing::ElementsAre(std::vector<int>{1, 64, 0, 32, 32, 0}));

    // Short tile data is refused like any upload.
    trace.Reset();
    // An RGBA32 tile of 32 x 32 needs 4096 bytes, so 100 are too few and one message is logged.
    sparse.UploadTile(api, 41, texture, 0, 0, 0, pixels.data(), 100);
    EXPECT_EQ(trace.Count("glTexSubImage2D"), 0);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
}

TEST_F(SparseTextures, UnknownIdsAndSizesThatAreNotWholeTilesLeaveNoEntry)
{
    TracingGL trace(api);
    // An id that was not created is ignored, without an upload or a commitment.
    sparse.UploadTile(api, 99, texture, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(trace.Count("glTexSubImage2D"), 0);
    EXPECT_TRUE(SparseDriver::commits.empty());

    // A width of 100 is three tiles of 32 and 4 texels over. The refusal shows as a tile size of 1
    // x 1 and no entry for the id.
    const SparseTexturesGLES::TileSize tile = sparse.Create(api, 42, texture, 100, 64, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(tile.width, 1);
    EXPECT_EQ(tile.height, 1);
    EXPECT_FALSE(sparse.Contains(42));
    EXPECT_THAT(log.TakeMessages(), ::testing::ElementsAre(::testing::HasSubstr("multiple of tile size")));
}
} // namespace
