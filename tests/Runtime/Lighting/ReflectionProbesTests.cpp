/*
 * Drives the reflection probe manager through simulated frames and checks its request queues, the
 * pool of capture slots, the probe data records and the render textures. A render is split into
 * face, filter and finish steps. A time-sliced probe has these queued one per frame, while an
 * unsliced one is done in a single pass. The manager reads the frame number and the realtime
 * switch through a callback that returns s_Frame, and NextFrame runs an update before advancing
 * the number. Registered probes are held by address, so each must stay alive until it is removed
 * or the manager is gone.
 */
#include "LightingTestFixture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Lighting/ReflectionProbeTextures.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace
{
// Static so that the frame source, a lambda without captures, can read it. SetUp resets it, so
// frame numbers do not carry over from test to test.
ReflectionProbeFrame s_Frame;

class ReflectionProbesTest : public LightingTest
{
protected:
    // Captures render with the probe camera.
    void RegisterTestClasses() override
    {
        LightingTest::RegisterTestClasses();
        RegisterCameraClasses();
    }
    void SetUp() override
    {
        LightingTest::SetUp();
        caps->hasRenderTextures = true;
        caps->hasRenderToCubemap = true;
        caps->maxRenderTextureSize = 1024;
        caps->npotRenderTextureSupport = 2;
        caps->hasMipmappedRenderTargets = true;
        for (int format : {kRTFormatARGB32, kRTFormatARGBHalf})
            caps->supportsRenderTextureFormat[format] = true;
        s_Frame = ReflectionProbeFrame{1, true};
        SetReflectionProbeFrameSource([] { return s_Frame; });
    }
    void TearDown() override
    {
        // The source is withdrawn before the base fixture destroys the manager.
        SetReflectionProbeFrameSource(nullptr);
        LightingTest::TearDown();
    }

    static ReflectionProbe RealtimeProbe(int32_t slicing)
    {
        ReflectionProbe probe;
        probe.mode = kReflectionProbeRealtime;
        // With this refresh mode an update queues the probe by itself. Tests that want to do all
        // the scheduling by hand set it to 0.
        probe.refreshMode = 1;
        probe.timeSlicingMode = slicing;
        return probe;
    }
    // One frame of the player: the update after the off-screen cameras.
    void NextFrame()
    {
        // The update sees the current number and the increment follows, so the first call in a
        // test runs as frame 1.
        GetReflectionProbes().Update();
        ++s_Frame.frameCount;
    }
    ReflectionProbes& Manager() { return GetReflectionProbes(); }
    // Probes that stay registered outlive the manager, which TearDown destroys.
    ReflectionProbe& Keep(const ReflectionProbe& probe) { return m_Kept.emplace_back(probe); }

    ScopedGraphicsCaps caps;

private:
    // A deque, because adding at the end leaves references to earlier elements valid. With a
    // vector, a second Keep could move the first probe and break both the test's reference and the
    // manager's pointer.
    std::deque<ReflectionProbe> m_Kept;
};

// A program that links the lighting library but registers no camera class.
class ReflectionProbesWithoutCameraTest : public ReflectionProbesTest
{
protected:
    // Skips the parent's version and calls LightingTest directly, since the parent would register
    // the camera classes.
    void RegisterTestClasses() override { LightingTest::RegisterTestClasses(); }
};
} // namespace

TEST_F(ReflectionProbesWithoutCameraTest, ProbesRenderWithoutCapturingWhenThereIsNoCameraClass)
{
    EXPECT_EQ(Manager().GetProbeCamera(), nullptr);
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeNoTimeSlicing));
    probe.resolution = 16;
    Manager().AddProbe(probe);
    NextFrame();
    EXPECT_TRUE(probe.realtimeTextureValid) << "the render completes, with nothing captured";
    dynamic_array<Object*> gameObjects;
    // Searches every game object by name, to catch one made to carry the probe camera and left
    // behind when the camera could not be added.
    FindObjectsOfClassID(ClassID::GameObject, gameObjects, false);
    size_t leftOver = 0;
    for (Object* object : gameObjects)
        leftOver += std::string(static_cast<GameObject*>(object)->GetName()) == "Reflection Probes Camera";
    EXPECT_EQ(leftOver, 0u) << "no camera-less game object is kept";
}

