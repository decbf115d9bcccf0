/*
 * Keeps a render texture's settings as plain fields until Create turns them into a colour surface,
 * a depth surface and sometimes a resolve surface on the graphics device. Create checks the
 * settings against the device caps, CreateSurfaces decides which surface carries which texture id,
 * and the finished surfaces are mapped back to their texture so that GetActive and
 * SetActiveRenderTargets can find it. The dimension and colour format should be set before the mip
 * and sRGB settings, which are judged against them. Release moves the device to the back buffer if
 * this texture is the active target, then destroys the surfaces but keeps the fields, so Create
 * can run again. The camera hooks sit in one global shared by all render textures.
 */
#include "Runtime/Textures/RenderTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/ReadbackRectangle.h"
#include "Runtime/Textures/RenderTextureSurfaces.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <bit>

ORVEX_IMPLEMENT_SERIALIZE(RenderTexture)

namespace
{
constexpr int kDimension2D = 2;
constexpr int kDimension3D = 3;
constexpr int kDimensionCube = 4;

// Colour surface creation flags.
constexpr uint32_t kColorMipmapped = 2;
constexpr uint32_t kColorSRGB = 4;
constexpr uint32_t kColorOption = 0x10;
constexpr uint32_t kColorNoTexture = 0x40;
constexpr uint32_t kColorGenerateMips = 0x80;
constexpr uint32_t kColorResolve = 0x200;
constexpr uint32_t kColorRandomWrite = 0x400;
// Depth surface creation flags.
constexpr uint32_t kDepthShadowMap = 8;
constexpr uint32_t kDepthOption = 0x20;
// Shares its value with kColorNoTexture, so colour and depth flags must stay in their own creation
// calls.
constexpr uint32_t kDepthNone = 0x40;
// The back buffer's colour surface flag that asks for inverted projections.
constexpr uint32_t kBackBufferInvertsProjection = 0x800;
// SetActive's flag that leaves the viewport alone, and the target record's
// flag (the caller's bit 1 moved to bit 3) that resolves every target left.
constexpr int kKeepViewport = 1;
constexpr int kSetupResolveAll = 1 << 3;

// Indexed by the colour format number, so entries must follow the order of that enum. A format
// added without a value here would be zero-filled and its colour memory counted as nothing.
constexpr int kColorBytesPerPixel[kRenderTextureFormatCount] = {4,  4, 8, 4, 2, 2, 2,  4, 4, 8, 8,
                                                                16, 8, 4, 4, 2, 1, 16, 8, 4, 4, 4};
// Indexed by depth format: 0 has no depth buffer, 1 takes 2 bytes a pixel and 2 takes 4.
constexpr int kDepthBytesPerPixel[3] = {0, 2, 4};

RenderTextureCameraHooks g_CameraHooks;

bool IsPowerOfTwo(int value)
{
    // The sign test comes first because the cast would let INT_MIN through: it becomes 0x80000000,
    // which has exactly one bit set.
    return value > 0 && std::has_single_bit(static_cast<uint32_t>(value));
}

bool IsDepthFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

// Formats 1 and 3 rendered into the depth surface, with no colour texture.
bool IsNativeDepth(int format)
{
    // The answer depends on the device as well as the format, so the same depth format may be
    // drawn into a depth texture on one device and into a colour surface on another.
    const GraphicsCaps& caps = GetGraphicsCaps();
    return (format == kRTFormatDepth && caps.hasNativeDepthTexture) ||
           (format == kRTFormatShadowMap && caps.hasNativeShadowMap);
}

// Turns the two placeholder formats into the device's real choice and passes other values through
// unchecked, so callers test the range before using the result as an index.
int DeviceFormat(int format)
{
    if (format == kRTFormatDefaultHDR)
        return GetGfxDevice().GetDefaultHDRRTFormat();
    if (format == kRTFormatDefault)
        return GetGfxDevice().GetDefaultRTFormat();
    return format;
}

// Devices hand back a surface they could not make with a flag on it; the
// same bit asked for at creation says something else and proves nothing.
bool IsUsable(const RenderSurfaceBase* surface, uint32_t createFlags)
{
    return surface != nullptr &&
           ((surface->flags & kSurfacePlatformFailed) == 0 || (createFlags & kSurfacePlatformFailed) != 0);
}

void ReportInstanceError(const char* message, int32_t instanceID)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError, instanceID);
}
} // namespace

