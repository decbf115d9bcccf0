/*
 * Resolves color surfaces in cases where no resolve texture can be handed over, and checks that
 * the destination is unchanged. Registry is an in-memory texture table, ColorSurface builds a
 * record through MetalRenderSurfaces, and the test compares both the destination's texture and the
 * registered one with the pointer saved before the resolve.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderSurfaces.h"
#include "platform/metal/Device.h"
#include "platform/metal/Texture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// Ids it hands out start at 101, clear of the fixed 7 and 8 that the test uses.
class Registry : public MetalSurfaceTextures
{
public:
    TextureID CreateTextureID() override { return ++lastId; }
    void RegisterTexture(TextureID id, std::shared_ptr<metalkit::Texture> texture) override
    {
        registered[id] = std::move(texture);
    }
    void DeleteTexture(TextureID id) override { registered.erase(id); }

    TextureID lastId = 100;
    std::map<TextureID, std::shared_ptr<metalkit::Texture>> registered;
};

using Record = std::unique_ptr<RenderSurfaceMetal, void (*)(RenderSurfaceBase*)>;

// CreateColorSurface works from the record, so id, size and samples are filled in first. The
// deleter travels with the pointer: the caller owns the record and frees it through DeleteRecord.
Record ColorSurface(MetalRenderSurfaces& surfaces, int samples, TextureID id)
{
    Record surface{MetalRenderSurfaces::NewRecord(true), &MetalRenderSurfaces::DeleteRecord};
    surface->textureID = id;
    surface->width = 32;
    surface->height = 16;
    surface->samples = samples;
    surface->dim = 2;
    surfaces.CreateColorSurface(*surface, 0);
    return surface;
}

// Resolving takes the source's resolve texture. A source without one (a
// single-sample surface), or a surface resolved into itself, has nothing to
// hand over: the destination keeps the texture it renders to and samples.
TEST(MetalSurfaceResolveAlias, ResolvingWithoutAResolveTextureLeavesTheDestinationWhole)
{
    metalkit::Device device{"resolve device"};
    Registry registry;
    MetalRenderSurfaces surfaces{device, registry};
    struct Case
    {
        const char* name;
        int sourceSamples;
        bool intoItself;
    };
    const Case cases[] = {
        {"a single-sample source", 1, false},
        {"a single-sample surface into itself", 1, true},
        {"a multisampled surface into itself", 4, true},
    };
    for (const Case& c : cases)
    {
        Record source = ColorSurface(surfaces, c.sourceSamples, 7);
        Record other = ColorSurface(surfaces, 1, 8);
        RenderSurfaceMetal& destination = c.intoItself ? *source : *other;
        // A shared copy keeps the old texture alive, so its address cannot be reused by a new one
        // and compare equal.
        const std::shared_ptr<metalkit::Texture> before = destination.texture;
        const TextureID id = destination.textureID;
        ASSERT_NE(before, nullptr) << c.name;
        surfaces.ResolveColorSurface(*source, destination);
        EXPECT_EQ(destination.texture, before) << c.name;
        // An id that was no longer registered would yield a null entry here and fail as well,
        // since before is not null.
        EXPECT_EQ(registry.registered[id], before) << c.name << ": samplers keep reading it";
    }
}
} // namespace
