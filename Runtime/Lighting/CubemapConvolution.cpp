#include "Runtime/Lighting/CubemapConvolution.h"

#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/CubemapFaceDraw.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kPointFilter = 0;
constexpr int kTrilinearFilter = 2;
constexpr uint32_t kLastFace = 1u << 5;
constexpr uint32_t kAllFaces = 0x3f;
// Each face drawn lies a step nearer than the one before.
constexpr float kFaceDepthStep = 1.0f / 65536.0f;
// The level the remap gives every level too small to blur further.
constexpr float kSmallestRemapLevel = 7.0f;

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

const FastPropertyName& LevelName()
{
    static const FastPropertyName name("_Level");
    return name;
}

// The faces of the mask, each drawn with the same values at its own depth.
class MaskedFaces
{
public:
    MaskedFaces(GfxDevice& device, uint32_t mask) : m_Drawer(device), m_Mask(mask) {}

    ShaderPropertySheet& Values() { return m_Drawer.Values(); }

    // Reads `from` at the level, as the material does, into the mip of `to`.
    void Draw(Material& material, RenderTexture& from, RenderTexture& to, int mip, float level,
              void (*setValues)(ShaderPropertySheet&, float texel), float texel)
    {
        material.SetTexture(MainTexName(), &from);
        for (int face = 0; face < 6; ++face)
        {
            if ((m_Mask & (1u << face)) == 0)
                continue;
            Values().SetFloat(LevelName(), level);
            if (setValues != nullptr)
                setValues(Values(), texel);
            m_Drawer.DrawFace(material, to, mip, face, m_Depth);
            m_Depth -= kFaceDepthStep;
        }
    }

private:
    CubeFaceDrawer m_Drawer;
    uint32_t m_Mask;
    float m_Depth = kFirstCubeFaceDepth;
};

void SetBlurValues(ShaderPropertySheet& values, float texel)
{
    static const FastPropertyName kTexel("_Texel");
    static const FastPropertyName kScale("_Scale");
    static const FastPropertyName kRadius("_Radius");
    values.SetFloat(kTexel, texel);
    values.SetFloat(kScale, 1.0f);
    values.SetFloat(kRadius, 3.0f);
}

// A frame is begun for the filters when none is open, and ended with them.
class FrameScope
{
public:
    explicit FrameScope(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
            m_Device.BeginFrame();
    }
    ~FrameScope()
    {
        if (m_Began)
            m_Device.EndFrame();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
} // namespace

float CubemapRemapSampleLevel(int32_t mip, int32_t size)
{
    if ((size >> mip) < 2)
        return kSmallestRemapLevel;
    const float gloss = std::pow(static_cast<float>(mip) / 6.0f, 1.9f);
    const float t = gloss * 2.0f * static_cast<float>(size);
    // Small curves (t below 1) would search below level 0: the search stops there.
    int k = 8;
    while (k > 0 && std::ldexp(1.0f, k) > t)
        --k;
    const float low = std::ldexp(1.0f, k);
    return static_cast<float>(k - 1) + (t - low) / (std::ldexp(1.0f, k + 1) - low);
}

int CubemapCopyAndBlur(RenderTexture* source, RenderTexture* other, bool keepSource, uint32_t faceMask,
                       int32_t firstMip, int32_t lastMip, bool remap)
{
    static constexpr CubeFilterShader kNeeded[] = {kCubeFilterCopy, kCubeFilterBlur};
    if (source == nullptr || other == nullptr || !CubeFilterShadersPresent(kNeeded, 2))
        return -1;
    // Each level of one is blurred into the same level of the other.
    const int size = source->GetDataWidth();
    if (other->GetDataWidth() != size)
        return -1;
    // Only the levels both textures have are drawn: a texture without mips
    // has nothing to blur into.
    const int levels = std::min(source->GetMipmapCount(), other->GetMipmapCount());
    Material& copy = *GetCubeFilterMaterial(kCubeFilterCopy);
    Material& blur = *GetCubeFilterMaterial(kCubeFilterBlur);
    source->SetFilterMode(kPointFilter);
    other->SetFilterMode(kPointFilter);

    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState savedMatrices(device);
    FrameScope frame(device);
    MaskedFaces faces(device, faceMask);
    const int half = size / 2;
    const bool separate = source != other;

    bool smallestBlurred = false;
    float texel = half >= 1 ? 1.0f / static_cast<float>(half) : 0.0f;
    for (int mip = 1, side = half; side >= 1 && mip < levels; ++mip, side /= 2, texel *= 2.0f)
    {
        if (mip < firstMip)
        {
            // The blur of the first level reads the level above from `other`.
            if (mip == firstMip - 1 && separate && (mip & 1) != 0 && !keepSource)
                faces.Draw(copy, *source, *other, mip, static_cast<float>(firstMip - 1), nullptr, 0.0f);
        }
        else if (mip <= lastMip)
        {
            RenderTexture& from = (mip & 1) != 0 ? *source : *other;
            RenderTexture& to = (mip & 1) != 0 ? *other : *source;
            faces.Draw(blur, from, to, mip, static_cast<float>(mip - 1), SetBlurValues, texel);
        }
        if (side == 1)
            smallestBlurred = mip <= lastMip;
    }

    int result = 0;
    if (!remap || !smallestBlurred)
    {
        int lastCopied = -1;
        for (int mip = 1; separate && mip < levels; mip += 2)
        {
            if (mip < firstMip || mip > lastMip)
                continue;
            faces.Draw(copy, *other, *source, mip, static_cast<float>(mip), nullptr, 0.0f);
            lastCopied = mip;
        }
        result = lastCopied >= 0 && (size >> lastCopied) == 1 && (faceMask & kLastFace) != 0 ? 1 : 0;
    }
    else
    {
        // `other` gets the whole blurred chain; a level copied onto itself
        // would read what it writes.
        for (int mip = 0; separate && mip < levels; ++mip)
        {
            if (mip < firstMip || (mip & 1) == 0)
                faces.Draw(copy, *source, *other, mip, static_cast<float>(mip), nullptr, 0.0f);
        }
        other->SetFilterMode(kTrilinearFilter);
        for (int mip = 1; mip < levels; ++mip)
            faces.Draw(copy, *other, *source, mip, CubemapRemapSampleLevel(mip, size), nullptr, 0.0f);
        result = (faceMask & kLastFace) != 0 ? 1 : 0;
    }

    RenderTexture::SetActive(nullptr, 0, -1, 0);
    if (result == 1)
        source->SetFilterMode(kTrilinearFilter);
    return result;
}

void ConvolveCubemap(RenderTexture& cube, RenderTexture& scratch, int32_t firstMip, int32_t lastMip)
{
    CubemapCopyAndBlur(&cube, &scratch, false, kAllFaces, firstMip, lastMip, true);
}
