#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES;
struct GraphicsCaps;

// The pool usage kind (DataBufferGLES) an index or vertex buffer of the
// engine's usage mode takes: 0 static, 1 dynamic, 2 stream, 3 orphaned on
// every write (vertex data only; index data treats it as dynamic).
uint32_t IndexBufferPoolUsage(int usageMode);
uint32_t VertexBufferPoolUsage(int usageMode);

// An engine index or vertex buffer: one pooled GL buffer plus, while a
// write cannot map the GL buffer, a CPU copy of what is being written.
class DrawBufferGLES : public GfxBuffer
{
public:
    explicit DrawBufferGLES(Kind kind);
    // Gives the GL buffer back to the pool.
    ~DrawBufferGLES() override;

    void Update(int usageMode, int accessMode, size_t byteSize, const void* data);
    // Null when the write cannot be served (a mapped write in a usage mode
    // that maps nothing, an offset past the end, a failed map).
    void* BeginWrite(const GraphicsCaps& caps, size_t offset, size_t byteSize);
    void EndWrite(size_t bytesWritten);

    // Storage of the whole size that the GPU is about to overwrite (as a
    // transform-feedback target): nothing is kept; null without a size.
    DataBufferGLES* PrepareForGPUWrite();
    DataBufferGLES* GetDataBuffer() const { return m_Buffer; }
    uint32_t GetPoolUsage() const { return m_Usage; }
    int GetUsageMode() const { return m_UsageMode; }
    size_t GetSize() const { return m_Size; }
    bool HasShadowCopy() const { return m_Shadow.capacity() != 0; }

private:
    void ReleaseBuffer();
    // GL storage of at least `bytes` that the GPU is not reading; a buffer
    // replaced for it passes its contents on when `keepContents`, except the
    // bytes in [writeBegin, writeEnd), which a mapping is about to write.
    void EnsureStorage(size_t bytes, bool keepContents, size_t writeBegin = 0, size_t writeEnd = 0);
    uint32_t PoolUsageFor(int usageMode) const;

    int m_UsageMode = 0;
    int m_AccessMode = 0;
    size_t m_Size = 0;
    DataBufferGLES* m_Buffer = nullptr;
    uint32_t m_Usage;
    std::vector<uint8_t> m_Shadow;
    bool m_Mapped = false;
    bool m_Writing = false;
    size_t m_WriteOffset = 0;
    size_t m_WriteSize = 0;
};