TEST_F(ReflectionProbesTest, TimeSlicedProbesTakeTurnsOneStepPerFrame)
{
    ReflectionProbe& first = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    ReflectionProbe& second = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    Manager().AddProbe(first);
    Manager().AddProbe(second);

    // All faces at once takes three steps: faces, filter and finish. The first probe uses frames 1
    // to 3 and the second frames 4 to 6, hence the last render frames of 3 and 6.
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

    // A reference to the live queue, so the size checks further down see requests added later.
    const dynamic_array<ProbeRenderRequest>& queue = Manager().GetTimeSlicedRequests();
    ASSERT_EQ(queue.size(), 8u);
    for (uint32_t face = 0; face < 6; ++face)
    {
        // Each request carries a single face bit: 1, 2, 4, 8, 16 and 32. Filter and finish follow,
        // which makes eight.
        EXPECT_EQ(queue[face].faceMask, 1u << face);
        EXPECT_EQ(queue[face].type, kProbeRenderFaces);
    }
    EXPECT_EQ(queue[6].type, kProbeFilter);
    EXPECT_EQ(queue[7].type, kProbeFinish);

    // Already scheduled: the stored render id, nothing queued.
    s_Frame.frameCount = 9;
    EXPECT_EQ(Manager().ScheduleProbeRender(probe, kProbeIndividualFaces, false), 1);
    EXPECT_EQ(queue.size(), 8u);
    // Forcing starts a new render, whose id is the current frame, 9. Its three steps are added
    // behind the eight already queued, which gives 11.
    EXPECT_EQ(Manager().ScheduleProbeRender(probe, kProbeAllFacesAtOnce, true), 9);
    EXPECT_EQ(queue.size(), 11u);
}

TEST_F(ReflectionProbesTest, AForcedRescheduleGivesTheCaptureSlotBack)
{
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    // The probe is not refreshed on its own, so the requests in the queue are just those scheduled
    // below.
    probe.refreshMode = 0;
    Manager().AddProbe(probe);
    Manager().ScheduleProbeRender(probe, kProbeAllFacesAtOnce, false);
    Manager().ProcessRequests(); // the faces step takes a slot
    ASSERT_NE(probe.captureSlot, nullptr);
    ProbeCaptureSlot* slot = probe.captureSlot;

    // Forcing abandons the render in progress. The slot it had taken must be released here, or it
    // would stay marked as in use.
    Manager().ScheduleProbeRender(probe, kProbeAllFacesAtOnce, true);
    EXPECT_EQ(probe.captureSlot, nullptr);
    EXPECT_TRUE(slot->free);
    // A probe of the same format now reuses it instead of growing the pool.
    ReflectionProbe& other = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    other.refreshMode = 0;
    Manager().AddProbe(other);
    Manager().ScheduleProbeRender(other, kProbeNoTimeSlicing, false);
    // Immediate requests run before the time-sliced step, so this render has finished and returned
    // the slot by the time the first probe's queue gets its turn. One slot is enough for both.
    Manager().ProcessRequests();
    EXPECT_EQ(Manager().GetCaptureSlots().size(), 1u);
    EXPECT_TRUE(other.realtimeTextureValid);
    EXPECT_FALSE(other.scheduled);
}

TEST_F(ReflectionProbesTest, ALeavingProbeTakesItsRequestsAlong)
{
    // Held by a unique_ptr and not through Keep, because the test destroys this probe while the
    // manager is still running.
    auto leaving = std::make_unique<ReflectionProbe>(RealtimeProbe(kProbeIndividualFaces));
    ReflectionProbe& staying = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    Manager().AddProbe(*leaving);
    Manager().AddProbe(staying);
    Manager().ScheduleProbeRender(*leaving, kProbeIndividualFaces, false);
    Manager().ScheduleProbeRender(staying, kProbeAllFacesAtOnce, false);
    leaving->timeSlicingMode = kProbeNoTimeSlicing;
    Manager().ScheduleProbeRender(*leaving, kProbeNoTimeSlicing, true);
    Manager().ProcessRequests(); // the immediate render, then the leaving probe's first face
    // Puts a fresh immediate request beside the time-sliced ones still waiting, so the removal
    // below has entries to clear in both queues.
    Manager().ScheduleProbeRender(*leaving, kProbeNoTimeSlicing, true);
    ASSERT_EQ(Manager().GetImmediateRequestCount(), 1u);

    Manager().RemoveProbe(*leaving);
    leaving.reset(); // under ASan, any request still pointing at it would be caught below
    EXPECT_EQ(Manager().GetImmediateRequestCount(), 0u);
    for (const ProbeRenderRequest& request : Manager().GetTimeSlicedRequests())
        EXPECT_EQ(request.probe, &staying);
    // Three frames finish the staying probe. In the fourth it is queued again and may hold a slot,
    // which is why the check below accepts a slot that is its own.
    for (int frame = 0; frame < 4; ++frame)
        NextFrame();
    EXPECT_TRUE(staying.realtimeTextureValid);
    // The leaving probe's slot went back to the pool.
    for (ProbeCaptureSlot* slot : Manager().GetCaptureSlots())
        EXPECT_TRUE(slot->free || slot == staying.captureSlot);
}

