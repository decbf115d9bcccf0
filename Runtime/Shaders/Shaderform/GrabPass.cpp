/*
 * Copies the current camera's picture into pooled render textures and publishes them in the global
 * property sheet for later passes. ApplyGrabPass asks the installed services for the camera, takes
 * a temporary, grabs into it and binds it. The handles stay in one shared record, so named grabs
 * can be reused until ReleaseGrabPassTextures or ForgetGrabPassTextures empties it. Services must
 * be installed first, or a grab returns without effect.
 */
#include "Runtime/Shaders/Shaderform/GrabPass.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>

namespace
{
// The device's default colour format and its default HDR format, as the
// temporary pool reads them.
constexpr int kDefaultColorFormat = 7;
constexpr int kDefaultHDRColorFormat = 9;
constexpr int kGrabDepthFormat = 2;
constexpr int kBilinearFilter = 1;

struct NamedGrab
{
    int32_t name;
    // By instance id: a temporary destroyed behind our back reads as none.
    PPtr<RenderTexture> texture;
};

// Main thread only, as every pass application is.
struct GrabPassTemporaries
{
    GrabPassCameraServices services;
    PPtr<RenderTexture> unnamed;
    dynamic_array<NamedGrab> named;
};

GrabPassTemporaries& Temporaries()
{
    // Built on the first call, so services installed during static initialisation still find a
    // constructed record.
    static GrabPassTemporaries temporaries;
    return temporaries;
}

void GiveBack(PPtr<RenderTexture> texture)
{
    const GrabPassCameraServices& services = Temporaries().services;
    // The handle is resolved only now, so a texture destroyed since its grab is skipped instead of
    // being handed to the pool.
    if (RenderTexture* object = texture.Dereference();
        object != nullptr && services.releaseTemporary != nullptr)
        services.releaseTemporary(object);
}

RenderTexture* NewTemporary(const GrabPassCamera& camera)
{
    int width = 0;
    int height = 0;
    if (const RenderTexture* active = RenderTexture::GetActive(0))
    {
        width = active->GetDataWidth();
        height = active->GetDataHeight();
    }
    else
    {
        // Without an active target the camera's pixel size is used, rounded to the nearest whole
        // pixel: 1279.6 becomes 1280.
        width = static_cast<int>(camera.pixelWidth + 0.5f);
        height = static_cast<int>(camera.pixelHeight + 0.5f);
    }
    const GrabPassCameraServices& services = Temporaries().services;
    if (services.getTemporary == nullptr)
        return nullptr;
    RenderTexture* texture = services.getTemporary(
        width, height, kGrabDepthFormat, camera.hdr ? kDefaultHDRColorFormat : kDefaultColorFormat, 0, 0, 1);
    if (texture != nullptr)
        texture->SetName("GrabPass Temp");
    return texture;
}

void Grab(RenderTexture& texture, const GrabPassCamera& camera)
{
    const int* rect = camera.renderRect;
    texture.GrabPixels(rect[0], rect[1], rect[2], rect[3]);
    texture.SetVerticalTexelSizeSign(true);
}

void Bind(RenderTexture& texture, int32_t name, const GlobalShaderState& global)
{
    texture.SetFilterMode(kBilinearFilter);
    if (global.properties == nullptr)
        return;
    const TexturePropertySource source = MakeTexturePropertySource(texture);
    FastPropertyName property;
    property.index = name;
    global.properties->SetTexture(property, &source);
}
} // namespace

void SetGrabPassCameraServices(const GrabPassCameraServices& services)
{
    Temporaries().services = services;
}

namespace Shaderform
{
void ApplyGrabPass(const Pass& pass, const GlobalShaderState& global)
{
    GrabPassTemporaries& temporaries = Temporaries();
    GrabPassCamera camera;
    if (temporaries.services.describeCurrentCamera == nullptr ||
        !temporaries.services.describeCurrentCamera(camera))
        return;

    if (pass.grabTextureName == -1)
    {
        // The previous unnamed grab goes back before a new one is requested, so at most one
        // unnamed temporary is held at a time. When the pool has none, the handle becomes empty
        // and "_GrabTexture" is not rewritten.
        GiveBack(temporaries.unnamed);
        RenderTexture* texture = NewTemporary(camera);
        temporaries.unnamed = PPtr<RenderTexture>(texture);
        if (texture == nullptr)
            return;
        Grab(*texture, camera);
        static const FastPropertyName grabTexture("_GrabTexture");
        Bind(*texture, grabTexture.index, global);
        return;
    }

    const auto listed =
        std::find_if(temporaries.named.begin(), temporaries.named.end(),
                     [&](const NamedGrab& entry) { return entry.name == pass.grabTextureName; });
    const bool isListed = listed != temporaries.named.end();
    if (isListed)
    {
        if (RenderTexture* grabbed = listed->texture.Dereference())
        {
            Bind(*grabbed, pass.grabTextureName, global);
            return;
        }
    }
    // An index is kept rather than the iterator, because NewTemporary calls out to the services
    // and the list's size is tested again afterwards. With two names listed, a pass for the second
    // gets entry 1; a pass for an unlisted name gets 2, the size, and is appended.
    const size_t entry =
        isListed ? static_cast<size_t>(listed - temporaries.named.begin()) : temporaries.named.size();
    RenderTexture* texture = NewTemporary(camera);
    // A name listed without a texture (the pool had none, or it was
    // destroyed) takes the new temporary in its own entry.
    const PPtr<RenderTexture> handle(texture);
    if (entry < temporaries.named.size())
        temporaries.named[entry].texture = handle;
    else
        temporaries.named.push_back({pass.grabTextureName, handle});
    // An empty handle stays listed under the name, so the next pass of that name finds no texture
    // there and asks the pool again.
    if (texture == nullptr)
        return;
    Grab(*texture, camera);
    Bind(*texture, pass.grabTextureName, global);
}
} // namespace Shaderform

void ReleaseGrabPassTextures()
{
    GrabPassTemporaries& temporaries = Temporaries();
    // Taken out first: a grab made while they go back starts a new list.
    const PPtr<RenderTexture> unnamed = temporaries.unnamed;
    temporaries.unnamed = PPtr<RenderTexture>();
    dynamic_array<NamedGrab> named;
    // The shared list is empty from here on, so the loop below walks a local list that no new grab
    // can change.
    named.swap(temporaries.named);
    GiveBack(unnamed);
    for (const NamedGrab& entry : named)
        GiveBack(entry.texture);
}

void ForgetGrabPassTextures()
{
    GrabPassTemporaries& temporaries = Temporaries();
    temporaries.unnamed = PPtr<RenderTexture>();
    temporaries.named.clear();
}
