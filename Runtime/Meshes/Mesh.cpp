/*
 * Holds a mesh's CPU geometry and its device buffers as two separately reference-counted objects
 * and uploads the first into the second. Geometry edits make the data private first, and the dirty
 * bits in m_MeshFlags record what CreateMesh still has to upload, at the end of loading or on the
 * next draw. Reduced skins and bone boxes are caches, dropped when their source changes. Engine
 * objects, held by instance id, and plain callbacks are told about changes. Cleanup tells both and
 * gives up device resources, while the destructor drops the two shared references.
 */
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Allocator/HandleAllocator.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/VertexFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kStaticBufferUsage = 0;

// Meshes take a slot when loaded and give it back when destroyed.
HandleAllocator& GetMeshHandleAllocator()
{
    // Created on first use, so it does not depend on the order in which statics are initialized.
    static HandleAllocator allocator(kMemVertexData);
    return allocator;
}

SubMesh EmptySubMesh()
{
    return SubMesh{};
}

// Fills the caller's table with the formats in use, and the defaults for absent channels, so that
// a reformat changes just the entries the caller then overrides.
ChannelFormatTable& CurrentFormats(const VertexData& vertices, ChannelFormatTable& formats)
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        formats[channel] = info.dimension != 0 ? ChannelFormat{info.format, info.dimension}
                                               : kDefaultChannelFormats[channel];
    }
    return formats;
}
} // namespace

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SharedData(SharedMeshData::Create()),
      m_RenderingData(SharedMeshRenderingData::Create())
{
    // One empty sub-mesh from the start, the state Reset also restores, so sub-mesh 0 exists
    // before any indices are set.
    m_SharedData->m_SubMeshes.push_back(EmptySubMesh());
}

Mesh::~Mesh()
{
    // Just this mesh's reference goes; a holder on the render side keeps the object alive.
    if (m_SharedData != nullptr)
        m_SharedData->Release();
    if (m_RenderingData != nullptr)
        m_RenderingData->Release();
}

void Mesh::Reset()
{
    Super::Reset();
    // Without this, the clearing below would also empty the geometry of whoever else holds the
    // shared object.
    UnshareData();
    m_SharedData->m_VertexData = VertexData();
    m_SharedData->m_IndexBuffer.clear();
    m_SharedData->m_SubMeshes.assign(1, EmptySubMesh());
    m_SharedData->m_BindPoses.clear();
    m_SharedData->m_Skin.clear();
    ClearSkinCaches();
    m_SharedData->m_Shapes.Clear();
    m_BoneNameHashes.clear();
    m_RootBoneNameHash = 0;
    m_LocalAABB = AABB::zero;
    m_MeshCompression = 0;
    m_IsReadable = true;
    m_KeepVertices = false;
    m_KeepIndices = false;
    m_MeshUsageFlags = 0;
    // A plain assignment, so the colour layout bit and the upload hints are dropped as well.
    m_MeshFlags = kMeshVerticesDirty | kMeshIndicesDirty;
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    FinishLoad();
    // Zero means no slot: a mesh that is loaded again keeps the handle it has.
    if (m_InternalHandle == 0)
        m_InternalHandle = GetMeshHandleAllocator().AllocateIndex();
    CookCollisionShapesAfterLoad();
}

void Mesh::Cleanup()
{
    // Users unlink themselves while told; they are told from a copy.
    std::vector<int32_t> users;
    users.swap(m_Users);
    MessageData data = MessageData::FromObject(this, ClassID::Mesh);
    for (int32_t user : users)
        if (Object* object = FindLiveObject(user))
            SendMessageToObject(*object, kOnDidModifyMeshDelete, data);
    std::vector<MeshIntermediateUser> intermediate;
    intermediate.swap(m_IntermediateUsers);
    for (const MeshIntermediateUser& user : intermediate)
        if (user.invalidated != nullptr)
            user.invalidated(user.userData);
    ReleaseCollisionShapes();
    // Another holder may still need the buffers, so they are released here only when this mesh is
    // the sole owner.
    if (m_RenderingData->GetRefCount() == 1)
        m_RenderingData->ReleaseBuffers();
    DeleteSkinBuffers();
    // The dirty bits make any later use upload again.
    m_MeshFlags |= kMeshVerticesDirty | kMeshIndicesDirty;
    if (m_InternalHandle != 0)
        GetMeshHandleAllocator().FreeIndex(m_InternalHandle);
    // Zeroed so that a second Cleanup frees nothing and a later load takes a new slot.
    m_InternalHandle = 0;
    Super::Cleanup();
}

