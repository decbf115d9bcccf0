/*
 * Checks that the roster keeps three things in step: its own list of systems, the systems the
 * kit's update manager holds, and the data in the store. The fixture loads two small systems into
 * the store, and each test then builds a roster over it and creates the update manager. The kit's
 * side is read back through cluster counts, which differ between the two systems so that a mix-up
 * shows. The list of added systems and the log are emptied when taken, so each check sees what
 * happened since the one before.
 */
#include "GIDataFixture.h"

#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GISystemRoster.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "platform/gikit/KitMemory.h"

#include <gtest/gtest.h>

using namespace gitest;

namespace
{
const Id kFloor = MakeId(0x3f, 1);
const Id kWall = MakeId(0x3f, 2);
const Id kMissing = MakeId(0x3f, 3);
const Hash128 kEnvironment = {{0, 8}};

// The scene mapping names no atlas, so the systems write into no texture: the
// roster's bookkeeping is what is looked at here.
class SystemRosterTest : public GIDataTest, public IAtlasHost
{
protected:
    // The floor has three clusters and the wall two. Loaded systems are committed before a test
    // runs, and the log is emptied so that later checks hold the roster's messages alone.
    SystemRosterTest()
    {
        PutSystem(RowSystem(kFloor, 3));
        PutSystem(RowSystem(kWall, 2));
        for (const Id& id : {kFloor, kWall})
            EXPECT_TRUE(store.LoadSystem(directory, HashOf(id)));
        store.CommitPending();
        log.Take();
    }

    const EnlightenSceneMapping& GetSceneMapping() override { return mapping; }
    GIAtlasMap& GetAtlases() override { return atlases; }
    const gikit::GeoRGBXTexture* GetDirectionality(const Hash128&) override { return nullptr; }

    static GuidSet Wanted(std::initializer_list<Id> ids)
    {
        GuidSet wanted;
        for (const Id& id : ids)
            wanted.Insert(HashOf(id));
        return wanted;
    }

    // Clusters the kit's worker holds for the system: 0 when it does not know it.
    int KitClusters(GISystemRoster& roster, const Id& id)
    {
        // The copy is requested from the manager and may be read only after the flush. The values
        // buffer then belongs to the caller, who frees it under the kit's own tag; the count is a
        // plain member and outlives it.
        gikit::MultithreadCpuUpdateManager::InputLightingCopy copy;
        roster.GetUpdateManager()->CopyInputLighting(gikit::GeoGuid::FromBytes(id.data()), copy);
        roster.GetUpdateManager()->Flush();
        gikit::Free(copy.values, "inputBuffer");
        return copy.clusterCount;
    }

    EnlightenSceneMapping mapping;
    GIAtlasMap atlases;
    OrvexGPUTextureAllocator textures;
    RadiosityDataStore store;
};
} // namespace

TEST_F(SystemRosterTest, AddsTheWantedLoadedSystemsAndReportsThoseWithoutData)
{
    GISystemRoster roster(store, *this, textures, kEnvironment);
    roster.CreateUpdateManager(1);
    EXPECT_EQ(roster.Systems().size(), 2u) << "a new manager takes every loaded system";
    EXPECT_EQ(roster.TakeAddedSystems().size(), 2u);

    // One wanted system is already in the roster, one has no data, and the loaded wall is left
    // out, so a single call covers keeping, reporting and removing.
    GuidSet wanted = Wanted({kFloor, kMissing});
    roster.Synchronise(wanted, false);
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Error adding Enlighten system data: " +
                                       Hash128ToString(HashOf(kMissing)) + ". RadiosityData is missing."});
    EXPECT_EQ(roster.Systems().size(), 1u);
    EXPECT_NE(roster.FindSystem(HashOf(kFloor)), nullptr);
    EXPECT_EQ(roster.FindSystem(HashOf(kWall)), nullptr);
    EXPECT_EQ(roster.GetRadiosityHash(HashOf(kWall)), Hash128());
    EXPECT_EQ(roster.GetRadiosityHash(HashOf(kFloor)), HashOf(kFloor));
    EXPECT_EQ(KitClusters(roster, kFloor), 3);
    EXPECT_EQ(KitClusters(roster, kWall), 0) << "removed from the kit";
    EXPECT_NE(store.FindSystem(HashOf(kWall)), nullptr) << "kept without unloading";
    // The floor was in the roster before the call, so keeping it does not count as adding it.
    EXPECT_TRUE(roster.TakeAddedSystems().empty());
    EXPECT_TRUE(atlases.empty()) << "no mapped atlas, no atlas entry";

    GuidSet onlyWall = Wanted({kWall});
    // The wall can come back without a new load because the first call left its data in the store.
    // The true flag makes this call drop the floor's data as well.
    roster.Synchronise(onlyWall, true);
    EXPECT_EQ(store.FindSystem(HashOf(kFloor)), nullptr) << "unloaded with its removal";
    EXPECT_EQ(roster.TakeAddedSystems(), std::vector<Hash128>{HashOf(kWall)});
    EXPECT_EQ(KitClusters(roster, kWall), 2);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(SystemRosterTest, ANewWorkerCountRebuildsTheManagerWithEveryLoadedSystem)
{
    GISystemRoster roster(store, *this, textures, kEnvironment);
    roster.CreateUpdateManager(1);
    roster.GetUpdateManager()->Flush();
    EXPECT_NE(log.TakeConsoleText().find("Setting up 1 worker threads for Enlighten.\n"), std::string::npos);
    ASSERT_NE(roster.FindSystem(HashOf(kFloor)), nullptr);
    // Drops the first manager's additions, so the count further down holds those of the rebuild
    // alone.
    roster.TakeAddedSystems();

    roster.CreateUpdateManager(3);
    EXPECT_EQ(roster.GetWorkerCount(), 3);
    EXPECT_EQ(roster.Systems().size(), 2u);
    EXPECT_EQ(roster.TakeAddedSystems().size(), 2u) << "their albedo must be sent again";
    EXPECT_EQ(KitClusters(roster, kFloor), 3);
    EXPECT_EQ(KitClusters(roster, kWall), 2);
    EXPECT_NE(store.FindSystem(HashOf(kFloor)), nullptr) << "recreation keeps the data";
    EXPECT_NE(log.TakeConsoleText().find("Setting up 3 worker threads for Enlighten.\n"), std::string::npos);
    EXPECT_TRUE(log.Take().empty());
}
