#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <map>
#include <memory>

namespace metalkit
{
class Device;
class SamplerState;
} // namespace metalkit

// How a texture is sampled; the sampler cache compares it as bytes.
struct MetalSamplerSettings
{
    enum Flags : uint8_t
    {
        kHasMipmaps = 1,
    };
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0; // 0 none
    uint8_t flags = 0;
};
static_assert(sizeof(MetalSamplerSettings) == 4);

// One sampler state per settings, shared by every texture sampled alike and
// kept until the device goes.
class MetalSamplers
{
public:
    // The cached state, made on first use; null when Metal refuses it (asked again next time).
    const std::shared_ptr<metalkit::SamplerState>& Get(metalkit::Device& device,
                                                       const MetalSamplerSettings& settings);
    size_t Size() const { return m_States.size(); }

private:
    std::map<MetalSamplerSettings, std::shared_ptr<metalkit::SamplerState>, RecordLess<MetalSamplerSettings>>
        m_States;
};