const uint16_t* Mesh::GetSubMeshIndexPointer(uint32_t subMesh) const
{
    if (subMesh >= GetSubMeshCount())
        return nullptr;
    return GetSubMeshIndices(m_SharedData->m_SubMeshes[subMesh], m_SharedData->m_IndexBuffer);
}

// The index must be below GetSubMeshCount(); it is not checked here. The leading :: selects the
// free function, as the bare name would find this method.
DrawBuffersRange Mesh::GetSubMeshDrawRange(uint32_t subMesh, bool convertStrips) const
{
    return ::GetSubMeshDrawRange(m_SharedData->m_SubMeshes[subMesh], convertStrips);
}

uint32_t Mesh::GetPrimitiveCount() const
{
    return GetMeshPrimitiveCount(m_SharedData->m_SubMeshes);
}

// The caller owns the added reference and has to give it back. While it is held, UnshareData
// clones instead of letting the mesh edit in place, so the holder's geometry does not change under
// it.
SharedMeshData* Mesh::AcquireSharedMeshData() const
{
    m_SharedData->AddRef();
    return m_SharedData;
}

SharedMeshRenderingData* Mesh::AcquireSharedMeshRenderingData() const
{
    m_RenderingData->AddRef();
    return m_RenderingData;
}

void Mesh::UnshareData()
{
    // A count of one means nobody else can see the edits, so no copy is made. Otherwise
    // m_SharedData is replaced, and references into the old object must be fetched again after the
    // call.
    if (m_SharedData->GetRefCount() == 1)
        return;
    SharedMeshData* copy = m_SharedData->Clone();
    m_SharedData->Release();
    m_SharedData = copy;
}

void Mesh::UnshareRenderingData()
{
    if (m_RenderingData->GetRefCount() == 1)
        return;
    // Device buffers cannot be shared by two owners: the private side starts
    // without any and uploads again.
    m_RenderingData->Release();
    m_RenderingData = SharedMeshRenderingData::Create();
    m_MeshFlags |= kMeshVerticesDirty | kMeshIndicesDirty;
}

// Skinned or blend-shaped meshes use the fixed two-stream layout. Otherwise streams 1 and up keep
// their channels and stream 0 takes all the rest, present or not, so a newly added channel lands
// in stream 0. If stream 1 holds mask 0x8 and later ones are empty, stream 0 gets every channel
// bit except 0x8.
void Mesh::ComputeStreamLayout(StreamLayout& streams) const
{
    if (!m_SharedData->m_Skin.empty() || !m_SharedData->m_Shapes.vertices.empty())
    {
        memcpy(streams, kTwoStreamLayout, sizeof(StreamLayout));
        return;
    }
    const VertexData& vertices = m_SharedData->m_VertexData;
    uint32_t others = 0;
    for (int s = 1; s < kMaxVertexStreams; ++s)
    {
        streams[s] = vertices.GetStream(s).channelMask;
        others |= streams[s];
    }
    streams[0] = ~others & ((1u << kShaderChannelCount) - 1);
}

bool Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channels, uint32_t reformat,
                          const ChannelFormatTable* formats)
{
    VertexData& vertices = m_SharedData->m_VertexData;
    // Tested before unsharing, so a call that changes nothing does not clone shared geometry.
    if (vertexCount == vertices.GetVertexCount() && channels == vertices.GetChannelMask() && reformat == 0)
        return true;
    UnshareData();
    // Fetched again because UnshareData may have replaced the object that `vertices` refers to.
    VertexData& data = m_SharedData->m_VertexData;
    if ((reformat & (1u << kShaderChannelColor)) != 0 && formats != nullptr &&
        (*formats)[kShaderChannelColor].format != kChannelFormatUNorm8)
        m_MeshFlags &= ~kMeshColorsInDeviceLayout;
    StreamLayout streams;
    ComputeStreamLayout(streams);
    const ChannelFormatTable& table = formats != nullptr ? *formats : kDefaultChannelFormats;
    // Channels to reformat are removed and added again in their new format,
    // the rest keep theirs; Resize converts what both layouts hold.
    const uint32_t added = (channels & ~data.GetChannelMask()) | (channels & reformat);
    // With channels 0b0011 present, 0b0110 wanted and 0b0010 to reformat, added is 0b0110: bit 2
    // is new and bit 1 is converted. Removed is every channel bit that is not wanted, whether
    // present or not.
    const uint32_t removed = ~channels & ((1u << kShaderChannelCount) - 1);
    if (added == 0 && removed == 0 && vertexCount == data.GetVertexCount())
        return true;
    if (!data.Resize(vertexCount, added, removed, streams, table))
        return false;
    if (!m_SharedData->m_Skin.empty())
    {
        // The reduced skins are one per vertex too: rebuilt at the new count.
        m_SharedData->m_Skin.resize(vertexCount, BoneInfluence{});
        ClearSkinCaches();
    }
    m_MeshFlags |= kMeshVerticesDirty;
    return true;
}

