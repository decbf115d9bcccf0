/*
 * Keeps the halos of lights and draws them for the current camera as one triangle strip of
 * camera-facing sprites. Owners add, update and delete halos by handle; the render manager calls
 * RenderQueued at the halo queue. That call drops deleted entries, moves the rest into camera
 * space, copies the visible ones into batches, lets jobs write the vertices into a device chunk
 * and draws the chunk once. The entries stay sorted by handle, which lookup, deletion and the
 * choice of new handles all rely on.
 */
#include "Runtime/Camera/HaloManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ScreenSpriteVertex.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The job steps through memory by kVertexStride while WriteHaloVertices steps by the struct's
// size; if they differed, halos would overlap or leave gaps.
static_assert(sizeof(ScreenSpriteVertex) == HaloManager::kVertexStride);

namespace
{
HaloManager* g_HaloManager = nullptr;
// Raised before use, so the first manager has serial 1 and a later one never shares it.
uint32_t g_HaloManagerSerials = 0;

// What one geometry job works on: the device fills the outputs first.
struct HaloBatch
{
    GfxDeviceAsyncCommand::Outputs outputs;
    int32_t count;
    bool linearColorSpace;
    // Copies, so the jobs never read the manager's own array.
    HaloEntry halos[HaloManager::kHalosPerBatch];
};

// Runs once per batch. Each halo has a fixed place in the output, counted from the batch's start,
// so batches need nothing from each other.
void HaloGeometryJob(void* userData)
{
    const HaloBatch& batch = *static_cast<const HaloBatch*>(userData);
    uint8_t* out = static_cast<uint8_t*>(batch.outputs.data[0]);
    if (out == nullptr)
        return;
    for (int32_t i = 0; i < batch.count; ++i)
        WriteHaloVertices(batch.halos[i], batch.linearColorSpace,
                          out + static_cast<size_t>(i) * HaloManager::kVerticesPerHalo * HaloManager::kVertexStride);
}
} // namespace

// Writes 2 centres, 9 pairs of rim point and centre, and 1 last centre: 21 vertices, which
// kVerticesPerHalo has to match. Expects viewPosition to be filled in and z to be at most -size,
// as RenderQueued ensures; the fade factor would otherwise drop below 1. With size 0 such a z
// never enters the fade, so nothing is divided by zero.
void WriteHaloVertices(const HaloEntry& halo, bool linearColorSpace, uint8_t* out)
{
    const float x = halo.viewPosition.x, y = halo.viewPosition.y, z = halo.viewPosition.z;
    const float s = halo.size;
    ColorRGBA32 c = halo.color;
    if (z > -2.0f * s)
    {
        // Between two radii and one in front of the eye the halo fades out.
        const float v = -255.0f * (z / s + 1.0f);
        // k runs from 1 at one radius to 256 at two, where a channel keeps its value. For size 1
        // and z -1.5, v is 127.5 and k is 129, so a channel of 255 becomes 255 * 129 >> 8 = 128.
        const int32_t k = static_cast<int32_t>(std::floor(v + 0.5f)) + 1;
        c.r = static_cast<uint8_t>((c.r * k) >> 8);
        c.g = static_cast<uint8_t>((c.g * k) >> 8);
        c.b = static_cast<uint8_t>((c.b * k) >> 8);
        c.a = static_cast<uint8_t>((c.a * k) >> 8);
    }
    // Comes after the fade, which therefore works on the gamma values; alpha is not converted.
    if (linearColorSpace)
    {
        c.r = PackChannel(GammaToLinearSpace(c.r / 255.0f));
        c.g = PackChannel(GammaToLinearSpace(c.g / 255.0f));
        c.b = PackChannel(GammaToLinearSpace(c.b / 255.0f));
    }
    struct RimPoint
    {
        float dx, dy, u, v;
    };
    // Eight points around a square, with the first repeated to close it. Texture coordinates are
    // (dx + 1) / 2 and (dy + 1) / 2.
    static constexpr RimPoint kRim[9] = {{-1, 0, 0, 0.5f}, {-1, -1, 0, 0}, {0, -1, 0.5f, 0}, {1, -1, 1, 0},
                                         {1, 0, 1, 0.5f},  {1, 1, 1, 1},   {0, 1, 0.5f, 1}, {-1, 1, 0, 1},
                                         {-1, 0, 0, 0.5f}};
    ScreenSpriteVertex* vertex = reinterpret_cast<ScreenSpriteVertex*>(out);
    // The camera looks along negative z, so adding a third of the size lifts the centre towards
    // the eye: z -10 with size 3 gives about -9.
    const ScreenSpriteVertex centre{{x, y, z + 0.333f * s}, c, {0.5f, 0.5f}};
    *vertex++ = centre;
    *vertex++ = centre;
    // Alternating rim and centre turns the strip into a fan: each rim point, the centre and the
    // next rim point form a triangle, and the triangles between have no area.
    for (const RimPoint& rim : kRim)
    {
        *vertex++ = ScreenSpriteVertex{{x + rim.dx * s, y + rim.dy * s, z}, c, {rim.u, rim.v}};
        *vertex++ = centre;
    }
    // The doubled centres join this halo to the next with degenerate triangles.
    *vertex = centre;
}