// Stands for a script that disables the probe while the probe camera renders.
ReflectionProbe* s_RemovedOnRender = nullptr;
void RemoveProbeOnRender(void*)
{
    // The pointer is cleared before the removal, so a later camera render does not remove the
    // probe a second time. A null pointer afterwards also proves that the callback ran.
    if (ReflectionProbe* probe = std::exchange(s_RemovedOnRender, nullptr))
        GetReflectionProbes().RemoveProbe(*probe);
}

TEST_F(ReflectionProbesTest, AProbeItsOwnCaptureRemovesIsLeftUnfinished)
{
    // The callback only unregisters this probe and does not destroy it, so its fields can still be
    // read afterwards.
    auto leaving = std::make_unique<ReflectionProbe>(RealtimeProbe(kProbeNoTimeSlicing));
    leaving->refreshMode = 0;
    leaving->type = kReflectionProbePlanar; // its one view renders the probe camera alone
    Manager().AddProbe(*leaving);
    Manager().ScheduleProbeRender(*leaving, kProbeNoTimeSlicing, false);
    s_RemovedOnRender = leaving.get();
    CreateRenderManager();
    GetGlobalCallbacks().cameraRender.Register(&RemoveProbeOnRender);
    Manager().ProcessRequests();
    // Unregistered before the assertions, since a failing ASSERT returns at once and would leave
    // the callback in place for later tests.
    GetGlobalCallbacks().cameraRender.Unregister(&RemoveProbeOnRender);
    DestroyRenderManager();

    ASSERT_EQ(s_RemovedOnRender, nullptr) << "the capture rendered";
    EXPECT_FALSE(leaving->realtimeTextureValid);
    EXPECT_EQ(leaving->realtimeTexture, 0) << "no texture is made for a probe that is gone";
    // The removal happened in the middle of the capture, so the slot in use must have been handed
    // back and the probe's pointer to it cleared.
    EXPECT_EQ(leaving->captureSlot, nullptr);
    for (ProbeCaptureSlot* slot : Manager().GetCaptureSlots())
        EXPECT_TRUE(slot->free);
}

TEST_F(ReflectionProbesTest, SwitchedOffRealtimeProbesKeepTheirQueue)
{
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeAllFacesAtOnce));
    Manager().AddProbe(probe);
    s_Frame.realtimeProbesEnabled = false;
    for (int frame = 0; frame < 5; ++frame)
        NextFrame();
    // The first update queues the three steps and none is processed. The later updates add
    // nothing, since the probe is already scheduled, so five frames still leave three requests.
    EXPECT_EQ(Manager().GetTimeSlicedRequests().size(), 3u);
    EXPECT_FALSE(probe.realtimeTextureValid);
    s_Frame.realtimeProbesEnabled = true;
    // The queue resumes where it stopped: three frames for three steps.
    for (int frame = 0; frame < 3; ++frame)
        NextFrame();
    EXPECT_TRUE(probe.realtimeTextureValid);
}

