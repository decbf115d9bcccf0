/*
 * Checks how Metal shader source becomes a program, and how a pass of such programs gives each
 * draw its constants. The first tests create programs and look at their stage, function and
 * console output. The others share a fixture that opens a render pass: Bind reserves a block in
 * the constant ring and writes the pass's values, ApplyProperties may replace some of them, and
 * BeforeDraw adds the matrices and binds the regions on the encoder. Results are read from the
 * ring's memory or from the calls recorded in the committed command buffer.
 */
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"
#include "Runtime/GfxDevice/Metal/MetalStagePrograms.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Library.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/Texture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A program's function is looked up under the name xlatMtlMain, so sources meant to work must use
// it for their entry point.
const char* const kVertexSource = "vertex float4 xlatMtlMain(uint id [[vertex_id]]) { return float4(0); }\n";
const char* const kWarningSource =
    "#warning \"precision lost\"\nfragment half4 xlatMtlMain() { return half4(0); }\n";
const char* const kOtherEntrySource = "fragment half4 main0() { return half4(0); }\n";
const char* const kErrorSource =
    "#error \"no such type\"\nfragment half4 xlatMtlMain() { return half4(0); }\n";
// The closing brace of the body is left out on purpose.
const char* const kUnbalancedSource = "fragment half4 xlatMtlMain() { return half4(0);\n";

TEST(GpuProgramMetal, CreationCompilesTheSourceAndSaysWhatWentWrong)
{
    struct Case
    {
        const char* what;
        int32_t type;
        const char* source;
        bool supported;
        // 1 is the vertex stage and 2 the fragment stage, the same numbers that index the arrays
        // given to Bind. A program that failed still knows its stage.
        int stage;
        std::vector<std::string> printed; // each found in the console, in order
    };
    // A warning is printed with the source after it but leaves the program usable. A wrong entry
    // name, an error or an open bracket gives a program that is not supported.
    const Case cases[] = {
        {"a vertex program", kShaderGpuProgramMetalVS, kVertexSource, true, 1, {}},
        {"warnings",
         kShaderGpuProgramMetalFS,
         kWarningSource,
         true,
         2,
         {"precision lost", "\n\n", kWarningSource}},
        {"another entry name",
         kShaderGpuProgramMetalFS,
         kOtherEntrySource,
         false,
         2,
         {"Metal: Failed to get shader entry point 'xlatMtlMain'\n"}},
        {"an error",
         kShaderGpuProgramMetalFS,
         kErrorSource,
         false,
         2,
         {"no such type", "\nCompilation failed\n\n", "#error"}},
        {"unbalanced brackets",
         kShaderGpuProgramMetalVS,
         kUnbalancedSource,
         false,
         1,
         {"never closed", "return"}},
    };
    metalkit::Device device("programs device");
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the console text of one program out of the checks on
        // the next.
        LogCapture log;
        std::unique_ptr<GpuProgram> program(CreateGpuProgramMetal(&device, c.type, c.source));
        ASSERT_NE(program, nullptr) << c.what << ": a failed program is still made";
        EXPECT_EQ(program->IsSupported(), c.supported) << c.what;
        EXPECT_EQ(program->GetImplementationKind(), GpuProgramMetal::kImplementationKind);
        const auto& metal = static_cast<const GpuProgramMetal&>(*program);
        EXPECT_EQ(metal.Stage(), c.stage) << c.what;
        EXPECT_EQ(metal.Function() != nullptr, c.supported) << c.what;
        const std::string console = log.TakeConsoleText();
        size_t at = 0;
        for (const std::string& text : c.printed)
        {
            // Each search starts where the previous text was found, so the texts must come in this
            // order but may have others between them.
            at = console.find(text, at);
            ASSERT_NE(at, std::string::npos) << c.what << ": '" << text << "' in\n" << console;
        }
        if (c.printed.empty())
            EXPECT_EQ(console, "") << c.what;
    }
}

