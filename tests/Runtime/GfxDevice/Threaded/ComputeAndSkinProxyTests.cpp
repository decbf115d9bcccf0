/*
 * Checks that compute and GPU skinning calls made on the threaded client reach the real device
 * whole, with the real objects in place of the client's proxies. The real device is a recording
 * double that keeps live objects in sets and maps, buffer contents as bytes, and call arguments as
 * text. Tests issue calls on the client, call Flush so that the render thread catches up, and then
 * read the double through g_Real. Answers that a call returns directly are checked without that
 * wait. Recording a deletion gets a test of its own, since replaying one would delete twice.
 */
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Math/Matrix4x4.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;

// Reports 16 bones, a number no test passes in, so a proxy that answered with the real buffer's
// count instead of the caller's 3 would be noticed.
class DevicePose : public GPUSkinPoseBuffer
{
public:
    int GetBoneCount() const override { return 16; }
};

class DeviceProgram : public ComputeProgram
{
public:
    explicit DeviceProgram(std::string text) : source(std::move(text)) {}
    std::string source;
};

// Keeps what a compute and skinning device would: live objects by address,
// buffer contents by id, and the arguments of every call naming them.
class ComputeSkinDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;

    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override
    {
        auto* pose = new DevicePose();
        poses.insert(pose);
        return pose;
    }
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override
    {
        poses.erase(pose);
        delete pose;
    }
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int count) override
    {
        // The matrices are copied as raw bytes because the memory behind the pointer belongs to
        // the caller and may be gone or reused once the call returns.
        posed = pose;
        const auto* bytes = reinterpret_cast<const uint8_t*>(matrices);
        poseBytes.assign(bytes, bytes + count * sizeof(Matrix4x4f));
    }
    void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* weights, GPUSkinPoseBuffer* pose,
                   GfxBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelFlags,
                   bool runNow) override
    {
        skinned = {source.buffer, weights, destination};
        skinnedPose = pose;
        Record("SkinOnGPU", source.stride, vertexCount, bonesPerVertex, channelFlags, runNow);
    }

    ComputeProgram* CreateComputeProgram(const std::string& source) override
    {
        if (source.empty())
            return nullptr;
        auto* program = new DeviceProgram(source);
        programs.insert(program);
        return program;
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        programs.erase(program);
        delete program;
        program = nullptr;
    }
    void DispatchComputeProgram(ComputeProgram* program, int x, int y, int z) override
    {
        dispatched = program;
        Record("DispatchComputeProgram", x, y, z);
    }
    void SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform, const void*,
                           size_t byteSize) override
    {
        // Shares the field with dispatch and reflection, so it holds the program named last,
        // whichever of the three calls that was.
        dispatched = program;
        Record("SetComputeUniform", uniform.location, byteSize);
    }
    bool ReflectComputeProgram(ComputeProgram* program, GpuProgramParameters& kernel,
                               bool keepExisting) override
    {
        dispatched = program;
        // The parameter's name carries the flag back: the test can tell from _Kept that
        // keepExisting arrived as true.
        kernel.AddValueParam(0, 0, 1, keepExisting ? "_Kept" : "_Reflected", -1, nullptr);
        return true;
    }
    void CreateComputeBuffer(int id, int count, int stride, uint32_t flags) override
    {
        // Both factors are widened before multiplying, so the product isn't limited to the range
        // of int. For 12500 elements of 4 bytes the buffer starts as 50000 zeros.
        buffers[id].assign(size_t(count) * size_t(stride), 0);
        Record("CreateComputeBuffer", id, count, stride, flags);
    }
    void DestroyComputeBuffer(int id) override { buffers.erase(id); }
    void SetComputeBufferData(int id, const void* data, size_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // assign replaces the whole contents and length, so the buffer afterwards is as long as
        // the data sent, whatever size it was created with.
        buffers[id].assign(bytes, bytes + size);
    }
    bool GetComputeBufferData(int id, void* out, size_t size) override
    {
        auto found = buffers.find(id);
        // An unknown id or a request longer than the stored bytes fails and leaves the output
        // untouched; a shorter request gets the leading bytes.
        if (found == buffers.end() || size > found->second.size())
            return false;
        memcpy(out, found->second.data(), size);
        return true;
    }
    void UpdateComputeResources(const ComputeBufferBinding* bindings, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            const ComputeBufferBinding& b = bindings[i];
            Record("Bind", b.buffer, b.binding, b.writes, b.counterBinding, b.counterOffset);
        }
    }
    void CopyComputeBufferCount(int source, int destination, int destinationOffset) override
    {
        Record("CopyComputeBufferCount", source, destination, destinationOffset);
    }
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, int* ids) override
    {
        for (int i = 0; i < count; ++i)
        {
            // The device picks the ids and writes them into the caller's array, so the caller
            // can't know them before this has run.
            ids[i] = CreateComputeBufferID();
            constantBuffers[ids[i]].assign(sizes[i], 0);
        }
    }
    void DestroyComputeConstantBuffers(int count, int* ids) override
    {
        for (int i = 0; i < count; ++i)
        {
            constantBuffers.erase(ids[i]);
            ids[i] = 0;
        }
    }
    void UpdateComputeConstantBuffers(int count, const int* ids, uint32_t dirtyMask, const void* data,
                                      size_t dataSize, const uint32_t*, const uint32_t* offsets,
                                      const int* bindPoints) override
    {
        for (int i = 0; i < count; ++i)
        {
            // The length copied is the size the buffer was created with; the sizes argument is
            // ignored. Bit i of the mask stands for entry i, so the shift needs an index below 32.
            // A range that would run past the data is skipped, and the binding below is recorded
            // for clean buffers as well.
            std::vector<uint8_t>& buffer = constantBuffers[ids[i]];
            if ((dirtyMask & (1u << i)) != 0 && offsets[i] + buffer.size() <= dataSize)
                memcpy(buffer.data(), static_cast<const uint8_t*>(data) + offsets[i], buffer.size());
            Record("BindConstants", ids[i], bindPoints[i]);
        }
    }
    void SetRandomWriteTargetTexture(int index, TextureID texture) override
    {
        Record("SetRandomWriteTargetTexture", index, texture);
    }
    void SetRandomWriteTargetBuffer(int index, int buffer) override
    {
        Record("SetRandomWriteTargetBuffer", index, buffer);
    }
    void ClearRandomWriteTargets() override { Record("ClearRandomWriteTargets"); }

    std::set<GPUSkinPoseBuffer*> poses;
    GPUSkinPoseBuffer* posed = nullptr;
    GPUSkinPoseBuffer* skinnedPose = nullptr;
    std::vector<uint8_t> poseBytes;
    std::vector<GfxBuffer*> skinned;
    std::set<ComputeProgram*> programs;
    ComputeProgram* dispatched = nullptr;
    std::map<int, std::vector<uint8_t>> buffers;
    std::map<int, std::vector<uint8_t>> constantBuffers;
};
// Set by MakeDevice when the factory runs; reading its state before Flush may race with the render
// thread.
ComputeSkinDevice* g_Real = nullptr;

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    g_Real = new ComputeSkinDevice(renderer);
    return g_Real;
}

