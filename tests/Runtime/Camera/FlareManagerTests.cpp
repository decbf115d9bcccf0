/*
 * Drives the flare manager through whole frames: flares get a slot, RenderFlares moves their
 * visibility in the current camera toward 1 or 0, and the visible ones are drawn as quads. The
 * tests read back the visibilities and the recorded draws, and cover slot reuse, grouping by
 * texture, splitting into batches and chunks, and image rectangles. Flare assets come from a
 * feeder that ties an id to a texture and an element count, so no real asset is needed. An id has
 * to be fed before the frame that draws its flares.
 */
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Camera/HaloFlareFixture.h"
#include "tests/support/FlareFeeder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <mutex>

using ::testing::ElementsAre;

namespace
{
// Adds the camera to the manager directly, in place of a layer component, so a visibility list
// exists from the start of each test.
class FlareManagerTest : public HaloFlareTest
{
protected:
    void SetUp() override
    {
        HaloFlareTest::SetUp();
        MakeShader("Hidden/Internal-Flare");
        GetFlareManager().AddCamera(*m_Camera);
    }
    Texture2D& MakeTexture()
    {
        Texture2D& texture = Produce<Texture2D>();
        texture.InitTexture(16, 16, 4, 0, 1, 1);
        return texture;
    }
    // A flare of the fed asset at the world point.
    int32_t AddFlare(int32_t asset, const Vector3f& at)
    {
        // Speed 3 and the mask 6 come back in the expected numbers: a tenth of a second fades in
        // by 0.3, and rays skip the layers in 6.
        FlareManager& flares = GetFlareManager();
        const int32_t handle = flares.AddFlare();
        flares.UpdateFlare(handle, asset, at, false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
        return handle;
    }
    std::vector<int32_t> DrawnIndexCounts() const
    {
        std::vector<int32_t> counts;
        // Takes the first range of each draw, in the order the device received the draws.
        for (const RecordedDraw& draw : m_Device.draws)
            counts.push_back(draw.ranges[0].indexCount);
        return counts;
    }
    float Visibility(int32_t handle) const
    {
        // The handle doubles as the index into the camera's list. The list is reached through a
        // pointer, so the camera has to be registered when this is called.
        return (*GetFlareManager().GetVisibilities(*m_Camera))[static_cast<size_t>(handle)];
    }

    FlareFeeder m_Feeder;
};

TEST_F(FlareManagerTest, FlaresFadeInAtTheirSpeedAndOutAtHalfOfIt)
{
    // Fading in adds speed times time, 3 * 0.1 = 0.3; fading out subtracts half of that, 1 - 0.15
    // = 0.85. Both ends are clamped: 0.9 + 0.3 stops at 1, and 0.1 - 0.15 stops at 0.
    EXPECT_FLOAT_EQ(FadeFlareVisibility(0.0f, true, 3.0f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(FadeFlareVisibility(1.0f, false, 3.0f, 0.1f), 0.85f);
    EXPECT_EQ(FadeFlareVisibility(0.9f, true, 3.0f, 0.1f), 1.0f);
    EXPECT_EQ(FadeFlareVisibility(0.1f, false, 3.0f, 0.1f), 0.0f);

    // Through frames of an orthographic camera (half height 5): one flare in
    // view (no physics: nothing blocks it), one exactly on the viewport's left
    // edge, one beyond the far plane.
    m_Camera->SetOrthographic(true);
    // The aspect is 1, so the half width is 5 as well and x = -5 lies exactly on the edge. A flare
    // there counts as out of view.
    m_Camera->SetOrthographicSize(5.0f);
    Texture2D& texture = MakeTexture();
    m_Feeder.Add(100, &texture, 1);
    const int32_t inView = AddFlare(100, Vector3f(0, 0, 10));
    const int32_t onEdge = AddFlare(100, Vector3f(-5.0f, 0, 10));
    const int32_t beyond = AddFlare(100, Vector3f(0, 0, 150));
    GetFlareManager().RenderFlares(0.1f);
    EXPECT_FLOAT_EQ(Visibility(inView), 0.3f);
    EXPECT_EQ(Visibility(onEdge), 0.0f);
    EXPECT_EQ(Visibility(beyond), 0.0f);
    EXPECT_EQ(m_Device.draws.size(), 1u) << "only the visible flare draws";

    // A full second brings the flare to 1, so that the fade-out below starts from a known value.
    GetFlareManager().RenderFlares(1.0f);
    ASSERT_EQ(Visibility(inView), 1.0f);
    // Moving the flare past the far distance of 100 hides it but keeps its slot, so its visibility
    // sinks from 1 to 0.85 and does not drop to 0 at once.
    GetFlareManager().UpdateFlare(inView, 100, Vector3f(0, 0, 150), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    GetFlareManager().RenderFlares(0.1f);
    EXPECT_FLOAT_EQ(Visibility(inView), 0.85f);
}

// A scene query that answers every ray with `blocks` and keeps the last ray it was asked.
class BlockingRaycast : public IRaycast
{
public:
    int BatchIntersect(const dynamic_array<ParticleRay>&, dynamic_array<ParticleRayHit>&, uint32_t, bool, int,
                       QueryTriggerInteraction, bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction, RaycastHit&) override
    {
        // The fixture starts two job workers, so the record is guarded in case the query is asked
        // from one of them.
        std::lock_guard<std::mutex> lock(mutex);
        ++raycasts;
        askedRay = ray;
        askedDistance = maxDistance;
        askedMask = layerMask;
        // The hit is left unfilled; the yes or no is all that a caller gets from this double.
        return blocks;
    }
    void RaycastAll(const Ray&, float, uint32_t, QueryTriggerInteraction, dynamic_array<RaycastHit>&) override {}
    GameObject* GetHitOwner(const RaycastHit&) override { return nullptr; }

    std::mutex mutex;
    bool blocks = true;
    int raycasts = 0;
    Ray askedRay{};
    float askedDistance = 0.0f;
    uint32_t askedMask = 0;
};

TEST_F(FlareManagerTest, AFlareTheSceneQueryBlocksFadesOutAndOneItMissesFadesIn)
{
    Texture2D& texture = MakeTexture();
    m_Feeder.Add(100, &texture, 1);
    const int32_t flare = AddFlare(100, Vector3f(0, 0, 10));
    BlockingRaycast raycast;
    // The global pointer now refers to a local object, so it is set back to null at the end of the
    // test.
    SetIRaycast(&raycast);
    GetFlareManager().RenderFlares(1.0f);
    EXPECT_EQ(Visibility(flare), 0.0f) << "blocked from the start";
    EXPECT_TRUE(m_Device.draws.empty());
    // One flare in one camera costs one ray a frame.
    ASSERT_EQ(raycast.raycasts, 1);
    EXPECT_FLOAT_EQ(raycast.askedRay.direction.z, 1.0f);
    // The ray runs along +z, so start plus length is the z where it stops, and nothing behind the
    // flare can block it.
    EXPECT_FLOAT_EQ(raycast.askedRay.origin.z + raycast.askedDistance, 10.0f) << "the ray ends at the flare";
    // UpdateFlare was given the layers to ignore, while the query takes the layers to hit, hence
    // the complement of 6.
    EXPECT_EQ(raycast.askedMask, ~6u) << "every layer but the ignored ones";

    raycast.blocks = false;
    GetFlareManager().RenderFlares(0.1f);
    EXPECT_FLOAT_EQ(Visibility(flare), 0.3f);
    raycast.blocks = true;
    GetFlareManager().RenderFlares(0.1f);
    // Fading out runs at half speed: 0.3 - 0.5 * 3 * 0.1 = 0.15.
    EXPECT_FLOAT_EQ(Visibility(flare), 0.15f);
    SetIRaycast(nullptr);
}

TEST_F(FlareManagerTest, AFadeOfNoNumberLeavesTheVisibilityAsItWas)
{
    // NaN can come in through the speed or through the frame time; in both cases the old
    // visibility has to come back unchanged.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(FadeFlareVisibility(0.4f, true, nan, 0.1f), 0.4f);
    EXPECT_EQ(FadeFlareVisibility(0.4f, false, 3.0f, nan), 0.4f);

    // A frame with a broken fade speed does not keep the flare from fading once it is mended.
    Texture2D& texture = MakeTexture();
    m_Feeder.Add(100, &texture, 1);
    const int32_t flare = AddFlare(100, Vector3f(0, 0, 10));
    GetFlareManager().UpdateFlare(flare, 100, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), nan, 1, 6);
    GetFlareManager().RenderFlares(0.1f);
    // A stored NaN would stay NaN through later additions, so the visibility must still be a plain
    // 0 for the next good frame to reach 0.3.
    EXPECT_EQ(Visibility(flare), 0.0f);
    GetFlareManager().UpdateFlare(flare, 100, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    GetFlareManager().RenderFlares(0.1f);
    EXPECT_FLOAT_EQ(Visibility(flare), 0.3f);
}

TEST_F(FlareManagerTest, AFreedSlotIsReusedWithNoVisibilityInAnyCamera)
{
    Texture2D& texture = MakeTexture();
    m_Feeder.Add(100, &texture, 1);
    FlareManager& flares = GetFlareManager();
    AddFlare(100, Vector3f(0, 0, 10));
    AddFlare(100, Vector3f(0, 0, 10));
    AddFlare(100, Vector3f(0, 0, 10));
    flares.RenderFlares(0.1f);
    // Slot 2 first gets a visibility above zero; otherwise finding 0 after its reuse would prove
    // nothing.
    ASSERT_FLOAT_EQ(Visibility(2), 0.3f);
    flares.DeleteFlare(2);
    EXPECT_EQ(flares.AddFlare(), 2);
    EXPECT_EQ(Visibility(2), 0.0f);
    // No free slot is left now, so this flare extends the list, and the camera's visibilities grow
    // with it to four.
    EXPECT_EQ(flares.AddFlare(), 3);
    EXPECT_EQ(flares.GetVisibilities(*m_Camera)->size(), 4u);
}

TEST_F(FlareManagerTest, AHundredThousandFlaresComeAndGoSlotBySlot)
{
    constexpr int32_t kFlares = 100000;
    FlareManager& flares = GetFlareManager();
    for (int32_t i = 0; i < kFlares; ++i)
        ASSERT_EQ(flares.AddFlare(), i);
    // Freed out of order on purpose: the slots have to come back lowest first, as 7, 50000 and
    // 99999, before a new slot 100000 is opened.
    for (int32_t slot : {kFlares - 1, 7, 50000})
        flares.DeleteFlare(slot);
    EXPECT_EQ(flares.AddFlare(), 7) << "the first free slot";
    EXPECT_EQ(flares.AddFlare(), 50000);
    EXPECT_EQ(flares.AddFlare(), kFlares - 1);
    EXPECT_EQ(flares.AddFlare(), kFlares);
    // Frees all 100001 slots. The second round then hands them out from 0 upward, and the
    // visibility list ends at the same length instead of doubling.
    for (int32_t i = 0; i <= kFlares; ++i)
        flares.DeleteFlare(i);
    for (int32_t i = 0; i <= kFlares; ++i)
        ASSERT_EQ(flares.AddFlare(), i);
    EXPECT_EQ(flares.GetVisibilities(*m_Camera)->size(), static_cast<size_t>(kFlares + 1));
}

TEST_F(FlareManagerTest, ConsecutiveFlaresOfOneTextureDrawTogether)
{
    Texture2D& first = MakeTexture();
    Texture2D& second = MakeTexture();
    m_Feeder.Add(100, &first, 3);
    m_Feeder.Add(101, &second, 2);
    // The two flares of asset 100 follow each other, so their 3 + 3 elements merge; asset 101 has
    // another texture and starts a second draw.
    for (int32_t asset : {100, 100, 101})
        AddFlare(asset, Vector3f(0, 0, 10));
    GetFlareManager().RenderFlares(1.0f);
    EXPECT_THAT(DrawnIndexCounts(), ElementsAre(6 * 6, 2 * 6));
    ASSERT_EQ(m_Device.draws.size(), 2u);
    // The second draw starts behind six quads: 36 indices of two bytes are 72 bytes, and four
    // vertices a quad make 24 vertices.
    EXPECT_EQ(m_Device.draws[1].ranges[0].firstIndexByte, 6 * 6 * 2);
    EXPECT_EQ(m_Device.draws[1].ranges[0].firstVertex, 6 * 4);
}

TEST_F(FlareManagerTest, AFlareOfMoreThanSixtyFourElementsContinuesInFurtherBatches)
{
    Texture2D& texture = MakeTexture();
    m_Feeder.Add(100, &texture, 100);
    m_Feeder.Add(101, &texture, 40);
    AddFlare(101, Vector3f(0, 0, 10));
    AddFlare(100, Vector3f(0, 0, 10));
    GetFlareManager().RenderFlares(1.0f);
    // 40 alone (the long flare does not fit after it), then 64 and 36.
    EXPECT_EQ(m_Device.CountCalls("ExecuteAsyncMany"), 1);
    EXPECT_THAT(m_Device.calls, testing::Contains("ExecuteAsyncMany(3, 0)"));
    // Batches divide the work of filling the buffers, not the drawing: all 140 quads share a
    // texture and end up in one draw.
    EXPECT_THAT(DrawnIndexCounts(), ElementsAre(140 * 6));
    const RecordedDraw& draw = m_Device.draws[0];
    // 140 quads own vertices 0 to 559. Reaching 559 shows that indices run on across batches and
    // do not restart in each.
    EXPECT_EQ(*std::max_element(draw.indices.begin(), draw.indices.end()), 140 * 4 - 1);
}

TEST_F(FlareManagerTest, TheLargestFramesSplitIntoChunksThatSixteenBitIndicesReach)
{
    Texture2D& texture = MakeTexture();
    m_Feeder.Add(100, &texture, 64);
    constexpr int kFlares = 300; // 19200 elements: 76800 vertices
    for (int i = 0; i < kFlares; ++i)
        AddFlare(100, Vector3f(0, 0, 10));
    GetFlareManager().RenderFlares(1.0f);
    // Sixteen-bit indices reach 65536 vertices, which is 16384 quads. The 19200 quads here are
    // more than that, so a second chunk is needed.
    EXPECT_EQ(m_Device.CountCalls("ExecuteAsyncMany"), 2);
    ASSERT_EQ(m_Device.draws.size(), 2u) << "one texture, one draw per chunk";
    int32_t elements = 0;
    for (const RecordedDraw& draw : m_Device.draws)
    {
        elements += draw.ranges[0].indexCount / 6;
        EXPECT_LE(draw.VertexCount(), 65536);
        // Indices count from the start of their own draw's vertices, so the second chunk has to
        // begin low again to stay below its vertex count.
        EXPECT_LT(*std::max_element(draw.indices.begin(), draw.indices.end()), draw.VertexCount());
    }
    EXPECT_EQ(elements, kFlares * 64);
    // The first chunk is filled to its limit, and the second takes what is left.
    EXPECT_EQ(m_Device.draws[0].ranges[0].indexCount, FlareManager::kMaxElementsPerChunk * 6);
}

TEST_F(FlareManagerTest, ImageRectanglesFollowTheTextureLayout)
{
    const float a = 0.01f, c = 0.02f;
    // The first two expected numbers are the range on one axis, with a as the inset, and the last
    // two the range on the other, with c. Image 3 of layout 3, for example, covers 0.5 to 1 on
    // both axes before the insets. Image 2 of layout 1 is inset at its upper ends only.
    const struct
    {
        int32_t layout, image;
        float expected[4];
    } cases[] = {
        {0, 0, {a, 1 - a, c, 0.5f - c}},
        {0, 4, {0.5f + a, 1 - a, 0.75f + c, 1 - c}},
        {1, 2, {0, 0.5f - a, 0.75f, 1 - c}},
        {1, 6, {0.75f + a, 1 - a, 0.625f + c, 0.75f - c}},
        {3, 3, {0.5f + a, 1 - a, 0.5f + c, 1 - c}},
    };
    for (const auto& t : cases)
    {
        float rect[4];
        FlareImageRect(t.layout, t.image, a, c, rect);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(rect[i], t.expected[i]) << t.layout << " " << t.image << " " << i;
    }
}
} // namespace
