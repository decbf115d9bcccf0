#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Camera/RenderingCommandBufferFormat.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class RenderTexture;
struct GlobalShaderState;

// The bytes of a buffer's command records, in one block aligned to 64 bytes
// under the Utility label. A copy takes the source's capacity and size.
class RenderingCommandStream
{
public:
    static constexpr size_t kAlignment = 64;

    RenderingCommandStream() = default;
    RenderingCommandStream(const RenderingCommandStream& source);
    RenderingCommandStream& operator=(const RenderingCommandStream&) = delete;
    ~RenderingCommandStream();

    void Append(const void* bytes, size_t size);
    const uint8_t* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Capacity = 0;
    size_t m_Size = 0;
};

// A render texture a buffer took from the temporary pool and has not given
// back, under the property name id its command gave it. Held by instance id:
// the pool's clean-up, or a script, may destroy the texture meanwhile, and
// then it is found as none.
struct CommandBufferTemporary
{
    int32_t nameID;
    int32_t textureID; // 0 when the pool gave none

    RenderTexture* Texture() const;
};

// A named, reference-counted list of rendering commands in one byte stream
// (format in RenderingCommandBufferFormat.h). Cameras and lights hold buffers
// in event tables; running one may take temporary render textures, which stay
// with the buffer until its owner releases them after rendering, or until the
// buffer is destroyed. Main thread only, apart from the reference count.
class RenderingCommandBuffer : public ThreadSharedObject
{
public:
    static constexpr MemLabelId kLabel = kMemRenderer;

    // A new buffer holds one reference, its creator's.
    static RenderingCommandBuffer* Create(const char* name);
    // The stream and the name of the source; no temporaries (those are the
    // source's to give back).
    static RenderingCommandBuffer* CreateCopy(const RenderingCommandBuffer& source);
    // Drops one reference; the last destroys the buffer.
    void Release() const { ThreadSharedObject::Release(kLabel); }

    void AppendBytes(const void* bytes, size_t size) { m_Stream.Append(bytes, size); }
    const RenderingCommandStream& GetStream() const { return m_Stream; }
    const char* GetName() const { return m_Name.c_str(); }

    // Runs the records in order against the device within the pass context;
    // restores the matrices, targets and shadow-map sampling it changed.
    // Nothing happens until the render loops, which draw, install the executor.
    void Execute(GlobalShaderState& context);

    const dynamic_array<CommandBufferTemporary>& GetTemporaries() const { return m_Temporaries; }
    void AddTemporary(int32_t nameID, RenderTexture* texture);
    // The index of the first pair with the name id, or -1.
    int FindTemporary(int32_t nameID) const;
    // Gives the texture of the pair back to the pool and moves the last pair
    // into its place.
    void ReleaseTemporaryAt(int index);
    // Gives every temporary back to the pool, in order, and frees the list.
    void ReleaseTemporaries();

protected:
    ~RenderingCommandBuffer() override;

private:
    explicit RenderingCommandBuffer(const char* name);
    RenderingCommandBuffer(const RenderingCommandBuffer& source);

    RenderingCommandStream m_Stream;
    dynamic_array<CommandBufferTemporary> m_Temporaries;
    EngineString m_Name;
    bool m_Executing = false;
};

// The executor of command buffers: the render loops library installs it, since
// executing draws meshes, which sit above the cameras.
using CommandBufferExecuteFunction = void (*)(RenderingCommandBuffer& buffer, GlobalShaderState& context);
void SetCommandBufferExecuteFunction(CommandBufferExecuteFunction function);
