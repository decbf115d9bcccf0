/*
 * Recycles render textures between a free list and an in-use map. Both hold instance IDs instead
 * of pointers, so a texture destroyed elsewhere is looked up and found missing rather than
 * dereferenced. A request is first resolved to concrete pixels, format and sRGB state, then
 * compared with the free list, and a texture is created only when none fits. Release stamps the
 * entry with the frame counter, which GarbageCollect advances and uses to decide what has waited
 * too long.
 */
#include "Runtime/Camera/TemporaryRenderTexturePool.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/FormatString.h"

#include <bit>

namespace
{
// Hide and don't save: the pool's textures are the engine's own.
constexpr uint32_t kPooledHideFlags = 61;
constexpr int kDimension2D = 2;
constexpr int kDimensionCube = 4;

TemporaryRenderTexturePool* g_Pool = nullptr;

// The sign is tested first: the most negative int, cast to unsigned, has a single bit set and
// would pass.
bool IsPowerOfTwo(int value)
{
    return value > 0 && std::has_single_bit(static_cast<uint32_t>(value));
}

// What a texture must have to serve a request, as the texture reports it.
struct TempBufferDescription
{
    int width;
    int height;
    int depthFormat;
    int colorFormat;
    int dimension;
    bool sRGB;
    int antiAliasing;
    bool randomWrite;

    // The texture's own size or the one it was asked for.
    bool Matches(const RenderTexture& texture, int requestedWidth, int requestedHeight) const
    {
        // A texture asked for at 8192x8192 that the device halved to 4096x4096 serves later
        // requests for either size.
        const bool sameSize = (texture.GetDataWidth() == width && texture.GetDataHeight() == height) ||
                              (requestedWidth == width && requestedHeight == height);
        // Deferred creation is not compared, so a texture first made either way can serve both
        // kinds of request.
        return sameSize && texture.GetDepthFormat() == depthFormat && texture.GetColorFormat() == colorFormat &&
               texture.GetDimension() == dimension && texture.GetSRGBReadWrite() == sRGB &&
               texture.GetAntiAliasing() == antiAliasing && texture.GetRandomWrite() == randomWrite;
    }
};

// Resolved before matching, since textures are given the resolved format: one asked for as the
// default also serves a request naming that format outright.
int ResolveColorFormat(int colorFormat)
{
    if (colorFormat == kRTFormatDefaultHDR)
        return GetGfxDevice().GetDefaultHDRRTFormat();
    if (colorFormat == kRTFormatDefault)
        return GetGfxDevice().GetDefaultRTFormat();
    return colorFormat;
}

// Sizes below 1 come from the current camera: -n divides its size by n.
// False without a camera or when either size comes to less than a pixel
// (a camera of zero size, or n above its size).
bool ResolveRelativeSize(int& width, int& height)
{
    if (width >= 1 && height >= 1)
        return true;
    const RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    const RectInt rect = camera->GetScreenViewportRect();
    // Widened: the most negative size has no positive twin in an int.
    const auto relative = [](int value, int cameraSize)
    { return value < 0 ? static_cast<int>(cameraSize / -static_cast<int64_t>(value)) : cameraSize; };
    // One size below 1 is enough to bring both here, and a positive size then counts as the whole
    // camera: 256 by -2 on a 1920x1080 camera gives 1920x540.
    width = relative(width, rect.width);
    height = relative(height, rect.height);
    return width >= 1 && height >= 1;
}

// Null when the object is gone or the ID names an object of another type, which keeps the cast
// valid.
RenderTexture* FindTexture(int32_t instanceID)
{
    Object* object = FindLiveObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(ClassID::RenderTexture)
               ? static_cast<RenderTexture*>(object)
               : nullptr;
}

// The sampling a reused temporary starts from: defaults, clamped, no
// anisotropy.
void ResetSampling(RenderTexture& texture)
{
    // Changed without applying, so the sampler settings are applied once, after the last field is
    // set.
    GLTextureSettings& settings = texture.GetSettingsNoApply();
    settings = GLTextureSettings{};
    settings.m_WrapMode = 1;
    settings.m_Aniso = 0;
    texture.ApplySettings();
}

// Every property of the description is set before AwakeFromLoad and Create, so the surfaces are
// made from the final values. With deferred set, Create is left out. The running count goes into
// the name, as in "TempBuffer 3 256x128".
RenderTexture* CreatePooledTexture(const TempBufferDescription& description, int createdCount, bool deferred)
{
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(ClassID::RenderTexture, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    texture->SetHideFlags(kPooledHideFlags);
    texture->SetName(
        FormatString("TempBuffer %d %ix%i", createdCount, description.width, description.height).c_str());
    texture->SetWidth(description.width);
    texture->SetHeight(description.height);
    texture->SetColorFormat(description.colorFormat);
    texture->SetDepthFormat(description.depthFormat);
    texture->SetDimension(description.dimension);
    texture->SetSRGBReadWrite(description.sRGB);
    texture->SetAntiAliasing(description.antiAliasing);
    texture->SetRandomWrite(description.randomWrite);
    texture->SetSurfaceFlagsRequest(true);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (!deferred)
        texture->Create();
    return texture;
}
} // namespace

// The node pools are declared before the list and the map that allocate from them, so they are
// built first and destroyed last. Reordering those members would let the containers free nodes
// into a dead pool.
TemporaryRenderTexturePool::TemporaryRenderTexturePool()
    : m_Free(MemoryPoolAllocator<FreeEntry>(&m_FreeNodes)),
      m_InUse(std::less<int32_t>(), InUseMap::allocator_type(&m_InUseNodes))
{
}

RenderTexture* TemporaryRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat,
                                                         int colorFormat, uint32_t flags, int readWriteMode,
                                                         int antiAliasing)
{
    const bool cubeMap = (flags & kTempBufferCubeMap) != 0;
    const bool deferred = (flags & kTempBufferDeferredCreation) != 0;
    const int resolvedFormat = ResolveColorFormat(colorFormat);
    const bool linearSpace = GetActiveColorSpace() == kLinearColorSpace;
    // Only what the caller wants; the description below also demands a linear colour space and a
    // format other than the device's default HDR one.
    const bool sRGBAsked =
        readWriteMode == kTempReadWriteSRGB || (readWriteMode == kTempReadWriteDefault && linearSpace);
    // Cube maps cannot use relative sizes. From here on both sizes are at least 1.
    if (width < 1 || height < 1)
    {
        if (cubeMap || !ResolveRelativeSize(width, height))
            return nullptr;
    }
    // Leaves 1, 2, 4 and 8 samples.
    if (antiAliasing < 1 || antiAliasing > 8 || !IsPowerOfTwo(antiAliasing))
        return nullptr;
    if (cubeMap && (width != height || !IsPowerOfTwo(width)))
        return nullptr;

    // A render texture reads and writes sRGB only in a linear colour space,
    // so that is the flag a matching texture carries.
    const TempBufferDescription description{width,
                                            height,
                                            depthFormat,
                                            resolvedFormat,
                                            cubeMap ? kDimensionCube : kDimension2D,
                                            sRGBAsked && linearSpace &&
                                                resolvedFormat != GetGfxDevice().GetDefaultHDRRTFormat(),
                                            antiAliasing,
                                            (flags & kTempBufferRandomWrite) != 0};

    // Releases append to the list, so the texture that has waited longest is tried first. Entries
    // whose texture is gone are passed over and stay until GarbageCollect drops them by age.
    for (auto entry = m_Free.begin(); entry != m_Free.end(); ++entry)
    {
        RenderTexture* texture = FindTexture(entry->instanceID);
        if (texture == nullptr || !description.Matches(*texture, entry->requested.width, entry->requested.height))
            continue;
        // Copied before the erase invalidates the entry. The size kept is the one the texture was
        // first asked for, even if this request matched its actual size, so it goes on serving
        // both.
        m_InUse.emplace(entry->instanceID, entry->requested);
        m_Free.erase(entry);
        ResetSampling(*texture);
        if (deferred)
            RenderTexture::DiscardContentsIfCreated(texture, true, true);
        return texture;
    }

    // Counts creations, not live textures: neither GarbageCollect nor Cleanup lowers it, so
    // numbers in the names are not reused.
    ++m_CreatedCount;
    RenderTexture* texture = CreatePooledTexture(description, m_CreatedCount, deferred);
    // Records the size in pixels, after a relative size has been resolved.
    m_InUse.emplace(texture->GetInstanceID(), RequestedSize{width, height});
    return texture;
}

void TemporaryRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // A texture released twice is no longer in the map the second time, so it is reported like a
    // foreign one and cannot enter the free list twice.
    const auto held = m_InUse.find(texture->GetInstanceID());
    if (held == m_InUse.end())
    {
        ReportLogMessage("Attempting to release RenderTexture that were not gotten as a temp buffer", 0, "",
                         0, kLogModeError, texture->GetInstanceID());
        return;
    }
    // The new entry reads from the map node, so the node is erased afterwards.
    m_Free.push_back(FreeEntry{m_FrameCounter, held->first, held->second});
    m_InUse.erase(held);
}

// With maxAge 15, a texture released at counter 100 survives the collections that bring the
// counter to 101 through 115 and is destroyed at 116, when its age is 16.
void TemporaryRenderTexturePool::GarbageCollect(int maxAge)
{
    ++m_FrameCounter;
    for (auto entry = m_Free.begin(); entry != m_Free.end();)
    {
        const int32_t age = m_FrameCounter - entry->frameStamp;
        // A stamp ahead of the counter gives a negative age and counts as expired, so such an
        // entry cannot linger.
        if (age <= maxAge && age >= 0)
        {
            ++entry;
            continue;
        }
        // The entry leaves the list before its texture is destroyed. A release set off by the
        // destruction then only appends, which leaves the iterator valid.
        const int32_t instanceID = entry->instanceID;
        entry = m_Free.erase(entry);
        DeleteSingleObject(FindTexture(instanceID));
    }
}

void TemporaryRenderTexturePool::Cleanup()
{
    // Taken out first: destroying a texture may release others.
    InUseMap inUse(std::move(m_InUse));
    // A moved-from map is valid but in an unspecified state; clearing it makes sure it is empty.
    m_InUse.clear();
    for (const auto& [instanceID, requested] : inUse)
        DeleteSingleObject(FindTexture(instanceID));
    inUse.clear();
    // Tests the list again after each destruction instead of holding an iterator, so entries added
    // meanwhile are destroyed too.
    while (!m_Free.empty())
    {
        const int32_t instanceID = m_Free.front().instanceID;
        m_Free.pop_front();
        DeleteSingleObject(FindTexture(instanceID));
    }
}

void CreateTemporaryRenderTexturePool()
{
    // A second call keeps the existing pool and its textures.
    if (g_Pool == nullptr)
        g_Pool = new TemporaryRenderTexturePool();
}

TemporaryRenderTexturePool* GetTemporaryRenderTexturePool()
{
    return g_Pool;
}

void DestroyTemporaryRenderTexturePool()
{
    // Cleared so that Get answers null again and a later Create makes a new pool.
    delete g_Pool;
    g_Pool = nullptr;
}
