/*
 * Tests loading precomputed lighting data from disk into the store, and how the single chunk
 * readers treat damaged files. Loaded data is first pending and counts as loaded only after
 * CommitPending; the unload calls then keep just what a given set names. The failure tests write a
 * good system or probe set, replace or remove one file, and compare the complete list of messages
 * with the one expected. What survives differs by case: a system may keep part of its data, while
 * a probe set goes entirely.
 */
#include "GIDataFixture.h"

#include "Runtime/GI/Enlighten/FloatGrid.h"
#include "Runtime/GI/Enlighten/GIChunkReaders.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "platform/gikit/GeoRGBXTexture.h"

using namespace gitest;

namespace
{
const Id kFloor = MakeId(0x3f, 1);
const Id kWall = MakeId(0x3f, 2);
const Id kProbes = MakeId(0x51);

ProbeSetDescription ThreeProbes()
{
    ProbeSetDescription probes;
    probes.id = kProbes;
    probes.positions = {{0, 1, 0, 1}, {1, 1, 0, 1}, {2, 1, 0, 1}};
    probes.systems = {kFloor};
    probes.weights = {{0, 0, 1, 0.5f}};
    return probes;
}

// The reader's exact text, including its newline. Tests compare whole message lists with it, so
// one extra message fails them too.
std::string FailedReading(const std::string& name)
{
    return "Failed reading from: '" + name + "'.\n";
}

// Used when the file does not exist, as opposed to a file that opens but has unusable contents.
std::string FailedOpening(const std::string& name)
{
    return "Failed opening GI file: '" + name + "'.\n";
}
} // namespace

TEST_F(GIDataTest, AGeneratedSceneLoadsEverySystemAndItsProbeSet)
{
    PutSystem(RowSystem(kFloor, 3));
    PutSystem(RowSystem(kWall, 2));
    PutProbeSet(ThreeProbes());
    RadiosityDataStore store;
    EXPECT_TRUE(store.LoadSystem(directory, HashOf(kFloor)));
    EXPECT_TRUE(store.LoadSystem(directory, HashOf(kWall)));
    EXPECT_TRUE(store.LoadProbeSet(directory, HashOf(kProbes)));
    EXPECT_TRUE(log.Take().empty());
    // Between load and commit a system is in the pending set only. CommitPending below moves it
    // over, so the two sets are checked on both sides of that call.
    EXPECT_TRUE(store.PendingSystems().Contains(HashOf(kWall)));
    EXPECT_FALSE(store.LoadedSystems().Contains(HashOf(kWall)));

    store.CommitPending();
    EXPECT_EQ(store.PendingSystems().size(), 0u);
    EXPECT_EQ(store.LoadedSystems().size(), 2u);
    EXPECT_TRUE(store.LoadedProbeSets().Contains(HashOf(kProbes)));

    RadiosityData* floor = store.FindSystem(HashOf(kFloor));
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->inputWorkspace && floor->visibilityData && floor->radSystemCore &&
                floor->materialData && floor->directionalityTexture && floor->ecmGrid);
    EXPECT_EQ(floor->directionalityTexture->GetWidth(), 3);
    EXPECT_EQ(floor->ecmGrid->values[2], 1.0f);
    int width = 0, height = 0;
    ASSERT_TRUE(floor->GetAlbedoTextureSize(width, height));
    EXPECT_EQ(width, 3);
    // Peek only looks and never creates. The buffers come into being with the first
    // GetEmissiveBuffer call, which makes the albedo buffer as well.
    EXPECT_EQ(floor->PeekAlbedoTextureData(), nullptr);
    ASSERT_NE(floor->GetEmissiveBuffer(), nullptr);
    EXPECT_NE(floor->PeekAlbedoTextureData(), nullptr) << "made together";
    EXPECT_EQ(floor->PeekAlbedoTextureData()[11], 0);

    ProbeSetData* probes = store.FindProbeSet(HashOf(kProbes));
    ASSERT_TRUE(probes && probes->radProbeSetCore && probes->positions);
    ASSERT_EQ(probes->positions->size(), 3u);
    EXPECT_EQ((*probes->positions)[2].x, 2.0f);

    GuidSet requested;
    // Names the wall alone, so the floor must go. The empty set for probe sets unloads all of
    // them.
    requested.Insert(HashOf(kWall));
    GuidSet noProbeSets;
    store.UnloadSystemsNotIn(requested);
    store.UnloadProbeSetsNotIn(noProbeSets);
    EXPECT_EQ(store.FindSystem(HashOf(kFloor)), nullptr);
    EXPECT_NE(store.FindSystem(HashOf(kWall)), nullptr);
    EXPECT_EQ(store.FindProbeSet(HashOf(kProbes)), nullptr);
    EXPECT_EQ(store.LoadedSystems().size(), 1u);
}

