// Making render textures, or the back buffer, the device's render targets.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>

namespace
{
constexpr int kFlagDropColor = 1 << 2;
constexpr int kFlagDropDepth = 1 << 3;

// The target record's own flags: the caller's bit 1 moves to bit 3, bits 2
// and 3 to bits 0 and 1; bit 4 (apply even when unchanged) stays.
int ToSetupFlags(int flags)
{
    // For example 22 (bits 1, 2 and 4) becomes 8 + 1 + 16 = 25, and 12 (bits 2 and 3) becomes 3.
    return ((flags >> 1) & 1) << 3 | ((flags >> 2) & 3) | (flags & (1 << 4));
}

// Keeps the level within the first colour surface's mip chain: with 9 levels, a request for 12
// gives 8. Negative levels, a missing surface and the back buffer all give 0.
int ClampMipLevel(int mipLevel, const RenderSurfaceBase* firstColor)
{
    if (mipLevel <= 0 || firstColor == nullptr || firstColor->backBuffer != 0)
        return 0;
    return std::min(mipLevel, CalculateMipCount(firstColor->width, firstColor->height, 1) - 1);
}
} // namespace

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture)
{
    if (texture == nullptr || !GetGraphicsCaps().hasRenderTextures)
        return nullptr;
    texture->Create();
    // One surface is enough, so a depth-only texture counts as created.
    return texture->m_ColorHandle != nullptr || texture->m_DepthHandle != nullptr ? texture : nullptr;
}

// A null texture selects the back buffer. So does one that cannot be created, but then the result
// is false, because target no longer equals the texture asked for.
bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, int flags)
{
    RenderTexture* target = EnsureCreated(texture);
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* color = device.GetBackBufferColorSurface();
    RenderSurfaceBase* depth = device.GetBackBufferDepthSurface();
    int level = 0;
    if (target != nullptr)
    {
        color = target->m_ColorHandle;
        depth = target->m_DepthHandle;
        // A texture without mipmaps is rendered at level 0, whatever was asked.
        level = target->GetMipMap() ? mipLevel : 0;
        device.SetSRGBWrite(target->m_SRGB);
    }
    const bool activated = SetActiveMRT(1, &color, depth, &target, level, face, flags);
    return activated && target == texture;
}

bool RenderTexture::SetActiveMRT(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                 RenderTexture* const* textures, int mipLevel, int face, int flags)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* backBufferColor = device.GetBackBufferColorSurface();
    RenderSurfaceBase* surfaces[RenderTargetSetup::kMaxColorSurfaces] = {};
    // At least one colour slot is always set up, and the upper bound keeps the copy below inside
    // the surfaces array.
    count = std::clamp(count, 1, RenderTargetSetup::kMaxColorSurfaces);
    // Without render texture support the given colours are ignored; the single slot stays null and
    // becomes the back buffer in the loop below.
    if (!GetGraphicsCaps().hasRenderTextures)
        count = 1;
    else if (colors != nullptr)
        std::copy(colors, colors + count, surfaces);
    for (int i = 0; i < count; ++i)
    {
        if (surfaces[i] == nullptr)
            surfaces[i] = backBufferColor;
    }
    if (depth == nullptr)
        depth = device.GetBackBufferDepthSurface();

    RenderTargetSetup setup = MakeRenderTargetSetup(
        count, surfaces, depth, ClampMipLevel(mipLevel, surfaces[0]), face, ToSetupFlags(flags));
    // Tells the device that the old contents need not be loaded, for the colour slots in use;
    // depth has its own flag.
    if ((flags & kFlagDropColor) != 0)
        std::fill(setup.colorLoadAction, setup.colorLoadAction + count, kLoadActionDontCare);
    if ((flags & kFlagDropDepth) != 0)
        setup.depthLoadAction = kLoadActionDontCare;
    // Only the first texture is passed on, and null when the caller gave no list or the device has
    // no render textures.
    RenderTexture* first = textures != nullptr && GetGraphicsCaps().hasRenderTextures ? textures[0] : nullptr;
    return SetActiveRenderTargets(setup, first, flags);
}
