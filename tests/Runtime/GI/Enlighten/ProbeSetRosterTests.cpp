/*
 * Tests how probe sets join the lighting kit, where in the shared coefficient buffer they write,
 * and how they leave again. The fixture writes one floor system and one probe set to disk, loads
 * and commits both, and lights them with a uniform environment. Each test then sizes the output
 * buffer, synchronises the roster with a set of wanted hashes and, where output matters, solves
 * and looks at which probes are lit. The fixture also acts as the atlas host that the system
 * roster needs.
 */
#include "GIDataFixture.h"

#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIProbeSetRoster.h"
#include "Runtime/GI/Enlighten/GISystemRoster.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "tests/platform/gikit/KitFixture.h"

#include <gtest/gtest.h>

using namespace gitest;

namespace
{
const Id kFloor = MakeId(0x3f, 1);
const Id kProbes = MakeId(0x51);
const Id kMissingProbes = MakeId(0x52);
const Hash128 kEnvironment = {{0, 8}};

// Each of the three probes has a full-weight entry on the floor, so after a solve all three must
// be lit. The tests read the set's position in the buffer from that.
ProbeSetDescription ThreeLitProbes()
{
    ProbeSetDescription probes;
    probes.id = kProbes;
    probes.positions = {{0, 1, 0, 1}, {1, 1, 0, 1}, {2, 1, 0, 1}};
    probes.systems = {kFloor};
    probes.weights = {{0, 0, 0, 1.0f}, {1, 0, 1, 1.0f}, {2, 0, 2, 1.0f}};
    return probes;
}

// One floor system lit by a uniform environment and one probe set that sees
// it; the light probes are stood in for by the first-probe lookup.
class ProbeSetRosterTest : public GIDataTest, public IAtlasHost
{
protected:
    // The order matters: files are written before they are loaded, loaded data is committed before
    // the rosters use it, and the update manager exists before Manager() dereferences it. The log
    // is emptied last so that tests can expect no messages of their own.
    ProbeSetRosterTest()
    {
        PutSystem(RowSystem(kFloor, 3));
        PutProbeSet(ThreeLitProbes());
        EXPECT_TRUE(store.LoadSystem(directory, HashOf(kFloor)));
        EXPECT_TRUE(store.LoadProbeSet(directory, HashOf(kProbes)));
        store.CommitPending();
        systems.CreateUpdateManager(2);
        std::vector<float> cube = UniformCube(2, 0.5f, 0.5f, 0.5f);
        Manager().SetEnvironment(gikit::GeoGuid::FromBytes(&kEnvironment), 2, cube.data());
        Manager().CommitEnvironment();
        log.Take();
    }
    // Runs before any member is destroyed, so the sets are removed while the update manager held
    // by systems still exists.
    ~ProbeSetRosterTest() override { probeSets.RemoveEvery(Manager()); }

    const EnlightenSceneMapping& GetSceneMapping() override { return mapping; }
    GIAtlasMap& GetAtlases() override { return atlases; }
    const gikit::GeoRGBXTexture* GetDirectionality(const Hash128&) override { return nullptr; }

    gikit::MultithreadCpuUpdateManager& Manager() { return *systems.GetUpdateManager(); }

    GIProbeSetRoster::FirstProbeLookup FirstProbeAt(int32_t first)
    {
        // Stands for the light probes' table: it knows kProbes only and answers -1 for every other
        // hash, whatever first is.
        return [first](const Hash128& hash) { return hash == HashOf(kProbes) ? first : -1; };
    }

    // Flush comes last because the tests read the output buffer directly afterwards.
    void Solve()
    {
        Manager().Refresh(-1);
        Manager().Update();
        Manager().Flush();
    }

    // Indices of the probes whose first red coefficient is lit.
    std::vector<int> LitProbes()
    {
        std::vector<int> lit;
        RealtimeProbeData output = probeSets.GetOutput();
        // Each probe takes kFloatsPerProbe consecutive floats, so this index reaches the first
        // coefficient of each one.
        for (size_t probe = 0; probe < output.entryCount; ++probe)
            if (output.coefficients[probe * GIProbeSetRoster::kFloatsPerProbe] > 0.0f)
                lit.push_back(int(probe));
        return lit;
    }

    EnlightenSceneMapping mapping;
    GIAtlasMap atlases;
    OrvexGPUTextureAllocator textures;
    // Declared ahead of both rosters, which are built from it. Members are destroyed in reverse
    // order, so the store also outlives them.
    RadiosityDataStore store;
    GISystemRoster systems{store, *this, textures, kEnvironment};
    GIProbeSetRoster probeSets{store, kEnvironment};
};
} // namespace

TEST_F(ProbeSetRosterTest, AProbeSetWritesFromItsFirstProbeAndFollowsAResizedBuffer)
{
    // Five probes with the set starting at 2: its three probes take 2, 3 and 4, ending exactly at
    // the end of the buffer.
    probeSets.ResizeOutput(5, &Manager());
    GuidSet wanted;
    wanted.Insert(HashOf(kProbes));
    probeSets.Synchronise(wanted, FirstProbeAt(2), Manager(), false);
    EXPECT_EQ(probeSets.ProbeSets().size(), 1u);
    Solve();
    EXPECT_EQ(LitProbes(), (std::vector<int>{2, 3, 4}));

    // The light probes grew and the set moved: it must write into the new
    // buffer at its new place, never through its old position.
    probeSets.ResizeOutput(7, &Manager());
    EXPECT_EQ(probeSets.GetOutputProbeCount(), 7u);
    EXPECT_TRUE(LitProbes().empty()) << "zero-filled";
    // The same wanted set with a new first probe: 4 + 3 = 7 fills the resized buffer to its end. A
    // set that kept its old place would light 2, 3 and 4.
    probeSets.Synchronise(wanted, FirstProbeAt(4), Manager(), false);
    Solve();
    EXPECT_EQ(LitProbes(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ProbeSetRosterTest, UnlistedProbeSetsAreSkippedSilentlyAndThoseWithoutDataAreReported)
{
    probeSets.ResizeOutput(3, &Manager());
    GuidSet wanted;
    wanted.Insert(HashOf(kProbes));
    // The set's data is loaded, but the lookup answers -1, so it has no place in the buffer and is
    // left out without a message.
    probeSets.Synchronise(wanted, FirstProbeAt(-1), Manager(), false);
    EXPECT_EQ(probeSets.ProbeSets().size(), 0u);
    EXPECT_TRUE(log.Take().empty());

    GuidSet missing;
    missing.Insert(HashOf(kMissingProbes));
    // The lookup answers -1 for this hash too, yet a message is expected: absent data is reported
    // whether or not the set has a place.
    probeSets.Synchronise(missing, FirstProbeAt(0), Manager(), false);
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Error adding Enlighten probeset " +
                                       Hash128ToString(HashOf(kMissingProbes)) + ": Data not available."});

    probeSets.Synchronise(wanted, FirstProbeAt(0), Manager(), false);
    ASSERT_EQ(probeSets.ProbeSets().size(), 1u);
    GuidSet none;
    // An empty wanted set removes the probe set, and passing true as the last argument also drops
    // its data from the store.
    probeSets.Synchronise(none, FirstProbeAt(0), Manager(), true);
    EXPECT_EQ(probeSets.ProbeSets().size(), 0u);
    EXPECT_EQ(store.FindProbeSet(HashOf(kProbes)), nullptr) << "unloaded with its removal";
}
