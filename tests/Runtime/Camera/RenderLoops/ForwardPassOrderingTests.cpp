/*
 * Checks the draw order of forward passes and the pairwise rules of the deferred and pre-pass
 * comparisons. The table cases go through SortedNames, which turns short object and pass
 * descriptions into sort records and entries, runs the sort job to its end and translates the
 * sorted entries back to names. Entries refer to objects by index, so records and entries must
 * stay in place until the fence is completed. The last test leaves the sort out and asks the two
 * compare functions directly.
 */
#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"
#include "Runtime/Camera/RenderLoops/RenderObjectOrdering.h"
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Cases fill this by position and stop early, so the order of the fields is part of the table:
// {2000, near, 3} sets lightmapIndices to 3 and leaves the batch id and material at their
// defaults.
struct Object
{
    int16_t queue = 2000;
    float sortDistance = 0.0f;
    uint32_t lightmapIndices = 0xFFFFFFFFu;
    uint32_t staticBatchID = 0;
    uint16_t materialIndex = 0;
};

// A pass of an object: its name in the expected order, e.g. "near.base".
struct Pass
{
    std::string name;
    // Index into the objects of the same case. Together with passIndex it has to be unique within
    // a case, because SortedNames finds the name by that pair and would list a duplicate twice.
    int objectIndex;
    int passIndex;
    int lightMode;
    bool firstPass;
};

struct OrderingCase
{
    const char* what;
    bool opaque;
    bool distanceSort;
    std::vector<Object> objects;
    std::vector<Pass> passes;
    std::vector<std::string> expected;
};

// Returns the pass names in sorted order. The sort sees no names, just the object index and the
// flags, so a wrong order shows up as readable text in the failure message.
std::vector<std::string> SortedNames(const OrderingCase& test)
{
    std::vector<RenderObjectData> queue;
    for (const Object& object : test.objects)
    {
        RenderObjectData record;
        record.queue = object.queue;
        record.sortDistance = object.sortDistance;
        record.lightmapIndices = object.lightmapIndices;
        record.staticBatchID = object.staticBatchID;
        record.materialIndex = object.materialIndex;
        queue.push_back(record);
    }
    std::vector<ForwardPassEntry> entries;
    for (const Pass& pass : test.passes)
    {
        ForwardPassEntry entry;
        entry.objectIndex = pass.objectIndex;
        entry.flags = ForwardPassEntry::MakeFlags(pass.passIndex, pass.lightMode, pass.firstPass, false);
        entries.push_back(entry);
    }
    // The comparison holds a pointer into queue, so queue must not grow or go away from here until
    // the job is complete.
    ForwardPassLess less{queue.data(), test.distanceSort, test.opaque};
    JobFence fence = StartRenderObjectSort(entries.data(), entries.size(), less);
    // The job sorts entries in place; reading them before this wait could see a half-sorted array.
    CompleteJobFence(fence);
    std::vector<std::string> names;
    // The outer loop keeps the sorted order and the inner one looks up the name, taking the pass
    // index back out of the packed flags.
    for (const ForwardPassEntry& entry : entries)
        for (const Pass& pass : test.passes)
            if (pass.objectIndex == entry.objectIndex && pass.passIndex == entry.PassIndex())
                names.push_back(pass.name);
    return names;
}

constexpr int kBase = kLightModeForwardBase;
constexpr int kAdd = kLightModeForwardAdd;

