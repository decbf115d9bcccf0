// A skin as a mesh hands it to the skinning: vertex and bone counts, bones
// per vertex, which of normals and tangents exist and how many blend-shape
// channels weigh in come from the first bytes; positions, bind poses, bone
// influences (weights and indices), blend-shape offsets and weights from the
// rest. A skin whose indices do not all name a bone is refused; every other
// one is skinned into a block of exactly its size, by the vector kernels where
// they take the layout and by the portable skin, which must agree.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
void SetUpObjectTables()
{
    // The initialiser of a function-local static runs once per process, so later inputs reuse the
    // tables. The derivation matrix comes last because it is built over the classes registered
    // before it.
    static const bool done = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        BuildClassDerivationMatrix();
        return true;
    }();
    (void)done;
}

// Takes four input bytes as the raw bits of a float, so NaNs, infinities and denormals reach the
// mesh and the skinning unfiltered.
float TakeFloat(fuzz::InputBytes& input)
{
    const uint32_t bits = input.TakeU32();
    float value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

std::vector<Vector3f> TakeVectors(fuzz::InputBytes& input, uint32_t count)
{
    std::vector<Vector3f> values(count);
    for (Vector3f& v : values)
        v = Vector3f(TakeFloat(input), TakeFloat(input), TakeFloat(input));
    return values;
}

// Builds the smallest set in which each channel has one frame, one shape and one moved vertex.
// Entry c of every array belongs to channel c: its frameIndex c picks shape c, which covers the
// one vertex at c.
BlendShapeData TakeBlendShapes(fuzz::InputBytes& input, uint32_t channels)
{
    BlendShapeData shapes;
    for (uint32_t c = 0; c < channels; ++c)
    {
        BlendShapeVertex moved;
        moved.vertex = Vector3f(TakeFloat(input), TakeFloat(input), TakeFloat(input));
        moved.normal = Vector3f(TakeFloat(input), 0, 0);
        // Kept as the full byte, 0 to 255, and not reduced to the vertex count: 200 stays 200 in a
        // mesh of 48 vertices.
        moved.index = input.TakeByte();
        shapes.vertices.push_back(moved);
        shapes.shapes.push_back(MeshBlendShape{c, 1, true, false});
        MeshBlendShapeChannel channel;
        channel.frameIndex = static_cast<int32_t>(c);
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(TakeFloat(input));
    }
    return shapes;
}

// Two skins of one record: the first as SkinMesh runs it, the second by the
// portable skin alone. Where neither holds a NaN they agree bit for bit.
void SkinBothWays(SkinMeshInfo& info, size_t bytes)
{
    std::unique_ptr<uint8_t[]> viaSkinMesh(new uint8_t[bytes]);
    std::unique_ptr<uint8_t[]> portable(new uint8_t[bytes]);
    // The block is freed on return while info still points at it, so info needs a new outVertices
    // before it is skinned again.
    info.outVertices = viaSkinMesh.get();
    SkinMesh(info);
    // The comparison needs bones and no blending: without bones info.influences is null, and the
    // streams below carry no blend-shape data, so the portable skin would start from unblended
    // vertices.
    if (info.boneCount == 0 || info.activeChannelCount != 0)
        return;
    SkinStreams streams;
    streams.matrices = info.boneMatrices;
    streams.boneCount = info.boneCount;
    streams.influences = info.influences;
    streams.bonesPerVertex = info.bonesPerVertex;
    streams.input = info.inVertices;
    streams.output = portable.get();
    streams.stride = info.inStride;
    streams.vertexCount = info.vertexCount;
    streams.hasNormals = info.hasNormals;
    streams.hasTangents = info.hasTangents;
    streams.normalOffset = info.normalOffset;
    streams.tangentOffset = info.tangentOffset;
    SkinPortable(streams);
    // Covers the whole block as floats. Neither buffer is initialised, so both skins have to write
    // every float for the comparison to hold.
    for (size_t i = 0; i + 4 <= bytes; i += 4)
    {
        float a, b;
        memcpy(&a, viaSkinMesh.get() + i, 4);
        memcpy(&b, portable.get() + i, 4);
        // memcmp is stricter than ==: 0.0 and -0.0 count as a difference.
        if (!std::isnan(a) && !std::isnan(b) && memcmp(&a, &b, 4) != 0)
            std::abort();
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    SetUpObjectTables();
    fuzz::InputBytes input(data, size);
    // Gives 1 to 48 vertices, never none: byte 47 gives 48, byte 48 gives 1.
    const uint32_t vertexCount = input.TakeByte() % 48 + 1;
    const int32_t boneCount = input.TakeByte() % 9;
    // One byte holds four choices. For example 0x2E gives 3 bones per vertex (low bits 2),
    // normals, tangents and 2 channels; the top two bits are ignored.
    const uint8_t shape = input.TakeByte();
    static constexpr int32_t kBonesPerVertex[4] = {1, 2, 3, 4};
    const int32_t bonesPerVertex = kBonesPerVertex[shape & 3];
    const bool normals = (shape & 4) != 0;
    const bool tangents = (shape & 8) != 0;
    const uint32_t channels = (shape >> 4) & 3;

    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<BoneInfluence> skin(vertexCount);
    for (BoneInfluence& influence : skin)
    {
        for (float& weight : influence.weight)
            weight = TakeFloat(input);
        // The signed cast lets negative indices occur: byte 255 becomes -1 and 200 becomes -56.
        // With at most 8 bones, the check before skinning has both kinds of bad index to catch.
        for (int32_t& bone : influence.boneIndex)
            bone = static_cast<int8_t>(input.TakeByte());
    }
    mesh->SetSkin(skin); // before the vertices: skinned meshes keep stream 0 for the skin
    const std::vector<Vector3f> positions = TakeVectors(input, vertexCount);
    mesh->SetVertices(positions.data(), vertexCount);
    // Normals and tangents use up input only when their flag is set, so the same bytes further on
    // mean different fields under another shape byte.
    if (normals)
    {
        const std::vector<Vector3f> values = TakeVectors(input, vertexCount);
        mesh->SetNormals(values.data(), vertexCount);
    }
    if (tangents)
    {
        std::vector<Vector4f> values(vertexCount);
        for (Vector4f& t : values)
            t = Vector4f(TakeFloat(input), TakeFloat(input), TakeFloat(input), TakeFloat(input));
        mesh->SetTangents(values.data(), vertexCount);
    }
    std::vector<Matrix4x4f> bindPoses(static_cast<size_t>(boneCount));
    for (Matrix4x4f& pose : bindPoses)
        for (float& f : pose.m_Data)
            f = TakeFloat(input);
    mesh->SetBindPoses(bindPoses);
    mesh->SetBlendShapeData(TakeBlendShapes(input, channels));

    const VertexData& vertices = mesh->GetVertexData();
    const ChannelInfo& position = vertices.GetChannel(kShaderChannelVertex);
    // Positions must open stream 0 because the skinning is handed only the start of that stream,
    // with no offset for the position as there is for normals and tangents.
    const bool skinnable = SkinInfluencesMatchBones(skin.data(), skin.size(), boneCount) && position.stream == 0 &&
                           position.offset == 0 && vertices.GetDataPtr() != nullptr;
    if (skinnable)
    {
        // Sized by the bone and channel counts; the loops below fill boneMatrices and blendWeights
        // up to just those counts.
        SkinMeshInfo* info = SkinMeshInfo::Allocate(boneCount, static_cast<int32_t>(channels));
        if (info == nullptr)
            std::abort();
        info->boneCount = boneCount;
        // Three bones are skinned as four, so the layout is 1, 2 or 4. It is set before the next
        // line, which asks the mesh for influences in that layout.
        info->bonesPerVertex = bonesPerVertex == 3 ? 4 : bonesPerVertex;
        info->influences = boneCount > 0 ? mesh->GetSkinInfluence(info->bonesPerVertex) : nullptr;
        for (int32_t b = 0; b < boneCount; ++b)
            for (int e = 0; e < 16; ++e)
                info->boneMatrices[b].m_Data[e] = TakeFloat(input);
        info->activeChannelCount = static_cast<int32_t>(channels);
        for (uint32_t c = 0; c < channels; ++c)
            info->blendWeights[c] = TakeFloat(input);
        info->blendShapes = &mesh->GetBlendShapeData();
        const StreamInfo& stream0 = vertices.GetStream(0);
        info->inVertices = vertices.GetDataPtr() + stream0.offset;
        info->inStride = info->outStride = stream0.stride;
        info->vertexCount = static_cast<int32_t>(vertexCount);
        const ChannelInfo& normal = vertices.GetChannel(kShaderChannelNormal);
        const ChannelInfo& tangent = vertices.GetChannel(kShaderChannelTangent);
        // Read from the mesh's real layout and not from the input's flags: a channel counts only
        // with the expected dimension and in stream 0, the one stream handed over. The offset
        // means something only when the flag is true.
        info->hasNormals = normal.dimension == 3 && normal.stream == 0;
        info->normalOffset = normal.offset;
        info->hasTangents = tangent.dimension == 4 && tangent.stream == 0;
        info->tangentOffset = tangent.offset;
        // Input and output strides are equal, so one size serves both: a stride of 40 with 48
        // vertices gives 1920 bytes.
        SkinBothWays(*info, static_cast<size_t>(stream0.stride) * vertexCount);
        SkinMeshInfo::Release(info);
    }
    // Runs for refused skins too, and after info is released, since info points into the mesh's
    // vertex data and blend shapes.
    DeleteObjectUnderLock(mesh);
    return 0;
}