// A type that is not Metal's, or a renderer that is not Metal, gives no program at all. A missing
// device is different: the program is made but not supported, just like one whose source failed.
TEST(GpuProgramMetal, OnlyMetalTypesOnTheMetalDeviceMakeMetalPrograms)
{
    metalkit::Device device("programs device");
    EXPECT_EQ(CreateGpuProgramMetal(&device, kShaderGpuProgramGLES3, kVertexSource), nullptr);
    CreateGpuProgramOutput output;
    EXPECT_EQ(
        CreateGpuProgramForRenderer(kGfxRendererOpenGLES3x, kShaderGpuProgramMetalVS, kVertexSource, output),
        nullptr);
    std::unique_ptr<GpuProgram> withoutDevice(
        CreateGpuProgramMetal(nullptr, kShaderGpuProgramMetalVS, kVertexSource));
    ASSERT_NE(withoutDevice, nullptr);
    EXPECT_FALSE(withoutDevice->IsSupported());
}

// A pass of two programs over the ring: a vertex program reading the
// model-view-projection matrix, a fragment program reading a colour and flags.
class MetalStageProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Regions are rounded up to multiples of 256 bytes, so these 100 bytes take 256 and the
        // fragment program's 300 take 512.
        vertexParameters.AddConstantBuffer("$Globals", 100);
        vertexParameters.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, 0, nullptr);
        fragmentParameters.AddConstantBuffer("$Globals", 300);
        fragmentParameters.AddValueParam(0, 0, 4, "_Color", 0, nullptr);
        // The flags start right after the 16 bytes of the colour. Their type, 2, is stored as one
        // byte per component, so the four of them fill bytes 16 to 19.
        fragmentParameters.AddValueParam(16, 2, 4, "_Flags", 0, nullptr);

        metalkit::TextureDescriptor d;
        d.pixelFormat = metalkit::PixelFormat::BGRA8Unorm;
        d.width = d.height = 8;
        target.texture = device->newTextureWithDescriptor(d);
        target.width = target.height = 8;
        target.colorSurface = 1;
        RenderTargetSetup setup{};
        setup.color[0] = &target;
        setup.colorCount = 1;
        setup.cubeFace = -1;
        // The order matters: the pass needs a command buffer and targets before it can open, and
        // the tests need it open to have an encoder for BeforeDraw.
        passes.SetCommandBuffer(queue->commandBuffer());
        passes.SetTargets(setup);
        passes.EnsurePass();
    }

    void BindPass(const float color[4], const float flags[4])
    {
        uint8_t fragmentValues[32];
        // Pass values are packed as floats in the order of the parameters, so the flags take 16
        // bytes here although they take 4 in the constant buffer.
        std::memcpy(fragmentValues, color, 16);
        std::memcpy(fragmentValues + 16, flags, 16);
        GpuProgram* programs[6] = {nullptr, &vertex, &fragment};
        const GpuProgramParameters* parameters[6] = {nullptr, &vertexParameters, &fragmentParameters};
        // The vertex program has no pass values, as its one parameter is a matrix that BeforeDraw
        // supplies.
        const uint8_t* values[6] = {nullptr, nullptr, fragmentValues};
        stages.Bind(programs, parameters, values);
    }

    metalkit::RecordedCommandBuffer Commit()
    {
        // The pass ends first because Metal does not allow a command buffer to be committed while
        // an encoder on it is still open.
        passes.EndPass();
        auto buffer = passes.TakeCommandBuffer();
        buffer->commit();
        buffer->waitUntilCompleted();
        return device->CommandRecorder().CommittedBuffers().back();
    }

    // Gathers matching calls from all encoders in the order they were recorded, so the index of a
    // bind is also the index of its draw.
    static std::vector<metalkit::RecordedCall> CallsNamed(const metalkit::RecordedCommandBuffer& recorded,
                                                          const std::string& name)
    {
        std::vector<metalkit::RecordedCall> calls;
        for (const auto& encoder : recorded.encoders)
            for (const auto& call : encoder.calls)
                if (call.name == name)
                    calls.push_back(call);
        return calls;
    }

    // Members are built in this order and destroyed in reverse, and the later ones take references
    // or pointers to the earlier: the passes to the back surfaces, the frames to the passes, the
    // ring to the device and frames, the stages to the ring. Moving one up would hand it something
    // not yet built.
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("stages device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    RenderSurfaceMetal backColor{}, backDepth{}, target{};
    MetalRenderPasses passes{backColor, backDepth};
    MetalFrames frames{passes};
    MetalConstantRing ring{*device, frames};
    MetalStagePrograms stages{ring};
    GpuProgramMetal vertex{device.get(), kShaderGpuProgramMetalVS, kVertexSource};
    GpuProgramMetal fragment{device.get(), kShaderGpuProgramMetalFS,
                             "fragment half4 xlatMtlMain() { return half4(0); }\n"};
    GpuProgramParameters vertexParameters, fragmentParameters;
};