std::string FlagsName(const testing::TestParamInfo<uint32_t>& info)
{
    return info.param == 1 ? "Threaded" : "WithoutThread";
}

// Each with a render thread (flags 1) and without (flags 0); a small ring
// makes large blocks travel in chunks.
class ComputeAndSkinProxies : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        // The ring is 64 KiB, so the blocks of 40000 and 50000 bytes used below are both more than
        // half of it (32768) and have to be split.
        device.reset(
            static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, GetParam(), 64 * 1024)));
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device.get());
        // Drops whatever creating the client made the device record, so the tests see just their
        // own calls.
        g_Real->calls.clear();
    }
    void TearDown() override
    {
        // A command written otherwise than its table entry says is reported.
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{});
        // The log is read first, while the device is still up; messages from the shut-down below
        // are not part of the check.
        device.reset();
        SetGfxDevice(nullptr);
        SetRealGfxDevice(nullptr);
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
    }
    void Flush() { device->FinishRendering(); }

    ScopedGraphicsCaps caps;
    LogCapture log;
    std::unique_ptr<GfxDeviceClient> device;
};

// The engine holds proxies; every call must reach the device with the real
// objects they stand for, and deleting a proxy deletes its real object.
TEST_P(ComputeAndSkinProxies, SkinningReachesTheRealPoseAndBuffers)
{
    GPUSkinPoseBuffer* pose = device->CreateGPUSkinPoseBuffer();
    ASSERT_NE(pose, nullptr);
    GfxBuffer* source = device->CreateVertexBuffer();
    GfxBuffer* weights = device->CreateVertexBuffer();
    GfxBuffer* destination = device->CreateVertexBuffer();
    std::vector<Matrix4x4f> matrices(3);
    // Each matrix gets its own byte value, 1, 2 and 3, so a dropped, repeated or swapped matrix
    // changes the comparison.
    for (size_t i = 0; i < matrices.size(); ++i)
        memset(&matrices[i], int(i + 1), sizeof(Matrix4x4f));
    device->UpdateSkinPoseBuffer(pose, matrices.data(), 3);
    // The count the caller gave, not the real buffer's rounded one.
    EXPECT_EQ(pose->GetBoneCount(), 3);
    device->SkinOnGPU({source, 24}, weights, pose, destination, 40, 2, kGPUSkinPosition | kGPUSkinNormal,
                      true);
    Flush();

    ASSERT_EQ(g_Real->poses.size(), 1u);
    GPUSkinPoseBuffer* real = *g_Real->poses.begin();
    // The client's object and the device's are different, so passing the proxy through unchanged
    // can't satisfy the checks below.
    EXPECT_NE(real, pose);
    EXPECT_EQ(g_Real->posed, real);
    EXPECT_EQ(g_Real->skinnedPose, real);
    ASSERT_EQ(g_Real->poseBytes.size(), sizeof(Matrix4x4f) * 3);
    EXPECT_EQ(memcmp(g_Real->poseBytes.data(), matrices.data(), g_Real->poseBytes.size()), 0);
    const std::vector<GfxBuffer*> reals = {RealBuffer(source), RealBuffer(weights), RealBuffer(destination)};
    EXPECT_EQ(g_Real->skinned, reals);
    // Rules out a match of null with null, which would pass the comparison above if the proxies
    // had no real buffers.
    EXPECT_EQ(std::count(reals.begin(), reals.end(), nullptr), 0);
    // Stride 24, 40 vertices, 2 bones per vertex, position and normal flags combined to 3, and
    // runNow as 1.
    EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(), "SkinOnGPU(24, 40, 2, 3, 1)"), 1);

    device->DeleteGPUSkinPoseBuffer(pose);
    for (GfxBuffer* buffer : {source, weights, destination})
        device->DeleteBuffer(buffer);
    Flush();
    EXPECT_TRUE(g_Real->poses.empty());
}

