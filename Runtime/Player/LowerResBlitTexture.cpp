#include "Runtime/Player/LowerResBlitTexture.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
constexpr uint32_t kHideAndDontSave = 61;

LowerResBlitTexture* g_LowerResBlitTexture = nullptr;
} // namespace

LowerResBlitTexture::LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

void LowerResBlitTexture::Cleanup()
{
    if (g_LowerResBlitTexture == this)
        g_LowerResBlitTexture = nullptr;
    if (GfxDevice* device = Device())
        device->UnregisterNativeTexture(m_TexID);
    Texture::Cleanup();
}

void LowerResBlitTexture::Attach(const RenderSurfaceBase& surface)
{
    m_Width = surface.width;
    m_Height = surface.height;
    SetTexelSize(m_Width > 0 ? 1.0f / static_cast<float>(m_Width) : 1.0f,
                 m_Height > 0 ? 1.0f / static_cast<float>(m_Height) : 1.0f);
    if (GfxDevice* device = Device())
        device->RegisterNativeTexture(m_TexID, device->GetNativeTexturePointer(surface.textureID), 2);
}

LowerResBlitTexture* GetLowerResBlitTexture()
{
    if (g_LowerResBlitTexture != nullptr)
        return g_LowerResBlitTexture;
    if (ClassIDToRTTI(ClassID::Texture) == nullptr)
        return nullptr;
    Object* object = ProduceObjectOfClass<LowerResBlitTexture>(kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Object::AllocateInstanceID(object);
    auto* texture = static_cast<LowerResBlitTexture*>(object);
    texture->Reset();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kHideAndDontSave);
    g_LowerResBlitTexture = texture;
    return texture;
}
