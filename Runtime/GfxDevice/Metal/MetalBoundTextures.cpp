/*
 * Remembers which texture each stage and unit has, and sends a binding to the encoder only when
 * the texture id changes. Set fills a slot only after Bind has found the id's record, and Rebind
 * replays the filled slots. Because Bind also succeeds without an encoder, bindings made between
 * passes are remembered and need a Rebind once an encoder opens.
 */
#include "Runtime/GfxDevice/Metal/MetalBoundTextures.h"

#include "Runtime/GfxDevice/Metal/MetalSamplers.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "platform/metal/RenderCommandEncoder.h"

namespace
{
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;
} // namespace

bool MetalTextureBinder::Bind(int stage, int unit, int samplerUnit, TextureID id) const
{
    const TextureMetal* record = textures.Find(id);
    if (record == nullptr)
        return false;
    // The sampler is looked up from the record's settings at each bind, so a Rebind picks up
    // settings changed since the last one.
    const std::shared_ptr<metalkit::SamplerState>& sampler = samplers.Get(device, record->sampler);
    if (encoder == nullptr)
        return true;
    if (stage == kFragmentStage)
    {
        encoder->setFragmentTextureatIndex(record->texture, metalkit::NSUInteger(unit));
        encoder->setFragmentSamplerStateatIndex(sampler, metalkit::NSUInteger(samplerUnit));
    }
    else if (stage == kVertexStage)
    {
        encoder->setVertexTextureatIndex(record->texture, metalkit::NSUInteger(unit));
        encoder->setVertexSamplerStateatIndex(sampler, metalkit::NSUInteger(samplerUnit));
    }
    // Stages other than vertex and fragment also end here, so Set remembers their ids although
    // nothing was sent.
    return true;
}

void MetalBoundTextures::Set(const MetalTextureBinder& binder, int stage, int count,
                             const TextureBinding* bindings)
{
    if (stage < 0 || stage >= kStageCount)
        return;
    for (int i = 0; i < count; ++i)
    {
        const TextureBinding& binding = bindings[i];
        // The two limits differ: texture unit 20 with sampler unit 3 is accepted, but with sampler
        // unit 16 it is skipped.
        if (binding.textureUnit < 0 || binding.textureUnit >= kUnitCount || binding.samplerUnit < 0 ||
            binding.samplerUnit >= kSamplerUnitCount)
            continue;
        Slot& slot = m_Slots[stage][binding.textureUnit];
        if (slot.texture == binding.texture)
            continue;
        if (binder.Bind(stage, binding.textureUnit, binding.samplerUnit, binding.texture))
            slot = {binding.texture, binding.samplerUnit};
    }
}

void MetalBoundTextures::Rebind(const MetalTextureBinder& binder) const
{
    for (int stage = 0; stage < kStageCount; ++stage)
        for (int unit = 0; unit < kUnitCount; ++unit)
        {
            const Slot& slot = m_Slots[stage][unit];
            if (slot.texture != kNone)
                binder.Bind(stage, unit, slot.samplerUnit, slot.texture);
        }
}

TextureID MetalBoundTextures::Bound(int stage, int unit) const
{
    if (stage < 0 || stage >= kStageCount || unit < 0 || unit >= kUnitCount)
        return kNone;
    return m_Slots[stage][unit].texture;
}
