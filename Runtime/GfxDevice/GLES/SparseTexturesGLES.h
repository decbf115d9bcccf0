#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>

class GLApi;

// The device's sparse textures: per texture id the size, tile size and the
// levels whose pages are committed tile by tile.
class SparseTexturesGLES
{
public:
    struct TileSize
    {
        int width = 1;
        int height = 1;
    };

    // Gives `texture` page-committed storage; 1 x 1 tiles and no entry when
    // the context cannot.
    TileSize Create(GLApi& api, TextureID id, GLuint texture, int width, int height, int format, int mipCount,
                    int colorSpace);
    // Commits the tile's page (decommits it without data) where the level is
    // tiled, and uploads the data into it. Unknown ids are ignored.
    void UploadTile(GLApi& api, TextureID id, GLuint texture, int tileX, int tileY, int mip, const void* data,
                    size_t dataSize);
    void Forget(TextureID id) { m_Entries.erase(id); }
    bool Contains(TextureID id) const { return m_Entries.count(id) != 0; }

private:
    struct Entry
    {
        int width, height;
        int tileWidth, tileHeight;
        int tiledLevels;
        int format;
        int colorSpace;
    };
    std::map<TextureID, Entry> m_Entries;
};