void SetRenderTextureCameraHooks(const RenderTextureCameraHooks& hooks)
{
    // Replaces both hooks at once; passing a default-constructed struct removes them.
    g_CameraHooks = hooks;
}

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    // Without a device the id stays 0.
    if (GfxDevice* device = Device())
        m_DepthTexID = device->CreateTextureID();
    m_TextureSettings.m_WrapMode = 1;
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Cleanup()
{
    // The surfaces go first, because the depth surface may still be bound to the depth id that is
    // freed below.
    Release();
    UnlinkRenderTexture(*this);
    UnregisterTextureID(m_DepthTexID);
    // Here, not in the destructor: that may run on the batch-delete worker,
    // and the device's ids are the main thread's.
    if (GfxDevice* device = Device())
        device->FreeTextureID(m_DepthTexID);
    m_DepthTexID = 0;
    Super::Cleanup();
}

void RenderTexture::ReportCreateError(const char* message) const
{
    ReportInstanceError(message, GetInstanceID());
}

size_t RenderTexture::GetRuntimeMemorySize() const
{
    // Samples multiply colour and depth alike: 256 x 256 with 4 bytes each of colour and depth is
    // 524288 bytes, and 2097152 with 4 samples. The lower bound of 1 keeps a zero sample count
    // from hiding the whole cost.
    return static_cast<size_t>(GetRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat,
                                                          m_DepthFormat, m_Dimension, m_MipMap)) *
           static_cast<size_t>(std::max(m_AntiAliasing, 1));
}

int RenderTexture::GetRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat,
                                              int depthFormat, int dimension, bool mipMap)
{
    // Native depth formats count no colour bytes, since their pixels live in the depth surface and
    // are added through depthFormat. An out-of-range format also counts as 0 instead of indexing
    // past the table.
    const int colorBytes =
        colorFormat >= 0 && colorFormat < kRenderTextureFormatCount && !IsNativeDepth(colorFormat)
            ? kColorBytesPerPixel[colorFormat]
            : 0;
    // Computed in 64 bits because large sizes overflow an int; the sum is capped at INT32_MAX on
    // return.
    int64_t color = int64_t(colorBytes) * width * height;
    if (dimension == kDimensionCube)
        color *= 6;
    else if (dimension == kDimension3D)
        color *= volumeDepth;
    // A full mip chain adds 1/4 + 1/16 + ... of the base level, close to one third: 262144 bytes
    // of colour become 349525.
    if (mipMap && GetGraphicsCaps().hasMipmappedRenderTargets)
        color += color / 3;
    const int depthBytes = depthFormat >= 0 && depthFormat < 3 ? kDepthBytesPerPixel[depthFormat] : 0;
    const int64_t total = color + int64_t(width) * height * depthBytes;
    return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
}

// Judged against the current m_Dimension, so the answer can change after SetDimension. That is why
// SetMipMap asks here and CreateSurfaces asks again.
bool RenderTexture::MipsAllowed(bool mipMap) const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasMipmappedRenderTargets || !mipMap)
        return false;
    if (m_Dimension == kDimensionCube && caps.forbidsMipmappedCubeRenderTargets)
        return false;
    return !(m_Dimension == kDimension3D && caps.forbidsMipmappedVolumeRenderTargets);
}

// Halves the samples until the colour and the depth format both allow them;
// only two-dimensional textures keep more than one.
int RenderTexture::ClampSamplesToDevice(int deviceFormat) const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A loaded count need not be a power of two. With masks that hold only 2, 4 and 8, a value of
    // 6 is tried as 6, then 3, and ends at 1.
    int samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultiSample || m_Dimension != kDimension2D)
        return 1;
    // An out-of-range format gets an empty mask, which brings the count down to 1 without reading
    // the caps tables.
    const bool validFormat = deviceFormat >= 0 && deviceFormat < kRenderTextureFormatCount;
    const int32_t colorMask = !validFormat ? 0
                              : m_SRGB     ? caps.supportedMSAASampleCountsSRGB[deviceFormat]
                                           : caps.supportedMSAASampleCounts[deviceFormat];
    // The depth format can come from serialized data without passing SetDepthFormat's range check,
    // so it is clamped before it serves as an index.
    const int32_t depthMask = caps.supportedDepthMSAASampleCounts[std::clamp(m_DepthFormat, 0, 2)];
    // Bit n of a mask stands for n samples. With a colour mask of 0x114 (8, 4, 2) and a depth mask
    // of 0x14 (4, 2), a request for 8 fails on bit 8 and settles at 4.
    while (samples > 1 && ((colorMask & depthMask) & (1 << samples)) == 0)
        samples /= 2;
    return samples;
}

