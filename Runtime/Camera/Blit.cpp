#include "Runtime/Camera/Blit.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/SavedDeviceDrawState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
// Hide and don't save: the engine's own material.
constexpr uint32_t kEngineHideFlags = 61;
// A texture padded up to its device size samples only its image's part.
constexpr int kPaddedTextureUsage = 6;
// SetActive's flag that resolves the multisampled target being left.
constexpr int kResolveLeftTarget = 2;

// Forgotten, not destroyed, at shutdown: the object goes with the others.
PPtr<Material> g_BlitCopyMaterial;
const bool g_BlitCopyMaterialCleanup =
    (RegisterInitCleanupCallbacks(
         nullptr, [](void*) { g_BlitCopyMaterial = PPtr<Material>(); }, 0, nullptr),
     true);

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

void DrawPass(Material& material, int pass, bool flipV, const Vector2f& uvScale)
{
    Shader* shader = material.GetShader();
    const BindingSlotSet* channels = material.SetPass(
        pass, GetGlobalShaderState(), shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    if (channels != nullptr)
        DrawTexturedQuad(GetGfxDevice(), channels, flipV, uvScale.x, uvScale.y);
}
} // namespace

void Blit(Texture* source, RenderTexture* destination, Material& material, int pass, bool setTarget,
          int cubeFace, const Vector2f& textureScale, const Vector2f& textureOffset)
{
    GfxDevice& device = GetGfxDevice();
    const RenderTexture* active = RenderTexture::GetActive(0);
    const bool activeMultisampled = active != nullptr && active->GetAntiAliasing() > 1;
    if (setTarget || activeMultisampled || device.HasRandomWriteTargets())
        RenderTexture::SetActive(destination, 0, cubeFace, activeMultisampled ? kResolveLeftTarget : 0);

    bool flipV = false;
    Vector2f uvScale(1.0f, 1.0f);
    bool mainTexSet = false;
    if (source != nullptr)
    {
        if (material.HasProperty(MainTexName()))
        {
            material.SetTexture(MainTexName(), source);
            material.SetTextureScaleAndOffset(MainTexName(), textureScale, textureOffset);
            mainTexSet = true;
        }
        flipV = source->GetTexelSizeY() < 0.0f;
        if (source->GetUsageMode() == kPaddedTextureUsage && source->GetGLWidth() > 0 &&
            source->GetGLHeight() > 0)
            uvScale = Vector2f(
                static_cast<float>(source->GetDataWidth()) / static_cast<float>(source->GetGLWidth()),
                static_cast<float>(source->GetDataHeight()) / static_cast<float>(source->GetGLHeight()));
    }

    {
        SavedDeviceDrawState saved(device);
        static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        LoadOrthoProjection(-1.0f, 100.0f, false, device);
        device.SetWorldMatrix(kIdentity);
        const int passCount = material.GetPassCount();
        if (pass == -1)
        {
            for (int i = 0; i < passCount; ++i)
                DrawPass(material, i, flipV, uvScale);
        }
        else if (pass < 0 || pass >= passCount)
            ReportLogMessage(
                FormatString("Invalid pass number (%d) for Graphics.Blit. Material=%s, npasses=%d", pass,
                             material.GetName(), passCount)
                    .c_str(),
                0, "", 0, kLogModeError, material.GetInstanceID());
        else
            DrawPass(material, pass, flipV, uvScale);
    }
    if (mainTexSet)
        material.SetTexture(MainTexName(), nullptr);
}

Material* GetBlitCopyMaterial()
{
    if (Material* material = g_BlitCopyMaterial.Dereference())
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr;
    if (shader == nullptr)
    {
        ReportLogMessage("Unable to use Blit. Shader is not yet initialized!", 0, "", 0, kLogModeError);
        return nullptr;
    }
    Material* material = Material::CreateMaterial(shader, kEngineHideFlags);
    g_BlitCopyMaterial = material;
    return material;
}

void BlitOrGrab(Texture* source, RenderTexture* destination)
{
    if (source != nullptr || destination == nullptr)
    {
        if (Material* copy = GetBlitCopyMaterial())
            Blit(source, destination, *copy, -1, true, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
        return;
    }
    RectInt rect{0, 0, destination->GetDataWidth(), destination->GetDataHeight()};
    const RenderManager* manager = GetRenderManagerPtr();
    if (const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr)
        rect = RectfToRectInt(camera->GetRenderTargetViewport());
    destination->GrabPixels(rect.x, rect.y, rect.width, rect.height);
}
