#pragma once

#include "Runtime/Allocator/MemoryPoolAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>

class RenderTexture;

// What a temporary is asked for beyond its size and formats (GetTempBuffer's
// flags).
enum TemporaryRenderTextureFlags : uint32_t
{
    kTempBufferCubeMap = 1,
    // Not created until first used; its contents are discarded when reused.
    kTempBufferDeferredCreation = 2,
    kTempBufferRandomWrite = 4,
};

// How a temporary reads and writes colour (GetTempBuffer's read-write mode).
enum TemporaryRenderTextureReadWrite : int32_t
{
    kTempReadWriteDefault = 0, // sRGB when the active colour space is linear
    kTempReadWriteLinear = 1,
    kTempReadWriteSRGB = 2,
};

// Short-lived render textures handed out by description and taken back: a
// texture given back is handed out again for exactly the same description,
// and one not asked for again within the garbage collections' age is
// destroyed. Pooled textures are hidden and never saved. Main thread only.
class TemporaryRenderTexturePool
{
public:
    TemporaryRenderTexturePool();
    ~TemporaryRenderTexturePool() = default;
    TemporaryRenderTexturePool(const TemporaryRenderTexturePool&) = delete;
    TemporaryRenderTexturePool& operator=(const TemporaryRenderTexturePool&) = delete;

    // A width or height below 1 makes both sizes relative to the current
    // camera's pixel rectangle: -n divides the camera's size by n, 0 or more
    // takes it whole. Colour formats 7 and 9 are the device's default and
    // default HDR formats. Null for an invalid description, a relative size
    // without a current camera, or one that comes to less than a pixel.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                 int readWriteMode, int antiAliasing);
    // Null is ignored; a texture the pool did not hand out is reported and
    // left alone.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Once per frame: a texture given back more than maxAge collections ago
    // is destroyed.
    void GarbageCollect(int maxAge);
    // Destroys every pooled texture, handed out or not.
    void Cleanup();

    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetInUseCount() const { return m_InUse.size(); }

private:
    // The size a texture was asked for: the device may have made it smaller
    // (a power-of-two size beyond its limit is halved), and it serves that
    // request again all the same.
    struct RequestedSize
    {
        int32_t width;
        int32_t height;
    };
    struct FreeEntry
    {
        int32_t frameStamp;
        int32_t instanceID;
        RequestedSize requested;
    };
    using InUseMap = std::map<int32_t, RequestedSize, std::less<int32_t>,
                              MemoryPoolAllocator<std::pair<const int32_t, RequestedSize>>>;

    MemoryPoolHolder m_FreeNodes{nullptr, 4096};
    MemoryPoolHolder m_InUseNodes{nullptr, 4096};
    std::list<FreeEntry, MemoryPoolAllocator<FreeEntry>> m_Free;
    InUseMap m_InUse;
    int32_t m_FrameCounter = 0;
    int32_t m_CreatedCount = 0;
};

// The engine's one pool: made by the start-up without graphics, destroyed by
// the engine's cleanup (after Cleanup has destroyed its textures; destroying
// the pool destroys no texture). Get answers null before and after.
void CreateTemporaryRenderTexturePool();
TemporaryRenderTexturePool* GetTemporaryRenderTexturePool();
void DestroyTemporaryRenderTexturePool();