// Safe to call repeatedly: an existing texture returns true at once. Missing render-texture
// support or a missing device returns false without a message, while the later refusals are
// logged. Nothing is registered, mapped or counted until CreateSurfaces has succeeded.
bool RenderTexture::Create()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderTextures || Device() == nullptr)
        return false;
    if (IsCreated())
        return true;
    DestroySurfaces();
    if (m_Width < 1 || m_Height < 1)
    {
        ReportCreateError("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    if (m_Dimension == kDimensionCube &&
        (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || m_Width != m_Height))
    {
        ReportCreateError(
            "RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    // If the device takes at most 4096 a side, 16384 x 1024 becomes 8192 x 512 and then 4096 x
    // 256. The reduced size is written into the fields, so the getters report it and it remains
    // after Release.
    while (!Device()->IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        // A power-of-two size is halved until the device takes it; 4 x 4 is
        // the end of that road, whatever the device says.
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || (m_Width <= 4 && m_Height <= 4))
        {
            ReportCreateError("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        // Halving stops at 4 a side, so a device limit below 4 could never be met by going on.
        if (caps.maxRenderTextureSize < 4)
        {
            ReportCreateError("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        m_Width = std::max(m_Width / 2, 4);
        m_Height = std::max(m_Height / 2, 4);
    }
    // The resolved format is what the device is asked about; m_ColorFormat itself keeps the
    // placeholder. The range test has to come before the lookup in the support table.
    const int deviceFormat = DeviceFormat(m_ColorFormat);
    if (deviceFormat < 0 || deviceFormat >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[deviceFormat])
    {
        ReportCreateError("RenderTexture.Create failed: format unsupported.");
        return false;
    }
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (!powerOfTwo && caps.npotRenderTextureSupport == 0)
    {
        ReportCreateError("RenderTexture.Create failed: non-power-of-two sizes not supported.");
        return false;
    }
    if (m_Dimension == kDimensionCube && (!caps.hasRenderToCubemap || IsDepthFormat(m_ColorFormat)))
    {
        ReportCreateError("RenderTexture.Create failed: cubemap not supported.");
        return false;
    }
    if (m_Dimension == kDimension3D && (!caps.has3DTexture || !caps.hasRenderTo3D))
    {
        ReportCreateError("RenderTexture.Create failed: volume texture not supported.");
        return false;
    }
    // One surface may exist although another failed, so the failure path destroys whatever was
    // made. m_AccountedMemory is still 0 then, and the frame statistics stay unchanged.
    if (!CreateSurfaces())
    {
        ReportCreateError("RenderTexture.Create failed");
        DestroySurfaces();
        return false;
    }
    // The added amount is remembered so that DestroySurfaces subtracts exactly the same number,
    // even if a later calculation would give another result.
    m_AccountedMemory = static_cast<int32_t>(std::min<size_t>(GetRuntimeMemorySize(), INT32_MAX));
    Device()->GetFrameStats().renderTextureBytes += m_AccountedMemory;
    RegisterTextureID(m_TexID, this);
    // CreateSurfaces has just decided whether the depth id is backed by a surface; it is
    // registered only in that case.
    if (m_DepthTextureInUse)
        RegisterTextureID(m_DepthTexID, this);
    if (m_SurfaceFlagsRequest)
    {
        Device()->SetSurfaceFlags(m_ColorHandle, 2, ~4u);
        Device()->SetSurfaceFlags(m_DepthHandle, 2, ~4u);
    }
    Device()->SetRenderSurfaceName(m_ColorHandle, GetName());
    Device()->SetRenderSurfaceName(m_DepthHandle, GetName());
    // From here on a bound surface leads back to this texture, which GetActive and the resolve
    // step in SetActiveRenderTargets depend on.
    MapRenderTextureSurface(m_ColorHandle, this);
    MapRenderTextureSurface(m_DepthHandle, this);
    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    // The size may have been halved above: a width reduced from 8192 to 4096 needs a texel width
    // of 1/4096 instead of 1/8192.
    UpdateTexelSizeAndMipCount();
    ApplySettings();
    return true;
}

// Decides which surface is sampled under m_TexID. It also sets m_DepthTextureInUse, which Create
// and ApplySettings read afterwards. On failure it may leave some handles set, and the caller
// cleans them up.
bool RenderTexture::CreateSurfaces()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = *Device();
    const bool nativeDepth = IsNativeDepth(m_ColorFormat);
    // A native depth format stores its pixels in the depth surface, so it cannot do without one.
    // The change is kept in m_DepthFormat.
    if (nativeDepth && m_DepthFormat == 0)
    {
        ReportLogMessage(
            "RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
            "Changing to a 16 bit depth buffer.",
            0, "", 0, kLogModeWarning, GetInstanceID());
        m_DepthFormat = 1;
    }
    const bool mipsAllowed = MipsAllowed(m_MipMap);
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    const int deviceFormat = DeviceFormat(m_ColorFormat);
    const int samples = ClampSamplesToDevice(deviceFormat);
    // Mip levels need a single sample and power-of-two sides, so a 100 x 100 texture gets a
    // surface without mips even when m_MipMap is set.
    const bool mipmapped = samples < 2 && mipsAllowed && powerOfTwo;

    TextureID colorTexture = 0, resolveTexture = 0, depthTexture = 0;
    m_DepthTextureInUse = false;
    if (nativeDepth)
        depthTexture = samples < 2 ? m_TexID : 0;
    else
    {
        // Shaders must read resolved pixels. The colour surface takes the main id when it has one
        // sample or the device resolves it by itself; otherwise the id goes to the separate
        // resolve surface.
        if (samples < 2 || caps.hasMultiSampleAutoResolve)
            colorTexture = m_TexID;
        else
            resolveTexture = m_TexID;
        // The depth buffer can be sampled under its own id only for a two-dimensional,
        // single-sample texture that has a depth buffer.
        if (m_Dimension == kDimension2D && samples < 2 && m_DepthFormat != 0 && caps.hasNativeDepthTexture &&
            !caps.hasNoDepthTextureQuirk)
        {
            depthTexture = m_DepthTexID;
            m_DepthTextureInUse = true;
        }
    }

    const uint32_t colorFlags = (mipmapped ? kColorMipmapped : 0) |
                                (m_GenerateMips ? kColorGenerateMips : 0) | (m_SRGB ? kColorSRGB : 0) |
                                (m_ColorOption ? kColorOption : 0) | (nativeDepth ? kColorNoTexture : 0) |
                                (m_RandomWrite ? kColorRandomWrite : 0);
    m_ColorHandle = device.CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, m_VolumeDepth,
                                                    m_Dimension, deviceFormat, colorFlags);
    // Same size, format and flags as the colour surface but with one sample, as it receives the
    // result of ResolveColorSurface.
    if (samples > 1 && !caps.hasMultiSampleAutoResolve)
        m_ResolveHandle =
            device.CreateRenderColorSurface(resolveTexture, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                            deviceFormat, colorFlags | kColorResolve);

    uint32_t depthFlags = m_DepthOption ? kDepthOption : 0;
    // Each creation starts a shadow map from sampling mode 0, so a mode chosen before Create does
    // not carry over and has to be set afterwards.
    if (m_ColorFormat == kRTFormatShadowMap)
    {
        depthFlags |= kDepthShadowMap;
        m_ShadowSamplingMode = 0;
    }
    // A depth surface is requested even when there is no depth buffer; this flag marks it as
    // empty. The check below therefore expects a non-null handle in either case.
    if (depthTexture == 0 && m_DepthFormat == 0)
        depthFlags |= kDepthNone;
    m_DepthHandle = device.CreateRenderDepthSurface(depthTexture, m_Width, m_Height, samples, m_Dimension,
                                                    m_DepthFormat, depthFlags);
    return IsUsable(m_ColorHandle, colorFlags) && IsUsable(m_DepthHandle, depthFlags);
}

// Also serves as the cleanup for a half-finished CreateSurfaces, so each handle may be null. A
// second call finds the handles cleared and returns early.
void RenderTexture::DestroySurfaces()
{
    if (m_ColorHandle == nullptr && m_DepthHandle == nullptr)
        return;
    UnmapRenderTextureSurface(m_ColorHandle);
    UnmapRenderTextureSurface(m_DepthHandle);
    GfxDevice* device = Device();
    if (device != nullptr)
        device->GetFrameStats().renderTextureBytes -= m_AccountedMemory;
    m_AccountedMemory = 0;
    for (RenderSurfaceBase** surface : {&m_ColorHandle, &m_ResolveHandle, &m_DepthHandle})
    {
        if (*surface == nullptr)
            continue;
        // The hook runs before the surface is destroyed, so cameras can still compare the pointer
        // with their targets and drop it.
        if (g_CameraHooks.surfaceReleased != nullptr)
            g_CameraHooks.surfaceReleased(*this, *surface);
        // With the device already gone there is nothing to destroy, and the handles are simply
        // cleared.
        if (device != nullptr)
            device->DestroyRenderSurface(*surface);
        *surface = nullptr;
    }
}

void RenderTexture::Release()
{
    if (IsCreated() && GetActive(0) == this)
    {
        ReportInstanceError("Releasing render texture that is set to be RenderTexture.active!",
                            GetInstanceID());
        // The device must leave these surfaces before they are destroyed, or it would keep
        // rendering into targets that no longer exist.
        SetActive(nullptr, 0, -1, 0);
    }
    DestroySurfaces();
}

void RenderTexture::ReleaseAll()
{
    // Switching to the back buffer first keeps Release from reporting an error for the texture
    // that was active. Released textures stay linked and can be created again.
    if (IsGfxDevice())
        SetActive(nullptr, 0, -1, 0);
    for (RenderTexture* texture : GetLinkedRenderTextures())
        texture->Release();
}

// Adjusts m_TextureSettings to what the format and device allow before the base class applies
// them. The adjustments overwrite the stored settings, so they persist.
void RenderTexture::ApplySettings()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // On OpenGL ES, linear filtering of half-float, float and depth textures depends on optional
    // features. Where one is missing, the filter mode drops to 0.
    if (caps.isGLES)
    {
        const int format = m_ColorFormat;
        const bool halfUnfiltered =
            (format == kRTFormatDepth || format == kRTFormatARGBHalf || format == kRTFormatShadowMap ||
             format == kRTFormatRGHalf || format == kRTFormatRHalf) &&
            !caps.gles.hasHalfFloatLinearFilter;
        const bool floatUnfiltered =
            (format == kRTFormatARGBFloat || format == kRTFormatRGFloat || format == kRTFormatRFloat) &&
            !caps.gles.hasFloatLinearFilter;
        const bool depthUnfiltered = format == kRTFormatDepth && !caps.hasDepthTextureFiltering;
        if (halfUnfiltered || floatUnfiltered || depthUnfiltered)
            m_TextureSettings.m_FilterMode = 0;
    }
    if (IsDepthFormat(m_ColorFormat) || m_DepthTextureInUse || m_RandomWrite)
        m_TextureSettings.m_Aniso = 0;
    Super::ApplySettings();
    // The depth texture has an id of its own that the base call does not cover, so it is given the
    // settings separately.
    if (m_DepthTextureInUse)
        ApplySettingsFor(m_DepthTexID, HasMipMap());
}

// Loaded values bypass the setters and their checks, so they are brought into range here before
// anything is derived from them.
void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthFormat(m_ColorFormat))
        m_MipMap = false;
    // Create refuses cube maps whose sides differ, so the width decides.
    if (m_Dimension == kDimensionCube)
        m_Height = m_Width;
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == 0)
        m_TextureSettings.m_WrapMode = 1;
    if (IsDepthFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = 1;
    // Puts the texture on the list that ReleaseAll walks; Cleanup takes it off again.
    LinkRenderTexture(*this);
    UpdateTexelSizeAndMipCount();
}

