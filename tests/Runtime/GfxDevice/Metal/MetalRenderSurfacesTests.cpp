/*
 * Checks how surface records get their Metal textures, share them and let them go.
 * MetalRenderSurfaces creates textures on the device and announces them to a registry under the
 * surface's texture id; a test double stands in for that registry and logs what was deleted.
 * Render textures are created from a filled-in record, while textures supplied from outside are
 * wrapped in records that can be reused from frame to frame. Ownership is shared, so a texture
 * lives until the last record and the registry have dropped it.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderSurfaces.h"
#include "platform/metal/Device.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
using metalkit::PixelFormat;
using metalkit::TextureType;

// The device's texture registry, as the surfaces see it.
class RegistryDouble : public MetalSurfaceTextures
{
public:
    // Ids start at 101, so a generated one is never 0, the value that means no texture id, and
    // does not collide with the small ids the tests pick by hand.
    TextureID CreateTextureID() override { return ++lastId; }
    void RegisterTexture(TextureID id, std::shared_ptr<metalkit::Texture> texture) override
    {
        // Registering under a known id replaces the earlier texture. The map owns a reference,
        // which keeps a texture alive until its id is deleted or registered again.
        registered[id] = std::move(texture);
    }
    void DeleteTexture(TextureID id) override
    {
        registered.erase(id);
        // Deletions are logged even for an id that was not registered, so a surplus delete makes
        // the list comparisons fail.
        deleted.push_back(id);
    }

    TextureID lastId = 100;
    std::map<TextureID, std::shared_ptr<metalkit::Texture>> registered;
    std::vector<TextureID> deleted;
};

class MetalRenderSurfacesTest : public ::testing::Test
{
protected:
    // A render texture's surface as the base device fills it before the platform part.
    std::unique_ptr<RenderSurfaceMetal, void (*)(RenderSurfaceBase*)>
    Surface(bool isColor, int width, int height, int samples, uint32_t flags = 0, TextureID id = 0)
    {
        // The record comes from NewRecord and must go back through DeleteRecord, so the smart
        // pointer carries that function as its deleter.
        RenderSurfaceMetal* surface = MetalRenderSurfaces::NewRecord(isColor);
        surface->textureID = id;
        surface->width = width;
        surface->height = height;
        surface->samples = samples;
        surface->flags = flags;
        surface->dim = 2;
        return {surface, &MetalRenderSurfaces::DeleteRecord};
    }

    // The surfaces object is built from the device and the registry, so both are declared before
    // it: members are constructed in this order and destroyed in reverse.
    metalkit::Device device{"surfaces device"};
    RegistryDouble registry;
    MetalRenderSurfaces surfaces{device, registry};
};

TEST_F(MetalRenderSurfacesTest, EachRenderTextureFormatGetsItsPixelFormat)
{
    struct Case
    {
        int format;
        bool sRGB;
        PixelFormat expected;
    };
    // The sRGB request matters only where Metal has such a variant: format 2 stays RGBA16Float
    // when asked for sRGB. Formats 0 and 20 share the BGRA layout, and values outside the table,
    // such as -1 and 21, give Invalid rather than reading past its ends.
    const Case cases[] = {
        {0, false, PixelFormat::BGRA8Unorm},   {0, true, PixelFormat::BGRA8Unorm_sRGB},
        {7, false, PixelFormat::RGBA8Unorm},   {7, true, PixelFormat::RGBA8Unorm_sRGB},
        {2, true, PixelFormat::RGBA16Float},   {4, false, PixelFormat::B5G6R5Unorm},
        {5, false, PixelFormat::ABGR4Unorm},   {6, false, PixelFormat::A1BGR5Unorm},
        {9, false, PixelFormat::RG11B10Float}, {16, true, PixelFormat::R8Unorm_sRGB},
        {19, false, PixelFormat::R32Uint},     {20, true, PixelFormat::BGRA8Unorm_sRGB},
        {1, false, PixelFormat::Invalid},      {3, false, PixelFormat::Invalid},
        {10, true, PixelFormat::Invalid},      {21, false, PixelFormat::Invalid},
        {-1, false, PixelFormat::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MetalPixelFormatForRenderTexture(c.format, c.sRGB), c.expected)
            << c.format << " " << c.sRGB;
}

TEST_F(MetalRenderSurfacesTest, EveryRenderableFormatMakesATextureMetalTakes)
{
    for (int format = 0; format <= 20; ++format)
    {
        for (bool sRGB : {false, true})
        {
            const PixelFormat expected = MetalPixelFormatForRenderTexture(format, sRGB);
            if (expected == PixelFormat::Invalid)
                continue;
            // Every round uses id 7, so the registry check below also shows that a newer texture
            // replaces the older one under the same id.
            auto surface = Surface(true, 64, 32, 1, sRGB ? kSurfaceSRGB : 0u, 7);
            EXPECT_TRUE(surfaces.CreateColorSurface(*surface, format));
            ASSERT_NE(surface->texture, nullptr) << format << " " << sRGB;
            EXPECT_EQ(MetalRenderSurfaces::ColorFormat(surface.get()), expected);
            EXPECT_EQ(registry.registered[7], surface->texture) << "found under the render texture's id";
        }
    }
    // A pixel format or descriptor that Metal rejects would leave an entry here even if a texture
    // came back.
    EXPECT_TRUE(device.Validation().Errors().empty());
}

TEST_F(MetalRenderSurfacesTest, MultisampledColourGetsAResolveTextureThatResolvingMakesTheTarget)
{
    struct Case
    {
        int requested;
        TextureType type;
        metalkit::NSUInteger samples;
        bool resolve;
    };
    // A request for 8 samples ends up with 4. Only counts above 1 get a resolve texture, because a
    // multisampled texture cannot be sampled like an ordinary one.
    const Case cases[] = {
        {1, TextureType::Type2D, 1, false},
        {2, TextureType::Type2DMultisample, 2, true},
        {4, TextureType::Type2DMultisample, 4, true},
        {8, TextureType::Type2DMultisample, 4, true},
    };
    for (const Case& c : cases)
    {
        auto source = Surface(true, 128, 64, c.requested, kSurfaceMipmapped);
        surfaces.CreateColorSurface(*source, 0);
        ASSERT_NE(source->texture, nullptr) << c.requested;
        EXPECT_EQ(source->texture->textureType(), c.type) << c.requested;
        EXPECT_EQ(source->texture->sampleCount(), c.samples) << c.requested;
        ASSERT_EQ(source->secondTexture != nullptr, c.resolve) << c.requested;
        if (!c.resolve)
        {
            // From 128 down to 1 there are 8 levels: 128, 64, 32, 16, 8, 4, 2, 1. The longer side
            // decides. Multisampled textures have no mip chain, so the flag is checked for the
            // single-sampled case only.
            EXPECT_EQ(source->texture->mipmapLevelCount(), 8u) << "the full chain of 128 x 64";
            continue;
        }
        EXPECT_EQ(source->secondTexture->textureType(), TextureType::Type2D);
        EXPECT_EQ(source->secondTexture->sampleCount(), 1u);
        EXPECT_EQ(source->secondTexture->width(), 128u);

        auto destination = Surface(true, 128, 64, 1, 0, 42);
        // Nothing is copied: the destination takes over the already resolved texture, and its id
        // 42 is pointed at it so that lookups by id find the same one.
        surfaces.ResolveColorSurface(*source, *destination);
        EXPECT_EQ(destination->texture, source->secondTexture);
        EXPECT_EQ(registry.registered[42], source->secondTexture) << "samplers of the destination read it";
    }
    EXPECT_TRUE(device.Validation().Errors().empty());
}

TEST_F(MetalRenderSurfacesTest, DepthFormatsChooseDepthAndStencilTextures)
{
    struct Case
    {
        int depthFormat;
        PixelFormat depth, stencil;
    };
    // Format 0 creates no depth texture, 1 creates depth alone, and 2 adds stencil as a separate
    // texture in secondTexture.
    const Case cases[] = {
        {0, PixelFormat::Invalid, PixelFormat::Invalid},
        {1, PixelFormat::Depth32Float, PixelFormat::Invalid},
        {2, PixelFormat::Depth32Float, PixelFormat::Stencil8},
    };
    for (const Case& c : cases)
    {
        auto surface = Surface(false, 64, 64, 4);
        EXPECT_TRUE(surfaces.CreateDepthSurface(*surface, c.depthFormat));
        EXPECT_EQ(MetalRenderSurfaces::ColorFormat(surface.get()), c.depth) << c.depthFormat;
        EXPECT_EQ(MetalRenderSurfaces::StencilFormat(surface.get()), c.stencil) << c.depthFormat;
        // Attachments of one pass must agree on their sample count, so a single-sampled stencil
        // texture could not be used beside 4-sample depth.
        if (surface->secondTexture)
            EXPECT_EQ(surface->secondTexture->sampleCount(), 4u) << "stencil samples as depth does";
    }
}

TEST_F(MetalRenderSurfacesTest, ASurfaceWithoutPlatformPartNeverGetsTextures)
{
    auto color = Surface(true, 64, 64, 1, kSurfacePlatformFailed, 9);
    auto depth = Surface(false, 64, 64, 1, kSurfacePlatformFailed);
    // Both calls report success without creating anything: a surface flagged this way is a valid
    // state, and callers recognise it by its missing textures and Invalid format.
    EXPECT_TRUE(surfaces.CreateColorSurface(*color, 0));
    EXPECT_TRUE(surfaces.CreateDepthSurface(*depth, 2));
    EXPECT_EQ(color->texture, nullptr);
    EXPECT_EQ(depth->texture, nullptr);
    EXPECT_EQ(depth->secondTexture, nullptr);
    EXPECT_TRUE(registry.registered.empty());
    EXPECT_EQ(MetalRenderSurfaces::ColorFormat(color.get()), PixelFormat::Invalid);
    EXPECT_EQ(MetalRenderSurfaces::ColorFormat(nullptr), PixelFormat::Invalid);

    // A colour surface has no stencil format, even with a resolve texture.
    auto multisampled = Surface(true, 64, 64, 2);
    // The second slot holds a resolve texture for colour and stencil for depth, so StencilFormat
    // must look at the kind of surface and not just at whether the slot is filled.
    surfaces.CreateColorSurface(*multisampled, 0);
    EXPECT_EQ(MetalRenderSurfaces::StencilFormat(multisampled.get()), PixelFormat::Invalid);
}

TEST_F(MetalRenderSurfacesTest, CopiesShareTheTexturesAndDestroyingReleasesThem)
{
    auto source = Surface(true, 32, 32, 4, 0, 5);
    surfaces.CreateColorSurface(*source, 7);
    surfaces.SetName(*source, "Shadows");
    EXPECT_EQ(source->texture->label(), "Shadows");
    EXPECT_EQ(source->secondTexture->label(), "Shadows");
    // Weak pointers watch the lifetimes without prolonging them; a shared pointer here would keep
    // expired() false to the end.
    const std::weak_ptr<metalkit::Texture> texture = source->texture;
    const std::weak_ptr<metalkit::Texture> resolve = source->secondTexture;

    auto copy = Surface(true, 1, 1, 1);
    // The copy starts as 1 x 1 with one sample, so the values below can only come from the source.
    // It takes the texture id as well, which means both records now name the same registry entry.
    MetalRenderSurfaces::CopyDescription(*copy, *source);
    EXPECT_EQ(copy->width, 32);
    EXPECT_EQ(copy->samples, 4);
    EXPECT_EQ(copy->textureID, 5);
    EXPECT_EQ(copy->texture, source->texture);
    EXPECT_EQ(copy->secondTexture, source->secondTexture);

    // Drops the source's references and the registry's, leaving the copy as sole owner. Resetting
    // the copy must then free both textures.
    surfaces.DestroySurface(*source);
    EXPECT_EQ(registry.deleted, std::vector<TextureID>{5});
    EXPECT_EQ(source->texture, nullptr);
    EXPECT_FALSE(texture.expired()) << "the copy still holds it";
    copy.reset();
    EXPECT_TRUE(texture.expired());
    EXPECT_TRUE(resolve.expired());
}

TEST_F(MetalRenderSurfacesTest, TheShellsTexturesBecomeEngineSurfacesUnderOneIdAcrossFrames)
{
    metalkit::TextureDescriptor d;
    d.pixelFormat = PixelFormat::BGRA8Unorm;
    d.width = 320;
    d.height = 240;
    // Asks for 8 samples, which the record stores as 4, and marks the surface as a back buffer
    // with the last value.
    const MetalSurfaceDescription description{320, 240, 1, 8, 1};
    auto firstDrawable = device.newTextureWithDescriptor(d);
    auto resolve = device.newTextureWithDescriptor(d);

    RenderSurfaceMetal* color =
        surfaces.SetupExternalColorSurface(nullptr, firstDrawable, resolve, description);
    ASSERT_NE(color, nullptr);
    const TextureID id = color->textureID;
    EXPECT_NE(id, 0);
    EXPECT_EQ(registry.registered[id], firstDrawable);
    EXPECT_EQ(color->texture, firstDrawable);
    EXPECT_EQ(color->secondTexture, resolve);
    EXPECT_EQ(color->colorSurface, 1);
    EXPECT_EQ(color->samples, 4) << "kept between 1 and 4";
    EXPECT_EQ(color->backBuffer, 1);
    EXPECT_EQ(color->dim, 2);
    EXPECT_EQ(color->flags, 0u);

    auto nextDrawable = device.newTextureWithDescriptor(d);
    // Passing the existing record updates it in place and returns the same pointer, so pointers
    // and ids held elsewhere survive the change of drawable. The null resolve texture must clear
    // the old one, not leave it behind.
    EXPECT_EQ(surfaces.SetupExternalColorSurface(color, nextDrawable, nullptr, description), color);
    EXPECT_EQ(color->textureID, id) << "the next frame's drawable keeps the id";
    EXPECT_EQ(registry.registered[id], nextDrawable);
    EXPECT_EQ(color->secondTexture, nullptr);

    d.pixelFormat = PixelFormat::Depth32Float;
    auto depthTexture = device.newTextureWithDescriptor(d);
    d.pixelFormat = PixelFormat::Stencil8;
    auto stencilTexture = device.newTextureWithDescriptor(d);
    RenderSurfaceMetal* depth =
        surfaces.SetupExternalDepthSurface(nullptr, depthTexture, stencilTexture, {320, 240, 1, 1, 0});
    EXPECT_EQ(depth->colorSurface, 0);
    EXPECT_EQ(MetalRenderSurfaces::StencilFormat(depth), PixelFormat::Stencil8);
    EXPECT_NE(depth->textureID, id);

    // Without storage: the texture goes, the record stays and takes the new size.
    EXPECT_EQ(surfaces.SetupDummySurface(color, true, {160, 120, 1, 1, 0}), color);
    // Exactly one deletion: swapping the drawable earlier re-registered the id and did not delete
    // it.
    EXPECT_EQ(registry.deleted, std::vector<TextureID>{id});
    EXPECT_EQ(color->textureID, 0);
    EXPECT_EQ(color->texture, nullptr);
    EXPECT_EQ(color->width, 160);
    EXPECT_EQ(MetalRenderSurfaces::ColorFormat(color), PixelFormat::Invalid);
    // With no record to reuse, a new one is made; it has a size and a sample count but no texture.
    RenderSurfaceMetal* dummy = surfaces.SetupDummySurface(nullptr, false, {16, 16, 1, 2, 0});
    EXPECT_EQ(dummy->texture, nullptr);
    EXPECT_EQ(dummy->samples, 2);

    // Copied first, so nothing has to be read from the record once it is destroyed.
    const TextureID depthId = depth->textureID;
    surfaces.DestroyExternalSurface(depth);
    EXPECT_EQ(registry.registered.count(depthId), 0u);
    // This record has already lost its texture and id to the dummy setup, so destroying it covers
    // the case with nothing left to unregister. A null surface is accepted too.
    surfaces.DestroyExternalSurface(color);
    surfaces.DestroyExternalSurface(dummy);
    surfaces.DestroyExternalSurface(nullptr);
}
} // namespace
