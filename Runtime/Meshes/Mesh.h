#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SharedMeshRenderingData.h"

#include <cstdint>
#include <vector>

class GfxBuffer;
class VertexDeclaration;
struct PhysicsMeshShape;
struct ColorRGBA32;
struct ColorRGBAf;
struct MessageIdentifier;
struct MeshGeometry;
struct Vector2f;
struct Vector4f;

// Bits of Mesh::GetMeshFlags.
enum MeshFlags : uint8_t
{
    kMeshVerticesDirty = 1 << 0,
    kMeshIndicesDirty = 1 << 1,
    kMeshUploadHintMask = (1 << 2) | (1 << 3), // handed to the device's buffer update as they are
    kMeshColorsInDeviceLayout = 1 << 4,
};

// SetIndices flags.
enum MeshIndicesFlags : uint32_t
{
    kMeshIndicesAre16Bit = 1,
    kMeshIndicesRecookCollision = 4,
};

// What a draw binds: the index buffer, the vertex streams (the mesh's, then an
// additional mesh's, then default streams) and the declaration reading them.
struct MeshBuffers
{
    static constexpr int kMaxStreams = 2 * kMaxVertexStreams + 2;
    GfxBuffer* indexBuffer = nullptr;
    VertexStreamSource streams[kMaxStreams] = {};
    int streamCount = 0;
    VertexDeclaration* declaration = nullptr;
};

// The physics shapes cooked from a mesh, kept until the mesh goes: cooking
// is expensive. Out of date once the positions or triangles changed after a
// shape was cooked; colliders decide when to cook again.
struct MeshCollisionCache
{
    PhysicsMeshShape* convex = nullptr;
    PhysicsMeshShape* triangles = nullptr;
    bool outOfDate = false;
};

// Bits of the mesh usage flags: the collision shapes cooked after load.
enum MeshUsageFlags : int32_t
{
    kMeshUsageCookConvex = 2,
    kMeshUsageCookTriangles = 4,
};

// A listener of a mesh that is not an engine object: told when the mesh's data
// becomes invalid (it is destroyed) and when its bounds change.
struct MeshIntermediateUser
{
    void (*invalidated)(void* userData) = nullptr;
    void (*boundsChanged)(void* userData) = nullptr;
    void* userData = nullptr;
};

// The triangle-mesh asset. Its geometry and device buffers are shared,
// reference-counted objects: every change first makes them private.
class Mesh : public NamedObject
{
    ORVEX_DECLARE_CLASS(Mesh, NamedObject, ClassID::Mesh, false)
    ORVEX_DECLARE_SERIALIZE(Mesh)
public:
    Mesh(MemLabelId label, ObjectCreationMode mode);
    ~Mesh() override;

    // The meshes library's process-wide services start and stop with the
    // class: the plug-in interface registry and the tree-wind manager.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;

