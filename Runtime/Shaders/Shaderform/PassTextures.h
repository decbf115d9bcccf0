#pragma once

#include "Runtime/Shaders/Shaderform/PassState.h"

class GfxDevice;
class ShaderPropertySheet;

namespace Shaderform
{
// Binds, stage by stage, the texture every sampler of the chosen programs
// reads: the local sheet's (the material's) first, then the global one; a
// sampler with no texture anywhere gets none.
void BindPassTextures(SubProgram* const subPrograms[kStageSlotCount], const ShaderPropertySheet* local,
                      const ShaderPropertySheet* global, GfxDevice& device);
} // namespace Shaderform
