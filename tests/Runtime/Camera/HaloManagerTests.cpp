/*
 * Tests the halo manager from handle to vertex. Halos are added, updated and deleted by handle;
 * entries stay in the order they were added, and a new handle is one past that of the last entry
 * left. RenderQueued picks the halos that the camera's culling mask admits and that lie at least
 * their radius in front of the eye, and writes 21 vertices for each into one strip. The shader is
 * looked up once per manager, so a test that expects a draw makes the shader before its first
 * Render.
 */
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/HaloManager.h"
#include "tests/Runtime/Camera/HaloFlareFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

using ::testing::ElementsAre;

namespace
{
class HaloManagerTest : public HaloFlareTest
{
protected:
    // A white halo of radius 1 at the world point (the camera looks along +z).
    int32_t AddHalo(const Vector3f& at, uint32_t layerBit = 1)
    {
        // The layer is passed as a bit, not as a number: layer 5 is 1u << 5. With a radius of 1, a
        // distance in units is also a distance in radii.
        HaloManager& halos = GetHaloManager();
        const int32_t handle = halos.AddHalo();
        halos.UpdateHalo(handle, at, ColorRGBA32(255, 255, 255, 255), 1.0f, layerBit);
        return handle;
    }
    // Draws for the render manager's current camera; the tests use m_Results only to hand over a
    // replacement shader.
    void Render() { GetHaloManager().RenderQueued(m_Results, GetGlobalShaderState()); }
    std::vector<std::string> AsyncCalls() const
    {
        std::vector<std::string> calls;
        // Other device calls are left out, so the order of job start, wait and draw can be
        // compared exactly.
        for (const std::string& call : m_Device.calls)
            if (call.find("Async") != std::string::npos || call == "DrawBlock")
                calls.push_back(call);
        return calls;
    }

