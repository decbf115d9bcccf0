#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace metalkit
{
class Device;
class Texture;
} // namespace metalkit

// What the surfaces need of the device's textures: new ids, and the id ->
// texture registry the device's texture code keeps (what samples a render
// texture finds its surface's texture under its id).
class MetalSurfaceTextures
{
public:
    virtual ~MetalSurfaceTextures() = default;
    virtual TextureID CreateTextureID() = 0;
    // Makes `texture` the one `id` names, replacing any other.
    virtual void RegisterTexture(TextureID id, std::shared_ptr<metalkit::Texture> texture) = 0;
    // Deletes what `id` names and forgets the id.
    virtual void DeleteTexture(TextureID id) = 0;
};

// A surface the shell describes: its size, depth slices, samples and
// whether it stands for a display's back buffer.
struct MetalSurfaceDescription
{
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t samples;
    int32_t backBuffer;
};

// The pixel format a render-texture format renders to (Invalid for those
// the device cannot render to), in its sRGB form when asked.
metalkit::PixelFormat MetalPixelFormatForRenderTexture(int format, bool sRGB);

// The Metal part of render surfaces: their textures made from render-texture
// and depth formats, destroyed, copied, resolved and named; and surfaces over
// textures the shell made (drawables, offscreen targets, depth and stencil).
// A surface with kSurfacePlatformFailed set has no platform part: no texture
// is made or named for it.
class MetalRenderSurfaces
{
public:
    MetalRenderSurfaces(metalkit::Device& device, MetalSurfaceTextures& textures)
        : m_Device(device), m_Textures(textures)
    {
    }

    // The record a surface takes: what GetRenderSurfaceSize answers.
    static constexpr size_t RecordSize() { return sizeof(RenderSurfaceMetal); }
    // A constructed record (AllocRenderSurface's defaults: depth 1, the colour
    // flag); only DeleteRecord frees it, since its textures need releasing.
    static RenderSurfaceMetal* NewRecord(bool isColor);
    static void DeleteRecord(RenderSurfaceBase* surface);

    // Always true: a texture Metal refuses leaves the field null, which
    // passes skip and pipelines key as format 0.
    bool CreateColorSurface(RenderSurfaceMetal& surface, int format);
    bool CreateDepthSurface(RenderSurfaceMetal& surface, int depthFormat);
    // Deletes the surface's registered texture (if it has an id) and
    // releases both textures.
    void DestroySurface(RenderSurfaceMetal& surface);
    // The record fields, sharing both textures.
    static void CopyDescription(RenderSurfaceMetal& destination, const RenderSurfaceMetal& source);
    // The destination samples the source's resolve texture from now on; the
    // resolve itself happens when the source's pass stores. Nothing changes
    // for a source without a resolve texture or a surface into itself.
    void ResolveColorSurface(const RenderSurfaceMetal& source, RenderSurfaceMetal& destination);
    // The next pass on the surface does not load its contents.
    static void DiscardContents(RenderSurfaceMetal& surface) { surface.loadAction = kLoadActionDontCare; }
    static void SetName(RenderSurfaceMetal& surface, const char* name);
    // The texture's pixel format; Invalid without a platform part or texture.
    static metalkit::PixelFormat ColorFormat(const RenderSurfaceMetal* surface);
    // A depth surface's stencil format; Invalid for colour surfaces too.
    static metalkit::PixelFormat StencilFormat(const RenderSurfaceMetal* surface);

    // A new record filled from the description, for a surface of the shell.
    RenderSurfaceMetal* CreateRecord(bool isColor, const MetalSurfaceDescription& description);
    // The surface's texture id (a new one when it has none and there is a
    // texture), with `texture` registered under it.
    TextureID TextureIdForNativeTexture(const RenderSurfaceMetal* surface,
                                        std::shared_ptr<metalkit::Texture> texture);
    // Fills `surface` (made when null) for a texture of the shell. With
    // kSurfacePlatformFailed in `flags` only the description is taken.
    RenderSurfaceMetal* InitSurfaceForNativeTexture(RenderSurfaceMetal* surface, bool isColor, int dimension,
                                                    TextureID id, uint32_t flags,
                                                    const MetalSurfaceDescription& description);

    // The engine's operations on the shell's surfaces. Each returns the
    // surface, made when null.
    RenderSurfaceMetal* SetupExternalColorSurface(RenderSurfaceMetal* surface,
                                                  std::shared_ptr<metalkit::Texture> texture,
                                                  std::shared_ptr<metalkit::Texture> resolveTexture,
                                                  const MetalSurfaceDescription& description);
    RenderSurfaceMetal* SetupExternalDepthSurface(RenderSurfaceMetal* surface,
                                                  std::shared_ptr<metalkit::Texture> depthTexture,
                                                  std::shared_ptr<metalkit::Texture> stencilTexture,
                                                  const MetalSurfaceDescription& description);
    // A surface without storage (no texture, no platform part).
    RenderSurfaceMetal* SetupDummySurface(RenderSurfaceMetal* surface, bool isColor,
                                          const MetalSurfaceDescription& description);
    void DestroyExternalSurface(RenderSurfaceMetal* surface);

private:
    RenderSurfaceMetal* SetupExternalSurface(RenderSurfaceMetal* surface, bool isColor,
                                             std::shared_ptr<metalkit::Texture> texture,
                                             const MetalSurfaceDescription& description);
    std::shared_ptr<metalkit::Texture> MakeSurfaceTexture(RenderSurfaceMetal& surface,
                                                          metalkit::PixelFormat format);

    metalkit::Device& m_Device;
    MetalSurfaceTextures& m_Textures;
};