void Mesh::SetChannelsDirty(uint32_t channels, bool indicesChanged)
{
    if (channels != 0)
        m_MeshFlags |= kMeshVerticesDirty;
    if (indicesChanged)
        m_MeshFlags |= kMeshIndicesDirty;
    // Collision shapes and bone boxes follow from positions and triangles, so a change to normals
    // or colours alone leaves them valid.
    if ((channels & (1u << kShaderChannelVertex)) != 0 || indicesChanged)
    {
        MarkCollisionShapesOutOfDate();
        m_CachedBonesBounds.clear();
    }
    // Sent whatever the arguments are, even when no channel and no index changed.
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::SetBindPoses(std::vector<Matrix4x4f> bindPoses)
{
    UnshareData();
    m_SharedData->m_BindPoses = std::move(bindPoses);
    ClearSkinCaches();
}

void Mesh::SetSkin(std::vector<BoneInfluence> skin)
{
    UnshareData();
    m_SharedData->m_Skin = std::move(skin);
    // GetSkinInfluence refills the reduced skins only when they are empty, so stale ones have to
    // be dropped here.
    ClearSkinCaches();
}

void Mesh::SetColorsInDeviceLayout(bool inDeviceLayout)
{
    if (inDeviceLayout)
        m_MeshFlags |= kMeshColorsInDeviceLayout;
    else
        m_MeshFlags &= ~kMeshColorsInDeviceLayout;
}

// The reduced skins are kept in the shared geometry beside the full one and filled on demand. The
// returned pointer is good until the skin changes or the mesh moves to another geometry object.
const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    std::vector<BoneInfluence>& skin = m_SharedData->m_Skin;
    if (skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4:
        return skin.data();
    case 2:
        if (m_SharedData->m_Skin2.empty())
        {
            m_SharedData->m_Skin2.resize(skin.size());
            for (size_t i = 0; i < skin.size(); ++i)
            {
                // Two zero weights stay zero rather than dividing into NaNs.
                const float sum = skin[i].weight[0] + skin[i].weight[1];
                // The first two influences are taken as stored, without sorting, and scaled to sum
                // to one: weights 0.5 and 0.3 give a scale of 1.25 and become 0.625 and 0.375.
                const float scale = sum != 0.0f ? 1.0f / sum : 0.0f;
                m_SharedData->m_Skin2[i] = BoneInfluence2{{skin[i].weight[0] * scale, skin[i].weight[1] * scale},
                                                          {skin[i].boneIndex[0], skin[i].boneIndex[1]}};
            }
        }
        return m_SharedData->m_Skin2.data();
    case 1:
        if (m_SharedData->m_Skin1.empty())
        {
            m_SharedData->m_Skin1.resize(skin.size());
            // One bone needs no weight, so just the first bone index is kept.
            for (size_t i = 0; i < skin.size(); ++i)
                m_SharedData->m_Skin1[i] = skin[i].boneIndex[0];
        }
        return m_SharedData->m_Skin1.data();
    default:
        return nullptr;
    }
}

