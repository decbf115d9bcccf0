#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Particles/Rendering/ParticleMeshSections.h"
#include "Runtime/Particles/Rendering/ParticleRendererSettings.h"

#include <cstdint>
#include <vector>

class Mesh;
struct MessageData;

// What the last geometry preparation left for drawing: the chunk, where this
// renderer's vertices (and mesh indices) start in it, how many particles it
// drew, and the camera view and mask it was built for, so a second camera
// with the same ones draws the same geometry.
struct ParticleDrawState
{
    DynamicVBOChunkHandle chunk;
    uint32_t vertexByteOffset = 0;
    uint32_t indexByteOffset = 0;
    uint32_t particleCount = 0;
    Matrix4x4f drawMatrix;
    Matrix4x4f builtForWorldToClip;
    uint32_t builtForCullingMask = 0;
    bool built = false;
    // Mesh particles: the meshes used (0: nothing to draw), the vertex
    // layout, and the sections the job wrote.
    int meshCount = 0;
    uint32_t meshStride = 0;
    uint32_t meshChannelMask = 0;
    VertexChannelLayout meshLayout{};
    ParticleMeshSections meshSections;
};

// Draws the particles of the ParticleSystem on its game object: quads in
// world space or one mesh per particle, from the chunks the per-camera
// preparation fills. It simulates nothing; the system hands it the world
// bounds after each update.
class ParticleSystemRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(ParticleSystemRenderer, Renderer, ClassID::ParticleSystemRenderer, false)
    ORVEX_DECLARE_SERIALIZE(ParticleSystemRenderer)
public:
    static constexpr int kMaxMeshes = 4;

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Cleanup() override;

    // A system that can catch up in closed form stops updating while its
    // renderer is unseen, and catches up when it is seen again.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void UpdateSceneRegistration() override;
    void Render(int32_t subMeshIndex, const BindingSlotSet& channels) override;
    bool IsBatchable() const override { return true; }
    const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels) override;

    // The particles' world bounds, from the system after every update.
    void SetBounds(const AABB& bounds);
    const AABB& GetParticleBounds() const { return m_ParticleBounds; }
    float GetSortingFudge() const { return m_Settings.sortingFudge; }

    const ParticleRendererSettings& GetSettings() const { return m_Settings; }
    ParticleRendererSettings& GetSettings() { return m_Settings; }
    void SetMesh(int slot, PPtr<Mesh> mesh) { m_Meshes[slot] = mesh; }
    // The accepted meshes packed from slot 0; a deleted one leaves a hole
    // until the next AwakeFromLoad.
    Mesh* GetResolvedMesh(int slot) const { return m_ResolvedMeshes[slot]; }
    const std::vector<uint16_t>& GetMeshIndices(int slot) const { return m_IndexCaches[slot]; }
    float GetLargestMeshExtent() const { return m_LargestMeshExtent; }

    ParticleDrawState& GetDrawState() { return m_Draw; }
    const ParticleDrawState& GetDrawState() const { return m_Draw; }

private:
    void ResolveMeshes();
    void UnlinkMeshes();
    void OnMeshDeleted(MessageData& data);

    ParticleRendererSettings m_Settings;
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    float m_LargestMeshExtent = 0.0f;
    Mesh* m_ResolvedMeshes[kMaxMeshes] = {};
    // Each resolved mesh's first sub-mesh as a triangle list.
    std::vector<uint16_t> m_IndexCaches[kMaxMeshes];
    AABB m_ParticleBounds;
    ParticleDrawState m_Draw;
};