HaloManager::HaloManager() : m_Serial(++g_HaloManagerSerials) {}

HaloManager::~HaloManager()
{
    // The render manager holds a plain pointer to this object, which must not stay in its queue.
    // At shutdown the render manager may already be gone.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveQueuedRenderable(this);
}

HaloEntry* HaloManager::Find(int32_t handle)
{
    // New halos take a handle above every other and removals keep the order,
    // so the entries are sorted by handle: a light among 100,000 is found at once.
    HaloEntry* const end = m_Halos.data() + m_Halos.size();
    HaloEntry* const found = std::lower_bound(m_Halos.data(), end, handle,
                                              [](const HaloEntry& halo, int32_t h) { return halo.handle < h; });
    // A deleted halo can still be in the array until Compact runs, so its handle has to be refused
    // here.
    if (found == end || found->handle != handle || m_Deleted.count(handle) != 0)
        return nullptr;
    return found;
}

void HaloManager::Compact()
{
    if (m_Deleted.empty())
        return;
    HaloEntry* const end = m_Halos.data() + m_Halos.size();
    // remove_if keeps the order of what stays, so the array is still sorted for Find. The marks
    // are cleared only afterwards, since the test reads them.
    HaloEntry* const kept = std::remove_if(m_Halos.data(), end, [this](const HaloEntry& halo)
                                           { return m_Deleted.count(halo.handle) != 0; });
    m_Halos.erase(kept, end);
    m_Deleted.clear();
}

int32_t HaloManager::AddHalo()
{
    // The last entry is never a marked one, so this handle cannot be in m_Deleted. The handle of a
    // deleted last halo is given out again.
    const int32_t handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(HaloEntry{Vector3f(0, 0, 0), Vector3f(0, 0, 0), ColorRGBA32(0, 0, 0, 255), 1.0f, handle, 1u});
    return handle;
}

void HaloManager::UpdateHalo(int32_t handle, const Vector3f& position, const ColorRGBA32& color, float size,
                             uint32_t layerBit)
{
    if (HaloEntry* halo = Find(handle))
    {
        halo->position = position;
        halo->color = color;
        halo->size = size;
        halo->layerBit = layerBit;
    }
}

void HaloManager::DeleteHalo(int32_t handle)
{
    HaloEntry* halo = Find(handle);
    if (halo == nullptr)
        return;
    if (halo != &m_Halos.back())
    {
        m_Deleted.insert(handle);
        // Marking avoids shifting the array on every deletion. Of 5 halos, deleting 1 and 2 only
        // marks them; deleting 3 makes 6 > 5 and compacts the array to 4 and 5.
        if (m_Deleted.size() * 2 > m_Halos.size())
            Compact();
        return;
    }
    // The last entry goes at once, and deleted ones before it with it, so the
    // next handle is one past the last halo that is left.
    m_Halos.pop_back();
    // With halos 1 to 4 and 3 already marked, deleting 4 also drops 3, and the next handle is 3.
    // This keeps the last entry unmarked.
    while (!m_Halos.empty() && m_Deleted.erase(m_Halos.back().handle) != 0)
        m_Halos.pop_back();
}

Material* HaloManager::GetMaterial()
{
    // Looked up on each call, so a material that has been destroyed is created again below.
    if (Material* material = m_Material.Dereference())
        return material;
    // A failed search is not repeated for this manager; a missing script mapper counts as a
    // failure too.
    if (m_ShaderMissing)
        return nullptr;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Halo") : nullptr;
    if (shader == nullptr)
    {
        // Without its shader the halos are never drawn.
        m_ShaderMissing = true;
        return nullptr;
    }
    Material* material = Material::CreateMaterial(shader, kEngineHideFlags);
    m_Material = material;
    return material;
}