void Mesh::CreateMesh()
{
    // Without a device the dirty bits stay set, so the upload is still due later.
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // This extra reference is handed to the device's ReleaseSharedMeshData at the end, so any new
    // exit in between has to do the same.
    SharedMeshData* data = AcquireSharedMeshData();
    // Must come before the dirty bits are tested: when the buffers are shared, it swaps in an
    // empty set and marks vertices and indices dirty, so both get uploaded even if only one had
    // changed.
    UnshareRenderingData();
    if ((m_MeshFlags & kMeshVerticesDirty) != 0)
    {
        DeleteSkinBuffers();
        const VertexData& vertices = data->m_VertexData;
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            const StreamInfo& stream = vertices.GetStream(s);
            // A stream without channels, vertices or CPU bytes takes the other branch, which
            // deletes any buffer left from an earlier upload.
            if (stream.channelMask != 0 && vertices.GetVertexCount() > 0 && vertices.GetDataPtr() != nullptr)
            {
                GfxBuffer* buffer = m_RenderingData->GetOrCreateVertexBuffer(s);
                device.UpdateBuffer(buffer, kStaticBufferUsage, 0,
                                    size_t{vertices.GetVertexCount()} * stream.stride,
                                    vertices.GetDataPtr() + stream.offset, m_MeshFlags & kMeshUploadHintMask);
                device.SetBufferName(buffer, GetName());
                m_RenderingData->SetStreamStride(s, stream.stride);
            }
            else
            {
                m_RenderingData->DeleteVertexBuffer(s);
            }
        }
        VertexChannelLayout layout;
        memcpy(layout.channels, vertices.GetChannels(), sizeof(layout.channels));
        // Set after the streams, from the same channel table, so the declaration matches the
        // offsets and formats just uploaded.
        m_RenderingData->SetVertexFormat(GetMeshVertexFormatManager().GetVertexFormat(layout));
    }
    if ((m_MeshFlags & kMeshIndicesDirty) != 0)
    {
        const std::vector<uint8_t>& indices = data->m_IndexBuffer;
        // Fewer than two bytes cannot hold a single 16-bit index.
        if (indices.size() < sizeof(uint16_t))
        {
            m_RenderingData->DeleteIndexBuffer();
        }
        else
        {
            GfxBuffer* buffer = m_RenderingData->GetOrCreateIndexBuffer();
            // The converted ranges are derived data: recorded in our own sub-meshes.
            const std::vector<uint16_t> converted = BuildUploadIndices(indices, m_SharedData->m_SubMeshes);
            // An empty result means the stored bytes go up unchanged; otherwise the converted
            // array is uploaded in their place.
            if (converted.empty())
                device.UpdateBuffer(buffer, kStaticBufferUsage, 0, indices.size(), indices.data(), 0);
            else
                device.UpdateBuffer(buffer, kStaticBufferUsage, 0, converted.size() * sizeof(uint16_t),
                                    converted.data(), 0);
            device.SetBufferName(buffer, GetName());
        }
    }
    device.ReleaseSharedMeshData(*data);
    m_MeshFlags &= ~(kMeshVerticesDirty | kMeshIndicesDirty);
}

bool Mesh::GetVertexBuffersForDraw(MeshBuffers& out, uint32_t requestedChannels, Mesh* additionalStreams)
{
    // Cleared first so that nothing from an earlier draw stays bound.
    out = MeshBuffers{};
    // Uploads only while the CPU vertices are expected to be there. Once FinishLoad has freed
    // them, CreateMesh would find no bytes and delete the vertex buffers being drawn.
    if ((m_IsReadable || m_KeepVertices) && (m_MeshFlags & (kMeshVerticesDirty | kMeshIndicesDirty)) != 0)
        CreateMesh();
    const SharedMeshRenderingData* additional = nullptr;
    // A mesh passed as its own additional streams adds nothing and is ignored. The additional mesh
    // follows the same upload rule as this one.
    if (additionalStreams != nullptr && additionalStreams != this)
    {
        if ((additionalStreams->m_MeshFlags & (kMeshVerticesDirty | kMeshIndicesDirty)) != 0 &&
            (additionalStreams->m_IsReadable || additionalStreams->m_KeepVertices))
            additionalStreams->CreateMesh();
        additional = additionalStreams->m_RenderingData;
    }
    return PrepareMeshBuffers(out, *m_RenderingData, GetVertexCount(), additional, requestedChannels);
}

void Mesh::CheckVertexFormats()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const VertexData& vertices = m_SharedData->m_VertexData;
    ChannelFormatTable formats;
    CurrentFormats(vertices, formats);
    uint32_t reformat = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!vertices.HasChannel(channel))
            continue;
        const uint8_t format = vertices.GetChannel(channel).format;
        // Only half floats and signed bytes depend on the device's capabilities here; channels in
        // other formats are left as they are.
        const bool unreadable = (format == kChannelFormatFloat16 && !caps.hasHalfFloatVertex) ||
                                (format == kChannelFormatSNorm8 && !caps.hasSNorm8Vertex);
        if (!unreadable)
            continue;
        reformat |= 1u << channel;
        formats[channel].format = kChannelFormatFloat;
        // Normals become exactly three floats whatever dimension they were stored with, while
        // other channels keep theirs.
        if (channel == kShaderChannelNormal)
            formats[channel].dimension = 3;
    }
    if (reformat != 0)
        ResizeVertices(vertices.GetVertexCount(), vertices.GetChannelMask(), reformat, &formats);
    // Read through m_SharedData again, since ResizeVertices may have replaced the object
    // `vertices` refers to. The flag then follows the format the colours ended up with.
    SetColorsInDeviceLayout(m_SharedData->m_VertexData.HasChannel(kShaderChannelColor) &&
                            m_SharedData->m_VertexData.GetChannel(kShaderChannelColor).format ==
                                kChannelFormatUNorm8);
}

