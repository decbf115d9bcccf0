#pragma once

#include "Runtime/Graphics/GraphicsSettings.h"

class Material;

// Keeps `cached` a hidden, never-saved material of the settings entry's
// shader, for a render path that draws through its passes: made on first
// use, pointed at the entry's shader when that changed. A shader whose active
// sub-shader has fewer than `minimumPasses` passes is reported and the cache
// left as it was; without a shader nothing happens.
void PrepareRenderPathMaterial(const PPtr<GraphicsSettingsShader>& shaderReference, Material*& cached,
                               int minimumPasses);
