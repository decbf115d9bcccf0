#include "Runtime/Textures/Texture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <algorithm>
#include <map>
#include <memory>

ORVEX_IMPLEMENT_SERIALIZE(Texture)

namespace
{
constexpr int kForcedModeMinAniso = 9;
constexpr int kEnabledModeMaxAniso = 16;

struct TextureGlobals
{
    int mipLimit = 0;
    int anisoMode = 1;
    int anisoMin = 1;
    int anisoMax = 16;
};

TextureGlobals g_Globals;
std::unique_ptr<std::map<TextureID, Texture*>> g_TextureIDMap;

void ForEachLoadedTexture(bool sorted, void (*action)(Texture&, void*), void* userData)
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::Texture, objects, sorted);
    for (Object* object : objects)
        action(*static_cast<Texture*>(object), userData);
}
} // namespace

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    if (GfxDevice* device = Device())
        m_TexID = device->CreateTextureID();
}

void Texture::InitializeClass()
{
    g_TextureIDMap = std::make_unique<std::map<TextureID, Texture*>>();
}

void Texture::CleanupClass()
{
    g_TextureIDMap.reset();
}

GfxDevice* Texture::Device()
{
    return IsGfxDevice() ? &GetGfxDevice() : nullptr;
}

void Texture::Cleanup()
{
    UnregisterTextureID(m_TexID);
    if (GfxDevice* device = Device())
        device->FreeTextureID(m_TexID);
    m_TexID = 0;
    Super::Cleanup();
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.m_FilterMode = std::clamp(m_TextureSettings.m_FilterMode, 0, 2);
    m_TextureSettings.m_WrapMode = std::clamp(m_TextureSettings.m_WrapMode, 0, 1);
}

void Texture::Reset()
{
    Super::Reset();
    m_UsageMode = 0;
    m_ColorSpace = 0;
}

intptr_t Texture::GetNativeTextureID() const
{
    GfxDevice* device = Device();
    return device != nullptr ? device->GetNativeTexturePointer(m_TexID) : 0;
}

int Texture::GetEffectiveAniso() const
{
    if (m_TextureSettings.m_FilterMode == 0 || m_TextureSettings.m_Aniso == 0)
        return 1;
    if (m_TextureSettings.m_Aniso < g_Globals.anisoMin)
        return g_Globals.anisoMin;
    return std::min(m_TextureSettings.m_Aniso, g_Globals.anisoMax);
}

int Texture::GetSRGBFlag() const
{
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : 0;
}

void Texture::ApplySettingsFor(TextureID id, bool hasMipMap)
{
    if (GfxDevice* device = Device())
        device->SetTextureParams(id, GetDimension(), m_TextureSettings.m_FilterMode,
                                 m_TextureSettings.m_WrapMode, GetEffectiveAniso(),
                                 m_TextureSettings.m_MipBias, hasMipMap, GetSRGBFlag(),
                                 GetShadowSamplingMode());
}

void Texture::ApplySettings()
{
    ApplySettingsFor(m_TexID, HasMipMap());
}

namespace
{
template <class Value>
bool StoreIfChanged(Value& field, Value value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void Texture::SetFilterMode(int mode)
{
    if (StoreIfChanged(m_TextureSettings.m_FilterMode, mode))
        ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (StoreIfChanged(m_TextureSettings.m_Aniso, level))
        ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (StoreIfChanged(m_TextureSettings.m_MipBias, bias))
        ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (StoreIfChanged(m_TextureSettings.m_WrapMode, mode))
        ApplySettings();
}

void Texture::SetUsageMode(int mode)
{
    if (StoreIfChanged(m_UsageMode, mode))
        ApplySettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (StoreIfChanged(m_ColorSpace, colorSpace))
        ApplySettings();
}

int Texture::GetGlobalMipLimit()
{
    return g_Globals.mipLimit;
}

void Texture::SetGlobalMipLimit(int limit, bool reloadAll)
{
    if (!StoreIfChanged(g_Globals.mipLimit, limit) || !reloadAll)
        return;
    ForEachLoadedTexture(
        false,
        [](Texture& texture, void*)
        {
            texture.UnloadFromDevice(false);
            texture.ReloadToDevice();
        },
        nullptr);
}

int Texture::GetAnisotropicFilteringMode()
{
    return g_Globals.anisoMode;
}

void Texture::SetAnisotropicFilteringMode(int mode, bool force)
{
    if (mode == g_Globals.anisoMode && !force)
        return;
    g_Globals.anisoMode = mode;
    if (mode == 2)
        SetAnisoLimits(kForcedModeMinAniso, kEnabledModeMaxAniso);
    else if (mode == 1)
        SetAnisoLimits(1, kEnabledModeMaxAniso);
    else
        SetAnisoLimits(1, 1);
    ForEachLoadedTexture(
        false, [](Texture& texture, void*) { texture.ApplySettings(); }, nullptr);
}

void Texture::SetAnisoLimits(int minimum, int maximum)
{
    g_Globals.anisoMin = minimum;
    g_Globals.anisoMax = maximum;
    if (minimum <= 0)
        ReportLogMessage("gUserMinAniso < 1", 0, "", 0, kLogModeError);
    if (maximum > kEnabledModeMaxAniso)
        ReportLogMessage("gUserMaxAniso > 16", 0, "", 0, kLogModeError);
}

void Texture::GetAnisoLimits(int& minimum, int& maximum)
{
    minimum = g_Globals.anisoMin;
    maximum = g_Globals.anisoMax;
}

namespace
{
constinit Texture::ReloadHook s_ReloadHook = nullptr;
}

void Texture::SetReloadHook(ReloadHook hook)
{
    s_ReloadHook = hook;
}

void Texture::ReloadAllTextures(bool unload, bool load, bool forceUnloadAll)
{
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::Texture, instanceIDs, true);
    for (int32_t instanceID : instanceIDs)
    {
        // Resolved again: unloading one texture may have reloaded or dropped another.
        Texture* texture = static_cast<Texture*>(ReadPersistentObject(instanceID));
        if (texture == nullptr || !texture->IsDerivedFrom(ClassID::Texture))
            continue;
        if (unload)
            texture->UnloadFromDevice(forceUnloadAll);
        if (load)
            texture->ReloadToDevice();
    }
    if (s_ReloadHook != nullptr)
        s_ReloadHook(unload, load);
}

void Texture::RegisterTextureID(TextureID id, Texture* texture)
{
    if (g_TextureIDMap)
        g_TextureIDMap->emplace(id, texture);
}

void Texture::UnregisterTextureID(TextureID id)
{
    if (g_TextureIDMap)
        g_TextureIDMap->erase(id);
}

Texture* Texture::FindTextureByID(TextureID id)
{
    if (!g_TextureIDMap)
        return nullptr;
    const auto found = g_TextureIDMap->find(id);
    return found != g_TextureIDMap->end() ? found->second : nullptr;
}