TEST_F(ReflectionProbesTest, RecordsFollowTheRegisteredOrder)
{
    ReflectionProbe& cube = Keep(ReflectionProbe());
    cube.boxOffset = Vector3f(1, 2, 3);
    // The negative width checks that the size is made positive: the extents expected below are
    // half the absolute size, (2, 1, 3).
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

    // Cube and planar probes are numbered separately, each from 0 in order of registration. The
    // unknown type gets -1 and uses up no number, so the second cube is 1.
    EXPECT_EQ(cube.dataIndex, 0);
    EXPECT_EQ(planar.dataIndex, 0);
    EXPECT_EQ(unknownType.dataIndex, -1);
    EXPECT_EQ(secondCube.dataIndex, 1);
    ASSERT_EQ(Manager().GetCubeProbeBoxes().size(), 2u);
    EXPECT_EQ(Manager().GetCubeProbeBoxes()[0].center, Vector3f(1, 2, 3));
    EXPECT_EQ(Manager().GetCubeProbeBoxes()[0].extents, Vector3f(2, 1, 3));
    EXPECT_EQ(Manager().GetCubeProbeData()[0].importance, 7);
    // The flag is stored in the record as a float, 1.0 for on.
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

TEST_F(ReflectionProbesTest, ProbeTexturesFollowTheProbesFormatShapeAndTheDevicesMipSupport)
{
    struct Case
    {
        bool hdr;
        int32_t type;
        bool linear;
        int shaderLevel;
        int format, dimension;
        bool sRGB, mipmapped;
        int filter;
    };
    // HDR picks the half-float format and is not marked sRGB even in linear colour space. Without
    // HDR, sRGB reading follows the colour space: on for linear, off otherwise. The last case
    // lowers the shader level to 20, which turns mipmaps off and changes the filter from 2 to 1.
    const Case cases[] = {
        {true, kReflectionProbeCube, true, 30, kRTFormatARGBHalf, 4, false, true, 2},
        {false, kReflectionProbeCube, true, 30, kRTFormatARGB32, 4, true, true, 2},
        {false, kReflectionProbeCube, false, 30, kRTFormatARGB32, 4, false, true, 2},
        {false, kReflectionProbePlanar, false, 20, kRTFormatARGB32, 2, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hdr " << c.hdr << " type " << c.type << " linear " << c.linear
                                        << " shader level " << c.shaderLevel);
        // The colour space is set either way in every round, because the linear setting of an
        // earlier case would otherwise remain.
        if (c.linear)
            UseLinearColorSpace();
        else
            SetPlayerSettingsColorSpaceSource(nullptr);
        caps->shaderLevel = c.shaderLevel;
        // The question takes no probe, so the answer rests on the device's capabilities and not on
        // the probe's type.
        EXPECT_EQ(UseMipmappedProbeTextures(), c.mipmapped);
        ReflectionProbe probe;
        probe.name = "Probe";
        probe.hdr = c.hdr;
        probe.type = c.type;
        probe.resolution = 64;
        // Capturing starts before the texture is created, so a message logged during creation
        // fails the test.
        LogCapture log;
        RenderTexture& texture = *CreateProbeRenderTexture(probe);
        EXPECT_TRUE(log.TakeMessages().empty());
        EXPECT_TRUE(texture.IsCreated());
        EXPECT_EQ(texture.GetHideFlags(), 61u);
        EXPECT_STREQ(texture.GetName(), "Probe");
        EXPECT_EQ(texture.GetDataWidth(), 64);
        EXPECT_EQ(texture.GetDataHeight(), 64);
        EXPECT_EQ(texture.GetColorFormat(), c.format);
        EXPECT_EQ(texture.GetDepthFormat(), 0);
        EXPECT_EQ(texture.GetDimension(), c.dimension);
        EXPECT_EQ(texture.GetSRGBReadWrite(), c.sRGB);
        EXPECT_EQ(texture.GetMipMap(), c.mipmapped);
        EXPECT_FALSE(texture.GetGenerateMips());
        EXPECT_EQ(texture.GetSettings().m_FilterMode, c.filter);
        EXPECT_EQ(texture.GetSettings().m_Aniso, 0);
    }
}

TEST_F(ReflectionProbesTest, ACompletedRealtimeRenderShowsTheProbesOwnRenderTexture)
{
    ReflectionProbe& probe = Keep(RealtimeProbe(kProbeNoTimeSlicing));
    probe.resolution = 32;
    Manager().AddProbe(probe);
    // The records are built by hand here, before any frame has run, to see the texture of a probe
    // that has not been rendered yet.
    Manager().RebuildProbeData();
    EXPECT_EQ(Manager().GetCubeProbeData()[0].textureID, static_cast<int32_t>(GetBuiltinBlackCubeTextureID()))
        << "black until the first render completes";

    NextFrame();
    ASSERT_EQ(Manager().GetCaptureSlots().size(), 1u);
    const ProbeCaptureSlot& slot = *Manager().GetCaptureSlots()[0];
    // The slot is back in the pool once the render is finished, but it keeps its two textures for
    // the next probe.
    EXPECT_TRUE(slot.free);
    RenderTexture* capture = slot.capture.Dereference();
    RenderTexture* convolution = slot.convolution.Dereference();
    RenderTexture* realtime = PPtr<RenderTexture>(probe.realtimeTexture).Dereference();
    ASSERT_NE(capture, nullptr);
    ASSERT_NE(convolution, nullptr);
    ASSERT_NE(realtime, nullptr);
    EXPECT_NE(capture, convolution);
    for (RenderTexture* texture : {capture, convolution, realtime})
    {
        EXPECT_EQ(texture->GetDimension(), 4);
        EXPECT_EQ(texture->GetDataWidth(), 32);
    }
    // The record now names the realtime texture without another rebuild by the test, so the frame
    // itself updated it.
    EXPECT_EQ(Manager().GetCubeProbeData()[0].textureID, static_cast<int32_t>(realtime->GetTextureID()));

    // Later renders reuse the probe's texture and the pooled slot.
    NextFrame();
    EXPECT_EQ(PPtr<RenderTexture>(probe.realtimeTexture).Dereference(), realtime);
    EXPECT_EQ(Manager().GetCaptureSlots().size(), 1u);
    // The pooled textures go with the manager; the probe keeps its own.
    const int32_t captureID = capture->GetInstanceID();
    DestroyReflectionProbes();
    EXPECT_EQ(PPtr<RenderTexture>(captureID).Dereference(), nullptr);
    EXPECT_EQ(PPtr<RenderTexture>(probe.realtimeTexture).Dereference(), realtime);
    // TearDown destroys the manager, so one is created again for it.
    CreateReflectionProbes();
}