TEST_P(ComputeAndSkinProxies, AComputeProgramIsCompiledDispatchedAndDestroyedThroughItsProxy)
{
    const std::string source = "#version 310 es\nlayout(local_size_x = 1) in;\nvoid main() {}\n";
    ComputeProgram* program = device->CreateComputeProgram(source);
    ASSERT_NE(program, nullptr);
    device->DispatchComputeProgram(program, 4, 2, 1);
    Flush();
    ASSERT_EQ(g_Real->programs.size(), 1u);
    auto* real = static_cast<DeviceProgram*>(*g_Real->programs.begin());
    EXPECT_EQ(real->source, source);
    EXPECT_EQ(g_Real->dispatched, real);
    EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(), "DispatchComputeProgram(4, 2, 1)"), 1);

    // Cleared so that the pointer left by the dispatch can't satisfy the next check.
    g_Real->dispatched = nullptr;
    const float vector[4] = {1, 2, 3, 4};
    device->SetComputeUniform(program, {7, 0, 4, 1, 1}, vector, sizeof(vector));
    EXPECT_EQ(g_Real->dispatched, real);

    // Answered as the call returns, from the real program.
    g_Real->dispatched = nullptr;
    GpuProgramParameters kernel;
    EXPECT_TRUE(device->ReflectComputeProgram(program, kernel, true));
    EXPECT_EQ(g_Real->dispatched, real);
    ASSERT_EQ(kernel.GetValueParams().size(), 1u);
    EXPECT_EQ(kernel.GetValueParams()[0].name.index, FastPropertyName("_Kept").index);

    device->DestroyComputeProgram(program);
    // The caller's pointer is null at once, while the real program may live until the queue is
    // worked off; hence the Flush before the set is checked.
    EXPECT_EQ(program, nullptr);
    Flush();
    EXPECT_TRUE(g_Real->programs.empty());
}

