/*
 * Allocates, fills, updates and deletes GL textures, with a format row from m_Tables choosing the
 * GL formats and the upload route. Allocation, uploads and mipmap generation bind the texture
 * through TextureBindingScope on the update unit, while SetTextureSwizzle and CommitSparsePage
 * take no name and act on whatever is bound to the target. Rows flagged kGLFormatUsesStorage need
 * AllocateTextureStorage before UploadTextureImage, which then only writes into existing levels;
 * other rows have each level defined by the upload itself. DeleteTexture works on the per-unit
 * binding arrays shared with BindTexture.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GLTextureBindingScope.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>

namespace
{
// The smallest level a format row can hold: one block.
int MinimumLevelSize(const GLFormatRow& row, int rowIndex, int dimension)
{
    switch (rowIndex)
    {
    case 39:
    case 40:
    case 43:
    case 44:
        return 16; // PVRTC 2 bits per pixel
    case 41:
    case 42:
    case 45:
    case 46:
        return dimension == 2 ? 8 : 16; // PVRTC 4 bits per pixel
    default:
        // Block-compressed rows with the flag stop at 4, the edge of one block; all remaining rows
        // may go down to a single texel.
        return (row.flags & kGLFormatDropsSmallBlockMips) != 0 ? 4 : 1;
    }
}

// Indexed by layout, then by the channel being read, in the order R, G, B, A. Layout 5, for
// example, swaps red and blue and forces alpha to one, and layout 7 returns black with the stored
// red as alpha.
constexpr GLint kSwizzles[9][4] = {{GL_ZERO, GL_ZERO, GL_ZERO, GL_ONE},   {GL_RED, GL_ZERO, GL_ZERO, GL_ONE},
                                   {GL_RED, GL_GREEN, GL_ZERO, GL_ONE},   {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
                                   {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE},
                                   {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
                                   {GL_ALPHA, GL_RED, GL_GREEN, GL_BLUE}};
} // namespace

GLenum GLApi::FaceTarget(int dimension, int face) const
{
    // GL numbers the six cube face targets consecutively from positive X, so face 3 is positive X
    // plus 3. A face of -1, or a texture that is no cube map, gets the target of the whole
    // texture.
    if (dimension == 4 && face >= 0 && face < 6)
        return GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
    return m_Tables.TextureTarget(dimension);
}

GLuint GLApi::CreateTexture(int dimension, int formatRow, int mipCount, int width, int height, int depth)
{
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    AllocateTextureStorage(texture, dimension, formatRow, mipCount, width, height, depth);
    return texture;
}

// Returns the number of levels the texture is meant to have, which can be lower than mipCount
// because levels below the format's smallest size are dropped. The count comes from the arguments
// even if the storage already exists.
int GLApi::AllocateTextureStorage(GLuint texture, int dimension, int formatRow, int mipCount, int width,
                                  int height, int depth)
{
    const GLFormatRow& row = m_Tables.FormatRow(formatRow);
    int count = std::max(mipCount, 1);
    if (mipCount > 1)
    {
        const int smallest = MinimumLevelSize(row, formatRow, dimension);
        const int trimmed = CalculateMipCount(smallest, smallest, depth);
        // The smallest permitted level itself stays, hence the plus one. With mipCount 10 and a
        // trimmed value of 3, the levels kept are 10 - 3 + 1 = 8; a chain shorter than the trimmed
        // part keeps one level.
        count = trimmed <= mipCount ? mipCount - trimmed + 1 : 1;
    }
    TextureBindingScope bound(*this, TextureUnitForUpdate(), texture, dimension);
    const GLenum target = m_Tables.TextureTarget(dimension);
    if (m_Caps->gles.hasTextureStorage)
    {
        // Immutable storage can't be specified a second time; GL would raise an error. A texture
        // that already has it is left as it is, filters included.
        GLint immutable = 0;
        gl.GetTexParameteriv(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        if (immutable != 0)
            return count;
    }
    // GL's default minifying filter reads mipmaps, which would make a texture with one level
    // incomplete and unusable for sampling.
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, count == 1 ? GL_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (m_Caps->gles.hasMipBaseLevel)
    {
        // Limits completeness checks and sampling to the levels kept, so 8 levels give a maximum
        // level of 7. Without this GL would expect the chain to go down to 1x1.
        gl.TexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
        gl.TexParameteri(target, GL_TEXTURE_MAX_LEVEL, count - 1);
    }
    const GLenum internalFormat = static_cast<GLenum>(row.internalFormat);
    if ((row.flags & kGLFormatUsesStorage) != 0 && gl.TexStorage2D != nullptr)
    {
        // TexStorage2D on the cube map target allocates all six faces in one call, so this path
        // needs no face loop.
        if (dimension == 3 && gl.TexStorage3D != nullptr)
            gl.TexStorage3D(target, count, internalFormat, width, height, depth);
        else
            gl.TexStorage2D(target, count, internalFormat, width, height);
        return count;
    }
    const int faces = dimension == 4 ? 6 : 1;
    const bool compressed = (row.flags & kGLFormatCompressed) != 0;
    // Level 1 is OpenGL ES 2, where TexImage2D demands that the internal format equal the format;
    // sized internal formats are for the other levels.
    const GLint uploadInternal = m_Level == 1 ? row.format : row.internalFormat;
    for (int face = 0; face < faces; ++face)
    {
        const GLenum faceTarget = FaceTarget(dimension, dimension == 4 ? face : -1);
        if (compressed)
            gl.CompressedTexImage2D(faceTarget, 0, internalFormat, width, height, 0, 0, nullptr);
        else if (dimension == 3 && gl.TexImage3D != nullptr)
            gl.TexImage3D(faceTarget, 0, uploadInternal, width, height, depth, 0,
                          static_cast<GLenum>(row.format), static_cast<GLenum>(row.type), nullptr);
        else
            gl.TexImage2D(faceTarget, 0, uploadInternal, width, height, 0, static_cast<GLenum>(row.format),
                          static_cast<GLenum>(row.type), nullptr);
    }
    // The loop defined level 0 alone. Generating mipmaps makes GL allocate the rest of the chain,
    // and the contents don't matter yet because no data was given. GL can't generate levels for
    // compressed formats in general, so those wait for UploadTextureImage.
    if (!compressed && count > 1)
        gl.GenerateMipmap(target);
    return count;
}

// Replaces one whole level, of one face if the texture is a cube map. The imageSize argument
// matters to compressed rows only; for the others GL derives the size from the dimensions, format
// and type.
void GLApi::UploadTextureImage(GLuint texture, int dimension, int face, int formatRow, int level, int width,
                               int height, int depth, int imageSize, const void* data)
{
    const GLFormatRow& row = m_Tables.FormatRow(formatRow);
    TextureBindingScope bound(*this, TextureUnitForUpdate(), texture, dimension);
    const GLenum target = FaceTarget(dimension, face);
    const GLenum format = static_cast<GLenum>(row.format);
    const GLenum type = static_cast<GLenum>(row.type);
    const bool compressed = (row.flags & kGLFormatCompressed) != 0;
    // Storage made by TexStorage has fixed levels that TexImage calls may not redefine, so the
    // data goes in as a sub-image covering the full level.
    if ((row.flags & kGLFormatUsesStorage) != 0)
    {
        if (compressed)
            gl.CompressedTexSubImage2D(target, level, 0, 0, width, height,
                                       static_cast<GLenum>(row.internalFormat), imageSize, data);
        else if (dimension == 3)
            gl.TexSubImage3D(target, level, 0, 0, 0, width, height, depth, format, type, data);
        else
            gl.TexSubImage2D(target, level, 0, 0, width, height, format, type, data);
        return;
    }
    const GLint internalFormat = m_Level == 1 ? row.format : row.internalFormat;
    if (compressed)
        gl.CompressedTexImage2D(target, level, static_cast<GLenum>(row.internalFormat), width, height, 0,
                                imageSize, data);
    else if (dimension == 3)
        gl.TexImage3D(target, level, internalFormat, width, height, depth, 0, format, type, data);
    else
        gl.TexImage2D(target, level, internalFormat, width, height, 0, format, type, data);
}

// Overwrites a region of a level that must already exist. No face can be passed, so the target is
// that of the whole texture. For compressed rows GL expects the offsets to fall on block
// boundaries.
void GLApi::UploadTextureSubImage(GLuint texture, int dimension, int formatRow, int level, int x, int y,
                                  int z, int width, int height, int depth, int imageSize, const void* data)
{
    const GLFormatRow& row = m_Tables.FormatRow(formatRow);
    TextureBindingScope bound(*this, TextureUnitForUpdate(), texture, dimension);
    const GLenum target = m_Tables.TextureTarget(dimension);
    if ((row.flags & kGLFormatCompressed) != 0)
        gl.CompressedTexSubImage2D(target, level, x, y, width, height,
                                   static_cast<GLenum>(row.internalFormat), imageSize, data);
    else if (dimension == 3)
        gl.TexSubImage3D(target, level, x, y, z, width, height, depth, static_cast<GLenum>(row.format),
                         static_cast<GLenum>(row.type), data);
    else
        gl.TexSubImage2D(target, level, x, y, width, height, static_cast<GLenum>(row.format),
                         static_cast<GLenum>(row.type), data);
}

// GL derives the chain from the base level, so that level has to be filled beforehand.
void GLApi::GenerateMipmaps(GLuint texture, int dimension)
{
    TextureBindingScope bound(*this, TextureUnitForUpdate(), texture, dimension);
    gl.GenerateMipmap(m_Tables.TextureTarget(dimension));
}

// Changes the texture currently bound to the target on the active unit, so the caller binds first.
// A layout outside 0 to 8 leaves the swizzle unchanged.
void GLApi::SetTextureSwizzle(int dimension, int layout)
{
    if (layout < 0 || layout >= 9)
        return;
    const GLenum target = m_Tables.TextureTarget(dimension);
    const GLenum names[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                             GL_TEXTURE_SWIZZLE_A};
    // Channels are set one by one because OpenGL ES has no parameter that takes all four together.
    for (int channel = 0; channel < 4; ++channel)
        gl.TexParameteri(target, names[channel], kSwizzles[layout][channel]);
}

void GLApi::DeleteTexture(GLuint& texture)
{
    // Both values mean there is nothing to delete. Since the name is set to kNoName at the end, a
    // second call with the same variable does nothing.
    if (texture == 0 || texture == kNoName)
        return;
    const int previousUnit = m_ActiveUnit;
    const int units = std::min(m_Caps->maxTextureUnits, kTextureUnitCount);
    // GL may hand out a deleted name again. An entry left in m_Textures would then match the new
    // texture although that one was never bound to the unit.
    for (int unit = 0; unit < units; ++unit)
        if (m_Textures[unit] == texture)
            BindTexture(unit, 0, m_TextureDimensions[unit]);
    // Unbinding can switch the active unit, so the earlier one is put back; a negative value means
    // there was none to return to.
    if (previousUnit >= 0)
        SetActiveTextureUnit(previousUnit);
    gl.DeleteTextures(1, &texture);
    texture = kNoName;
}

// On failure the texture is untouched and sparseLevels is not written, but the tile size is still
// reported. With 128x128 tiles, 1024x512 is accepted and 1000x512 refused, as 1000 leaves a
// remainder of 104.
bool GLApi::CreateSparseTexture(GLuint texture, int dimension, int formatRow, int mipCount, int width,
                                int height, int& tileWidth, int& tileHeight, int& sparseLevels)
{
    const GLenum target = m_Tables.TextureTarget(dimension);
    const GLenum internalFormat = static_cast<GLenum>(m_Tables.FormatRow(formatRow).internalFormat);
    GLint tile[2] = {0, 0};
    gl.GetInternalformativ(target, internalFormat, GL_VIRTUAL_PAGE_SIZE_X_EXT, 1, &tile[0]);
    gl.GetInternalformativ(target, internalFormat, GL_VIRTUAL_PAGE_SIZE_Y_EXT, 1, &tile[1]);
    tileWidth = tile[0];
    tileHeight = tile[1];
    // A driver answering no tile size has no sparse storage for the format.
    if (tileWidth <= 0 || tileHeight <= 0 || width % tileWidth != 0 || height % tileHeight != 0)
    {
        ReportLogMessage(
            FormatString("Sparse textures on OpenGL must be multiple of tile size. Tile size for this "
                         "format is %ix%i; trying to create texture of size %ix%i",
                         tileWidth, tileHeight, width, height)
                .c_str(),
            0, "", 0, kLogModeError);
        return false;
    }
    TextureBindingScope bound(*this, TextureUnitForUpdate(), texture, dimension);
    // The sparse flag must be set before TexStorage2D, because it decides how the storage is
    // created and can't change afterwards.
    gl.TexParameteri(target, GL_TEXTURE_SPARSE_EXT, 1);
    gl.TexStorage2D(target, mipCount, internalFormat, width, height);
    GLint levels = 0;
    gl.GetTexParameteriv(target, GL_NUM_SPARSE_LEVELS_EXT, &levels);
    sparseLevels = levels;
    if (sparseLevels < mipCount)
    {
        // Levels from sparseLevels on are too small for separate pages and form the mip tail,
        // which is committed here at once. For a width of 1024 and 3 sparse levels the region is
        // 1024 >> 3 = 128 wide. The shift is held to 0 to 31, as larger shifts of an int are
        // undefined.
        const int shift = std::min(std::max(sparseLevels, 0), 31);
        CommitSparsePage(dimension, sparseLevels, 0, 0, 0, std::max(width >> shift, 1),
                         std::max(height >> shift, 1), 1, true);
    }
    return true;
}

// Gives memory to a region of the bound sparse texture, or takes it back when commit is false.
// Does nothing if the context lacks the entry point.
void GLApi::CommitSparsePage(int dimension, int level, int x, int y, int z, int width, int height, int depth,
                             bool commit)
{
    if (gl.TexPageCommitment != nullptr)
        gl.TexPageCommitment(m_Tables.TextureTarget(dimension), level, x, y, z, width, height, depth,
                             commit ? GL_TRUE : GL_FALSE);
}
