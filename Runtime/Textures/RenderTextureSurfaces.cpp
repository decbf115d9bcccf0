#include "Runtime/Textures/RenderTextureSurfaces.h"

#include <algorithm>
#include <unordered_map>

namespace
{
std::vector<RenderTexture*>& LinkedTextures()
{
    static std::vector<RenderTexture*> textures;
    return textures;
}

std::unordered_map<const RenderSurfaceBase*, RenderTexture*>& SurfaceMap()
{
    static std::unordered_map<const RenderSurfaceBase*, RenderTexture*> map;
    return map;
}
} // namespace

void LinkRenderTexture(RenderTexture& texture)
{
    UnlinkRenderTexture(texture);
    LinkedTextures().push_back(&texture);
}

void UnlinkRenderTexture(RenderTexture& texture)
{
    std::vector<RenderTexture*>& textures = LinkedTextures();
    textures.erase(std::remove(textures.begin(), textures.end(), &texture), textures.end());
}

std::vector<RenderTexture*> GetLinkedRenderTextures()
{
    return LinkedTextures();
}

void MapRenderTextureSurface(RenderSurfaceBase* surface, RenderTexture* texture)
{
    if (surface != nullptr)
        SurfaceMap()[surface] = texture;
}

void UnmapRenderTextureSurface(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        SurfaceMap().erase(surface);
}

RenderTexture* FindRenderTextureBySurface(const RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return nullptr;
    const auto found = SurfaceMap().find(surface);
    return found != SurfaceMap().end() ? found->second : nullptr;
}
