/*
 * Chooses between rendering the skybox and filling from ambient colours. A skybox render's result
 * is returned as it is, so a failed one does not fall back to the ambient colours.
 */
#include "Runtime/GI/Enlighten/EnvironmentCapture.h"

#include "Runtime/GI/Enlighten/AmbientEnvironment.h"
#include "Runtime/GI/Enlighten/SkyboxEnvironment.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Shaders/Material.h"

bool CaptureEnvironment(int resolution, ColorRGBAf* cube)
{
    if (cube == nullptr)
        return false;
    const RenderSettings* settings = GetRenderSettings();
    if (settings == nullptr)
        return false;
    if (settings->m_AmbientMode == kAmbientSkybox)
    {
        if (Material* skybox = settings->m_SkyboxMaterial.Dereference())
            return CaptureSkyboxEnvironment(*settings, *skybox, resolution, cube);
    }
    // Skybox mode without a material ends up here too.
    FillEnvironmentFromAmbient(*settings, resolution, cube);
    return true;
}
