/*
 * Binds a fragment program in the vertex slot beside another in the fragment slot, and checks
 * which bytes of the constant ring change. The ring's whole buffer is filled with 0xAA,
 * MetalStagePrograms binds both programs with their parameters and values, and then the bytes
 * after the reserved block, the fragment slot's region and the bound state are examined. The
 * helper objects are built in order of dependence: passes, frames, ring, stages.
 */
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/MetalStagePrograms.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
const char* const kFragmentSource = "fragment half4 xlatMtlMain() { return half4(0); }\n";

// A pass whose programs came from content: nothing says a program sits in
// the stage it was made for. A fragment program in the vertex slot writes
// its region where the fragment stage's region lies, so its values must not
// land beyond the block the ring reserved.
TEST(MetalStageMismatch, AProgramInAnotherStagesSlotWritesNothingOutsideTheBlock)
{
    auto device = std::make_shared<metalkit::Device>("mismatch device");
    auto queue = device->newCommandQueue();
    RenderSurfaceMetal backColor{}, backDepth{};
    MetalRenderPasses passes{backColor, backDepth};
    MetalFrames frames{passes};
    MetalConstantRing ring{*device, frames};
    MetalStagePrograms stages{ring};

    GpuProgramMetal wide{device.get(), kShaderGpuProgramMetalFS, kFragmentSource};
    GpuProgramMetal narrow{device.get(), kShaderGpuProgramMetalFS, kFragmentSource};
    GpuProgramParameters wideParameters, narrowParameters;
    // _Last takes bytes 2044 to 2047, the end of the wide buffer. Placed relative to a region
    // sized for the narrow 256 bytes, it would land far beyond it.
    wideParameters.AddConstantBuffer("$Globals", 2048);
    wideParameters.AddValueParam(2044, 0, 1, "_Last", 0, nullptr);
    narrowParameters.AddConstantBuffer("$Globals", 256);
    narrowParameters.AddValueParam(0, 0, 1, "_First", 0, nullptr);

    const size_t capacity = ring.CurrentBuffer()->length();
    uint8_t* const contents = static_cast<uint8_t*>(ring.CurrentBuffer()->contents());
    std::memset(contents, 0xAA, capacity);
    const float last = 5, first = 6;
    // The three arrays run in parallel by slot: 1 is the vertex stage and 2 the fragment stage,
    // and null entries are empty slots.
    GpuProgram* programs[6] = {nullptr, &wide, &narrow};
    const GpuProgramParameters* parameters[6] = {nullptr, &wideParameters, &narrowParameters};
    // Values are packed, so one float is enough for each program even though _Last sits at offset
    // 2044.
    const uint8_t* values[6] = {nullptr, reinterpret_cast<const uint8_t*>(&last),
                                reinterpret_cast<const uint8_t*>(&first)};
    stages.Bind(programs, parameters, values);

    // The checks below go through the saved pointer, so they mean something only while the ring
    // still uses the same buffer.
    ASSERT_EQ(ring.CurrentBuffer()->contents(), contents);
    const size_t blockEnd = ring.BlockStart() + ring.BlockSize();
    EXPECT_TRUE(std::all_of(contents + blockEnd, contents + capacity, [](uint8_t b) { return b == 0xAA; }))
        << "a value was written past the block's " << blockEnd << " bytes";
    float written = 0;
    std::memcpy(&written, ring.StageData(2), sizeof(written));
    EXPECT_EQ(written, first) << "the fragment slot's own program keeps its region";
    EXPECT_FALSE(stages.IsBound(1)) << "the vertex slot binds no fragment program";
}
} // namespace
