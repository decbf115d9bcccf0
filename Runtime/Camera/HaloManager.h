#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/QueuedRenderable.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <unordered_set>

class Material;
class RenderManager;

// One light's glow: where it is, its colour and radius, and the layer it is on.
struct HaloEntry
{
    Vector3f position;
    Vector3f viewPosition; // camera space, written while rendering
    ColorRGBA32 color;
    float size;
    int32_t handle; // 0 is never a handle
    uint32_t layerBit;
};
static_assert(sizeof(HaloEntry) == 40);

// The halos of the lights that draw one, all drawn for a camera with one
// draw of the "Hidden/Internal-Halo" material when the render loop reaches
// queue 3000. Their geometry is built by jobs in batches of 64 halos.
class HaloManager : public QueuedRenderable
{
public:
    static constexpr int32_t kRenderQueue = 3000;
    static constexpr int kHalosPerBatch = 64;
    static constexpr int kVerticesPerHalo = 21;
    static constexpr int kVertexStride = 24;

    HaloManager();
    ~HaloManager() override;
    HaloManager(const HaloManager&) = delete;
    HaloManager& operator=(const HaloManager&) = delete;

    // One past the last handle (1 when there is none); the new halo is black,
    // of size 1, on layer 0.
    int32_t AddHalo();
    void UpdateHalo(int32_t handle, const Vector3f& position, const ColorRGBA32& color, float size,
                    uint32_t layerBit);
    // Deleting many halos (a scene's lights going at once) stays linear: the
    // entries leave the list together at the next compaction, which a render,
    // GetHalos or deletions of half the list bring.
    void DeleteHalo(int32_t handle);
    const dynamic_array<HaloEntry>& GetHalos()
    {
        Compact();
        return m_Halos;
    }
    // Which of the process's managers this is: a handle from another one
    // (made before the render manager was made again) is none here.
    uint32_t GetSerial() const { return m_Serial; }

    void RenderQueued(const CullResults& results, GlobalShaderState& context) override;

private:
    // Null for a deleted halo still in the list.
    HaloEntry* Find(int32_t handle);
    // Takes the deleted halos out, keeping the order of the others.
    void Compact();
    Material* GetMaterial();

    // Sorted by handle; the deleted ones are in m_Deleted until compacted,
    // and the last entry is never deleted.
    dynamic_array<HaloEntry> m_Halos;
    std::unordered_set<int32_t> m_Deleted;
    uint32_t m_Serial;
    PPtr<Material> m_Material;
    bool m_ShaderMissing = false;
};

// The process's manager lives as long as the render manager: made with it and
// put into its queue, taken out of the queue and destroyed with it.
void CreateHaloManager(RenderManager& renderManager);
void DestroyHaloManager();
HaloManager& GetHaloManager();
HaloManager* GetHaloManagerPtr(); // null without a render manager

// The 21 vertices of one halo's strip (position, colour, uv) from its
// camera-space position; fades out between 2 and 1 radii in front of the eye.
void WriteHaloVertices(const HaloEntry& halo, bool linearColorSpace, uint8_t* out);