TEST_F(MetalStageProgramsTest, EachDrawBindsItsOwnRegionsHoldingThePassValuesAndItsMatrices)
{
    const float color[4] = {0.25f, 0.5f, 0.75f, 1};
    const float flags[4] = {1, 0, 2, 0};
    BindPass(color, flags);
    // One block holds 256 bytes for the vertex stage and 512 for the fragment stage.
    ASSERT_EQ(ring.BlockSize(), 768u);

    Matrix4x4f world;
    const uint8_t* const blocks = static_cast<const uint8_t*>(ring.CurrentBuffer()->contents());
    for (int draw = 0; draw < 2; ++draw)
    {
        world.SetTranslate(Vector3f(static_cast<float>(draw + 1), 0, 0));
        // View and projection are identity, so the product is the world matrix and its element 12
        // is the draw's own translation, 1 or 2.
        stages.BeforeDraw(ComputeMetalBuiltinMatrices(Matrix4x4f(), Matrix4x4f(), world), passes.Encoder());
    }

    const metalkit::RecordedCommandBuffer recorded = Commit();
    const auto vertexBinds = CallsNamed(recorded, "setVertexBufferoffsetatIndex");
    const auto fragmentBinds = CallsNamed(recorded, "setFragmentBufferoffsetatIndex");
    ASSERT_EQ(vertexBinds.size(), 2u);
    ASSERT_EQ(fragmentBinds.size(), 2u);
    for (int draw = 0; draw < 2; ++draw)
    {
        // The blocks start at 0 and 768, so the vertex regions are bound at those offsets and the
        // fragment regions at 256 and 1024.
        const size_t block = 768u * draw;
        EXPECT_EQ(vertexBinds[draw].values, (std::vector<double>{double(block), 0}));
        EXPECT_EQ(fragmentBinds[draw].values, (std::vector<double>{double(block + 256), 0}));
        float mvp[16];
        std::memcpy(mvp, blocks + block, sizeof(mvp));
        EXPECT_EQ(mvp[12], static_cast<float>(draw + 1)) << "draw " << draw << " keeps its own matrix";
        // The pass was bound once, yet the second draw's block holds the colour too, so the pass
        // values are carried into each new block.
        EXPECT_EQ(std::memcmp(blocks + block + 256, color, 16), 0) << "draw " << draw;
        // The flags 1, 0, 2, 0 are stored as booleans: the 2 becomes 1.
        EXPECT_EQ(std::vector<uint8_t>(blocks + block + 256 + 16, blocks + block + 256 + 20),
                  (std::vector<uint8_t>{1, 0, 1, 0}));
    }
}

TEST_F(MetalStageProgramsTest, ASheetsOwnPropertiesReplaceOnlyTheirValues)
{
    const float color[4] = {0.25f, 0.5f, 0.75f, 1};
    const float flags[4] = {1, 0, 2, 0};
    BindPass(color, flags);
    ShaderPropertySheet sheet(kMemShader);
    sheet.SetVector(FastPropertyName("_Color"), {4, 3, 2, 1});
    sheet.SetFloat(FastPropertyName("_Flags"), 0); // a float, not the vector the program reads
    // This comes after Bind, which writes the pass values that the sheet then replaces.
    stages.ApplyProperties(sheet);

    const uint8_t* region = ring.StageData(2);
    const float expected[4] = {4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(region, expected, 16), 0);
    // The float does not match the four components of the flags, so the pass's values remain.
    EXPECT_EQ(std::vector<uint8_t>(region + 16, region + 20), (std::vector<uint8_t>{1, 0, 1, 0}));
}

