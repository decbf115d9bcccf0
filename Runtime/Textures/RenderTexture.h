#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Textures/Texture.h"

// A texture the device renders into: a colour surface, a resolve surface for
// a multisampled colour surface the device does not resolve itself, and a
// depth surface, sampled under the main and the depth texture ids. Its fields
// may change until Create makes the surfaces; afterwards every setter refuses
// until Release. Using it as a target creates it on demand. Main thread only.
class RenderTexture : public Texture
{
    ORVEX_DECLARE_CLASS(RenderTexture, Texture, ClassID::RenderTexture, false)
    ORVEX_DECLARE_SERIALIZE(RenderTexture)
public:
    RenderTexture(MemLabelId label, ObjectCreationMode mode);
    ~RenderTexture() override;

    // Texture
    int GetDimension() const override { return m_Dimension; }
    int GetShadowSamplingMode() const override { return m_ShadowSamplingMode; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void ApplySettings() override;
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool CopyToImage(const ImageReference&, int, bool, int) const override { return false; }
    size_t GetRuntimeMemorySize() const override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;

    // True when the texture exists afterwards; every refusal is logged.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }
    // Makes the back buffer active, then releases every render texture.
    static void ReleaseAll();

    // Each refuses, with an error, once the texture is created.
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetGenerateMips(bool generate);
    void SetSRGBReadWrite(bool sRGB);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetMipMap(bool mipMap);
    void SetDepthFormat(int format);
    void SetColorFormat(int format);
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetRandomWrite(bool randomWrite) { m_RandomWrite = randomWrite; }
    // Set for textures made by scripts and the temporary pool.
    void SetSurfaceFlagsRequest(bool request) { m_SurfaceFlagsRequest = request; }
    // Only a shadow-map texture takes a new mode.
    void SetShadowSamplingMode(int mode);

    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetRandomWrite() const { return m_RandomWrite; }
    TextureID GetDepthTextureID() const { return m_DepthTexID; }
    bool IsDepthTextureInUse() const { return m_DepthTextureInUse; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorHandle; }
    RenderSurfaceBase* GetResolveSurface() const { return m_ResolveHandle; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthHandle; }
    int GetAccountedMemory() const { return m_AccountedMemory; }

    // The render texture whose surface is the device's active colour surface
    // of that index, else whose surface is the active depth surface; null for
    // the back buffer.
    static RenderTexture* GetActive(int index);
    // The texture created when needed, or null when it cannot be rendered
    // into (no render-texture support, no texture, no surface).
    static RenderTexture* EnsureCreated(RenderTexture* texture);
    // Makes the texture, or the back buffer when there is none or it cannot
    // be created, the device's target: its surfaces, the mip level (0 unless
    // the texture has mips), the cube face (-1 none). Flags: bit 0 leaves the
    // viewport alone, bit 1 resolves the multisampled target being left even
    // when it stays bound, bits 2 and 3 drop the colour and the depth contents
    // instead of loading them, bit 4 sets the targets even when unchanged.
    // False when the texture was refused or could not be made.
    static bool SetActive(RenderTexture* texture, int mipLevel, int face, int flags);
    // The same for several colour surfaces sharing one depth surface; a
    // missing surface is the back buffer's, and without render-texture
    // support only the back buffer's colour surface is bound.
    static bool SetActiveMRT(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                             RenderTexture* const* textures, int mipLevel, int face, int flags);
    // The last step of SetActive: resolves the multisampled targets being
    // left, sets the targets, then (unless flags bit 0) the viewport and the
    // projection inversion. False for a volume texture.
    static bool SetActiveRenderTargets(const RenderTargetSetup& setup, RenderTexture* texture, int flags);
    // Marks the colour (and resolve) and/or depth contents of the texture, or
    // of the back buffer for null, as not needed any more.
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    static void DiscardContentsIfCreated(RenderTexture* texture, bool color, bool depth);
    void DiscardAll() { DiscardContents(this, true, true); }
    // Copies a rectangle of the current target into the texture.
    void GrabPixels(int x, int y, int width, int height);
    void SetVerticalTexelSizeSign(bool positive);

    static int GetRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat,
                                          int depthFormat, int dimension, bool mipMap);

private:
    bool CreateSurfaces();
    void DestroySurfaces();
    bool RefuseWhenCreated(const char* refusal) const;
    void UpdateTexelSizeAndMipCount();
    bool MipsAllowed(bool mipMap) const;
    int ClampSamplesToDevice(int deviceFormat) const;
    void ReportCreateError(const char* message) const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = kRTFormatARGB32;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = 2;
    int32_t m_ShadowSamplingMode = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_RandomWrite = false;
    bool m_ColorOption = false;
    bool m_SurfaceFlagsRequest = false;
    bool m_DepthOption = false;
    bool m_InvertProjection = true;
    TextureID m_DepthTexID = 0;
    RenderSurfaceBase* m_ColorHandle = nullptr;
    RenderSurfaceBase* m_ResolveHandle = nullptr;
    RenderSurfaceBase* m_DepthHandle = nullptr;
    int32_t m_AccountedMemory = 0;
    bool m_Listed = false;
    bool m_DepthTextureInUse = false;
};

// What the cameras library tells render textures: installed by it, called
// when a surface of a render texture goes away (cameras drop it as their
// target) and when the back buffer becomes the target (the viewport). Without
// hooks nothing is told and the back buffer's viewport stays as it is.
struct RenderTextureCameraHooks
{
    void (*surfaceReleased)(RenderTexture& texture, RenderSurfaceBase* surface) = nullptr;
    // The back buffer's viewport: the rendering camera's pixel rectangle, else
    // the screen's.
    bool (*backBufferViewport)(int rect[4]) = nullptr; // false: none known
};
void SetRenderTextureCameraHooks(const RenderTextureCameraHooks& hooks);

template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
