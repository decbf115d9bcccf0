/*
 * Makes, shares and releases the Metal textures behind render surfaces, and keeps the registry of
 * texture ids in step with them. Surfaces of the engine get textures built from their record,
 * while surfaces over textures made elsewhere take those textures in and get an id for them. A
 * record has two texture fields: the first is rendered to, and the second is the resolve texture
 * of a colour surface or the stencil texture of a depth surface. The flag for a failed platform
 * part turns texture creation and naming into no-ops, so it has to be right before those calls.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderSurfaces.h"

#include "platform/metal/Device.h"
#include "platform/metal/Texture.h"

#include <algorithm>

namespace
{
using metalkit::PixelFormat;

constexpr int kCubeDimension = 4;
constexpr int kMaxSamples = 4;
constexpr int kDepthWithStencil = 2;
// Sampled by shaders and rendered to.
constexpr unsigned long kShaderReadAndRenderTarget = 1 | 4;

bool HasPlatformPart(const RenderSurfaceMetal& surface)
{
    return (surface.flags & kSurfacePlatformFailed) == 0;
}

int ClampSamples(int samples)
{
    // 0 samples become 1 and 8 become 4.
    return std::clamp(samples, 1, kMaxSamples);
}

metalkit::NSUInteger FullMipChain(int width, int height)
{
    // The longer side decides: 256 x 64 takes eight halvings to reach 1, so it has 9 levels.
    // Halving rounds down, so 5 goes to 2 and then 1, which makes 3 levels. A size of 0 still
    // gives one level.
    metalkit::NSUInteger levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

void FillFromDescription(RenderSurfaceMetal& surface, const MetalSurfaceDescription& description)
{
    surface.width = description.width;
    surface.height = description.height;
    // A description may leave the depth at 0, but a surface has at least one slice.
    surface.volumeDepth = std::max(description.depth, 1);
    surface.samples = ClampSamples(description.samples);
    surface.backBuffer = description.backBuffer != 0 ? 1 : 0;
}
} // namespace

PixelFormat MetalPixelFormatForRenderTexture(int format, bool sRGB)
{
    // The format number is the index into this table, so the order of the rows matters and a new
    // format goes at the end. Rows whose format has no sRGB form repeat the linear one: asking for
    // sRGB with format 2 still gives RGBA16Float.
    struct Row
    {
        PixelFormat linear, srgb;
    };
    static constexpr Row kRows[] = {
        {PixelFormat::BGRA8Unorm, PixelFormat::BGRA8Unorm_sRGB}, // 0
        {PixelFormat::Invalid, PixelFormat::Invalid},            // 1
        {PixelFormat::RGBA16Float, PixelFormat::RGBA16Float},    // 2
        {PixelFormat::Invalid, PixelFormat::Invalid},            // 3
        {PixelFormat::B5G6R5Unorm, PixelFormat::B5G6R5Unorm},    // 4
        {PixelFormat::ABGR4Unorm, PixelFormat::ABGR4Unorm},      // 5
        {PixelFormat::A1BGR5Unorm, PixelFormat::A1BGR5Unorm},    // 6
        {PixelFormat::RGBA8Unorm, PixelFormat::RGBA8Unorm_sRGB}, // 7
        {PixelFormat::RGB10A2Unorm, PixelFormat::RGB10A2Unorm},  // 8
        {PixelFormat::RG11B10Float, PixelFormat::RG11B10Float},  // 9
        {PixelFormat::Invalid, PixelFormat::Invalid},            // 10
        {PixelFormat::RGBA32Float, PixelFormat::RGBA32Float},    // 11
        {PixelFormat::RG32Float, PixelFormat::RG32Float},        // 12
        {PixelFormat::RG16Float, PixelFormat::RG16Float},        // 13
        {PixelFormat::R32Float, PixelFormat::R32Float},          // 14
        {PixelFormat::R16Float, PixelFormat::R16Float},          // 15
        {PixelFormat::R8Unorm, PixelFormat::R8Unorm_sRGB},       // 16
        {PixelFormat::RGBA32Uint, PixelFormat::RGBA32Uint},      // 17
        {PixelFormat::RG32Uint, PixelFormat::RG32Uint},          // 18
        {PixelFormat::R32Uint, PixelFormat::R32Uint},            // 19
        {PixelFormat::BGRA8Unorm, PixelFormat::BGRA8Unorm_sRGB}, // 20
    };
    // The negative test comes first because the cast would turn a negative number into a huge
    // index.
    if (format < 0 || static_cast<size_t>(format) >= std::size(kRows))
        return PixelFormat::Invalid;
    return sRGB ? kRows[format].srgb : kRows[format].linear;
}

RenderSurfaceMetal* MetalRenderSurfaces::NewRecord(bool isColor)
{
    // The braces zero the record, so it starts with no id, no flags and no textures.
    RenderSurfaceMetal* surface = new RenderSurfaceMetal{};
    surface->volumeDepth = 1;
    surface->colorSurface = isColor ? 1 : 0;
    return surface;
}

void MetalRenderSurfaces::DeleteRecord(RenderSurfaceBase* surface)
{
    // The cast gives delete the full type, so the record's shared texture pointers are released
    // along with it. A null surface is harmless.
    delete static_cast<RenderSurfaceMetal*>(surface);
}

std::shared_ptr<metalkit::Texture> MetalRenderSurfaces::MakeSurfaceTexture(RenderSurfaceMetal& surface,
                                                                           PixelFormat format)
{
    const int samples = ClampSamples(surface.samples);
    metalkit::TextureDescriptor descriptor;
    // Cube wins over the sample count: a cube surface asking for 4 samples gets a cube texture,
    // and the sample count below is set to 1 to match.
    descriptor.textureType = surface.dim == kCubeDimension ? metalkit::TextureType::TypeCube
                             : samples < 2                 ? metalkit::TextureType::Type2D
                                                           : metalkit::TextureType::Type2DMultisample;
    descriptor.pixelFormat = format;
    // Metal refuses a texture with a zero side, so the texture gets at least one texel while the
    // record keeps its own size.
    descriptor.width = static_cast<metalkit::NSUInteger>(std::max(surface.width, 1));
    descriptor.height = static_cast<metalkit::NSUInteger>(std::max(surface.height, 1));
    // Metal refuses levels on a multisampled texture: its resolve texture
    // is what gets sampled.
    const bool mipmapped = (surface.flags & kSurfaceMipmapped) != 0 && samples < 2;
    descriptor.mipmapLevelCount = mipmapped ? FullMipChain(surface.width, surface.height) : 1;
    descriptor.sampleCount = descriptor.textureType == metalkit::TextureType::TypeCube ? 1 : samples;
    descriptor.usage = kShaderReadAndRenderTarget;
    std::shared_ptr<metalkit::Texture> texture = m_Device.newTextureWithDescriptor(descriptor);
    // The field is set even when Metal returned null, so a stale texture never stays on the
    // surface. The registry is updated just for a real texture and a surface that has an id.
    surface.texture = texture;
    if (surface.textureID != 0 && texture)
        m_Textures.RegisterTexture(surface.textureID, texture);
    return texture;
}

bool MetalRenderSurfaces::CreateColorSurface(RenderSurfaceMetal& surface, int format)
{
    const PixelFormat pixelFormat =
        MetalPixelFormatForRenderTexture(format, (surface.flags & kSurfaceSRGB) != 0);
    if (!HasPlatformPart(surface))
        return true;
    const std::shared_ptr<metalkit::Texture> texture = MakeSurfaceTexture(surface, pixelFormat);
    // Drops the resolve texture of an earlier creation, which a surface now single-sampled would
    // otherwise keep and hand over in ResolveColorSurface.
    surface.secondTexture = nullptr;
    // The count is asked of the texture and not of the record, because a cube is made with one
    // sample whatever the record says. The resolve texture copies the descriptor, so size, format
    // and usage match what it resolves.
    if (texture && texture->sampleCount() > 1)
    {
        metalkit::TextureDescriptor resolve = texture->descriptor();
        resolve.sampleCount = 1;
        resolve.textureType = metalkit::TextureType::Type2D;
        surface.secondTexture = m_Device.newTextureWithDescriptor(resolve);
    }
    return true;
}

bool MetalRenderSurfaces::CreateDepthSurface(RenderSurfaceMetal& surface, int depthFormat)
{
    if (!HasPlatformPart(surface))
        return true;
    std::shared_ptr<metalkit::Texture> depth;
    // Format 0 asks for no depth texture. Any other value gets 32-bit float depth, and 2 adds a
    // stencil texture.
    if (depthFormat != 0)
        depth = MakeSurfaceTexture(surface, PixelFormat::Depth32Float);
    surface.secondTexture = nullptr;
    if (depth && depthFormat == kDepthWithStencil)
    {
        // Depth and stencil are separate textures. Copying the depth descriptor gives the stencil
        // the same size and sample count, which attachments of one pass must share.
        metalkit::TextureDescriptor stencil = depth->descriptor();
        stencil.pixelFormat = PixelFormat::Stencil8;
        surface.secondTexture = m_Device.newTextureWithDescriptor(stencil);
    }
    return true;
}

void MetalRenderSurfaces::DestroySurface(RenderSurfaceMetal& surface)
{
    // The registry has its own entry for the texture, so clearing the fields below would not
    // remove it.
    if (surface.textureID != 0)
        m_Textures.DeleteTexture(surface.textureID);
    surface.texture = nullptr;
    surface.secondTexture = nullptr;
}

void MetalRenderSurfaces::CopyDescription(RenderSurfaceMetal& destination, const RenderSurfaceMetal& source)
{
    if (&destination == &source)
        return;
    // The engine's part of the record is copied through the base type, then the textures. Each
    // record ends up with its own reference to the same two textures, and the registry is not
    // touched.
    static_cast<RenderSurfaceBase&>(destination) = source;
    destination.texture = source.texture;
    destination.secondTexture = source.secondTexture;
}

void MetalRenderSurfaces::ResolveColorSurface(const RenderSurfaceMetal& source,
                                              RenderSurfaceMetal& destination)
{
    // A single-sample source has no resolve texture to hand over, and a
    // surface resolved into itself would lose the texture it renders to.
    if (!source.secondTexture || &source == &destination)
        return;
    // The destination lets go of the texture it had. Its id is then pointed at the new one, or
    // shaders looking the id up would go on sampling the old texture.
    destination.texture = source.secondTexture;
    if (destination.textureID != 0 && destination.texture)
        m_Textures.RegisterTexture(destination.textureID, destination.texture);
}

void MetalRenderSurfaces::SetName(RenderSurfaceMetal& surface, const char* name)
{
    if (!HasPlatformPart(surface) || name == nullptr)
        return;
    if (surface.texture)
        surface.texture->setLabel(name);
    if (surface.secondTexture)
        surface.secondTexture->setLabel(name);
}

PixelFormat MetalRenderSurfaces::ColorFormat(const RenderSurfaceMetal* surface)
{
    if (surface == nullptr || !HasPlatformPart(*surface) || !surface->texture)
        return PixelFormat::Invalid;
    return surface->texture->pixelFormat();
}

PixelFormat MetalRenderSurfaces::StencilFormat(const RenderSurfaceMetal* surface)
{
    // A colour surface keeps its resolve texture in the second field, so without the colour test
    // its colour format would be reported as a stencil format.
    if (surface == nullptr || !HasPlatformPart(*surface) || surface->colorSurface != 0 ||
        !surface->secondTexture)
        return PixelFormat::Invalid;
    return surface->secondTexture->pixelFormat();
}

RenderSurfaceMetal* MetalRenderSurfaces::CreateRecord(bool isColor,
                                                      const MetalSurfaceDescription& description)
{
    RenderSurfaceMetal* surface = NewRecord(isColor);
    surface->dim = 2;
    FillFromDescription(*surface, description);
    return surface;
}

TextureID MetalRenderSurfaces::TextureIdForNativeTexture(const RenderSurfaceMetal* surface,
                                                         std::shared_ptr<metalkit::Texture> texture)
{
    TextureID id = surface != nullptr ? surface->textureID : 0;
    // Without a texture nothing is registered and no id is made: the answer is the surface's
    // present id, or 0.
    if (!texture)
        return id;
    if (id == 0)
        id = m_Textures.CreateTextureID();
    m_Textures.RegisterTexture(id, std::move(texture));
    return id;
}

RenderSurfaceMetal*
MetalRenderSurfaces::InitSurfaceForNativeTexture(RenderSurfaceMetal* surface, bool isColor, int dimension,
                                                 TextureID id, uint32_t flags,
                                                 const MetalSurfaceDescription& description)
{
    if (surface == nullptr)
        surface = NewRecord(isColor);
    // The test is on the flags passed in, not on those the surface has. Passing 0 therefore gives
    // a surface that had no platform part one again.
    if ((flags & kSurfacePlatformFailed) == 0)
    {
        surface->textureID = id;
        surface->flags = flags;
        surface->dim = dimension;
    }
    FillFromDescription(*surface, description);
    return surface;
}

RenderSurfaceMetal* MetalRenderSurfaces::SetupExternalSurface(RenderSurfaceMetal* surface, bool isColor,
                                                              std::shared_ptr<metalkit::Texture> texture,
                                                              const MetalSurfaceDescription& description)
{
    // The id is settled first, while the surface may still be null. The texture is passed as a
    // copy here because it is stored in the record two steps later.
    const TextureID id = TextureIdForNativeTexture(surface, texture);
    surface = InitSurfaceForNativeTexture(surface, isColor, 2, id, 0, description);
    surface->texture = std::move(texture);
    return surface;
}

RenderSurfaceMetal* MetalRenderSurfaces::SetupExternalColorSurface(
    RenderSurfaceMetal* surface, std::shared_ptr<metalkit::Texture> texture,
    std::shared_ptr<metalkit::Texture> resolveTexture, const MetalSurfaceDescription& description)
{
    // The result is assigned back because a null surface has been replaced by a new record. The
    // resolve texture is stored even when null, which clears one left from an earlier setup.
    surface = SetupExternalSurface(surface, true, std::move(texture), description);
    surface->secondTexture = std::move(resolveTexture);
    return surface;
}

RenderSurfaceMetal* MetalRenderSurfaces::SetupExternalDepthSurface(
    RenderSurfaceMetal* surface, std::shared_ptr<metalkit::Texture> depthTexture,
    std::shared_ptr<metalkit::Texture> stencilTexture, const MetalSurfaceDescription& description)
{
    surface = SetupExternalSurface(surface, false, std::move(depthTexture), description);
    // The second field is where StencilFormat looks for a depth surface's stencil.
    surface->secondTexture = std::move(stencilTexture);
    return surface;
}

RenderSurfaceMetal* MetalRenderSurfaces::SetupDummySurface(RenderSurfaceMetal* surface, bool isColor,
                                                           const MetalSurfaceDescription& description)
{
    // An existing surface is destroyed while it still has its id. Zeroing the id first would leave
    // its texture in the registry with nothing to delete it by.
    if (surface == nullptr)
        surface = CreateRecord(isColor, description);
    else
        DestroySurface(*surface);
    surface->textureID = 0;
    surface->texture = nullptr;
    surface->secondTexture = nullptr;
    // From here on creation and naming skip this surface, and its formats read as Invalid.
    // SetupExternalSurface lifts the mark by passing flags 0.
    surface->flags = kSurfacePlatformFailed;
    surface->dim = 2;
    // A reused record may have been of the other kind, so the colour flag is set again.
    surface->colorSurface = isColor ? 1 : 0;
    FillFromDescription(*surface, description);
    return surface;
}

void MetalRenderSurfaces::DestroyExternalSurface(RenderSurfaceMetal* surface)
{
    if (surface == nullptr)
        return;
    // Deleting the record alone would release its references but leave the registered texture
    // behind. The caller's pointer is dangling afterwards.
    DestroySurface(*surface);
    DeleteRecord(surface);
}