    CullResults m_Results;
};

TEST_F(HaloManagerTest, HandlesFollowTheLastEntry)
{
    HaloManager& halos = GetHaloManager();
    EXPECT_EQ(halos.AddHalo(), 1);
    halos.DeleteHalo(1);
    EXPECT_EQ(halos.AddHalo(), 1) << "an empty manager starts again at 1";
    EXPECT_EQ(halos.AddHalo(), 2);
    // The first entry goes, but the last one still has handle 2, so the next handle is 3 and not
    // the freed 1.
    halos.DeleteHalo(1);
    EXPECT_EQ(halos.AddHalo(), 3);
    // No halo has handle 7, so neither call may change the two halos that are left.
    halos.DeleteHalo(7);
    halos.UpdateHalo(7, Vector3f(1, 1, 1), ColorRGBA32(1, 2, 3, 4), 5.0f, 1);
    ASSERT_EQ(halos.GetHalos().size(), 2u);
    EXPECT_EQ(halos.GetHalos()[0].handle, 2);
    EXPECT_EQ(halos.GetHalos()[1].handle, 3);
    EXPECT_EQ(halos.GetHalos()[1].color.a, 255) << "new halos are opaque black";
    EXPECT_TRUE(GetRenderManager().IsQueuedRenderableAt(&halos, 3000));
}

TEST_F(HaloManagerTest, ThousandsOfDeletionsInAnyOrderLeaveTheOthersInOrderAndReachable)
{
    // A scene's lights going at once: from the front, the back and the middle.
    HaloManager& halos = GetHaloManager();
    constexpr int32_t kCount = 20000;
    for (int32_t i = 0; i < kCount; ++i)
        halos.AddHalo();
    std::vector<int32_t> kept;
    for (int32_t step = 0; step < kCount; ++step)
    {
        // Visits every handle once: front half forwards, back half backwards.
        const int32_t handle = step % 2 == 0 ? 1 + step / 2 : kCount - step / 2;
        // Keeps 7, 1007, 2007 and so on up to 19007, twenty halos in all.
        if (handle % 1000 == 7)
            kept.push_back(handle);
        else
            halos.DeleteHalo(handle);
        halos.DeleteHalo(handle + 1000000); // never a handle
    }
    std::sort(kept.begin(), kept.end());
    // Each kept halo gets its own handle as z, so a lookup that landed on a neighbour would show
    // below.
    for (const int32_t handle : kept)
        halos.UpdateHalo(handle, Vector3f(0, 0, static_cast<float>(handle)), ColorRGBA32(1, 2, 3, 4), 2.0f, 1);
    halos.UpdateHalo(8, Vector3f(9, 9, 9), ColorRGBA32(9, 9, 9, 9), 9.0f, 1); // deleted: nothing happens

    const dynamic_array<HaloEntry>& left = halos.GetHalos();
    ASSERT_EQ(left.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
    {
        EXPECT_EQ(left[i].handle, kept[i]);
        EXPECT_EQ(left[i].position.z, static_cast<float>(kept[i]));
        EXPECT_EQ(left[i].size, 2.0f);
    }
    // The last halo left is 19007, so the next handle is 19008, although handles up to 20000 were
    // given out before.
    EXPECT_EQ(halos.AddHalo(), kept.back() + 1) << "one past the last halo left";
}

TEST_F(HaloManagerTest, TheNextHandleFollowsTheLastHaloLeftWhateverWasDeletedBeforeIt)
{
    HaloManager& halos = GetHaloManager();
    for (int i = 0; i < 6; ++i)
        halos.AddHalo();
    halos.DeleteHalo(5);
    halos.DeleteHalo(4);
    halos.DeleteHalo(2);
    halos.DeleteHalo(6); // takes 5 and 4 with it
    // Only 1 and 3 remain, so 4 is given out again although a halo of that handle was deleted
    // earlier; from here on it names the new halo.
    EXPECT_EQ(halos.AddHalo(), 4);
    halos.DeleteHalo(3);
    halos.DeleteHalo(4);
    // With 3 and 4 gone as well, halo 1 is the last entry and the next handle falls back to 2.
    EXPECT_EQ(halos.AddHalo(), 2);
    const dynamic_array<HaloEntry>& left = halos.GetHalos();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].handle, 1);
    EXPECT_EQ(left[1].handle, 2);
}

TEST_F(HaloManagerTest, TheManagerLivesAndIsQueuedExactlyAsLongAsTheRenderManager)
{
    HaloManager* halos = GetHaloManagerPtr();
    ASSERT_NE(halos, nullptr) << "made with the render manager, before any light asks";
    const auto queued = [](const HaloManager* manager)
    {
        int count = 0;
        // An entry counts only if both the manager and the queue match, so a halo manager in
        // another queue would give 0.
        for (const auto& [queue, renderable] : GetRenderManager().GetQueuedRenderables())
            count += renderable == manager && queue == HaloManager::kRenderQueue;
        return count;
    };
    EXPECT_EQ(queued(halos), 1);

    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyRenderManager();
    EXPECT_EQ(GetHaloManagerPtr(), nullptr) << "destroyed with the render manager";
    CreateRenderManager();
    GetRenderManager().SetCurrentCamera(m_Camera);
    EXPECT_EQ(queued(GetHaloManagerPtr()), 1) << "queued once in the new render manager";
    // A render manager exists already, so this call has to leave the halo manager's single queue
    // entry as it is.
    CreateRenderManager();
    EXPECT_EQ(queued(GetHaloManagerPtr()), 1) << "creating the render manager again does not queue it twice";
}

