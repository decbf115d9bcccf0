/*
 * Skins a small bent mesh on the GPU, captures the result by transform feedback and compares it
 * with the portable CPU skin. A test fills a pose buffer with bone matrices, hands source
 * vertices, influences, pose and destination to SkinOnGPU, then maps the destination to read it.
 * The matrices can travel in a uniform array, a uniform buffer or a texture, and tests steer the
 * choice by editing the device caps before the pose is updated. Further tests cover the rounding
 * of bone counts, the sharing of programs, capture of positions alone and the log.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningMethodsGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningProgramsGLES.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/orvex-bundle/SkinnedBarMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using Kind = SkinMatrixMethodGLES::Kind;

// Caps that force one way of handing over the matrices.
void ForceMethod(GraphicsCaps& caps, Kind kind)
{
    // The uniform array is what gets picked when the caps leave room for it, so the caps must
    // still be the fixture's own at this point.
    if (kind == SkinMatrixMethodGLES::kUniformArray)
        return;
    // With the array ruled out, the choice falls to the uniform buffer if it is allowed and big
    // enough, and otherwise to the texture.
    caps.gles.maxVertexUniformComponents = 40; // room for no bone at all
    caps.gles.useUniformBuffersForSkinning = kind == SkinMatrixMethodGLES::kUniformBuffer;
    caps.gles.maxUniformBlockSize = 16384;
}

// Position, normal, tangent packed: the layout the CPU skin and the captured
// outputs share.
struct SkinVertex
{
    // Offsets are 0, 12 and 24 bytes, and CpuSkin passes the same numbers on to the CPU skin.
    float position[3];
    float normal[3];
    float tangent[4];
};
// No padding may slip in: captured bytes are copied straight over these structs, and the
// comparison walks all ten floats from position onwards.
static_assert(sizeof(SkinVertex) == 40);

// Owns the pose buffer and every buffer made through Buffer(), so a test can use a buffer inside a
// call's arguments without keeping a pointer for clean-up.
class TransformFeedbackSkinning : public GLESDeviceOnMesa
{
protected:
    void SetUp() override
    {
        GLESDeviceOnMesa::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // transform feedback.
        ASSERT_TRUE(caps->hasTransformFeedback);
    }
    void TearDown() override
    {
        // The pose and the buffers were made by the device, so they are released before the base
        // class tears down.
        pose.reset();
        for (GfxBuffer* buffer : buffers)
            device->DeleteBuffer(buffer);
        GLESDeviceOnMesa::TearDown();
    }

    // Null data only reserves the bytes, which is how the destinations of a capture are made. The
    // fixture keeps ownership of the result.
    GfxBuffer* Buffer(const void* data, size_t bytes)
    {
        GfxBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateBuffer(buffer, 0, 0, bytes, data, 0);
        buffers.push_back(buffer);
        return buffer;
    }
    template <typename T>
    GfxBuffer* Buffer(const std::vector<T>& values)
    {
        return Buffer(values.data(), values.size() * sizeof(T));
    }
    // Created on first use, so a test that changes the caps and calls pose.reset() gets a new pose
    // buffer from the next call. The reference is dead after such a reset.
    GPUSkinPoseBuffer& Pose()
    {
        if (pose == nullptr)
            pose.reset(device->CreateGPUSkinPoseBuffer());
        return *pose;
    }
    // Ask only after UpdateSkinPoseBuffer, as each caller here does, because the update is where
    // the way for a given bone count is settled.
    Kind MethodKind() { return static_cast<SkinPoseBufferGLES&>(Pose()).GetMethod()->GetKind(); }

    // Maps the buffer through the copy-read target and copies the bytes out. A failed map gives an
    // empty vector, so callers check the size before they copy from it.
    std::vector<uint8_t> ReadBack(GfxBuffer* buffer, size_t bytes)
    {
        DataBufferGLES* data = static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer();
        std::vector<uint8_t> out(bytes);
        const void* mapped = Api().MapBufferRange(data->GetBuffer(), kGLBufferCopyRead, 0,
                                                  static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
        if (mapped == nullptr)
            return {};
        std::memcpy(out.data(), mapped, bytes);
        Api().UnmapBuffer(data->GetBuffer(), kGLBufferCopyRead);
        return out;
    }

    // Null until Pose() is first called, and again after a reset.
    std::unique_ptr<GPUSkinPoseBuffer> pose;
    // Owning raw pointers, deleted through the device in TearDown.
    std::vector<GfxBuffer*> buffers;
};

// The content's bar, bent: bone 1 turned a quarter about z at its joint, the
// whole bar moved and turned a little, so that every matrix element counts.
struct BentBar
{
    std::vector<SkinVertex> vertices;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> matrices;

    BentBar()
    {
        // The mesh lives only as long as this constructor. Vertices and influences are copied out
        // of it, and the bind poses are multiplied into the matrices.
        auto owned = std::make_unique<Mesh>(kMemBaseObject, kCreateObjectDefault);
        Mesh& mesh = *owned;
        BuildSkinnedBarMesh(mesh);
        const VertexData& data = mesh.GetVertexData();
        for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v)
        {
            SkinVertex vertex{};
            std::memcpy(vertex.position, data.ChannelData(kShaderChannelVertex, v), 12);
            std::memcpy(vertex.normal, data.ChannelData(kShaderChannelNormal, v), 12);
            // The bar has no tangents: one across each normal, its sign alternating.
            vertex.tangent[0] = vertex.normal[1];
            // The normal's components move round by one place: a normal (0, 1, 0) gives the
            // tangent (1, 0, 0).
            vertex.tangent[1] = vertex.normal[2];
            vertex.tangent[2] = vertex.normal[0];
            vertex.tangent[3] = v % 2 == 0 ? 1.0f : -1.0f;
            vertices.push_back(vertex);
        }
        skin = mesh.GetSkin();
        Matrix4x4f place;
        // A quaternion holds the sine and cosine of half the angle: sin 0.2 = 0.1986693 and cos
        // 0.2 = 0.9800666 make a turn of 0.4 radians.
        QuaternionToMatrix4x4(Quaternionf(0.0f, 0.0f, 0.1986693f, 0.9800666f), place); // 0.4 about z
        // Column 3 holds the translation, so matrices apply to column vectors and a product works
        // from right to left.
        place.Get(0, 3) = 0.25f;
        place.Get(1, 3) = -0.5f;
        place.Get(2, 3) = 2.0f;
        Matrix4x4f joint, turn;
        joint.SetTranslate(Vector3f(1, 0, 0));
        // Equal sine and cosine of 45 degrees make a turn of 90 degrees.
        QuaternionToMatrix4x4(Quaternionf(0.0f, 0.0f, 0.7071068f, 0.7071068f), turn);
        const std::vector<Matrix4x4f>& bindPoses = mesh.GetBindPoses();
        // Read from the right, bone 1's bind pose takes a vertex into the bone's space, the turn
        // bends it there, the joint puts it back at x = 1 and place moves the whole bar. With turn
        // and joint exchanged, the joint itself would swing round the origin.
        matrices = {place * bindPoses[0], place * joint * turn * bindPoses[1]};
    }

    // Gives the expected result for the same matrices and influence bytes as the GPU gets. The
    // influences must be records for this bonesPerVertex, one for each vertex, as InfluencesFor
    // builds them.
    std::vector<SkinVertex> CpuSkin(int bonesPerVertex, const void* influences) const
    {
        std::vector<SkinVertex> out(vertices.size());
        SkinStreams streams;
        streams.matrices = matrices.data();
        streams.boneCount = static_cast<int32_t>(matrices.size());
        streams.influences = influences;
        streams.bonesPerVertex = bonesPerVertex;
        streams.input = reinterpret_cast<const uint8_t*>(vertices.data());
        streams.output = reinterpret_cast<uint8_t*>(out.data());
        streams.stride = sizeof(SkinVertex);
        streams.vertexCount = static_cast<int32_t>(vertices.size());
        streams.hasNormals = streams.hasTangents = true;
        // Byte offsets of normal and tangent within SkinVertex; they must follow any change of
        // that struct.
        streams.normalOffset = 12;
        streams.tangentOffset = 24;
        SkinPortable(streams);
        return out;
    }
};

// The bar's influences in the record of each bones-per-vertex count.
std::vector<uint8_t> InfluencesFor(const std::vector<BoneInfluence>& skin, int bonesPerVertex)
{
    // Two-bone records keep the first two weights as they are, without rescaling, and one-bone
    // records keep just the first index. The comparison still holds, because the CPU and the GPU
    // read the same bytes.
    std::vector<uint8_t> bytes;
    // Appends the record's raw bytes, so its type alone decides how far apart the records lie.
    auto append = [&](const auto& record)
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&record);
        bytes.insert(bytes.end(), raw, raw + sizeof(record));
    };
    for (const BoneInfluence& influence : skin)
    {
        if (bonesPerVertex == 4)
            append(influence);
        else if (bonesPerVertex == 2)
            append(BoneInfluence2{{influence.weight[0], influence.weight[1]},
                                  {influence.boneIndex[0], influence.boneIndex[1]}});
        else
            append(influence.boneIndex[0]);
    }
    return bytes;
}

struct SkinCase
{
    Kind method;
    int bonesPerVertex;
};

// Three ways of passing the matrices, each with 4, 2 and 1 bones per vertex.
const SkinCase kSkinCases[] = {
    {SkinMatrixMethodGLES::kUniformArray, 4},  {SkinMatrixMethodGLES::kUniformArray, 2},
    {SkinMatrixMethodGLES::kUniformArray, 1},  {SkinMatrixMethodGLES::kUniformBuffer, 4},
    {SkinMatrixMethodGLES::kUniformBuffer, 2}, {SkinMatrixMethodGLES::kUniformBuffer, 1},
    {SkinMatrixMethodGLES::kTexture, 4},       {SkinMatrixMethodGLES::kTexture, 2},
    {SkinMatrixMethodGLES::kTexture, 1},
};

// All nine cases have to match the CPU skin in position, normal and tangent.
TEST_P(TransformFeedbackSkinning, TheBentBarSkinnedEachWayEqualsTheCpuSkin)
{
    const BentBar bar;
    for (const SkinCase& skinCase : kSkinCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "method " << skinCase.method << ", bones per vertex " << skinCase.bonesPerVertex);
        // ForceMethod changes nothing for the uniform array and only some fields otherwise, so
        // each case must start from the original caps, put back at the end of the pass.
        const GraphicsCaps saved = *caps;
        ForceMethod(*caps, skinCase.method);
        // A pose buffer keeps its way while the bone count still fits, so a used one would ignore
        // the new caps.
        pose.reset();
        const std::vector<uint8_t> influences = InfluencesFor(bar.skin, skinCase.bonesPerVertex);
        const std::vector<SkinVertex> expected = bar.CpuSkin(skinCase.bonesPerVertex, influences.data());
        const size_t bytes = bar.vertices.size() * sizeof(SkinVertex);
        GfxBuffer* destination = Buffer(nullptr, bytes);

        device->UpdateSkinPoseBuffer(&Pose(), bar.matrices.data(), static_cast<int>(bar.matrices.size()));
        // Makes sure the forced way was really taken; otherwise the case could pass by testing
        // another one.
        EXPECT_EQ(MethodKind(), skinCase.method);
        device->SkinOnGPU({Buffer(bar.vertices), sizeof(SkinVertex)}, Buffer(influences), &Pose(),
                          destination, static_cast<int>(bar.vertices.size()), skinCase.bonesPerVertex,
                          kGPUSkinPosition | kGPUSkinNormal | kGPUSkinTangent, true);
        const std::vector<uint8_t> read = ReadBack(destination, bytes);
        ASSERT_EQ(read.size(), bytes);
        std::vector<SkinVertex> skinned(bar.vertices.size());
        std::memcpy(skinned.data(), read.data(), bytes);
        for (size_t v = 0; v < skinned.size(); ++v)
        {
            // Indices 0 to 9 run on from position through normal to tangent. The tolerance is
            // there because GPU and CPU may round the sums differently.
            const float* got = skinned[v].position;
            const float* want = expected[v].position;
            for (int k = 0; k < 10; ++k)
                ASSERT_NEAR(got[k], want[k], 1e-5f) << "vertex " << v << ", float " << k;
        }
        *caps = saved;
    }
}

// Vertices of one bone each; a pose of `count` matrices translating bone b
// by (b + offset, 0, 0).
std::vector<Matrix4x4f> Translations(int count, float offset)
{
    std::vector<Matrix4x4f> matrices(static_cast<size_t>(count));
    for (int b = 0; b < count; ++b)
        matrices[static_cast<size_t>(b)].SetTranslate(Vector3f(static_cast<float>(b) + offset, 0, 0));
    return matrices;
}

// Vertex b sits at the origin and follows bone b alone, so its x after skinning is that bone's
// translation. The first pose sets all sixteen bones to b + 100 and the second rewrites the first
// thirteen to b. Vertex 12 thus ends at 12, while vertex 13 still shows 113.
TEST_P(TransformFeedbackSkinning, ThirteenBonesTakeRoomForSixteenAndLeaveTheLastThreeAsTheyWere)
{
    std::vector<float> origins(16 * 3, 0.0f);
    std::vector<int32_t> bones(16);
    for (int b = 0; b < 16; ++b)
        bones[static_cast<size_t>(b)] = b;
    GfxBuffer* source = Buffer(origins);
    GfxBuffer* influences = Buffer(bones);
    GfxBuffer* destination = Buffer(nullptr, origins.size() * sizeof(float));

    device->UpdateSkinPoseBuffer(&Pose(), Translations(16, 100.0f).data(), 16);
    device->UpdateSkinPoseBuffer(&Pose(), Translations(13, 0.0f).data(), 13);
    // The count is the rounded one: 13 bones take room for 16.
    EXPECT_EQ(Pose().GetBoneCount(), 16);
    device->SkinOnGPU({source, 12}, influences, &Pose(), destination, 16, 1, kGPUSkinPosition, true);

    const std::vector<uint8_t> read = ReadBack(destination, origins.size() * sizeof(float));
    ASSERT_EQ(read.size(), origins.size() * sizeof(float));
    std::vector<float> x(origins.size());
    std::memcpy(x.data(), read.data(), read.size());
    for (int b = 0; b < 16; ++b)
        EXPECT_FLOAT_EQ(x[static_cast<size_t>(b) * 3], static_cast<float>(b) + (b < 13 ? 0.0f : 100.0f))
            << "bone " << b;
}

// One setting of the caps with a bone count, and the way that must follow from them.
struct MethodChoice
{
    int vertexUniformComponents;
    bool uniformBuffersForSkinning;
    int uniformBlockSize;
    int bones;
    Kind expected;
};

// The uniform array wins whenever the bones fit, even where a uniform buffer is allowed. The
// buffer comes next, if it is enabled and large enough, and the texture takes the rest.
TEST_P(TransformFeedbackSkinning, TheBoneCountAndTheCapsPickTheWayTheMatricesGo)
{
    // 85 bones in 4,096 bytes means 48 bytes a bone. 88 bones need 4,224 bytes, too many for that
    // block, but fit easily in 16,384.
    const MethodChoice choices[] = {
        // 1,024 components hold fewer than 82 bones in a uniform array.
        {1024, true, 16384, 80, SkinMatrixMethodGLES::kUniformArray},
        {1024, true, 16384, 88, SkinMatrixMethodGLES::kUniformBuffer},
        {1024, false, 16384, 88, SkinMatrixMethodGLES::kTexture},
        // 4,096 bytes hold 85 bones.
        {1024, true, 4096, 88, SkinMatrixMethodGLES::kTexture},
        {1024, true, 4096, 80, SkinMatrixMethodGLES::kUniformArray},
    };
    for (const MethodChoice& choice : choices)
    {
        SCOPED_TRACE(::testing::Message() << choice.vertexUniformComponents << " components, buffers "
                                          << choice.uniformBuffersForSkinning << " of "
                                          << choice.uniformBlockSize << ", " << choice.bones << " bones");
        caps->gles.maxVertexUniformComponents = choice.vertexUniformComponents;
        caps->gles.useUniformBuffersForSkinning = choice.uniformBuffersForSkinning;
        caps->gles.maxUniformBlockSize = choice.uniformBlockSize;
        // Without a new pose buffer the way picked for the previous row could carry over into this
        // one.
        pose.reset();
        device->UpdateSkinPoseBuffer(&Pose(), Translations(choice.bones, 0.0f).data(), choice.bones);
        EXPECT_EQ(MethodKind(), choice.expected);
    }
}

// The same pose buffer serves all the steps. 88 bones outgrow the uniform array and force a move
// to the uniform buffer, and the return to 80 must not bring a second move.
TEST_P(TransformFeedbackSkinning, APoseBufferKeepsItsWayWhileItHoldsTheNewCount)
{
    caps->gles.maxVertexUniformComponents = 1024;
    caps->gles.useUniformBuffersForSkinning = true;
    caps->gles.maxUniformBlockSize = 16384;
    const struct
    {
        int bones;
        Kind expected;
    } steps[] = {{80, SkinMatrixMethodGLES::kUniformArray},
                 {88, SkinMatrixMethodGLES::kUniformBuffer},
                 // The buffer holds 80 as well: no change back.
                 {80, SkinMatrixMethodGLES::kUniformBuffer}};
    for (const auto& step : steps)
    {
        device->UpdateSkinPoseBuffer(&Pose(), Translations(step.bones, 0.0f).data(), step.bones);
        EXPECT_EQ(MethodKind(), step.expected) << step.bones << " bones";
    }
}

// A program depends on the rounded bone count and on which outputs are captured, not on the pose
// buffer that supplies the matrices.
TEST_P(TransformFeedbackSkinning, OneLayoutAndBoneCountShareOneProgram)
{
    const BentBar bar;
    const std::vector<uint8_t> influences = InfluencesFor(bar.skin, 4);
    const int count = static_cast<int>(bar.vertices.size());
    const size_t bytes = bar.vertices.size() * sizeof(SkinVertex);
    const uint32_t all = kGPUSkinPosition | kGPUSkinNormal | kGPUSkinTangent;
    std::unique_ptr<GPUSkinPoseBuffer> second(device->CreateGPUSkinPoseBuffer());
    device->UpdateSkinPoseBuffer(&Pose(), bar.matrices.data(), 2);
    device->UpdateSkinPoseBuffer(second.get(), bar.matrices.data(), 7); // also 8 bones
    GfxBuffer* source = Buffer(bar.vertices);
    GfxBuffer* weights = Buffer(influences);

    // The first skin passes false as its last argument and the second true; after the second
    // nothing may remain queued.
    device->SkinOnGPU({source, sizeof(SkinVertex)}, weights, &Pose(), Buffer(nullptr, bytes), count, 4, all,
                      false);
    device->SkinOnGPU({source, sizeof(SkinVertex)}, weights, second.get(), Buffer(nullptr, bytes), count, 4,
                      all, true);
    EXPECT_EQ(device->GetSkinningPrograms()->GetProgramCount(), 1u);
    EXPECT_EQ(device->GetSkinningPrograms()->GetQueuedCount(), 0u);

    // Nine bones round up to 16, a size not used so far, so this skin needs a second program.
    device->UpdateSkinPoseBuffer(second.get(), Translations(9, 0.0f).data(), 9); // 16 bones
    device->SkinOnGPU({source, sizeof(SkinVertex)}, weights, second.get(), Buffer(nullptr, bytes), count, 4,
                      all, true);
    // The first pose again, but without tangents: another set of captured outputs and so a third
    // program.
    device->SkinOnGPU({source, sizeof(SkinVertex)}, weights, &Pose(), Buffer(nullptr, bytes), count, 4,
                      kGPUSkinPosition | kGPUSkinNormal, true);
    EXPECT_EQ(device->GetSkinningPrograms()->GetProgramCount(), 3u);
}

// Positions are written packed at 12 bytes a vertex, although the source keeps its stride of 40.
// The expected values come from the full CPU skin, of which only the positions are compared.
TEST_P(TransformFeedbackSkinning, WithoutNormalsAndTangentsOnlyPositionsAreCaptured)
{
    const BentBar bar;
    const std::vector<uint8_t> influences = InfluencesFor(bar.skin, 4);
    const std::vector<SkinVertex> expected = bar.CpuSkin(4, influences.data());
    const size_t count = bar.vertices.size();
    // Exactly room for the positions: a capture of anything more fails whole.
    GfxBuffer* destination = Buffer(nullptr, count * 12);
    device->UpdateSkinPoseBuffer(&Pose(), bar.matrices.data(), 2);
    device->SkinOnGPU({Buffer(bar.vertices), sizeof(SkinVertex)}, Buffer(influences), &Pose(), destination,
                      static_cast<int>(count), 4, kGPUSkinPosition, true);

    // Packed output puts component k of vertex v at float v * 3 + k.
    const std::vector<uint8_t> read = ReadBack(destination, count * 12);
    ASSERT_EQ(read.size(), count * 12);
    std::vector<float> positions(count * 3);
    std::memcpy(positions.data(), read.data(), read.size());
    for (size_t v = 0; v < count; ++v)
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(positions[v * 3 + k], expected[v].position[k], 1e-5f) << "vertex " << v;
}

// Seven skins over three pose buffers may leave just two lines. A second pose buffer that goes the
// same way adds none, and the texture adds its own line once.
TEST_P(TransformFeedbackSkinning, TheLogNamesEachWayTheMatricesWentOnceWhateverTheNumberOfSkins)
{
    const BentBar bar;
    const std::vector<uint8_t> influences = InfluencesFor(bar.skin, 4);
    const size_t bytes = bar.vertices.size() * sizeof(SkinVertex);
    GfxBuffer* source = Buffer(bar.vertices);
    GfxBuffer* weights = Buffer(influences);
    LogCapture log;
    // Updates and skins as a frame would, with a new destination each time that the fixture
    // deletes later.
    auto skinFrames = [&](GPUSkinPoseBuffer& pose, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            device->UpdateSkinPoseBuffer(&pose, bar.matrices.data(), 2);
            device->SkinOnGPU({source, sizeof(SkinVertex)}, weights, &pose, Buffer(nullptr, bytes),
                              static_cast<int>(bar.vertices.size()), 4,
                              kGPUSkinPosition | kGPUSkinNormal | kGPUSkinTangent, true);
        }
    };
    skinFrames(Pose(), 3);
    std::unique_ptr<GPUSkinPoseBuffer> second(device->CreateGPUSkinPoseBuffer());
    skinFrames(*second, 2);
    // Changed only after the first two pose buffers are finished with, so the third alone meets
    // these caps.
    ForceMethod(*caps, SkinMatrixMethodGLES::kTexture);
    std::unique_ptr<GPUSkinPoseBuffer> third(device->CreateGPUSkinPoseBuffer());
    skinFrames(*third, 2);
    EXPECT_EQ(log.TakeConsoleText(), "GPU skinning: transform feedback (uniform array)\n"
                                     "GPU skinning: transform feedback (texture)\n");
}

// TEST_P bodies run only for the values listed here: each runs once, with parameter 2.
INSTANTIATE_TEST_SUITE_P(Levels, TransformFeedbackSkinning, ::testing::Values(2), LevelName);
} // namespace