    // Queries.
    uint32_t GetVertexCount() const { return m_SharedData->m_VertexData.GetVertexCount(); }
    uint32_t GetSubMeshCount() const { return static_cast<uint32_t>(m_SharedData->m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SharedData->m_SubMeshes[index]; }
    const std::vector<SubMesh>& GetSubMeshes() const { return m_SharedData->m_SubMeshes; }
    const VertexData& GetVertexData() const { return m_SharedData->m_VertexData; }
    const SharedMeshData& GetSharedMeshData() const { return *m_SharedData; }
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_SharedData->m_IndexBuffer; }
    const std::vector<BoneInfluence>& GetSkin() const { return m_SharedData->m_Skin; }
    const std::vector<Matrix4x4f>& GetBindPoses() const { return m_SharedData->m_BindPoses; }
    const BlendShapeData& GetBlendShapeData() const { return m_SharedData->m_Shapes; }
    const std::vector<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    // Per bind pose, the CRC-32 of its bone's name; the root bone's likewise
    // (0: the renderer's path below its animator is the key instead).
    void SetBoneNameHashes(std::vector<uint32_t> hashes, uint32_t rootBoneNameHash)
    {
        m_BoneNameHashes = std::move(hashes);
        m_RootBoneNameHash = rootBoneNameHash;
    }
    // Null when there are no indices or the sub-mesh starts outside them.
    const uint16_t* GetSubMeshIndexPointer(uint32_t subMesh) const;
    DrawBuffersRange GetSubMeshDrawRange(uint32_t subMesh, bool convertStrips) const;
    uint32_t GetPrimitiveCount() const;
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    uint8_t GetMeshFlags() const { return m_MeshFlags; }
    uint32_t GetInternalHandle() const { return m_InternalHandle; }
    int32_t GetOwnerInstanceID() const { return m_OwnerInstanceID; }

    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }

    // One more reference for a holder on the render side.
    SharedMeshData* AcquireSharedMeshData() const;
    SharedMeshRenderingData* AcquireSharedMeshRenderingData() const;

    // Copy-on-write: a shared object is replaced by a private copy.
    void UnshareData();
    // The private geometry, for producers that fill it whole (decoders, loaders).
    SharedMeshData& GetSharedDataForWriting()
    {
        UnshareData();
        return *m_SharedData;
    }
    void UnshareRenderingData();

    // Gives the vertices exactly `channels`; those of `reformat` take the
    // table's formats even when present (null table: the default formats).
    // False, nothing changed, when the layout would not fit.
    bool ResizeVertices(uint32_t vertexCount, uint32_t channels, uint32_t reformat = 0,
                        const ChannelFormatTable* formats = nullptr);
    void ComputeStreamLayout(StreamLayout& streams) const;
    void SetChannelsDirty(uint32_t channels, bool indicesChanged);
    void ClearSkinCaches();

    // Editing. Each refusal is logged and leaves the mesh as it was.
    bool SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUV(uint32_t set, const float* values, uint32_t dimension, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetSubMeshCount(uint32_t count, bool recalculateBounds);
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int32_t topology, uint32_t flags);
    // Replaces vertices, sub-meshes and bounds at once (MeshGeometry.h); the
    // caller vouches for the bounds. Refused, logged and unchanged, as the
    // setters above refuse: too many vertices, a triangle list not whole, an
    // index past the vertices.
    bool SetGeometry(const MeshGeometry& geometry);
    // Readers for other subsystems: a channel of every vertex converted to
    // floats into the caller's array of GetVertexCount() entries (UV: set 0
    // to 3, 1 to 4 floats per vertex; anything else reads nothing).
    void GetVertices(Vector3f* out) const;
    void GetColors(ColorRGBAf* out) const;
    void GetUV(uint32_t set, float* out, uint32_t dimension) const;
    // Every sub-mesh's triangles, or one sub-mesh's appended to `out`.
    void GetTriangles(std::vector<int32_t>& out) const;
    bool GetTriangles(std::vector<int32_t>& out, uint32_t subMesh) const;
    void Clear(bool keepVertexLayout);
    // With `notify`, users hear "OnDidModifyMeshBounds".
    void RecalculateBounds(bool notify);
    void SetBindPoses(std::vector<Matrix4x4f> bindPoses);
    // Empty, or one per vertex.
    void SetSkin(std::vector<BoneInfluence> skin);
    void SetBlendShapeData(BlendShapeData shapes)
    {
        UnshareData();
        m_SharedData->m_Shapes = std::move(shapes);
    }
    // The colour layout flag, without touching the colour bytes.
    void SetColorsInDeviceLayout(bool inDeviceLayout);

    // 4: the skin itself; 2 and 1: the reduced caches, built on first use;
    // null for other counts or without a skin.
    const void* GetSkinInfluence(int bonesPerVertex);
    // The same influences in a device buffer for skinning on the device
    // (MeshSkin.cpp), made on first request; null without a skin or without
    // uploaded indices.
    GfxBuffer* GetSkinInfluenceBuffer(int bonesPerVertex);
    // Per bind pose, the box of the weighted vertices in that bone's space
    // (blend shapes widen it); empty, after logging, when the skin names a
    // bone that has no bind pose.
    const std::vector<MinMaxAABB>& GetCachedBonesBounds();
    // Becomes the source's geometry with positions, normals and tangents
    // carried through the matrix (MeshCopyTransformed.cpp). The source may be
    // this mesh.
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

    // Collision shapes (MeshCollisionShapes.cpp), cooked by the physics
    // module on first request; null without one or when cooking fails.
    PhysicsMeshShape* GetCollisionTriangleShape();
    PhysicsMeshShape* GetCollisionConvexShape();
    const MeshCollisionCache& GetCollisionCache() const { return m_CollisionCache; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }

    // Device side.
    void CreateMesh();
    bool GetVertexBuffersForDraw(MeshBuffers& out, uint32_t requestedChannels, Mesh* additionalStreams);
    // Channels the device cannot read become Float.
    void CheckVertexFormats();
    // What loading ends with: formats checked, uploaded, CPU copies freed
    // unless the mesh is readable, skinned or keeps them.
    void FinishLoad();

    // Objects told "OnDidModifyMesh", "OnDidModifyMeshBounds" and
    // "OnDidModifyMeshDelete". Held as instance ids: a destroyed user is skipped.
    void AddUser(int32_t instanceID);
    void RemoveUser(int32_t instanceID);
    void AddIntermediateUser(const MeshIntermediateUser& user);
    void RemoveIntermediateUser(void* userData);

    // The mesh a component owns: `mesh` itself when it was made for the owner
    // already, else a copy of it (or, without vertices, a fresh mesh).
    static Mesh* InstantiateForOwner(Mesh* mesh, Object& owner);

