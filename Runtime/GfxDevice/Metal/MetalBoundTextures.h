#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <array>

class MetalSamplers;
class MetalTextures;

namespace metalkit
{
class Device;
class RenderCommandEncoder;
} // namespace metalkit

// What binding a texture reaches: the open encoder (null between passes,
// where Metal ignores the calls), the textures and the sampler cache.
struct MetalTextureBinder
{
    metalkit::RenderCommandEncoder* encoder;
    const MetalTextures& textures;
    MetalSamplers& samplers;
    metalkit::Device& device;

    // Binds the id's texture and sampler for the vertex (1) or fragment (2)
    // stage; other stages bind nothing. False for an id without a record.
    bool Bind(int stage, int unit, int samplerUnit, TextureID id) const;
};

// The texture id bound per shader stage and texture unit, so that an
// unchanged binding is not sent again and a new encoder gets them all.
class MetalBoundTextures
{
public:
    static constexpr int kStageCount = 6;
    static constexpr int kUnitCount = 32;
    static constexpr int kSamplerUnitCount = 16;
    static constexpr TextureID kNone = -1;

    // Binds what changed; a binding outside the stages, units or sampler
    // units is ignored, and one whose id has no texture yet is tried again
    // at the next call.
    void Set(const MetalTextureBinder& binder, int stage, int count, const TextureBinding* bindings);
    // Binds every remembered id again (a new encoder, or state invalidated).
    void Rebind(const MetalTextureBinder& binder) const;
    TextureID Bound(int stage, int unit) const;

private:
    struct Slot
    {
        TextureID texture = kNone;
        int samplerUnit = 0;
    };
    std::array<std::array<Slot, kUnitCount>, kStageCount> m_Slots{};
};