void HaloManager::RenderQueued(const CullResults& results, GlobalShaderState& context)
{
    // Has to come before the loop below, which does not look at m_Deleted.
    Compact();
    if (m_Halos.empty() || results.replacementShader != nullptr)
        return;
    Material* material = GetMaterial();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (material == nullptr || camera == nullptr)
        return;
    const uint32_t cullingMask = camera->GetCullingMask();
    const Matrix4x4f worldToCamera = camera->GetWorldToCameraMatrix();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;

    // Batches are held by pointer because the jobs are given their addresses, which must not move
    // while the list grows.
    std::vector<std::unique_ptr<HaloBatch>> batches;
    int32_t visible = 0;
    for (HaloEntry& halo : m_Halos)
    {
        // Stored in the entry before the copy into the batch, since the job reads only
        // viewPosition.
        halo.viewPosition = worldToCamera.MultiplyPoint3(halo.position);
        // Visible at least one radius in front of the eye: a halo of no number is not.
        if (!(halo.viewPosition.z <= -halo.size) || (halo.layerBit & cullingMask) == 0)
            continue;
        if (batches.empty() || batches.back()->count == kHalosPerBatch)
        {
            batches.push_back(std::make_unique<HaloBatch>());
            batches.back()->count = 0;
            batches.back()->linearColorSpace = linear;
        }
        HaloBatch& batch = *batches.back();
        batch.halos[batch.count++] = halo;
        ++visible;
    }
    if (batches.empty())
        return;

    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.AllocateAsyncFence();
    std::vector<GfxDeviceAsyncCommand::ManyItem> items;
    items.reserve(batches.size());
    for (const std::unique_ptr<HaloBatch>& batch : batches)
        items.push_back(GfxDeviceAsyncCommand::ManyItem{
            fence, batch.get(), kVertexStride, static_cast<uint32_t>(batch->count * kVerticesPerHalo), 0});
    DynamicVBOChunkHandle chunk;
    device.ExecuteAsyncMany(&HaloGeometryJob, items.data(), static_cast<int>(items.size()),
                            kPrimitiveTriangleStrip, chunk);
    // The jobs read `batches` and write the chunk's vertices, so they must finish before the draw
    // and before `batches` is freed on return.
    device.WaitOnAsyncFence(fence);
    if (chunk.vertexData == nullptr)
        return;

    DeviceMVPMatricesState saved(device);
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The vertices are in camera space already.
    device.SetViewMatrix(kIdentity);
    Shader* shader = material->GetShader();
    const BindingSlotSet* channels = material->SetPass(0, context, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    if (channels == nullptr)
        return;
    // One range covers all batches, whose vertices lie back to back in the chunk; `visible` is the
    // sum of their counts.
    const DrawBuffersRange range{kPrimitiveTriangleStrip, 0, 0, 0, 0, visible * kVerticesPerHalo, 0};
    device.GetDynamicVBO().DrawBlock(chunk, *channels, kScreenSpriteChannels, device.GetVertexDeclaration(ScreenSpriteLayout()),
                                     &range, 1);
}

// May be called repeatedly: an existing manager is kept, and it is queued only if it is not yet at
// its place.
void CreateHaloManager(RenderManager& renderManager)
{
    if (g_HaloManager == nullptr)
        g_HaloManager = new HaloManager();
    if (!renderManager.IsQueuedRenderableAt(g_HaloManager, HaloManager::kRenderQueue))
        renderManager.AddQueuedRenderable(g_HaloManager, HaloManager::kRenderQueue);
}

// Valid only between CreateHaloManager and DestroyHaloManager; elsewhere use GetHaloManagerPtr,
// which gives null.
HaloManager& GetHaloManager()
{
    return *g_HaloManager;
}

HaloManager* GetHaloManagerPtr()
{
    return g_HaloManager;
}

// Does nothing when there is no manager. A later CreateHaloManager makes a new one with the next
// serial, whose handles start at 1 again.
void DestroyHaloManager()
{
    delete g_HaloManager;
    g_HaloManager = nullptr;
}
