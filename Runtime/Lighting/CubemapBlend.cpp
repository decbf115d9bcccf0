/*
 * Sets up the blend material once, then draws it over each level from the largest down, six faces
 * at a time. The two textures and the weight stay on the material for the whole call, while the
 * level travels in the drawer's value sheet.
 */
#include "Runtime/Lighting/CubemapBlend.h"

#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/CubemapFaceDraw.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>

bool CubemapBlend(Texture* a, Texture* b, float weight, RenderTexture* target)
{
    static const FastPropertyName kTexA("_TexA");
    static const FastPropertyName kTexB("_TexB");
    static const FastPropertyName kValue("_value");
    static const FastPropertyName kLevel("_Level");
    if (target == nullptr)
        return false;
    Material* material = GetCubeFilterMaterial(kCubeFilterBlend);
    if (material == nullptr)
        return false;
    material->SetTexture(kTexA, a);
    material->SetTexture(kTexB, b);
    material->SetFloat(kValue, std::min(weight, 1.0f));

    GfxDevice& device = GetGfxDevice();
    // DrawFace loads its own projection, so the device's matrices are saved first.
    DeviceMVPMatricesState savedMatrices(device);
    CubeFaceDrawer drawer(device);
    const int size = target->GetDataWidth();
    // A target without mips has one level: the smaller levels' passes would
    // draw over it with their samples.
    const int levels = target->GetMipmapCount();
    // A target 4 texels wide has at most levels 0, 1 and 2.
    for (int mip = 0; mip < levels && (size >> mip) >= 1; ++mip)
    {
        for (int face = 0; face < 6; ++face)
        {
            // Set again for each face, since DrawFace empties the sheet after use.
            drawer.Values().SetFloat(kLevel, static_cast<float>(mip));
            drawer.DrawFace(*material, *target, mip, face, kFirstCubeFaceDepth);
        }
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    return true;
}
