/*
 * Turns sampling settings into Metal sampler states and caches them in a map, so the device is
 * asked again for the same settings just when no state is stored yet.
 */
#include "Runtime/GfxDevice/Metal/MetalSamplers.h"

#include "Runtime/Utilities/FormatString.h"
#include "platform/metal/Device.h"
#include "platform/metal/StateObjects.h"

#include <algorithm>

namespace
{
constexpr uint8_t kFilterPoint = 0;
constexpr uint8_t kFilterTrilinear = 2;
constexpr uint8_t kWrapRepeat = 0;
constexpr metalkit::NSUInteger kMaximumAnisotropy = 16;

metalkit::SamplerDescriptor DescriptorFor(const MetalSamplerSettings& settings)
{
    using metalkit::SamplerAddressMode;
    using metalkit::SamplerMinMagFilter;
    using metalkit::SamplerMipFilter;
    metalkit::SamplerDescriptor descriptor;
    // Bilinear and trilinear both filter linearly within a level and differ just in mipFilter
    // below: 1 gives nearest between levels, 2 gives linear.
    const SamplerMinMagFilter filter =
        settings.filter == kFilterPoint ? SamplerMinMagFilter::Nearest : SamplerMinMagFilter::Linear;
    descriptor.minFilter = filter;
    descriptor.magFilter = filter;
    descriptor.mipFilter =
        settings.filter == kFilterTrilinear ? SamplerMipFilter::Linear : SamplerMipFilter::Nearest;
    const SamplerAddressMode address =
        settings.wrap == kWrapRepeat ? SamplerAddressMode::Repeat : SamplerAddressMode::ClampToEdge;
    descriptor.sAddressMode = address;
    descriptor.tAddressMode = address;
    descriptor.rAddressMode = address;
    // Metal accepts 1 to 16 here, so 0 keeps the descriptor's default and 32 becomes 16.
    if (settings.anisotropy != 0)
        descriptor.maxAnisotropy = std::min<metalkit::NSUInteger>(settings.anisotropy, kMaximumAnisotropy);
    descriptor.label = FormatString("Sampler_flt%i_wrap%i", int(settings.filter), int(settings.wrap));
    return descriptor;
}
} // namespace

const std::shared_ptr<metalkit::SamplerState>& MetalSamplers::Get(metalkit::Device& device,
                                                                  const MetalSamplerSettings& settings)
{
    // New settings insert a null entry, so a refused creation still counts in Size(). Map nodes do
    // not move, so the returned reference survives later insertions.
    std::shared_ptr<metalkit::SamplerState>& state = m_States[settings];
    if (state == nullptr)
        state = device.newSamplerStateWithDescriptor(DescriptorFor(settings));
    return state;
}