TEST_F(MetalStageProgramsTest, ValuesOutsideTheConstantBufferAreNotReadAsItsOwn)
{
    // The pass gathers the one top-level float; the buffer's colour has no value there.
    GpuProgramParameters mixed;
    mixed.AddConstantBuffer("$Globals", 64);
    mixed.AddValueParam(0, 0, 4, "_Color", 0, nullptr);
    // A buffer index of -1 puts this parameter outside any constant buffer, at the top level.
    mixed.AddValueParam(3, 0, 1, "_Loose", -1, nullptr);
    const float loose = 7;
    GpuProgram* programs[6] = {nullptr, nullptr, &fragment};
    const GpuProgramParameters* parameters[6] = {nullptr, nullptr, &mixed};
    const uint8_t* values[6] = {nullptr, nullptr, reinterpret_cast<const uint8_t*>(&loose)};
    // The fragment region will start at the head of the buffer, as no other stage takes part. The
    // fill pattern makes any write by Bind visible, be it the 7 or a zero.
    std::memset(ring.CurrentBuffer()->contents(), 0xAA, 64);
    stages.Bind(programs, parameters, values);
    const uint8_t* region = ring.StageData(2);
    EXPECT_TRUE(std::all_of(region, region + 64, [](uint8_t b) { return b == 0xAA; }));
}

// The fragment program is bound but its parameters name no constant buffer. Over two draws the
// vertex region is bound twice and no fragment bind is recorded.
TEST_F(MetalStageProgramsTest, AStageWithoutAConstantBufferBindsNoRegion)
{
    GpuProgramParameters withoutConstants;
    GpuProgram* programs[6] = {nullptr, &vertex, &fragment};
    const GpuProgramParameters* parameters[6] = {nullptr, &vertexParameters, &withoutConstants};
    const uint8_t* values[6] = {};
    stages.Bind(programs, parameters, values);
    for (int draw = 0; draw < 2; ++draw)
        stages.BeforeDraw(ComputeMetalBuiltinMatrices(Matrix4x4f(), Matrix4x4f(), Matrix4x4f()),
                          passes.Encoder());
    const metalkit::RecordedCommandBuffer recorded = Commit();
    EXPECT_EQ(CallsNamed(recorded, "setVertexBufferoffsetatIndex").size(), 2u);
    EXPECT_TRUE(CallsNamed(recorded, "setFragmentBufferoffsetatIndex").empty());
}

TEST_F(MetalStageProgramsTest, AProgramOfAnotherDeviceOrDeletedBindsNothing)
{
    // This is a program but not a GpuProgramMetal, so Bind has to leave its stage unbound even
    // though the stage has parameters.
    struct OtherProgram : GpuProgram
    {
    } other;
    GpuProgram* programs[6] = {nullptr, &other, &fragment};
    const GpuProgramParameters* parameters[6] = {nullptr, &vertexParameters, &fragmentParameters};
    const uint8_t* values[6] = {};
    stages.Bind(programs, parameters, values);
    EXPECT_FALSE(stages.IsBound(1));
    EXPECT_TRUE(stages.IsBound(2));
    EXPECT_EQ(ring.BlockSize(), 512u) << "only the fragment region is reserved";

    // Forgetting a program unbinds its stage at once. The region reserved for it stays in the
    // block, but the next draw no longer binds it.
    stages.Forget(&fragment);
    EXPECT_FALSE(stages.IsBound(2));
    stages.BeforeDraw(ComputeMetalBuiltinMatrices(Matrix4x4f(), Matrix4x4f(), Matrix4x4f()),
                      passes.Encoder());
    EXPECT_TRUE(CallsNamed(Commit(), "setFragmentBufferoffsetatIndex").empty());
}
} // namespace
