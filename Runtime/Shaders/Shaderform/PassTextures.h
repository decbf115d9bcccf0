#pragma once

#include "Runtime/Shaders/Shaderform/PassState.h"

class GfxDevice;
class ShaderPropertySheet;

namespace Shaderform
{
// Binds, stage by stage, the texture every sampler of the chosen programs
// reads: a built-in one, the local sheet's (the material's), then the global
// one, each of the sampler's dimension; a sampler with no such texture
// anywhere gets the engine's default texture of its dimension.
void BindPassTextures(SubProgram* const subPrograms[kStageSlotCount], const ShaderPropertySheet* local,
                      const ShaderPropertySheet* global, GfxDevice& device);
} // namespace Shaderform