TEST_F(HaloManagerTest, SixtyFiveVisibleHalosAreTwoBatchesAndOneDraw)
{
    MakeShader("Hidden/Internal-Halo");
    for (int i = 0; i < 65; ++i)
        AddHalo(Vector3f(0.01f * static_cast<float>(i), 0, 10));
    AddHalo(Vector3f(0, 0, 0.9f));                // closer than its radius
    AddHalo(Vector3f(0, 0, 10), 1u << 5);         // a layer the camera skips
    // Takes layer 5 out of the mask, so the second of the two extra halos is skipped; the first is
    // 0.9 away with a radius of 1. Neither adds vertices.
    m_Camera->SetCullingMask(~(1u << 5));
    Render();

    // 65 halos are one more than a batch holds, hence two jobs. The wait comes before the draw
    // because the jobs write the vertices that the draw reads.
    EXPECT_THAT(AsyncCalls(), ElementsAre("ExecuteAsyncMany(2, 1)", "WaitOnAsyncFence", "DrawBlock"));
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const RecordedDraw& draw = m_Device.draws[0];
    ASSERT_EQ(draw.ranges.size(), 1u);
    // 65 halos of 21 vertices make 1365, so the strip's last vertex is number 1364.
    EXPECT_EQ(draw.ranges[0].vertexCount, 1365);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(draw.stride, 24);
    // The last halo's centre, in camera space, ends the strip.
    EXPECT_FLOAT_EQ(draw.FloatAt(1364, 0), 0.64f);
    EXPECT_FLOAT_EQ(draw.FloatAt(1364, 8), -10.0f + 0.333f);
    EXPECT_EQ(m_Device.GetViewMatrix()[12], 0.0f);
}

TEST_F(HaloManagerTest, HalosFadeBetweenTwoRadiiAndOneInFrontOfTheEye)
{
    MakeShader("Hidden/Internal-Halo");
    AddHalo(Vector3f(0, 0, 1.5f));
    Render();
    ASSERT_EQ(m_Device.draws.size(), 1u);
    uint8_t color[4];
    // The colour follows the three position floats, so it starts at byte 12 of the vertex.
    std::memcpy(color, m_Device.draws[0].vertices.data() + 12, 4);
    // At 1.5 radii the weight is 1.5 - 1 = 0.5, and 255 * 0.5 = 127.5 rounds to 128. All four
    // channels are scaled, alpha included.
    EXPECT_THAT(color, ElementsAre(128, 128, 128, 128));

    // The colour is full from two radii outward and 0 at one radius. In between, 1.25 radii give
    // 0.25 * 255 = 63.75, which rounds to 64.
    const struct
    {
        float z; // in radii in front of the eye
        uint8_t channel;
    } cases[] = {{3.0f, 255}, {2.0f, 255}, {1.25f, 64}, {1.0f, 0}};
    for (const auto& c : cases)
    {
        // The entry is filled by hand, with the camera-space position as its second vector, so
        // WriteHaloVertices can be checked without a manager or a device.
        HaloEntry halo{Vector3f(), Vector3f(0, 0, -c.z), ColorRGBA32(255, 255, 255, 255), 1.0f, 1, 1};
        // Room for exactly one halo: 21 vertices of 24 bytes.
        uint8_t vertices[21 * 24];
        WriteHaloVertices(halo, false, vertices);
        EXPECT_EQ(vertices[12], c.channel) << c.z;
    }
}

TEST_F(HaloManagerTest, AHaloOfNoNumberIsNotVisible)
{
    MakeShader("Hidden/Internal-Halo");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a halo may count as visible only when the distance test
    // succeeds, not merely when a rejecting test fails. One halo gets a NaN distance and the other
    // a NaN radius.
    AddHalo(Vector3f(0, 0, nan));
    const int32_t sized = AddHalo(Vector3f(0, 0, 10));
    GetHaloManager().UpdateHalo(sized, Vector3f(0, 0, 10), ColorRGBA32(255, 255, 255, 255), nan, 1);
    Render();
    EXPECT_TRUE(m_Device.draws.empty()) << "only halos at least their radius in front of the eye are drawn";
}

