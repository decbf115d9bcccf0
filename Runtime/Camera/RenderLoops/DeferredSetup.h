#pragma once

#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

class Material;
class RenderLoop;
class VisibleLightList;

// A render path's hidden material, kept by instance id so that a material
// destroyed with every object (a reload, a test's end) is made again rather
// than used.
class DeferredMaterialCache
{
public:
    // Null when the settings name no usable shader.
    Material* Prepare(const PPtr<GraphicsSettingsShader>& shader, int minimumPasses);

private:
    int32_t m_InstanceID = 0;
};

// False for a view whose pixel rectangle is empty (a sliver of a small
// screen): it has nothing to light and no target of its size can be made,
// so the deferred loops draw nothing for it rather than report a failure.
bool HasDeferredPixels(RenderLoop& context);

// The camera's shadow fade centre and the ambient colour for the lights;
// answers the shadow fade values (x 0, y range, z scale, w bias).
Vector4f SetupDeferredFrameValues(RenderLoop& context);
// "orvex_LightmapFade": the lights' passes read the fade from it.
void SetLightmapFade(const Vector4f& fade);

const VisibleLightList& NoVisibleLights();
