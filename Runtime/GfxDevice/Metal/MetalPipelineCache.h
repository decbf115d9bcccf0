#pragma once

#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"

#include <cstddef>
#include <map>
#include <memory>

namespace metalkit
{
class Device;
class RenderPipelineState;
struct VertexDescriptor;
} // namespace metalkit

// The device's render pipeline states, one per distinct key, made on first
// use and kept until the device or one of their programs goes. A key whose
// state Metal refused keeps its null state: later draws with it encode
// nothing, and the error is printed once.
class MetalPipelineCache
{
public:
    explicit MetalPipelineCache(std::shared_ptr<metalkit::Device> device) : m_Device(std::move(device)) {}

    const std::shared_ptr<metalkit::RenderPipelineState>& GetPipelineState(const MetalPipelineKey& key);
    std::size_t Count() const { return m_States.size(); }
    // Drops the states made for a program about to be freed: their keys name
    // its address, which the next program made there would inherit.
    void ForgetProgram(const MetalProgramFunction* program);

private:
    std::shared_ptr<metalkit::RenderPipelineState> Create(const MetalPipelineKey& key) const;

    std::shared_ptr<metalkit::Device> m_Device;
    std::map<MetalPipelineKey, std::shared_ptr<metalkit::RenderPipelineState>, RecordLess<MetalPipelineKey>>
        m_States;
};

// The vertex descriptor of a key: its used attributes, each from its
// declared channel or the constant default one, and the layouts they use.
std::shared_ptr<metalkit::VertexDescriptor> MakeMetalVertexDescriptor(const MetalPipelineKey& key);
