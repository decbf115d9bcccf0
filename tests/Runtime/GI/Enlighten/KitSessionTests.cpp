/*
 * Runs a session on data loaded from disk and checks that its update manager can be replaced by
 * one with another worker count while systems, probe sets and settings carry over. The fixture
 * writes two systems and a probe set, loads them into the store and acts as the session's atlas
 * host itself. A solve sends and commits an environment, updates and flushes the manager, then
 * reads the probe output. The test compares such results from before and after the replacement.
 */
#include "GIDataFixture.h"

#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIKitSession.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/GIWorkerCount.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "tests/platform/gikit/KitFixture.h"

#include <gtest/gtest.h>

using namespace gitest;

namespace
{
const Id kFloor = MakeId(0x3f, 1);
const Id kWall = MakeId(0x3f, 2);
const Id kProbes = MakeId(0x51);
const Hash128 kEnvironment = {{0, 8}};

class GIKitSessionTest : public GIDataTest, public IAtlasHost
{
protected:
    // Order matters here: the data files must exist before the store loads them, and the loads are
    // committed before a test uses them. The output gets room for the two probes described above,
    // and the final Take drops whatever setup logged, so the log checks start from nothing.
    GIKitSessionTest()
    {
        PutSystem(RowSystem(kFloor, 3));
        PutSystem(RowSystem(kWall, 2));
        ProbeSetDescription probes;
        probes.id = kProbes;
        probes.positions = {{0, 1, 0, 1}, {1, 1, 0, 1}};
        probes.systems = {kFloor};
        probes.weights = {{0, 0, 0, 1.0f}, {1, 0, 1, 1.0f}};
        PutProbeSet(probes);
        for (const Id& id : {kFloor, kWall})
            EXPECT_TRUE(store.LoadSystem(directory, HashOf(id)));
        EXPECT_TRUE(store.LoadProbeSet(directory, HashOf(kProbes)));
        store.CommitPending();
        session.ProbeSets().ResizeOutput(2, nullptr);
        log.Take();
    }

    const EnlightenSceneMapping& GetSceneMapping() override { return mapping; }
    GIAtlasMap& GetAtlases() override { return atlases; }
    const gikit::GeoRGBXTexture* GetDirectionality(const Hash128&) override { return nullptr; }

    // Solves once under a uniform environment of that level; the red constant
    // term of each probe.
    std::vector<float> ProbesAfterASolve(float level)
    {
        // The manager is fetched on each call because the session replaces it when the worker
        // count changes; a pointer kept from an earlier solve would refer to the old one.
        GIUpdateManager& manager = *session.GetUpdateManager();
        std::vector<float> cube = UniformCube(2, level, level, level);
        manager.SetEnvironment(gikit::GeoGuid::FromBytes(&kEnvironment), 2, cube.data());
        manager.CommitEnvironment();
        manager.Update();
        // The manager works with worker threads, so it is flushed before the output is read.
        manager.Flush();
        RealtimeProbeData output = session.ProbeSets().GetOutput();
        std::vector<float> red;
        // Coefficients lie probe after probe, kFloatsPerProbe floats each, and the first float of
        // each block is the value kept.
        for (size_t probe = 0; probe < output.entryCount; ++probe)
            red.push_back(output.coefficients[probe * GIProbeSetRoster::kFloatsPerProbe]);
        return red;
    }

    // The one known probe set starts at output index 0; for any other hash the answer is -1.
    static int32_t FirstProbe(const Hash128& hash) { return hash == HashOf(kProbes) ? 0 : -1; }

    EnlightenSceneMapping mapping;
    GIAtlasMap atlases;
    OrvexGPUTextureAllocator textures;
    RadiosityDataStore store;
    // Declared last because it is built from the store, this fixture and the texture allocator:
    // members are constructed in declaration order and destroyed in reverse, so the session goes
    // before what it refers to.
    GIKitSession session{store, *this, textures, kEnvironment};
};
} // namespace

TEST_F(GIKitSessionTest, ANewWorkerCountRebuildsTheManagerWithEverythingLoaded)
{
    EXPECT_FALSE(session.FollowWorkerCount(4, nullptr, &FirstProbe))
        << "nothing to follow before a manager exists";

    // The inputs 8 and 0 come out as a single worker, which the console line below confirms.
    const int oneWorker = ComputeGIWorkerCount(8, 0);
    session.RecreateUpdateManager(oneWorker, nullptr, &FirstProbe);
    session.GetUpdateManager()->Flush();
    EXPECT_NE(log.TakeConsoleText().find("Setting up 1 worker threads for Enlighten.\n"), std::string::npos);
    EXPECT_EQ(session.Systems().Systems().size(), 2u);
    EXPECT_EQ(session.ProbeSets().ProbeSets().size(), 1u);
    EXPECT_EQ(session.Solver().GetRecord().mode, 2) << "settings sent with the manager";
    // The resend request is one-shot: the first call reports it and clears it, so the second
    // returns false.
    EXPECT_TRUE(session.TakeEnvironmentResend());
    EXPECT_FALSE(session.TakeEnvironmentResend());
    const std::vector<float> first = ProbesAfterASolve(0.5f);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_GT(first[0], 0.0f);
    EXPECT_GT(first[1], 0.0f);

    // The same count again leaves the manager alone and raises no new resend request.
    EXPECT_FALSE(session.FollowWorkerCount(oneWorker, nullptr, &FirstProbe));
    EXPECT_FALSE(session.TakeEnvironmentResend());

    // The inputs 3 and 100 give three workers, a count that differs from the current one and so
    // forces a rebuild.
    const int allWorkers = ComputeGIWorkerCount(3, 100);
    ASSERT_TRUE(session.FollowWorkerCount(allWorkers, nullptr, &FirstProbe));
    session.GetUpdateManager()->Flush();
    EXPECT_NE(log.TakeConsoleText().find("Setting up 3 worker threads for Enlighten.\n"), std::string::npos);
    EXPECT_EQ(session.Systems().Systems().size(), 2u);
    EXPECT_NE(session.Systems().FindSystem(HashOf(kWall)), nullptr);
    EXPECT_EQ(session.ProbeSets().ProbeSets().size(), 1u);
    EXPECT_TRUE(session.TakeEnvironmentResend());
    // A dimmer environment must reach both probes through the new manager.
    const std::vector<float> second = ProbesAfterASolve(0.25f);
    ASSERT_EQ(second.size(), 2u);
    // Halving the level from 0.5 to 0.25 makes stale output visible: values left from the first
    // solve would be equal, not smaller.
    EXPECT_LT(second[0], first[0]);
    EXPECT_LT(second[1], first[1]);
    EXPECT_NE(store.FindSystem(HashOf(kFloor)), nullptr) << "recreation keeps the data";
    EXPECT_TRUE(log.Take().empty());
}