TEST(ForwardPassOrdering, OrdersPassesAsEachQueueNeedsThem)
{
    const float near = -1.0f; // minus the squared distance: larger is nearer
    // 20 units away, against 1 unit for near.
    const float far = -400.0f;
    // Passes are listed in the order they have before the sort. Where ties matter that order is
    // shuffled: c, a, b carry the object indices 2, 0, 1 and must come out as a, b, c, which a
    // sort that left ties as it found them would miss.
    const OrderingCase cases[] = {
        {"additional passes follow every first pass of their queue",
         true,
         false,
         {{2000, near}, {2000, far}},
         {{"near.base", 0, 0, kBase, true}, {"near.add", 0, 1, kAdd, false}, {"far.base", 1, 0, kBase, true}},
         {"near.base", "far.base", "near.add"}},
        {"a lower queue goes first, additional passes included",
         true,
         false,
         {{2450, near}, {2000, far}},
         {{"late.base", 0, 0, kBase, true},
          {"early.base", 1, 0, kBase, true},
          {"early.add", 1, 1, kAdd, false}},
         {"early.base", "early.add", "late.base"}},
        {"without distance classes lightmaps group before distance",
         true,
         false,
         {{2000, near, 3}, {2000, far, 1}},
         {{"near", 0, 0, kBase, true}, {"far", 1, 0, kBase, true}},
         {"far", "near"}},
        {"distance classes come before lightmaps",
         true,
         true,
         {{2000, -1.0f, 3}, {2000, -4.0e6f, 1}},
         {{"near", 0, 0, kBase, true}, {"far", 1, 0, kBase, true}},
         {"near", "far"}},
        {"the larger static batch id goes first",
         true,
         false,
         {{2000, near, 0xFFFFFFFFu, 5}, {2000, near, 0xFFFFFFFFu, 9}},
         {{"five", 0, 0, kBase, true}, {"nine", 1, 0, kBase, true}},
         {"nine", "five"}},
        {"opaque objects of one state draw near to far",
         true,
         false,
         {{2000, far}, {2000, near}},
         {{"far", 0, 0, kBase, true}, {"near", 1, 0, kBase, true}},
         {"near", "far"}},
        {"equal objects keep their queue order",
         true,
         false,
         {{2000, near}, {2000, near}, {2000, near}},
         {{"c", 2, 0, kBase, true}, {"a", 0, 0, kBase, true}, {"b", 1, 0, kBase, true}},
         {"a", "b", "c"}},
        {"transparent objects draw far to near whatever their material",
         false,
         false,
         {{3000, near, 0xFFFFFFFFu, 0, 0}, {3000, far, 0xFFFFFFFFu, 0, 4}, {3000, -9.0f, 0xFFFFFFFFu, 0, 2}},
         {{"near", 0, 0, kBase, true}, {"far", 1, 0, kBase, true}, {"middle", 2, 0, kBase, true}},
         {"far", "middle", "near"}},
        {"transparent passes of one object stay together",
         false,
         false,
         {{3000, near}, {3000, far}},
         {{"near.base", 0, 0, kBase, true},
          {"near.add", 0, 1, kAdd, false},
          {"far.base", 1, 0, kBase, true},
          {"far.add", 1, 1, kAdd, false}},
         {"far.base", "far.add", "near.base", "near.add"}},
        {"a lower transparent queue goes first even when nearer",
         false,
         false,
         {{3100, far}, {3000, near}},
         {{"far", 0, 0, kBase, true}, {"near", 1, 0, kBase, true}},
         {"near", "far"}},
    };
    for (const OrderingCase& test : cases)
        EXPECT_EQ(SortedNames(test), test.expected) << test.what;
}

// Both comparisons put the nearer object first, and only the pre-pass one goes on to the secondary
// value when the distances tie.
TEST(RenderObjectOrdering, DeferredAndPrePassDifferOnlyInTheirLastStep)
{
    RenderObjectData near;
    near.sortDistance = -1.0f;
    near.secondarySortValue = 1;
    RenderObjectData far = near;
    far.sortDistance = -50.0f;
    far.secondarySortValue = 9;
    EXPECT_TRUE(CompareRenderObjectsDeferred(false, near, far));
    EXPECT_TRUE(CompareRenderObjectsPrePass(false, near, far));

    // Copies of near, so they tie on everything but the secondary value, 1 against 5. The pre-pass
    // puts the larger one first; for the deferred comparison neither goes before the other, which
    // is how a strict ordering says equal.
    RenderObjectData tiedLow = near;
    RenderObjectData tiedHigh = near;
    tiedHigh.secondarySortValue = 5;
    EXPECT_TRUE(CompareRenderObjectsPrePass(false, tiedHigh, tiedLow));
    EXPECT_FALSE(CompareRenderObjectsDeferred(false, tiedHigh, tiedLow));
    EXPECT_FALSE(CompareRenderObjectsDeferred(false, tiedLow, tiedHigh));

    // Keeps the squared distance of 50, so it wins over near by its lightmap alone. With the
    // distance flag set it must lose that lead, which needs 1 and 50 to fall into different
    // distance classes.
    RenderObjectData lightmapped = far;
    lightmapped.lightmapIndices = 0xFFFF0002u;
    EXPECT_TRUE(CompareRenderObjectsDeferred(false, lightmapped, near)) << "lightmaps before distance";
    EXPECT_FALSE(CompareRenderObjectsDeferred(true, lightmapped, near)) << "distance class before lightmaps";
}
} // namespace