private:
    // What the usage flags ask to have cooked once loading is done.
    void CookCollisionShapesAfterLoad();
    // Positions or triangles changed: cached shapes no longer match.
    void MarkCollisionShapesOutOfDate();
    void ReleaseCollisionShapes();
    // Shapes the physics kit makes from cooked bytes stored with the mesh
    // (none without a physics module), replacing any cached one.
    void AdoptCookedCollisionShapes(const std::vector<uint8_t>& convex, const std::vector<uint8_t>& triangles);
    void DeleteSkinBuffers();
    // Whether every bone index of the skin names a bind pose (computed once
    // per skin).
    bool SkinBonesAreValid();
    void NotifyUsers(const MessageIdentifier& message);
    void NotifyBoundsChanged();
    void UpdateSubMeshVertexRange(uint32_t subMesh);
    // Adds (or converts) a Float channel of the dimension and copies the
    // values, or removes it when there are none. False after logging a size
    // mismatch.
    bool SetFloatChannel(int channel, const float* values, uint32_t dimension, uint32_t count,
                         const char* arrayName);
    // Refuses loaded data that does not hold together: logged, mesh left empty.
    void ValidateLoadedGeometry();
    template <class TransferFunction>
    void TransferVertexDataAndCompression(TransferFunction& transfer);
    // The per-channel arrays of the oldest stored form.
    template <class TransferFunction>
    void TransferVertexArrays(TransferFunction& transfer);

    SharedMeshData* m_SharedData;
    SharedMeshRenderingData* m_RenderingData;
    uint8_t m_MeshCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint8_t m_MeshFlags = kMeshVerticesDirty | kMeshIndicesDirty;
    AABB m_LocalAABB;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    std::vector<MinMaxAABB> m_CachedBonesBounds;
    // -1: not computed yet; -2: a negative bone index; else the largest one.
    int32_t m_MaxBoneIndex = -1;
    GfxBuffer* m_SkinBuffers[3] = {}; // four-bone, two-bone, one-bone
    MeshCollisionCache m_CollisionCache;
    int32_t m_MeshUsageFlags = 0;
    uint32_t m_InternalHandle = 0;
    std::vector<int32_t> m_Users;
    std::vector<MeshIntermediateUser> m_IntermediateUsers;
    int32_t m_OwnerInstanceID = 0;
};