TEST_F(HaloManagerTest, AHundredThousandLightsFindTheirOwnHalos)
{
    MakeShader("Hidden/Internal-Halo");
    constexpr int kHalos = 100000;
    HaloManager& halos = GetHaloManager();
    for (int i = 0; i < kHalos; ++i)
        AddHalo(Vector3f(0, 0, 10));
    // Every light moves, as in a frame where all of them do.
    for (int32_t handle = 1; handle <= kHalos; ++handle)
        halos.UpdateHalo(handle, Vector3f(0, 0, 10.0f + static_cast<float>(handle)), ColorRGBA32(255, 255, 255, 255),
                         1.0f, 1);
    halos.DeleteHalo(kHalos / 2);
    halos.DeleteHalo(1);
    ASSERT_EQ(halos.GetHalos().size(), static_cast<size_t>(kHalos - 2));
    EXPECT_EQ(halos.GetHalos()[0].handle, 2);
    // With handle 1 gone, index 49998 would hold handle 50000; that one is deleted too, so 50001
    // has moved up into its place.
    EXPECT_EQ(halos.GetHalos()[kHalos / 2 - 2].handle, kHalos / 2 + 1);
    EXPECT_EQ(halos.GetHalos()[kHalos / 2 - 2].position.z, 10.0f + static_cast<float>(kHalos / 2 + 1));
    EXPECT_EQ(halos.AddHalo(), kHalos + 1);

    Render();
    ASSERT_EQ(m_Device.draws.size(), 1u);
    // The 99998 updated halos are all drawn although their z runs up to 100010, far past the
    // camera's far distance of 100: the far plane does not drop halos.
    EXPECT_EQ(m_Device.draws[0].ranges[0].vertexCount, (kHalos - 2) * 21) << "not the new one at the origin";
}

TEST_F(HaloManagerTest, NothingIsDrawnWithAReplacementShaderOrWithoutTheHaloShader)
{
    AddHalo(Vector3f(0, 0, 10));
    // This render is the manager's one look for the shader, and it finds none.
    Render();
    EXPECT_TRUE(m_Device.draws.empty()) << "no Hidden/Internal-Halo";
    MakeShader("Hidden/Internal-Halo");
    Render();
    EXPECT_TRUE(m_Device.draws.empty()) << "a missing shader is not looked for again";

    // A new render manager brings a new halo manager, which looks again.
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyRenderManager();
    CreateRenderManager();
    GetRenderManager().SetCurrentCamera(m_Camera);
    AddHalo(Vector3f(0, 0, 10));
    m_Results.replacementShader = &MakeShader("Test/Replacement");
    // Both renders below share halo, camera and shader, so the replacement shader alone accounts
    // for the difference between no draw and one.
    Render();
    EXPECT_TRUE(m_Device.draws.empty());
    m_Results.replacementShader = nullptr;
    Render();
    EXPECT_EQ(m_Device.draws.size(), 1u);
}

TEST_F(HaloManagerTest, TheLargestFrameOfHalosFitsOneChunk)
{
    // Halos draw without indices: one strip of 21 vertices each, whatever the count.
    MakeShader("Hidden/Internal-Halo");
    constexpr int kHalos = 4000; // past 65536 vertices
    for (int i = 0; i < kHalos; ++i)
        AddHalo(Vector3f(0, 0, 10.0f + 0.001f * static_cast<float>(i)));
    Render();
    ASSERT_EQ(m_Device.draws.size(), 1u);
    // 4000 * 21 = 84000 vertices go out in one draw. Without an index buffer, the reach of 16-bit
    // indices that splits flares into chunks does not apply.
    EXPECT_EQ(m_Device.draws[0].ranges[0].vertexCount, kHalos * 21);
    EXPECT_EQ(m_Device.draws[0].VertexCount(), kHalos * 21);
    EXPECT_TRUE(m_Device.draws[0].indices.empty());
    // The last halo added, at z = 13.999, still ends the strip at -13.999 + 0.333, so halos keep
    // their order across batches.
    EXPECT_FLOAT_EQ(m_Device.draws[0].FloatAt(kHalos * 21 - 1, 8), -(10.0f + 0.001f * (kHalos - 1)) + 0.333f);
}
} // namespace
