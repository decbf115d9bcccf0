#pragma once

// Stands in for MTLDevice (platform/metal): makes the kit's queues, buffers,
// textures, state objects and libraries. Its validation log and recorder are
// shared by everything it made; tests read them.

#include "platform/metal/Error.h"
#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"

#include <memory>
#include <string>

namespace metalkit
{
class Buffer;
class CommandQueue;
class DepthStencilState;
class Library;
class Recorder;
class RenderPipelineState;
class SamplerState;
class Texture;
class ValidationLog;
struct DepthStencilDescriptor;
struct RenderPipelineDescriptor;
struct SamplerDescriptor;
struct TextureDescriptor;

class Device : public Object
{
public:
    explicit Device(std::string name);

    const std::string& name() const { return m_Name; }
    bool supportsTextureSampleCount(NSUInteger count) const;

    std::shared_ptr<CommandQueue> newCommandQueue();
    std::shared_ptr<Buffer> newBufferWithLengthoptions(NSUInteger length, NSUInteger options);
    std::shared_ptr<Buffer> newBufferWithByteslengthoptions(const void* bytes, NSUInteger length, NSUInteger options);
    // nil for a descriptor Metal refuses (reported) or an injected failure.
    std::shared_ptr<Texture> newTextureWithDescriptor(const TextureDescriptor& descriptor);
    std::shared_ptr<DepthStencilState> newDepthStencilStateWithDescriptor(const DepthStencilDescriptor& descriptor);
    std::shared_ptr<SamplerState> newSamplerStateWithDescriptor(const SamplerDescriptor& descriptor);
    // nil with the error when a function is missing or of the wrong kind.
    std::shared_ptr<RenderPipelineState> newRenderPipelineStateWithDescriptorerror(
        const RenderPipelineDescriptor& descriptor, Error* error);
    // A library, or nil with the error; a library with warnings comes with an error too.
    std::shared_ptr<Library> newLibraryWithSourceoptionserror(const std::string& source, const void* options,
                                                              Error* error);

    ValidationLog& Validation() { return *m_Validation; }
    std::shared_ptr<ValidationLog> SharedValidation() { return m_Validation; }
    Recorder& CommandRecorder() { return *m_Recorder; }

private:
    std::string m_Name;
    std::shared_ptr<ValidationLog> m_Validation;
    std::shared_ptr<Recorder> m_Recorder;
};

// The name the kit's device answers.
inline constexpr const char* kDeviceName = "Orvex Metal Kit GPU";

// The process's device, made on first use; nil while the no-device fault is set.
std::shared_ptr<Device> CreateSystemDefaultDevice();
} // namespace metalkit