void RenderTexture::UpdateTexelSizeAndMipCount()
{
    m_MipCount = 1;
    // Avoids dividing by zero. The mip count is then 1 and the old texel size remains.
    if (m_Width == 0 || m_Height == 0)
        return;
    // Takes its sign from the size fields, so a vertical flip made earlier by
    // SetVerticalTexelSizeSign is undone and has to be requested again.
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    if (m_MipMap)
        m_MipCount = CalculateMipCount(m_Width, m_Height, 1);
}

// Returns true when the change must not happen. The existing surfaces were built from the old
// values, and a changed field would no longer describe them.
bool RenderTexture::RefuseWhenCreated(const char* refusal) const
{
    if (!IsCreated())
        return false;
    ReportInstanceError(refusal, GetInstanceID());
    return true;
}

void RenderTexture::SetDimension(int dimension)
{
    if (!RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ReportInstanceError("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (!RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        m_AntiAliasing = samples;
}

void RenderTexture::SetGenerateMips(bool generate)
{
    // Corrects the request instead of refusing it. The test uses the mip and depth settings held
    // at the time of the call, so those should be set first.
    if (m_MipMap && m_DepthFormat != 0 && !generate)
    {
        ReportLogMessage("Mipmapped RenderTextures with manual mip generation can't have depth buffer", 0, "",
                         0, kLogModeWarning, GetInstanceID());
        generate = true;
    }
    if (!RefuseWhenCreated("Setting mipmap generation of already created render texture is not supported!"))
        m_GenerateMips = generate;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhenCreated("Setting sRGB mode of already created render texture is not supported!"))
        return;
    const bool defaultHDR = IsGfxDevice() && m_ColorFormat == GetGfxDevice().GetDefaultHDRRTFormat();
    // sRGB conversion is kept only in linear colour space and never for the device's default HDR
    // format. A request made in another colour space is stored as false, so the colour format has
    // to be chosen before this call.
    m_SRGB = sRGB && GetActiveColorSpace() == kLinearColorSpace && !defaultHDR;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Setting width of already created render texture is not supported!"))
        return;
    m_Width = width;
    UpdateTexelSizeAndMipCount();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Setting height of already created render texture is not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizeAndMipCount();
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (RefuseWhenCreated("Setting mipmap mode of already created render texture is not supported!"))
        return;
    // A mip request the device cannot meet for the current dimension is stored as false without a
    // message.
    m_MipMap = MipsAllowed(mipMap);
    UpdateTexelSizeAndMipCount();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (format < 0 || format > 2)
    {
        ReportInstanceError("Invalid DepthBufferFormat!", 0);
        return;
    }
    if (!RefuseWhenCreated("Setting depth format of already created render texture is not supported!"))
        m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    // kRTFormatDefault is replaced at once, whereas kRTFormatDefaultHDR is not replaced here and
    // is resolved by DeviceFormat during creation.
    if (format == kRTFormatDefault && IsGfxDevice())
        format = GetGfxDevice().GetDefaultRTFormat();
    if (format < 0 || format >= kRenderTextureFormatCount)
    {
        ReportInstanceError("Invalid RenderTextureFormat!", 0);
        return;
    }
    if (RefuseWhenCreated("Setting color format of already created render texture is not supported!"))
        return;
    m_ColorFormat = format;
    if (IsDepthFormat(format) || m_RandomWrite)
        m_TextureSettings.m_Aniso = 0;
}

// Unlike the setters above, this works on a created texture, because the mode affects sampling and
// not the surfaces. The new mode is applied immediately.
void RenderTexture::SetShadowSamplingMode(int mode)
{
    if (m_ColorFormat != kRTFormatShadowMap || m_ShadowSamplingMode == mode)
        return;
    m_ShadowSamplingMode = mode;
    ApplySettings();
}

RenderTexture* RenderTexture::GetActive(int index)
{
    if (!IsGfxDevice())
        return nullptr;
    const GfxDevice& device = GetGfxDevice();
    if (RenderTexture* texture = FindRenderTextureBySurface(device.GetActiveRenderColorSurface(index)))
        return texture;
    return FindRenderTextureBySurface(device.GetActiveRenderDepthSurface());
}

bool RenderTexture::SetActiveRenderTargets(const RenderTargetSetup& setup, RenderTexture* texture, int flags)
{
    // Refused before the device is touched, so the previous targets stay bound.
    if (texture != nullptr && texture->m_Dimension == kDimension3D)
    {
        ReportLogMessageOnce("3D RenderTexture cannot be set as active render target", kLogModeError,
                             texture->GetInstanceID());
        return false;
    }
    GfxDevice& device = GetGfxDevice();
    // Leaving a multisampled target the caller wants resolved even when it stays bound.
    const bool resolveAll = (setup.flags & kSetupResolveAll) != 0;
    // Must run before SetRenderTargets, while the old targets are still bound. Going from surfaces
    // A and B to A alone resolves B; A is resolved too only if the caller asked for it. Textures
    // without a resolve surface are skipped.
    for (int i = 0; i < device.GetActiveRenderTargetCount(); ++i)
    {
        RenderSurfaceBase* active = device.GetActiveRenderColorSurface(i);
        const bool kept =
            std::find(setup.color, setup.color + setup.colorCount, active) != setup.color + setup.colorCount;
        if (kept && !resolveAll)
            continue;
        RenderTexture* leaving = FindRenderTextureBySurface(active);
        if (leaving != nullptr && leaving->m_AntiAliasing > 1 && leaving->m_ResolveHandle != nullptr)
            device.ResolveColorSurface(leaving->m_ColorHandle, leaving->m_ResolveHandle);
    }
    device.SetRenderTargets(setup);
    if ((flags & kKeepViewport) == 0)
    {
        if (texture != nullptr)
        {
            // The viewport covers the chosen mip level: 1024 x 512 at level 2 gives 256 x 128.
            // With a texture given, the setup must hold a first colour surface or a depth surface,
            // since one of them is read here.
            const RenderSurfaceBase* first = setup.color[0] != nullptr ? setup.color[0] : setup.depth;
            const int rect[4] = {0, 0, first->width >> setup.mipLevel, first->height >> setup.mipLevel};
            device.SetViewport(rect);
        }
        else
        {
            int rect[4] = {};
            if (g_CameraHooks.backBufferViewport != nullptr && g_CameraHooks.backBufferViewport(rect))
                device.SetViewport(rect);
        }
    }
    // Set on each switch of targets, even when the viewport is kept, because textures and the back
    // buffer may differ in orientation.
    if (GetGraphicsCaps().neverInvertsProjection)
        device.SetInvertProjectionMatrix(false);
    else if (texture != nullptr)
        device.SetInvertProjectionMatrix(texture->m_InvertProjection);
    else
    {
        const RenderSurfaceBase* backBuffer = device.GetBackBufferColorSurface();
        device.SetInvertProjectionMatrix(backBuffer != nullptr &&
                                         (backBuffer->flags & kBackBufferInvertsProjection) != 0);
    }
    return true;
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* colorSurface =
        texture != nullptr ? texture->m_ColorHandle : device.GetBackBufferColorSurface();
    // The back buffer has no separate resolve surface here, so a null texture leaves this null and
    // the step is skipped.
    RenderSurfaceBase* resolveSurface = texture != nullptr ? texture->m_ResolveHandle : nullptr;
    RenderSurfaceBase* depthSurface =
        texture != nullptr ? texture->m_DepthHandle : device.GetBackBufferDepthSurface();
    if (color)
    {
        device.DiscardContents(colorSurface);
        if (resolveSurface != nullptr)
            device.DiscardContents(resolveSurface);
    }
    if (depth)
        device.DiscardContents(depthSurface);
}

void RenderTexture::DiscardContentsIfCreated(RenderTexture* texture, bool color, bool depth)
{
    // Null means nothing to do here, while DiscardContents would take it as the back buffer.
    if (texture != nullptr && texture->IsCreated())
        DiscardContents(texture, color, depth);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!Create())
        return;
    // Despite its name, this is the surface that receives the pixels. A multisampled texture with
    // a resolve surface is filled there, since that is the one shaders sample.
    RenderSurfaceBase* source =
        m_AntiAliasing >= 2 && m_ResolveHandle != nullptr ? m_ResolveHandle : m_ColorHandle;
    if (source == nullptr)
        return;
    ClipReadbackOrigin(x, y, width, height);
    GfxDevice& device = GetGfxDevice();
    // The rectangle is limited to the texture's size: grabbing 1920 pixels into a texture 1024
    // wide asks for 1024.
    device.GrabIntoRenderTexture(source, m_DepthHandle, x, y, std::min(width, m_Width),
                                 std::min(height, m_Height));
    ++device.GetFrameStats().counters.renderTextureGrabs;
}

void RenderTexture::SetVerticalTexelSizeSign(bool positive)
{
    if (GetGraphicsCaps().neverInvertsProjection)
        return;
    const float y = GetTexelSizeY();
    // Flips only when the sign differs, so repeated calls are harmless: 1/256 with positive false
    // becomes -1/256 and then stays there.
    if ((positive && y < 0.0f) || (!positive && y > 0.0f))
        SetTexelSize(GetTexelSizeX(), -y);
}
