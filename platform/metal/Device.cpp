/*
 * Makes the kit's objects and decides which requests are refused. A refused creation answers null:
 * buffers, textures and samplers leave a line in the device's validation log, while pipelines and
 * libraries describe the failure in the caller's Error. The queues it makes receive the same log
 * and recorder as the device, and the textures receive the log. CreateSystemDefaultDevice hands
 * out one device for the process, and injected faults are consulted there and in texture creation.
 */
#include "platform/metal/Device.h"

#include "platform/metal/Buffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Faults.h"
#include "platform/metal/Library.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <cstring>
#include <mutex>

namespace metalkit
{
Device::Device(std::string name)
    : m_Name(std::move(name)), m_Validation(std::make_shared<ValidationLog>()),
      m_Recorder(std::make_shared<Recorder>())
{
}

bool Device::supportsTextureSampleCount(NSUInteger count) const
{
    // A count of 4 is accepted, while 0, 3 and 8 are refused.
    return count == 1 || count == 2 || count == 4;
}

std::shared_ptr<CommandQueue> Device::newCommandQueue()
{
    return std::make_shared<CommandQueue>(m_Validation, m_Recorder);
}

std::shared_ptr<Buffer> Device::newBufferWithLengthoptions(NSUInteger length, NSUInteger options)
{
    // An empty buffer is refused here, which also covers newBufferWithByteslengthoptions, since
    // that call allocates through this one.
    if (length == 0)
    {
        m_Validation->Report("newBufferWithLength: length 0");
        return nullptr;
    }
    return std::make_shared<Buffer>(length, options);
}

std::shared_ptr<Buffer> Device::newBufferWithByteslengthoptions(const void* bytes, NSUInteger length,
                                                                 NSUInteger options)
{
    std::shared_ptr<Buffer> buffer = newBufferWithLengthoptions(length, options);
    // Null bytes leave the buffer as it was allocated; a null buffer has already been reported.
    // Otherwise bytes must hold at least length bytes.
    if (buffer && bytes)
        std::memcpy(buffer->contents(), bytes, length);
    return buffer;
}

std::shared_ptr<Texture> Device::newTextureWithDescriptor(const TextureDescriptor& descriptor)
{
    if (Faults().nilTextures > 0)
    {
        // An injected failure is used up by one call, before the descriptor is looked at, and
        // leaves nothing in the log. With nilTextures at 2, two calls answer null and the third
        // goes on.
        --Faults().nilTextures;
        return nullptr;
    }
    // The texture judges its own descriptor: it is built first, then dropped if it finds itself
    // invalid.
    auto texture = std::make_shared<Texture>(descriptor, m_Validation);
    if (!texture->IsValid())
    {
        m_Validation->Report("newTextureWithDescriptor: invalid descriptor (type " +
                             std::to_string(NSUInteger(descriptor.textureType)) + ", format " +
                             std::to_string(NSUInteger(descriptor.pixelFormat)) + ", " +
                             std::to_string(descriptor.width) + "x" + std::to_string(descriptor.height) + "x" +
                             std::to_string(descriptor.depth) + ", " + std::to_string(descriptor.mipmapLevelCount) +
                             " levels, " + std::to_string(descriptor.sampleCount) + " samples)");
        return nullptr;
    }
    return texture;
}

std::shared_ptr<DepthStencilState> Device::newDepthStencilStateWithDescriptor(const DepthStencilDescriptor& descriptor)
{
    return std::make_shared<DepthStencilState>(descriptor);
}

std::shared_ptr<SamplerState> Device::newSamplerStateWithDescriptor(const SamplerDescriptor& descriptor)
{
    SamplerDescriptor kept = descriptor;
    // Both ends are allowed: 1 and 16 pass, 0 and 17 are reported and refused.
    if (kept.maxAnisotropy < 1 || kept.maxAnisotropy > 16)
    {
        m_Validation->Report("newSamplerStateWithDescriptor: maxAnisotropy " + std::to_string(kept.maxAnisotropy) +
                             " outside 1 to 16");
        return nullptr;
    }
    return std::make_shared<SamplerState>(std::move(kept));
}

std::shared_ptr<RenderPipelineState> Device::newRenderPipelineStateWithDescriptorerror(
    const RenderPipelineDescriptor& descriptor, Error* error)
{
    // The first failing check gives the reason, and an empty reason means success. A missing
    // fragment function is accepted. On success the caller's Error is left untouched.
    std::string reason;
    if (!descriptor.vertexFunction)
        reason = "No vertex function has been set";
    else if (descriptor.vertexFunction->functionType() != FunctionType::Vertex)
        reason = "The vertex function is not a vertex function";
    else if (descriptor.fragmentFunction && descriptor.fragmentFunction->functionType() != FunctionType::Fragment)
        reason = "The fragment function is not a fragment function";
    if (reason.empty())
        return std::make_shared<RenderPipelineState>(descriptor);
    if (error)
        *error = Error{"Failed to create the render pipeline state", reason};
    return nullptr;
}

std::shared_ptr<Library> Device::newLibraryWithSourceoptionserror(const std::string& source, const void*,
                                                                  Error* error)
{
    return CompileLibrary(source, error);
}

std::shared_ptr<Device> CreateSystemDefaultDevice()
{
    // Tested on each call and ahead of call_once, so the fault hides the device without using up
    // its creation. Once the fault is cleared, callers get the same device as before.
    if (Faults().noDevice)
        return nullptr;
    static std::once_flag once;
    static std::shared_ptr<Device> device;
    std::call_once(once, [] { device = std::make_shared<Device>(kDeviceName); });
    return device;
}
} // namespace metalkit
