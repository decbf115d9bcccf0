#include "Runtime/Shaders/Shaderform/PassTextures.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

#include <algorithm>

namespace Shaderform
{
namespace
{
// More samplers than any stage of a device here can read.
constexpr size_t kMaxStageTextures = 32;
} // namespace

void BindPassTextures(SubProgram* const subPrograms[kStageSlotCount], const ShaderPropertySheet* local,
                      const ShaderPropertySheet* global, GfxDevice& device)
{
    for (int slot = 0; slot < kStageSlotCount; ++slot)
    {
        if (subPrograms[slot] == nullptr)
            continue;
        const auto& samplers = subPrograms[slot]->parameters.GetTextureParams();
        const size_t count = std::min(samplers.size(), kMaxStageTextures);
        if (count == 0)
            continue;
        TextureBinding bindings[kMaxStageTextures];
        for (size_t i = 0; i < count; ++i)
        {
            const GpuProgramParameters::TextureParameter& sampler = samplers[i];
            PropertyLocation location;
            const TextureValue value =
                GetTextureProperty(local, global, sampler.name.index, sampler.dimension, location);
            MakeTextureBinding(value, sampler.samplerUnit, sampler.samplerUnit, bindings[i]);
        }
        device.SetTextures(slot, static_cast<int>(count), bindings);
    }
}
} // namespace Shaderform