// More than half the ring: the data crosses it in chunks both ways.
TEST_P(ComputeAndSkinProxies, ComputeBufferDataAndBindingsArriveWhole)
{
    const int id = device->CreateComputeBufferID();
    std::vector<uint8_t> data(50000);
    // i * 7 alone repeats every 256 bytes, so the shifted term changes the pattern from one
    // 512-byte stretch to the next: byte 0 is 0 and byte 512 is 1. A chunk put in the wrong place
    // then shows.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 + (i >> 9));
    device->CreateComputeBuffer(id, 12500, 4, 2);
    device->SetComputeBufferData(id, data.data(), data.size());
    // The last names a texture at image unit 5: the bit that says so must survive the hand-over.
    const ComputeBufferBinding bindings[3] = {
        {id, 3, true, 1, 8}, {id + 100, 0, false}, MakeComputeImageBinding(77, 5)};
    device->UpdateComputeResources(bindings, 3);
    device->CopyComputeBufferCount(id, id + 100, 12);
    std::vector<uint8_t> back(data.size());
    EXPECT_TRUE(device->GetComputeBufferData(id, back.data(), back.size()));
    EXPECT_EQ(back, data);
    // One byte more than the buffer holds must be refused, and the refusal has to come back
    // through the client as false.
    EXPECT_FALSE(device->GetComputeBufferData(id, back.data(), back.size() + 1));
    Flush();
    // Flags appear as 1 and 0; the second and third bindings name no counter and so show -1 and 0.
    const std::vector<std::string> expected = {
        "CreateComputeBuffer(" + std::to_string(id) + ", 12500, 4, 2)",
        "Bind(" + std::to_string(id) + ", 3, 1, 1, 8)", "Bind(" + std::to_string(id + 100) + ", 0, 0, -1, 0)",
        "Bind(77, " + std::to_string(int32_t(5u | kComputeImageBindingBit)) + ", 1, -1, 0)",
        "CopyComputeBufferCount(" + std::to_string(id) + ", " + std::to_string(id + 100) + ", 12)"};
    // std::search looks for the five lines as one unbroken run, so order counts and a foreign call
    // in between would fail.
    EXPECT_TRUE(std::search(g_Real->calls.begin(), g_Real->calls.end(), expected.begin(), expected.end()) !=
                g_Real->calls.end());

    device->DestroyComputeBuffer(id);
    Flush();
    EXPECT_EQ(g_Real->buffers.count(id), 0u);
}

// Each buffer takes its range of one data block (here past half the ring),
// only where the dirty mask says so.
TEST_P(ComputeAndSkinProxies, ConstantBuffersTakeTheirRangesOfTheDataWhereDirty)
{
    const uint32_t sizes[3] = {16, 20000, 8};
    int ids[3] = {};
    device->CreateComputeConstantBuffers(3, sizes, ids);
    ASSERT_EQ(g_Real->constantBuffers.size(), 3u);
    for (int id : ids)
        EXPECT_EQ(g_Real->constantBuffers.count(id), 1u);
    std::vector<uint8_t> data(40000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 13 + (i >> 8));
    // Buffer 0 takes bytes 100 to 115 and buffer 1 bytes 20000 to 39999, ending exactly at the end
    // of the data. Mask 0x3 has bits 0 and 1 set, so buffer 2 keeps its zeros although it has an
    // offset.
    const uint32_t offsets[3] = {100, 20000, 8};
    const int bindPoints[3] = {0, 4, 5};
    device->UpdateComputeConstantBuffers(3, ids, 0x3, data.data(), data.size(), sizes, offsets, bindPoints);
    Flush();
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<uint8_t>& held = g_Real->constantBuffers[ids[i]];
        const std::vector<uint8_t> expected =
            i < 2 ? std::vector<uint8_t>(data.begin() + offsets[i], data.begin() + offsets[i] + sizes[i])
                  : std::vector<uint8_t>(sizes[i], 0);
        EXPECT_EQ(held, expected);
        // A clean buffer is still bound, so the count is one for index 2 as well.
        EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(),
                             "BindConstants(" + std::to_string(ids[i]) + ", " +
                                 std::to_string(bindPoints[i]) + ")"),
                  1);
    }
    device->DestroyComputeConstantBuffers(3, ids);
    EXPECT_EQ(ids[0] | ids[1] | ids[2], 0);
    Flush();
    EXPECT_TRUE(g_Real->constantBuffers.empty());
}

