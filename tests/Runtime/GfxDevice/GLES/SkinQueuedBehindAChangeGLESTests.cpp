/*
 * Queues a skin without running it, then updates or deletes one of the things it reads or writes,
 * and checks that the result is still what the skin was queued with. The change itself has to
 * empty the queue, before the batch is ended. Each case builds its own buffers and pose, makes one
 * change, ends the batch, compares the skinned positions where the destination still exists, and
 * frees what is left.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningProgramsGLES.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A skin queued without running reads its pose and buffers only when the
// batch runs: a pose or buffer changed or deleted before then must not be
// what the queued skin reads.
namespace
{
constexpr int kBones = 16;

// Bone b moves x by b + offset. With offset 100, bone 3 would give 103 instead of 3, so a skin
// that read the updated pose can't be mistaken for a right one.
std::vector<Matrix4x4f> Translations(float offset)
{
    std::vector<Matrix4x4f> matrices(kBones);
    for (int b = 0; b < kBones; ++b)
        matrices[static_cast<size_t>(b)].SetTranslate(Vector3f(static_cast<float>(b) + offset, 0, 0));
    return matrices;
}

enum class Change
{
    kPoseUpdated,
    kPoseDeleted,
    kSourceDeleted,
    kWeightsDeleted,
    kDestinationDeleted,
};

struct ChangeCase
{
    const char* name;
    Change change;
};

class SkinQueuedBehindAChange : public GLESDeviceOnMesa
{
protected:
    // Data is null for the destination, whose contents matter only once the skin has written them.
    GfxBuffer* Buffer(const void* data, size_t bytes)
    {
        GfxBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateBuffer(buffer, 0, 0, bytes, data, 0);
        return buffer;
    }
    // Returns an empty vector when the buffer can't be mapped, so callers check the size before
    // they index it.
    std::vector<float> ReadBack(GfxBuffer* buffer, size_t count)
    {
        DataBufferGLES* data = static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer();
        std::vector<float> out(count);
        const void* mapped =
            Api().MapBufferRange(data->GetBuffer(), kGLBufferCopyRead, 0,
                                 static_cast<GLsizeiptr>(count * sizeof(float)), GL_MAP_READ_BIT);
        if (mapped == nullptr)
            return {};
        // Copied out before the unmap, since the mapped pointer is no longer valid after it.
        std::memcpy(out.data(), mapped, count * sizeof(float));
        Api().UnmapBuffer(data->GetBuffer(), kGLBufferCopyRead);
        return out;
    }
};

// Each vertex sits at the origin bound to its own bone, so its skinned x is
// the x of its bone's translation when the skin ran.
TEST_P(SkinQueuedBehindAChange, TheQueuedSkinRunsWithWhatItWasQueuedWith)
{
    ASSERT_TRUE(caps->hasTransformFeedback);
    const ChangeCase cases[] = {
        {"pose updated", Change::kPoseUpdated},
        {"pose deleted", Change::kPoseDeleted},
        {"source deleted", Change::kSourceDeleted},
        {"weights deleted", Change::kWeightsDeleted},
        {"destination deleted", Change::kDestinationDeleted},
    };
    // Three floats a vertex match the stride of 12 given to SkinOnGPU; the weights buffer holds
    // one bone index a vertex.
    const std::vector<float> origins(kBones * 3, 0.0f);
    std::vector<int32_t> bones(kBones);
    for (int b = 0; b < kBones; ++b)
        bones[static_cast<size_t>(b)] = b;
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GfxBuffer* source = Buffer(origins.data(), origins.size() * sizeof(float));
        GfxBuffer* weights = Buffer(bones.data(), bones.size() * sizeof(int32_t));
        GfxBuffer* destination = Buffer(nullptr, origins.size() * sizeof(float));
        GPUSkinPoseBuffer* pose = device->CreateGPUSkinPoseBuffer();
        ASSERT_NE(pose, nullptr);
        // The matrices are a temporary that dies at the end of this statement, so the pointer is
        // good only during the call.
        device->UpdateSkinPoseBuffer(pose, Translations(0.0f).data(), kBones);
        // The final false leaves the batch open, so the skin waits in the queue.
        device->SkinOnGPU({source, 12}, weights, pose, destination, kBones, 1, kGPUSkinPosition, false);
        // Without a waiting skin the change below would test nothing, so the test stops here.
        ASSERT_EQ(device->GetSkinningPrograms()->GetQueuedCount(), 1u);

        // Each deletion also clears its pointer, which keeps the cleanup at the end of the loop
        // from freeing the object twice.
        switch (c.change)
        {
        case Change::kPoseUpdated:
            device->UpdateSkinPoseBuffer(pose, Translations(100.0f).data(), kBones);
            break;
        case Change::kPoseDeleted:
            device->DeleteGPUSkinPoseBuffer(pose);
            pose = nullptr;
            break;
        case Change::kSourceDeleted:
            device->DeleteBuffer(source);
            source = nullptr;
            break;
        case Change::kWeightsDeleted:
            device->DeleteBuffer(weights);
            weights = nullptr;
            break;
        case Change::kDestinationDeleted:
            device->DeleteBuffer(destination);
            destination = nullptr;
            break;
        }
        // Checked before the batch ends: the change must already have dealt with the waiting skin
        // while its inputs were as they were queued.
        EXPECT_EQ(device->GetSkinningPrograms()->GetQueuedCount(), 0u);
        // The batch's end must not run a skin whose pose or buffers are gone.
        device->SkinOnGPU({}, nullptr, nullptr, nullptr, 0, 0, 0, true);

        // Once the destination is deleted there is no result to compare; that case checks only the
        // queue and that ending the batch does no harm.
        if (destination != nullptr)
        {
            const std::vector<float> x = ReadBack(destination, origins.size());
            ASSERT_EQ(x.size(), origins.size());
            // Index b * 3 is the x of vertex b, which has to equal b, the translation from the
            // first pose.
            for (int b = 0; b < kBones; ++b)
                EXPECT_FLOAT_EQ(x[static_cast<size_t>(b) * 3], static_cast<float>(b)) << "bone " << b;
        }
        device->DeleteGPUSkinPoseBuffer(pose);
        for (GfxBuffer* buffer : {source, weights, destination})
            if (buffer != nullptr)
                device->DeleteBuffer(buffer);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SkinQueuedBehindAChange, ::testing::Values(2), LevelName);
} // namespace