void Mesh::FinishLoad()
{
    ClearSkinCaches();
    // Order matters: converting formats needs the CPU bytes and marks the vertices dirty, the
    // upload then sends the converted data, and only after that may the copies be freed.
    CheckVertexFormats();
    if ((m_MeshFlags & (kMeshVerticesDirty | kMeshIndicesDirty)) != 0)
        CreateMesh();
    if (m_IsReadable || !m_SharedData->m_Skin.empty())
        return;
    // Made private so that other holders of the geometry keep their vertices and indices.
    UnshareData();
    if (!m_KeepVertices)
        m_SharedData->m_VertexData.FreeData();
    if (!m_KeepIndices)
    {
        m_SharedData->m_IndexBuffer.clear();
        // Clearing alone keeps the capacity allocated; this asks for the memory to be given back.
        m_SharedData->m_IndexBuffer.shrink_to_fit();
    }
}

void Mesh::AddUser(int32_t instanceID)
{
    // An id is held once however often it is added, so a user gets one message per change and a
    // single RemoveUser is enough.
    if (std::find(m_Users.begin(), m_Users.end(), instanceID) == m_Users.end())
        m_Users.push_back(instanceID);
}

void Mesh::RemoveUser(int32_t instanceID)
{
    m_Users.erase(std::remove(m_Users.begin(), m_Users.end(), instanceID), m_Users.end());
}

void Mesh::AddIntermediateUser(const MeshIntermediateUser& user)
{
    m_IntermediateUsers.push_back(user);
}

void Mesh::RemoveIntermediateUser(void* userData)
{
    // Matches on userData alone, so every entry registered with that pointer goes, whatever its
    // callbacks.
    m_IntermediateUsers.erase(std::remove_if(m_IntermediateUsers.begin(), m_IntermediateUsers.end(),
                                             [userData](const MeshIntermediateUser& user)
                                             { return user.userData == userData; }),
                              m_IntermediateUsers.end());
}

void Mesh::NotifyUsers(const MessageIdentifier& message)
{
    // A handler may add or remove users: walk a copy, skip the destroyed.
    const std::vector<int32_t> users = m_Users;
    MessageData data = MessageData::FromObject(this, ClassID::Mesh);
    for (int32_t user : users)
        if (Object* object = FindLiveObject(user))
            SendMessageToObject(*object, message, data);
}

void Mesh::NotifyBoundsChanged()
{
    NotifyUsers(kOnDidModifyMeshBounds);
    // Copied so that a callback may add or remove listeners during the walk.
    const std::vector<MeshIntermediateUser> users = m_IntermediateUsers;
    for (const MeshIntermediateUser& user : users)
        if (user.boundsChanged != nullptr)
            user.boundsChanged(user.userData);
}

// Has three outcomes: a mesh already made for this owner comes back as it is, one with vertices is
// copied, and anything else yields an empty mesh. The owner id stored on the result makes a second
// call return the same mesh.
Mesh* Mesh::InstantiateForOwner(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->m_OwnerInstanceID == owner.GetInstanceID())
        return mesh;
    if (mesh != nullptr && mesh->GetVertexCount() != 0)
    {
        Mesh* copy =
            static_cast<Mesh*>(Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
        // The copy first joins the source's geometry, giving up the empty one it was created with.
        // The count is then at least two, so UnshareData clones it and the source stays untouched.
        mesh->m_SharedData->AddRef();
        copy->m_SharedData->Release();
        copy->m_SharedData = mesh->m_SharedData;
        copy->UnshareData();
        copy->m_BoneNameHashes = mesh->m_BoneNameHashes;
        copy->m_RootBoneNameHash = mesh->m_RootBoneNameHash;
        copy->m_LocalAABB = mesh->m_LocalAABB;
        // The colour layout bit describes the copied bytes and has to travel with them. Both dirty
        // bits are set because the copy shares no device buffers and must upload its own.
        copy->m_MeshFlags = static_cast<uint8_t>((mesh->m_MeshFlags & kMeshColorsInDeviceLayout) |
                                                 kMeshVerticesDirty | kMeshIndicesDirty);
        copy->m_IsReadable = true;
        const std::string name = std::string(mesh->GetName()) + " Instance";
        copy->SetName(name.c_str());
        copy->m_OwnerInstanceID = owner.GetInstanceID();
        return copy;
    }
    Mesh* created =
        mesh != nullptr
            ? mesh
            : static_cast<Mesh*>(Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    // A mesh that was passed in without vertices is itself reset, renamed and claimed for the
    // owner; a new object is produced only for null.
    created->Reset();
    created->SetName(owner.GetName());
    created->m_OwnerInstanceID = owner.GetInstanceID();
    created->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return created;
}
