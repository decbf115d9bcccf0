#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Textures/GLTextureSettings.h"

class GfxDevice;
class ImageReference;

// The base of every texture: its sampling settings, the id the graphics device
// knows it by (taken at construction, freed at cleanup), the stored colour
// space, the usage mode, the texel size and the mip count. It also holds the
// engine-wide texture controls: the global mip limit, the anisotropic
// filtering mode and limits, and the map from device texture ids back to
// textures. Main thread only.
class Texture : public NamedObject
{
    ORVEX_DECLARE_CLASS(Texture, NamedObject, ClassID::Texture, true)
    ORVEX_DECLARE_SERIALIZE(Texture)
public:
    Texture(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    virtual int GetDimension() const = 0;
    virtual int GetShadowSamplingMode() const { return 2; }
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool IsNonPowerOfTwoUsable() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const { return m_MipCount > 1; }
    virtual int GetMipmapCount() const { return m_MipCount; }
    virtual void ApplySettings();
    virtual void UnloadFromDevice(bool forceUnloadAll) = 0;
    virtual void ReloadToDevice() = 0;
    // Copies (converts, scales) the stored pixels into the caller's image;
    // false when the texture keeps no pixels.
    virtual bool CopyToImage(const ImageReference& image, int blitMode, bool matchMipToTarget,
                             int imageIndex) const = 0;

    void Cleanup() override;
    void CheckConsistency() override;
    void Reset() override;

    TextureID GetTextureID() const { return m_TexID; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettingsNoApply() { return m_TextureSettings; }
    int GetUsageMode() const { return m_UsageMode; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    intptr_t GetNativeTextureID() const;

    // Each stores the value and applies the settings only when it changed.
    void SetFilterMode(int mode);
    void SetAnisoLevel(int level);
    void SetMipMapBias(float bias);
    void SetWrapMode(int mode);
    void SetUsageMode(int mode);
    void SetStoredColorSpace(int colorSpace);
    void SetStoredColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }

    // The anisotropy sent to the device: 1 for point filtering or level 0,
    // else the level within the effective limits.
    int GetEffectiveAniso() const;
    // The colour-space flag sent with uploads and settings: the stored colour
    // space when rendering in linear space, else 0.
    int GetSRGBFlag() const;

    // Engine-wide controls.
    static int GetGlobalMipLimit();
    static void SetGlobalMipLimit(int limit, bool reloadAll);
    static void SetAnisotropicFiltering(int mode) { SetAnisotropicFilteringMode(mode, false); }
    static void SetAnisotropicFilteringMode(int mode, bool force);
    static int GetAnisotropicFilteringMode();
    static void SetAnisoLimits(int minimum, int maximum);
    static void GetAnisoLimits(int& minimum, int& maximum);
    static void ReloadAllTextures(bool unload, bool load, bool forceUnloadAll);
    // Called by ReloadAllTextures after its walk, with (unload, load): the
    // libraries above whose textures others generate reload them through it.
    using ReloadHook = void (*)(bool unload, bool load);
    static void SetReloadHook(ReloadHook hook);

    // The map from device texture ids back to textures. An existing id keeps
    // its texture; an absent id is simply not found.
    static void RegisterTextureID(TextureID id, Texture* texture);
    static void UnregisterTextureID(TextureID id);
    static Texture* FindTextureByID(TextureID id);

protected:
    // The device when one exists (textures load without one in batch mode).
    static GfxDevice* Device();
    void ApplySettingsFor(TextureID id, bool hasMipMap);
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int32_t m_UsageMode = 0;
    int32_t m_ColorSpace = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    int32_t m_MipCount = 1;
};

template <class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// Uploads a 2D mip chain (largest level first), skipping up to `mipLimit` top
// levels as long as the top stays at least 8 in both sides, then as many more
// as the device's maximum size needs. When even the last level is too large,
// one FF 80 80 FF texel in format ARGB32 stands in.
void UploadTexture2DWithMipLimit(TextureID texture, const uint8_t* data, size_t dataSize, int width,
                                 int height, int mipCount, int32_t format, uint32_t uploadFlags,
                                 int usageMode, int colorSpace, int mipLimit, GfxDevice& device);