TEST_F(GIDataTest, AnotherKindsVersionIsRejectedWithTheFileName)
{
    SystemDescription system = RowSystem(kFloor, 2);
    PutSystem(system);
    KitChunk wrong = InputWorkspaceChunk(system);
    wrong.version = 36;
    // Replaces the good file written by PutSystem, so it has to come after that call. Only this
    // chunk is wrong; the system's other files stay readable.
    Put(kFloor, "iws.neo", wrong.Write());
    RadiosityDataStore store;
    EXPECT_FALSE(store.LoadSystem(directory, HashOf(kFloor)));
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{FailedReading(NameOf(kFloor, "iws.neo"))});
    RadiosityData* data = store.FindSystem(HashOf(kFloor));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->inputWorkspace, nullptr);
    EXPECT_NE(data->radSystemCore, nullptr) << "the other loads keep what they read";
    // A false result does not mean that nothing was kept: the system is still pending, with a null
    // input workspace, so its parts have to be checked for null before use.
    EXPECT_TRUE(store.PendingSystems().Contains(HashOf(kFloor)));
}

TEST_F(GIDataTest, WithoutItsGridTheSystemIsDroppedAndOnlyTheMaterialDataStays)
{
    PutSystem(RowSystem(kFloor, 2));
    // Losing this file costs more than the unreadable workspace above: the system leaves the
    // pending set and nearly all its parts are released. FindSystem still returns a record, so a
    // non-null result alone does not mean a usable system.
    Remove(kFloor, "ecm");
    RadiosityDataStore store;
    EXPECT_FALSE(store.LoadSystem(directory, HashOf(kFloor)));
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{FailedOpening(NameOf(kFloor, "ecm"))});
    EXPECT_FALSE(store.PendingSystems().Contains(HashOf(kFloor)));
    RadiosityData* data = store.FindSystem(HashOf(kFloor));
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->materialData, nullptr);
    EXPECT_TRUE(!data->inputWorkspace && !data->visibilityData && !data->radSystemCore &&
                !data->directionalityTexture && !data->ecmGrid);
    // Without the core and workspace nothing dynamic can be made.
    EXPECT_EQ(data->GetEmissiveBuffer(), nullptr);
    EXPECT_EQ(data->PeekAlbedoTextureData(), nullptr);
}

TEST_F(GIDataTest, AProbeSetWhosePositionsFallShortIsUnloaded)
{
    ProbeSetDescription probes = ThreeProbes();
    PutProbeSet(probes);
    std::vector<std::array<float, 4>> nine(9, std::array<float, 4>{1, 2, 3, 4});
    // The header claims ten positions but only nine follow. The file overwrites the one from
    // PutProbeSet, and its failure removes the probe set altogether.
    Put(kProbes, "pos", ProbePositionsFile(nine, 10));
    RadiosityDataStore store;
    EXPECT_FALSE(store.LoadProbeSet(directory, HashOf(kProbes)));
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{FailedReading(NameOf(kProbes, "pos"))});
    EXPECT_EQ(store.FindProbeSet(HashOf(kProbes)), nullptr);
    EXPECT_FALSE(store.PendingProbeSets().Contains(HashOf(kProbes)));
}

TEST_F(GIDataTest, ClaimedLengthsAndCountsBeyondTheFileFailBeforeAllocating)
{
    struct Case
    {
        const char* extension;
        Bytes bytes;
    };
    // Eight bytes of data under a claimed length of 2147483647. The reader has to compare the
    // claim with what the file holds before it reserves memory.
    Bytes vis = VisibilityFile(Bytes(8, 1), 0x7FFFFFFF);
    // The first grid has 32767 x 32767 = 1073676289 cells, or 4294705156 bytes of floats. That
    // just fits in 32 unsigned bits but is negative in signed ones, while the file holds only two
    // values.
    std::vector<Case> cases = {
        {"vis", vis},
        {"pos", ProbePositionsFile({{1, 2, 3, 4}}, 0x7FFFFFFF)},
        {"ecm", FloatGridFile(0x7FFF, 0x7FFF, {1, 2})},
        // 65536 x 65536 is 0 in 32 bits.
        {"ecm", FloatGridFile(65536, 65536, {1, 2})},
    };
    for (const Case& c : cases)
    {
        // Both grid cases write the same file name, so the second replaces the first, and each is
        // read before the next is written.
        Put(kFloor, c.extension, c.bytes);
        std::string ext = c.extension;
        bool read = ext == "vis"   ? ReadVisibilityChunk(directory, HashOf(kFloor), false) != nullptr
                    : ext == "pos" ? ReadProbePositionsChunk(directory, HashOf(kFloor), false) != nullptr
                                   : ReadFloatGridChunk(directory, HashOf(kFloor), false) != nullptr;
        EXPECT_FALSE(read) << ext;
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{FailedReading(NameOf(kFloor, ext))}) << ext;
    }
}

TEST_F(GIDataTest, AGridOfNoCellsReadsNoValues)
{
    // Zero times five is zero cells, which is valid and gives a grid with null values. A cell
    // count that wrapped round to zero would look just like this, so the reader has to tell the
    // two apart.
    Put(kFloor, "ecm", FloatGridFile(0, 5, {}));
    FloatGrid* grid = ReadFloatGridChunk(directory, HashOf(kFloor), false);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->height, 5);
    EXPECT_EQ(grid->values, nullptr);
    // The reader was called directly rather than through a store, so the test owns the grid and
    // has to destroy it.
    DestroyFloatGrid(grid);
}