// Answered by the client at once: the render thread may not have reached
// the call yet.
TEST_P(ComputeAndSkinProxies, RandomWriteTargetsAreKnownAtOnceAndReachTheDevice)
{
    EXPECT_FALSE(device->HasRandomWriteTargets());
    device->SetRandomWriteTargetTexture(2, TextureID(31));
    EXPECT_TRUE(device->HasRandomWriteTargets());
    device->ClearRandomWriteTargets();
    EXPECT_FALSE(device->HasRandomWriteTargets());
    device->SetRandomWriteTargetBuffer(5, 9);
    EXPECT_TRUE(device->HasRandomWriteTargets());
    Flush();
    const std::vector<std::string> expected = {"SetRandomWriteTargetTexture(2, 31)",
                                               "ClearRandomWriteTargets", "SetRandomWriteTargetBuffer(5, 9)"};
    EXPECT_TRUE(std::search(g_Real->calls.begin(), g_Real->calls.end(), expected.begin(), expected.end()) !=
                g_Real->calls.end());
}

// Deleting is done once: a recording that deletes plays as it ends and
// gives no list. Skinning without a render thread is never recorded (it ran
// at once), so its list is kept, and calling it deletes nothing again.
TEST_P(ComputeAndSkinProxies, ARecordingThatDeletesAComputeOrSkinObjectDeletesItOnce)
{
    // make creates one object on the client and returns the closure that deletes it; live counts
    // the real ones on the device. The split lets the object exist before recording starts, so
    // that just the deletion falls inside it.
    struct DeleteCase
    {
        const char* name;
        // False where, with flags 0, the call runs at once instead of entering the recording; with
        // a render thread it is recorded either way.
        bool recordedWithoutThread;
        std::function<size_t()> live;
        std::function<std::function<void()>(GfxDeviceClient&)> make;
    };
    const DeleteCase cases[] = {
        {"program", true, [] { return g_Real->programs.size(); },
         [](GfxDeviceClient& d) -> std::function<void()>
         {
             ComputeProgram* program = d.CreateComputeProgram("x");
             // mutable because the destroy call takes the pointer by reference and nulls it, here
             // the closure's own copy. The device is captured by reference, so the closure must
             // not outlive it.
             return [&d, program]() mutable { d.DestroyComputeProgram(program); };
         }},
        {"buffer", true, [] { return g_Real->buffers.size(); },
         [](GfxDeviceClient& d) -> std::function<void()>
         {
             const int id = d.CreateComputeBufferID();
             d.CreateComputeBuffer(id, 4, 4, 0);
             return [&d, id] { d.DestroyComputeBuffer(id); };
         }},
        {"constant buffer", true, [] { return g_Real->constantBuffers.size(); },
         [](GfxDeviceClient& d) -> std::function<void()>
         {
             const uint32_t size = 16;
             int id = 0;
             d.CreateComputeConstantBuffers(1, &size, &id);
             return [&d, id]() mutable { d.DestroyComputeConstantBuffers(1, &id); };
         }},
        {"pose", false, [] { return g_Real->poses.size(); },
         [](GfxDeviceClient& d) -> std::function<void()>
         {
             GPUSkinPoseBuffer* pose = d.CreateGPUSkinPoseBuffer();
             return [&d, pose] { d.DeleteGPUSkinPoseBuffer(pose); };
         }},
    };
    const bool threaded = GetParam() == 1;
    for (const DeleteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = c.live();
        std::function<void()> destroy = c.make(*device);
        Flush();
        ASSERT_EQ(c.live(), before + 1);

        device->BeginRecording();
        device->DrawNullGeometry(kPrimitiveTriangles, 3, 1);
        destroy();
        GfxDisplayList* made = nullptr;
        // The pose with flags 0 is the one combination that gives false here: EndRecording then
        // returns true and a list. The other seven return false with a null list.
        const bool recorded = threaded || c.recordedWithoutThread;
        EXPECT_EQ(device->EndRecording(&made, nullptr), !recorded);
        EXPECT_EQ(made != nullptr, !recorded);
        if (made != nullptr)
        {
            made->Call(nullptr);
            ThreadedDisplayList* list = static_cast<ThreadedDisplayList*>(made);
            ThreadedDisplayList::Destroy(list);
        }
        Flush();
        EXPECT_EQ(c.live(), before);
        const std::string draw = "DrawNullGeometry(0, 3, 1)";
        // The draw runs once as the recording ends, and a second time if a list was made and
        // called above.
        EXPECT_EQ(size_t(std::count(g_Real->calls.begin(), g_Real->calls.end(), draw)), recorded ? 1u : 2u);
        // The next case counts the same draw text from zero again.
        g_Real->calls.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, ComputeAndSkinProxies, testing::Values(0u, 1u), FlagsName);
} // namespace
