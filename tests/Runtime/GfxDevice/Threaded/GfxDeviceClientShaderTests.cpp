/*
 * Drives the client's shader binding with and without a render thread and compares what arrives at
 * a recording device behind it. Bindings pass from SetShadersThreadable, or from a called display
 * list, to that device, which copies the values and appends them to a list. Tests must call
 * FinishRendering before looking at the list, and must keep programs and parameters alive until
 * then, because these travel as pointers. Questions about active stages and built-in matrices are
 * instead answered by the client at once.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;
constexpr int kStages = GfxDevice::kShaderStageCount;

// Keeps what each SetShadersThreadable call handed it, values copied out of
// the buffers that live only for the call.
class ShaderRecordingDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    struct Binding
    {
        std::array<GpuProgram*, kStages> programs;
        std::array<const GpuProgramParameters*, kStages> parameters;
        std::array<std::vector<uint8_t>, kStages> values;
    };
    void SetShadersThreadable(GpuProgram* const programs[kStages],
                              const GpuProgramParameters* const parameters[kStages],
                              const uint8_t* const valueBuffers[kStages]) override
    {
        // One entry per call, in order of arrival. A stage without parameters or without a buffer
        // keeps an empty values vector, which the tests use to tell "no values" from values of
        // zero.
        Binding& binding = bindings.emplace_back();
        for (int stage = 0; stage < kStages; ++stage)
        {
            binding.programs[stage] = programs[stage];
            binding.parameters[stage] = parameters[stage];
            if (parameters[stage] != nullptr && valueBuffers[stage] != nullptr)
            {
                // No length comes with the buffer; it follows from the parameters. A vector and a
                // 4x4 matrix give 20 floats, so 80 bytes are copied.
                const size_t size = Shaderform::CountParameterValuesSize(*parameters[stage]);
                binding.values[stage].assign(valueBuffers[stage], valueBuffers[stage] + size);
            }
        }
        RecordingGfxDevice::SetShadersThreadable(programs, parameters, valueBuffers);
    }
    // With a render thread this is filled on the worker, so the test thread may read it only after
    // FinishRendering.
    std::vector<Binding> bindings;
    // The device made last, for SetUp to pick up once the client exists. It is not an owning
    // pointer.
    static inline ShaderRecordingDevice* s_Last = nullptr;
};

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    ShaderRecordingDevice::s_Last = new ShaderRecordingDevice(renderer);
    return ShaderRecordingDevice::s_Last;
}

// Adds nothing to its base. The tests compare program addresses only, so an instance just has to
// be distinct.
class PlainProgram : public GpuProgram
{
};

// A vertex stage reading a vector and a matrix, a fragment stage reading one
// float, nothing on the other stages.
struct TwoStagePass
{
    TwoStagePass()
    {
        vertexParameters.AddValueParam(0, 0, 4, "_Tint", -1, nullptr);
        vertexParameters.AddMatrixParam(1, 0, "_Bend", 4, 4, -1, nullptr);
        fragmentParameters.AddValueParam(0, 0, 1, "_Fade", -1, nullptr);
        // Gives 0.5, 1.5 and so on up to 19.5: each float differs, so a swapped or shifted value
        // cannot go unnoticed.
        for (size_t i = 0; i < vertexValues.size(); ++i)
            vertexValues[i] = float(i) + 0.5f;
        programs[1] = &vertex;
        programs[2] = &fragment;
        parameters[1] = &vertexParameters;
        parameters[2] = &fragmentParameters;
        // These entries point into the object itself, as do the programs and parameters. A copied
        // TwoStagePass would still refer to the original's members, so the tests build each one in
        // place.
        buffers[1] = reinterpret_cast<const uint8_t*>(vertexValues.data());
        buffers[2] = reinterpret_cast<const uint8_t*>(&fragmentValue);
    }
    // Takes a snapshot of the values as they are now. The stage must have both parameters and a
    // buffer, which by default holds for stages 1 and 2 only.
    std::vector<uint8_t> Bytes(int stage) const
    {
        const size_t size = Shaderform::CountParameterValuesSize(*parameters[stage]);
        return std::vector<uint8_t>(buffers[stage], buffers[stage] + size);
    }

    PlainProgram vertex;
    PlainProgram fragment;
    GpuProgramParameters vertexParameters;
    GpuProgramParameters fragmentParameters;
    // Four floats for the vector, then sixteen for the matrix.
    std::array<float, 20> vertexValues{};
    float fragmentValue = 0.25f;
    GpuProgram* programs[kStages] = {};
    const GpuProgramParameters* parameters[kStages] = {};
    const uint8_t* buffers[kStages] = {};
};

// Each case runs with a render thread (flags 1) and without one (flags 0).
class ClientShaders : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        device.reset(static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, GetParam())));
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device.get());
        // Valid only now: creating the client ran the factory, and the factory set s_Last.
        real = ShaderRecordingDevice::s_Last;
    }
    void TearDown() override
    {
        // The client is destroyed before the global pointers are cleared. Resetting the factory
        // and the threading mode keeps one flag's run from affecting the next.
        device.reset();
        SetGfxDevice(nullptr);
        SetRealGfxDevice(nullptr);
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
    }

    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceClient> device;
    ShaderRecordingDevice* real = nullptr;
};

TEST_P(ClientShaders, PassesAreOfferedTheClientAsAThreadableDevice)
{
    // A pass hands its programs only to a device answering AsThreadable.
    EXPECT_EQ(device->AsThreadable(), device.get());
}

TEST_P(ClientShaders, RealDeviceGetsTheProgramsAndValuesTheCallerGave)
{
    TwoStagePass pass;
    // Copied before the call, because the originals are overwritten below and could no longer
    // serve as the expectation.
    const std::vector<uint8_t> vertexBytes = pass.Bytes(1);
    const std::vector<uint8_t> fragmentBytes = pass.Bytes(2);
    ASSERT_EQ(vertexBytes.size(), 80u);
    device->SetShadersThreadable(pass.programs, pass.parameters, pass.buffers);
    // The caller's buffers live only for the call.
    pass.vertexValues.fill(-1.0f);
    pass.fragmentValue = -1.0f;
    // Until this returns, the worker may not have reached the binding. If the client had kept the
    // caller's pointers, the device would now record -1 in place of the original values.
    device->FinishRendering();

    ASSERT_EQ(real->bindings.size(), 1u);
    const ShaderRecordingDevice::Binding& bound = real->bindings[0];
    for (int stage = 0; stage < kStages; ++stage)
    {
        SCOPED_TRACE(stage);
        EXPECT_EQ(bound.programs[stage], pass.programs[stage]);
        EXPECT_EQ(bound.parameters[stage], pass.parameters[stage]);
    }
    EXPECT_EQ(bound.values[1], vertexBytes);
    EXPECT_EQ(bound.values[2], fragmentBytes);
    EXPECT_TRUE(bound.values[0].empty());
}

TEST_P(ClientShaders, SuccessivePassesReachTheDeviceInOrder)
{
    TwoStagePass first;
    TwoStagePass second;
    second.fragmentValue = 0.75f;
    // The second pass lacks its fragment program but keeps that stage's values, and lacks its
    // vertex buffer but keeps that stage's parameters, so each of the three arrays is seen to
    // travel independently.
    second.programs[2] = nullptr;
    second.buffers[1] = nullptr;
    device->SetShadersThreadable(first.programs, first.parameters, first.buffers);
    device->SetShadersThreadable(second.programs, second.parameters, second.buffers);
    device->FinishRendering();

    ASSERT_EQ(real->bindings.size(), 2u);
    EXPECT_EQ(real->bindings[0].programs[2], &first.fragment);
    EXPECT_EQ(real->bindings[0].values[2], first.Bytes(2));
    EXPECT_EQ(real->bindings[1].programs[1], &second.vertex);
    EXPECT_EQ(real->bindings[1].programs[2], nullptr);
    // What the caller gave goes as given: parameters without a buffer, and
    // a stage's values without its program.
    EXPECT_EQ(real->bindings[1].parameters[1], &second.vertexParameters);
    EXPECT_TRUE(real->bindings[1].values[1].empty());
    EXPECT_EQ(real->bindings[1].parameters[2], &second.fragmentParameters);
    EXPECT_EQ(real->bindings[1].values[2], second.Bytes(2));
}

TEST_P(ClientShaders, ActiveStagesFollowTheLastPass)
{
    TwoStagePass pass;
    for (int stage = 0; stage < kStages; ++stage)
        EXPECT_FALSE(device->IsShaderActive(stage)) << stage;
    device->SetShadersThreadable(pass.programs, pass.parameters, pass.buffers);
    const bool expected[kStages] = {false, true, true, false, false, false};
    for (int stage = 0; stage < kStages; ++stage)
        EXPECT_EQ(device->IsShaderActive(stage), expected[stage]) << stage;

    // Only the program is removed; the stage keeps its parameters and buffer. The stage turning
    // inactive shows that the program alone decides.
    pass.programs[2] = nullptr;
    device->SetShadersThreadable(pass.programs, pass.parameters, pass.buffers);
    EXPECT_TRUE(device->IsShaderActive(1));
    EXPECT_FALSE(device->IsShaderActive(2));
    // Stage numbers just outside 0 to kStages - 1 are answered with false.
    EXPECT_FALSE(device->IsShaderActive(-1));
    EXPECT_FALSE(device->IsShaderActive(kStages));
    // The worker reads the pass's parameters.
    device->FinishRendering();
}

TEST_P(ClientShaders, ListStagesLeaveTheMainStagesAsTheyWere)
{
    TwoStagePass pass;
    device->SetShadersThreadable(pass.programs, pass.parameters, pass.buffers);
    // While recording, the client answers for the list's stages. EndRecording must bring back the
    // stages of the pass set before it, in which the vertex stage was active.
    device->BeginRecording();
    TwoStagePass fragmentOnly;
    fragmentOnly.programs[1] = nullptr;
    device->SetShadersThreadable(fragmentOnly.programs, fragmentOnly.parameters, fragmentOnly.buffers);
    EXPECT_FALSE(device->IsShaderActive(1));
    EXPECT_TRUE(device->IsShaderActive(2));
    GfxDisplayList* list = nullptr;
    ASSERT_TRUE(device->EndRecording(&list, nullptr));
    EXPECT_TRUE(device->IsShaderActive(1));
    EXPECT_TRUE(device->IsShaderActive(2));
    auto* threadedList = static_cast<ThreadedDisplayList*>(list);
    // The list is never called here, so it can be destroyed before the worker has caught up with
    // the first pass.
    ThreadedDisplayList::Destroy(threadedList);
    device->FinishRendering();
}

std::vector<uint8_t> Bytes(const std::vector<float>& floats)
{
    const auto* begin = reinterpret_cast<const uint8_t*>(floats.data());
    return std::vector<uint8_t>(begin, begin + floats.size() * sizeof(float));
}
// What TwoStagePass's vertex stage reads from a sheet holding the vector
// (tint, 0, 0, 1) and a matrix whose first float is `bend`.
std::vector<float> VertexValues(float tint, float bend)
{
    // Bend is at index 4, the first float of the matrix, and a fixed 5 at index 16. The 5 differs
    // from the identity, so a matrix patched only in part, or left at its default, is told apart.
    return {tint, 0, 0, 1, bend, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
}

TEST_P(ClientShaders, ARecordedPassReadsTheSheetsValuesAtEachCall)
{
    const FastPropertyName tint("_Tint");
    const FastPropertyName bend("_Bend");
    const FastPropertyName fade("_Fade");
    ShaderPropertySheet sheet(kMemShader);
    auto put = [&](float tintValue, float bendValue, float fadeValue)
    {
        const std::vector<float> vertex = VertexValues(tintValue, bendValue);
        sheet.SetVector(tint, {vertex[0], vertex[1], vertex[2], vertex[3]});
        // The first four floats are the vector, so the matrix begins at index 4.
        sheet.SetMatrix(bend, vertex.data() + 4);
        sheet.SetFloat(fade, fadeValue);
    };

    // Recorded with the values of the time, as a pass writes them.
    TwoStagePass pass;
    const std::vector<float> recorded = VertexValues(2, 3);
    std::copy(recorded.begin(), recorded.end(), pass.vertexValues.begin());
    pass.fragmentValue = 4;
    device->BeginRecording();
    device->SetShadersThreadable(pass.programs, pass.parameters, pass.buffers);
    // The sheet given to EndRecording holds the same values as the recorded buffers, so the first
    // binding expects 2, 3 and 4 whichever of the two it draws on.
    put(2, 3, 4);
    GfxDisplayList* made = nullptr;
    ASSERT_TRUE(device->EndRecording(&made, &sheet));
    auto* list = static_cast<ThreadedDisplayList*>(made);
    ASSERT_NE(list, nullptr);

    put(6, 7, 8);
    list->Call(&sheet);
    // The sheet changes again before FinishRendering, while the previous call may still be queued.
    // The second binding must nevertheless show 6, 7 and 8, so Call has to take the values itself
    // rather than leave the worker to read the sheet later.
    put(9, 10, 11);
    list->Call(&sheet);
    // A name the sheet lacks reads 0, a matrix the identity.
    ShaderPropertySheet empty(kMemShader);
    list->Call(&empty);
    device->FinishRendering();

    struct Expected
    {
        std::vector<float> vertex;
        float fade;
    };
    // Four bindings for three calls: the first comes from the recording itself and the rest from
    // list->Call. The last row is the empty sheet, with zeros for the vector and the fade and ones
    // on the matrix diagonal.
    const Expected expected[] = {
        {VertexValues(2, 3), 4},
        {VertexValues(6, 7), 8},
        {VertexValues(9, 10), 11},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0},
    };
    ASSERT_EQ(real->bindings.size(), std::size(expected));
    for (size_t call = 0; call < std::size(expected); ++call)
    {
        SCOPED_TRACE(call);
        EXPECT_EQ(real->bindings[call].programs[1], &pass.vertex);
        EXPECT_EQ(real->bindings[call].values[1], Bytes(expected[call].vertex));
        EXPECT_EQ(real->bindings[call].values[2], Bytes({expected[call].fade}));
    }
    // Destroyed only after FinishRendering, when the calls queued from it have been carried out.
    ThreadedDisplayList::Destroy(list);
}

// Vectors of 2 and 3 components sit packed between their neighbours: each
// call writes just their components, taken from the sheet's vectors.
TEST_P(ClientShaders, ARecordedPassPatchesShortVectorsWithoutTouchingTheirNeighbours)
{
    GpuProgramParameters parameters;
    parameters.AddValueParam(0, 0, 2, "_Shift2", -1, nullptr);
    parameters.AddValueParam(1, 0, 3, "_Shift3", -1, nullptr);
    parameters.AddValueParam(2, 0, 1, "_Fade", -1, nullptr);
    // 2 + 3 + 1 floats make 24 bytes. Were each vector padded to four components, the buffer would
    // be larger and the expected positions below would be wrong.
    ASSERT_EQ(Shaderform::CountParameterValuesSize(parameters), 6 * sizeof(float));
    PlainProgram program;
    // Recorded with the values of the time, as a pass writes them.
    const float recorded[6] = {1, 2, 11, 12, 13, 21};
    // Only stage 1 is given; the remaining entries of the three arrays are null.
    GpuProgram* programs[kStages] = {nullptr, &program};
    const GpuProgramParameters* records[kStages] = {nullptr, &parameters};
    const uint8_t* buffers[kStages] = {nullptr, reinterpret_cast<const uint8_t*>(recorded)};

    ShaderPropertySheet sheet(kMemShader);
    auto put = [&](float base)
    {
        // The sheet stores four components whatever the parameter uses. With base 100, _Shift2
        // holds 100 to 103, but only 100 and 101 belong in the buffer: writing 102 as well would
        // land on the first component of _Shift3, which must be 110.
        sheet.SetVector(FastPropertyName("_Shift2"), {base, base + 1, base + 2, base + 3});
        sheet.SetVector(FastPropertyName("_Shift3"), {base + 10, base + 11, base + 12, base + 13});
        sheet.SetFloat(FastPropertyName("_Fade"), base + 20);
    };
    device->BeginRecording();
    device->SetShadersThreadable(programs, records, buffers);
    put(1);
    GfxDisplayList* made = nullptr;
    ASSERT_TRUE(device->EndRecording(&made, &sheet));
    auto* list = static_cast<ThreadedDisplayList*>(made);
    put(100);
    list->Call(&sheet);
    put(200);
    list->Call(&sheet);
    ShaderPropertySheet empty(kMemShader);
    list->Call(&empty);
    device->FinishRendering();

    // As above, the first row is the recording itself. In the last one the missing names read as
    // zero, for two and three components as for one.
    const std::vector<float> expected[] = {
        {1, 2, 11, 12, 13, 21},
        {100, 101, 110, 111, 112, 120},
        {200, 201, 210, 211, 212, 220},
        {0, 0, 0, 0, 0, 0},
    };
    ASSERT_EQ(real->bindings.size(), std::size(expected));
    for (size_t call = 0; call < std::size(expected); ++call)
    {
        SCOPED_TRACE(call);
        EXPECT_EQ(real->bindings[call].values[1], Bytes(expected[call]));
    }
    ThreadedDisplayList::Destroy(list);
}

TEST_P(ClientShaders, BuiltInTransformsAreThoseTheDeviceKeeps)
{
    // Passes gather built-in values from the device they are given: the
    // client must hold the camera's transforms as a real device does.
    const float projection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    // Projection times view with columns stored one after another: the translation 1, 2, 3 is
    // scaled by 2, 3, 4 to 2, 6, 12. Multiplied the other way round it would stay 1, 2, 3, so the
    // test also fixes the order.
    const float viewProjection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1};
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view);
    // Read without FinishRendering: the values must be in the client as soon as the setters
    // return, with a render thread too.
    const BuiltinShaderParams& builtins = device->GetBuiltinParamValues();
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(builtins.matrices[kShaderMatProj][i], projection[i]);
        EXPECT_EQ(builtins.matrices[kShaderMatView][i], view[i]);
        EXPECT_EQ(builtins.matrices[kShaderMatViewProj][i], viewProjection[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, ClientShaders, testing::Values(0u, 1u));
} // namespace
