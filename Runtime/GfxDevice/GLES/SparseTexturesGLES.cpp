/*
 * Remembers, per texture id, the tile size and the number of page-tiled levels, and uses them to
 * turn tile coordinates into texel rectangles. UploadTile acts only on ids for which Create
 * succeeded; it commits or decommits the page, then passes the texels on to the sub-image upload.
 */
#include "Runtime/GfxDevice/GLES/SparseTexturesGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GLTextureBindingScope.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include <algorithm>

namespace
{
constexpr int kUpdateUnit = 0;
constexpr int kColorSpaceSRGB = 1;
} // namespace

SparseTexturesGLES::TileSize SparseTexturesGLES::Create(GLApi& api, TextureID id, GLuint texture, int width,
                                                        int height, int format, int mipCount, int colorSpace)
{
    // Dropped first, so a failed creation cannot leave the entry of an earlier texture under this
    // id.
    Forget(id);
    const int row = api.GetTables().TextureFormatRow(UploadFormatFor(api.GetCaps(), format),
                                                     colorSpace == kColorSpaceSRGB);
    TileSize tile;
    int tiledLevels = 0;
    if (!api.CreateSparseTexture(texture, 2, row, std::max(mipCount, 1), width, height, tile.width, tile.height,
                                 tiledLevels))
        return TileSize();
    m_Entries[id] = Entry{width, height, tile.width, tile.height, tiledLevels, format, colorSpace};
    return tile;
}

void SparseTexturesGLES::UploadTile(GLApi& api, TextureID id, GLuint texture, int tileX, int tileY, int mip,
                                    const void* data, size_t dataSize)
{
    const auto found = m_Entries.find(id);
    // The mip is used as a shift count below, and shifting an int by 32 or more is undefined.
    if (found == m_Entries.end() || mip < 0 || mip > 31)
        return;
    const Entry& entry = found->second;
    const int x = tileX * entry.tileWidth;
    const int y = tileY * entry.tileHeight;
    // The page is committed before the upload, because writes to uncommitted pages are lost.
    if (mip < entry.tiledLevels)
    {
        TextureBindingScope bound(api, kUpdateUnit, texture, 2);
        api.CommitSparsePage(2, mip, x, y, 0, entry.tileWidth, entry.tileHeight, 1, data != nullptr);
    }
    if (data == nullptr)
        return;
    // A level smaller than a tile shrinks the rectangle: width 256 at mip 2 is 64, so a 128-wide
    // tile uploads 64 texels.
    const int width = std::min(entry.tileWidth, std::max(1, entry.width >> mip));
    const int height = std::min(entry.tileHeight, std::max(1, entry.height >> mip));
    UploadTextureSubData2DGLES(api, texture, entry.format, static_cast<const uint8_t*>(data), dataSize, mip, x, y,
                               width, height, entry.colorSpace);
}
