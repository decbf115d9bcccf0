/*
 * Checks which procedural draws reach the device, which are turned down with a message, and what
 * they add to the frame statistics. A table runs direct and indirect draws under different
 * capability flags and compares the recorded calls, the log and five counters after each row. A
 * second test feeds extreme counts and looks at the counters alone, apart from expecting a silent
 * log.
 */
#include "Runtime/Camera/ProceduralDraw.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class ProceduralDrawTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&device); }
    // This runs before the members are destroyed, so the global device pointer is cleared while
    // the device still exists.
    void TearDown() override { SetGfxDevice(nullptr); }

    // drawCalls, batches, primitives, secondary primitives, vertices.
    std::array<int32_t, 5> DrawCounters()
    {
        const GfxDeviceStats::Counters& c = device.GetFrameStats().counters;
        return {c.drawCalls, c.batches, c.primitives, c.primitivesSecondary, c.vertices};
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    LogCapture log;
};

struct ProceduralCase
{
    const char* name;
    bool instancing;
    bool compute;
    bool indirect;
    // The indirect flag decides how this pair is read: 6 and 2 are vertices and instances, 7 and
    // 16 are a buffer and an offset.
    int32_t first;  // vertex count, or the argument buffer
    int32_t second; // instance count, or the argument offset
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::array<int32_t, 5> counters;
};

TEST_F(ProceduralDrawTest, DrawsWhatTheDeviceCanAndCountsEveryDrawnElement)
{
    const std::string instanced = "Can't do instanced Graphics.DrawProcedural";
    const std::string indirect = "Can't do indirect Graphics.DrawProcedural";
    // A direct draw needs instancing only from the second instance on, while an indirect draw
    // needs both capabilities and a buffer other than 0. Primitives and vertices are both counted
    // as vertices times instances, so 6 and 2 give 12 even for lines. An indirect draw counts as
    // one element, since its real counts lie in the buffer.
    const ProceduralCase cases[] = {
        {"one instance without instancing",
         false,
         false,
         false,
         6,
         1,
         {"DrawNullGeometry(3, 6, 1)"},
         {},
         {1, 1, 6, 6, 6}},
        {"two instances without instancing", false, true, false, 6, 2, {}, {instanced}, {0, 0, 0, 0, 0}},
        {"two instances with instancing",
         true,
         false,
         false,
         6,
         2,
         {"DrawNullGeometry(3, 6, 2)"},
         {},
         {1, 1, 12, 12, 12}},
        {"indirect without compute", true, false, true, 7, 16, {}, {indirect}, {0, 0, 0, 0, 0}},
        {"indirect without instancing", false, true, true, 7, 16, {}, {indirect}, {0, 0, 0, 0, 0}},
        {"indirect without a buffer",
         true,
         true,
         true,
         0,
         16,
         {},
         {"Graphics.DrawProcedural with invalid buffer"},
         {0, 0, 0, 0, 0}},
        {"indirect from a buffer",
         true,
         true,
         true,
         7,
         16,
         {"DrawNullGeometryIndirect(3, 7, 16)"},
         {},
         {1, 1, 1, 1, 1}},
    };
    for (const ProceduralCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Calls and counters add up over draws, so without these resets a row would also see the
        // rows before it.
        device.calls.clear();
        device.ResetFrameStats();
        caps->hasInstancing = c.instancing;
        caps->hasComputeShaders = c.compute;
        if (c.indirect)
            DrawProceduralIndirect(kPrimitiveLines, c.first, c.second);
        else
            DrawProcedural(kPrimitiveLines, c.first, c.second);
        EXPECT_EQ(device.calls, c.calls);
        EXPECT_EQ(log.TakeMessages(), c.messages);
        EXPECT_EQ(DrawCounters(), c.counters);
    }
}

TEST_F(ProceduralDrawTest, CountsOfAnySizeSaturateTheStatisticsInsteadOfWrapping)
{
    caps->hasInstancing = true;
    // Three times INT32_MAX does not fit in 32 bits, so this draw alone must already stop at the
    // maximum; the next one must then add to a full counter without wrapping.
    DrawProcedural(kPrimitiveTriangles, INT32_MAX, 3);
    DrawProcedural(kPrimitiveTriangles, 5, INT32_MAX);
    // A negative count adds nothing.
    DrawProcedural(kPrimitivePoints, -4, 2);
    // The draw with the negative count is still one of the three draw calls and batches; only the
    // element counters ignore it.
    EXPECT_EQ(DrawCounters(), (std::array<int32_t, 5>{3, 3, INT32_MAX, INT32_MAX, INT32_MAX}));
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}
} // namespace
