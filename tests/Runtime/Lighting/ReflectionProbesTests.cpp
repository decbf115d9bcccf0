#include "LightingTestFixture.h"

#include "Runtime/Lighting/ReflectionProbes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace
{
ReflectionProbeFrame s_Frame;

class ReflectionProbesTest : public LightingTest
{
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        s_Frame = ReflectionProbeFrame{1, true};
        SetReflectionProbeFrameSource([] { return s_Frame; });
    }
    void TearDown() override
    {
        SetReflectionProbeFrameSource(nullptr);
        LightingTest::TearDown();
    }

    static ReflectionProbe RealtimeProbe(int32_t slicing)
    {
        ReflectionProbe probe;
        probe.mode = kReflectionProbeRealtime;
        probe.refreshMode = 1;
        probe.timeSlicingMode = slicing;
        return probe;
    }
    // One frame of the player: the update after the off-screen cameras.
    void NextFrame()
    {
        GetReflectionProbes().Update();
        ++s_Frame.frameCount;
    }
    ReflectionProbes& Manager() { return GetReflectionProbes(); }
    // Probes that stay registered outlive the manager, which TearDown destroys.
    ReflectionProbe& Keep(const ReflectionProbe& probe) { return m_Kept.emplace_back(probe); }

private:
    std::deque<ReflectionProbe> m_Kept;
};
} // namespace

TEST_F(ReflectionProbesTest, TimeSlicedProbesTakeTurnsOneStepPerFrame)
{
    ReflectionProbe& first = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    ReflectionProbe& second = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    Manager().AddProbe(first);
    Manager().AddProbe(second);

    for (int frame = 1; frame <= 6; ++frame)
        NextFrame();
    EXPECT_EQ(first.lastRenderFrame, 3);
    EXPECT_EQ(second.lastRenderFrame, 6);
    EXPECT_TRUE(first.realtimeTextureValid);
    // The first probe went back into the queue the frame after it finished.
    EXPECT_TRUE(first.scheduled);
    // One capture slot served both in turn.
    EXPECT_EQ(Manager().GetCaptureSlots().size(), 1u);
}

TEST_F(ReflectionProbesTest, IndividualFacesQueueEightSteps)
{
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeIndividualFaces));
    Manager().AddProbe(probe);
    EXPECT_EQ(Manager().ScheduleProbeRender(probe, kProbeIndividualFaces, false), 1);

    const dynamic_array<ProbeRenderRequest>& queue = Manager().GetTimeSlicedRequests();
    ASSERT_EQ(queue.size(), 8u);
    for (uint32_t face = 0; face < 6; ++face)
    {
        EXPECT_EQ(queue[face].faceMask, 1u << face);
        EXPECT_EQ(queue[face].type, kProbeRenderFaces);
    }
    EXPECT_EQ(queue[6].type, kProbeFilter);
    EXPECT_EQ(queue[7].type, kProbeFinish);

    // Already scheduled: the stored render id, nothing queued.
    s_Frame.frameCount = 9;
    EXPECT_EQ(Manager().ScheduleProbeRender(probe, kProbeIndividualFaces, false), 1);
    EXPECT_EQ(queue.size(), 8u);
    EXPECT_EQ(Manager().ScheduleProbeRender(probe, kProbeAllFacesAtOnce, true), 9);
    EXPECT_EQ(queue.size(), 11u);
}

TEST_F(ReflectionProbesTest, AForcedRescheduleGivesTheCaptureSlotBack)
{
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    probe.refreshMode = 0;
    Manager().AddProbe(probe);
    Manager().ScheduleProbeRender(probe, kProbeAllFacesAtOnce, false);
    Manager().ProcessRequests(); // the faces step takes a slot
    ASSERT_NE(probe.captureSlot, nullptr);
    ProbeCaptureSlot* slot = probe.captureSlot;

    Manager().ScheduleProbeRender(probe, kProbeAllFacesAtOnce, true);
    EXPECT_EQ(probe.captureSlot, nullptr);
    EXPECT_TRUE(slot->free);
    // A probe of the same format now reuses it instead of growing the pool.
    ReflectionProbe& other = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    other.refreshMode = 0;
    Manager().AddProbe(other);
    Manager().ScheduleProbeRender(other, kProbeNoTimeSlicing, false);
    Manager().ProcessRequests();
    EXPECT_EQ(Manager().GetCaptureSlots().size(), 1u);
    EXPECT_TRUE(other.realtimeTextureValid);
    EXPECT_FALSE(other.scheduled);
}

