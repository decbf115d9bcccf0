/*
 * Forwards fog calls to the active scene's settings, which are looked up afresh on each call, so
 * no pointer is held here across a change of scene.
 */
#include "Runtime/Lighting/RenderSettingsInternalCalls.h"

#include "Runtime/Lighting/RenderSettings.h"

void RenderSettingsSetFogMode(int32_t mode)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetFogMode(mode);
}

void RenderSettingsSetFogColor(const ColorRGBAf* color)
{
    RenderSettings* settings = GetRenderSettings();
    // The colour comes by pointer, so a null one is dropped here, before the dereference below.
    if (settings != nullptr && color != nullptr)
        settings->SetFogColor(*color);
}

void RenderSettingsSetFogDensity(float density)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetFogDensity(density);
}

void RenderSettingsSetFogStartDistance(float start)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetLinearFogStart(start);
}

void RenderSettingsSetFogEndDistance(float end)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetLinearFogEnd(end);
}

float RenderSettingsGetFogDensity()
{
    const RenderSettings* settings = GetRenderSettings();
    // Reads the stored field, so a density set earlier comes back unclamped.
    return settings != nullptr ? settings->m_FogDensity : 0.0f;
}