TEST_F(ReflectionProbesTest, ALeavingProbeTakesItsRequestsAlong)
{
    auto leaving = std::make_unique<ReflectionProbe>(RealtimeProbe(kProbeIndividualFaces));
    ReflectionProbe& staying = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    Manager().AddProbe(*leaving);
    Manager().AddProbe(staying);
    Manager().ScheduleProbeRender(*leaving, kProbeIndividualFaces, false);
    Manager().ScheduleProbeRender(staying, kProbeAllFacesAtOnce, false);
    leaving->timeSlicingMode = kProbeNoTimeSlicing;
    Manager().ScheduleProbeRender(*leaving, kProbeNoTimeSlicing, true);
    Manager().ProcessRequests(); // the immediate render, then the leaving probe's first face
    Manager().ScheduleProbeRender(*leaving, kProbeNoTimeSlicing, true);
    ASSERT_EQ(Manager().GetImmediateRequestCount(), 1u);

    Manager().RemoveProbe(*leaving);
    leaving.reset(); // under ASan, any request still pointing at it would be caught below
    EXPECT_EQ(Manager().GetImmediateRequestCount(), 0u);
    for (const ProbeRenderRequest& request : Manager().GetTimeSlicedRequests())
        EXPECT_EQ(request.probe, &staying);
    for (int frame = 0; frame < 4; ++frame)
        NextFrame();
    EXPECT_TRUE(staying.realtimeTextureValid);
    // The leaving probe's slot went back to the pool.
    for (ProbeCaptureSlot* slot : Manager().GetCaptureSlots())
        EXPECT_TRUE(slot->free || slot == staying.captureSlot);
}

TEST_F(ReflectionProbesTest, SwitchedOffRealtimeProbesKeepTheirQueue)
{
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    Manager().AddProbe(probe);
    s_Frame.realtimeProbesEnabled = false;
    for (int frame = 0; frame < 5; ++frame)
        NextFrame();
    EXPECT_EQ(Manager().GetTimeSlicedRequests().size(), 3u);
    EXPECT_FALSE(probe.realtimeTextureValid);
    s_Frame.realtimeProbesEnabled = true;
    for (int frame = 0; frame < 3; ++frame)
        NextFrame();
    EXPECT_TRUE(probe.realtimeTextureValid);
}

TEST_F(ReflectionProbesTest, RecordsFollowTheRegisteredOrder)
{
    ReflectionProbe& cube = Keep(ReflectionProbe());
    cube.boxOffset = Vector3f(1, 2, 3);
    cube.boxSize = Vector3f(-4, 2, 6);
    cube.importance = 7;
    cube.boxProjection = true;
    ReflectionProbe& planar = Keep(ReflectionProbe());
    planar.type = kReflectionProbePlanar;
    ReflectionProbe& unknownType = Keep(ReflectionProbe());
    unknownType.type = 5;
    ReflectionProbe& secondCube = Keep(ReflectionProbe());
    for (ReflectionProbe* probe : {&cube, &planar, &unknownType, &secondCube})
        Manager().AddProbe(*probe);
    Manager().RebuildProbeData();

    EXPECT_EQ(cube.dataIndex, 0);
    EXPECT_EQ(planar.dataIndex, 0);
    EXPECT_EQ(unknownType.dataIndex, -1);
    EXPECT_EQ(secondCube.dataIndex, 1);
    ASSERT_EQ(Manager().GetCubeProbeBoxes().size(), 2u);
    EXPECT_EQ(Manager().GetCubeProbeBoxes()[0].center, Vector3f(1, 2, 3));
    EXPECT_EQ(Manager().GetCubeProbeBoxes()[0].extents, Vector3f(2, 1, 3));
    EXPECT_EQ(Manager().GetCubeProbeData()[0].importance, 7);
    EXPECT_EQ(Manager().GetCubeProbeData()[0].boxProjection, 1.0f);
    ASSERT_EQ(Manager().GetPlanarProbePlanes().size(), 1u);
    EXPECT_EQ(Manager().GetPlanarProbePlanes()[0].normal, Vector3f(0, 0, 1));
}

TEST_F(ReflectionProbesTest, AnUnknownModeShowsNoTexture)
{
    ReflectionProbe probe;
    probe.mode = 9;
    LogCapture log;
    EXPECT_EQ(GetProbeTexture(probe), 0);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Unknown probe mode: 9"});
}
