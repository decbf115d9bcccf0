/*
 * Checks how a level of detail is chosen per camera and how fades between levels advance. A test
 * adds a group record to a manager, computes a selection for a camera at some distance and reads
 * the group's mask, with one bit per level, and its fade. Selections are cached per camera for a
 * short time, so repeated calls have to move the time forward. The last test feeds hand-made
 * selections to GetFade, which turns a group's fade into that of one renderer.
 */
#include "Runtime/Camera/LODGroupManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Perspective with a field of view whose factor 2 tan(fov / 2) is 1, so the
// measure equals the distance to the group's reference point.
LODCameraParameters CameraAt(float distance)
{
    // The angle is about 53.13 degrees: half of it has the tangent 0.5, and twice that is 1.
    LODCameraParameters camera;
    camera.fieldOfView = 2.0f * std::atan(0.5f) * 180.0f / 3.14159265358979f;
    camera.position = Vector3f(0, 0, -distance);
    return camera;
}

// Measure 5 picks level 0 (mask 1), 15 picks level 1 (mask 2), 25 is past both thresholds and
// picks none, and from 30 on the group is culled.
LODGroupRecord TwoLevelGroup()
{
    LODGroupRecord group;
    group.lodCount = 2;
    group.thresholds[0] = 10.0f;
    group.thresholds[1] = 20.0f;
    group.cullMeasure = 30.0f;
    return group;
}

struct Selected
{
    uint16_t mask;
    float fade;
};

// Uses camera 7 throughout. A second call on the same manager needs a later time, or it gets the
// cached selection. The mask and fade are copied out because a selection only points to its
// arrays.
Selected SelectOnce(LODGroupManager& manager, uint32_t group, float distance, double now = 1.0,
                    float deltaTime = 0.1f)
{
    const LODSelection selection = manager.ComputeForCamera(CameraAt(distance), 7, now, deltaTime);
    return {selection.masks[group], selection.fades[group]};
}
} // namespace

TEST(LODGroupManager, ThresholdsAndCullMeasurePickOneLevel)
{
    struct Case
    {
        float measure;
        uint16_t mask;
    };
    for (const Case c : {Case{5, 1}, Case{15, 2}, Case{25, 0}, Case{35, 0}})
    {
        // A fresh manager for each case, since all of them select at time 1.0 and would otherwise
        // meet the cached result.
        LODGroupManager manager;
        LODGroupRecord group = TwoLevelGroup();
        if (c.measure == 25)
            group.cullMeasure = 30.0f; // past the last threshold but not culled: no level
        const uint32_t index = manager.AddGroup(group);
        const Selected selected = SelectOnce(manager, index, c.measure);
        EXPECT_EQ(selected.mask, c.mask) << "measure " << c.measure;
        EXPECT_FLOAT_EQ(selected.fade, 0.0f);
    }
}

TEST(LODGroupManager, BiasOrthographicAndMaximumLevelChangeTheChoice)
{
    LODGroupManager manager;
    const uint32_t index = manager.AddGroup(TwoLevelGroup());
    manager.SetLODBias(2.0f); // halves the measure: 15 reads as 7.5
    EXPECT_EQ(SelectOnce(manager, index, 15.0f, 1.0).mask, 1);

    manager.SetLODBias(1.0f);
    manager.SetMaximumLODLevel(1); // LOD 0 is never chosen
    EXPECT_EQ(SelectOnce(manager, index, 5.0f, 2.0).mask, 2);
    // The group has levels 0 and 1, so a maximum level of 2 rules out both.
    manager.SetMaximumLODLevel(2); // nothing left to choose
    EXPECT_EQ(SelectOnce(manager, index, 5.0f, 3.0).mask, 0);

    manager.SetMaximumLODLevel(0);
    LODCameraParameters ortho;
    ortho.orthographic = true;
    // Twice the size is the measure, and 12 lies between 10 and 20, so level 1 is chosen even from
    // 1000 away.
    ortho.orthographicSize = 6.0f; // measure 12 wherever the group is
    ortho.position = Vector3f(0, 0, -1000);
    EXPECT_EQ(manager.ComputeForCamera(ortho, 7, 4.0, 0.1f).masks[index], 2);
}

TEST(LODGroupManager, CrossFadeBandsShowTwoLevels)
{
    LODGroupManager manager;
    LODGroupRecord group = TwoLevelGroup();
    // A width of 4 below the threshold of 10 makes a band from 6 to 10. Measure 8 is its middle,
    // so both levels show with a fade of 0.5, while 5 lies before the band.
    group.fadeSettings[0] = MakeLODFadeWidth(4.0f);
    const uint32_t index = manager.AddGroup(group);

    Selected inBand = SelectOnce(manager, index, 8.0f, 1.0);
    EXPECT_EQ(inBand.mask, 3);
    EXPECT_FLOAT_EQ(inBand.fade, 0.5f);
    Selected outsideBand = SelectOnce(manager, index, 5.0f, 2.0);
    EXPECT_EQ(outsideBand.mask, 1);
    EXPECT_FLOAT_EQ(outsideBand.fade, 0.0f);

    manager.GetGroup(index).fadeSettings[1] = kLODFadePercentage;
    Selected percentage = SelectOnce(manager, index, 12.5f, 3.0);
    EXPECT_EQ(percentage.mask, 2);
    EXPECT_NEAR(percentage.fade, 0.25f, 1e-5f); // (12.5 - 10) / (20 - 10)
}

TEST(LODGroupManager, ForcedMaskWinsOverDistance)
{
    LODGroupManager manager;
    LODGroupRecord group = TwoLevelGroup();
    group.forcedMask = 2;
    const uint32_t index = manager.AddGroup(group);
    // Distance 100 is far past the cull measure of 30, and the forced level shows all the same.
    EXPECT_EQ(SelectOnce(manager, index, 100.0f).mask, 2);
}

TEST(LODGroupManager, AnimatedFadeStepsBetweenLevelsAndOut)
{
    LODGroupManager manager;
    manager.SetFadeDuration(0.5f);
    LODGroupRecord group = TwoLevelGroup();
    group.fadeSettings[0] = kLODFadeAnimated;
    group.fadeSettings[1] = kLODFadeAnimated;
    const uint32_t index = manager.AddGroup(group);

    // Frames of 0.2 s: steps of 0.4 of the fade.
    double now = 1.0;
    // The time moves a full second per frame only to get past the cache. The fade advances by the
    // delta time: 0.2 of a duration of 0.5 is 0.4.
    auto frame = [&](float distance) { return SelectOnce(manager, index, distance, now += 1.0, 0.2f); };
    EXPECT_EQ(frame(15).mask, 2);
    // Coming closer: LOD 0 fades in over LOD 1.
    Selected first = frame(5);
    // The frame that notices the change only starts the fade, at 0. It then reads 0.4 and 0.8, and
    // the next step would pass 1, so level 0 remains alone with its fade back at 0.
    EXPECT_EQ(first.mask, 3);
    EXPECT_FLOAT_EQ(first.fade, 0.0f);
    EXPECT_FLOAT_EQ(frame(5).fade, 0.4f);
    EXPECT_FLOAT_EQ(frame(5).fade, 0.8f);
    Selected done = frame(5);
    EXPECT_EQ(done.mask, 1);
    EXPECT_FLOAT_EQ(done.fade, 0.0f);

    // Going away with the one-way setting switches at once; the two-way
    // setting fades the coarser level in.
    EXPECT_EQ(frame(15).mask, 2);
    frame(5);
    frame(5);
    frame(5);
    ASSERT_EQ(frame(5).mask, 1);
    manager.GetGroup(index).fadeSettings[1] = kLODFadeAnimatedBoth;
    // The fade is the share of the finer level, so going away it falls: 1, 0.6, 0.2, and then
    // level 1 alone.
    Selected both = frame(15);
    EXPECT_EQ(both.mask, 3);
    EXPECT_FLOAT_EQ(both.fade, 1.0f);
    EXPECT_FLOAT_EQ(frame(15).fade, 0.6f);
    EXPECT_FLOAT_EQ(frame(15).fade, 0.2f);
    EXPECT_EQ(frame(15).mask, 2);

    // Culled: the last level fades out before the culled bit alone remains.
    Selected fadingOut = frame(35);
    // The culled state has the bit after the last level: with two levels that is bit 2, value 4.
    // It fades like a coarser level.
    EXPECT_EQ(fadingOut.mask, 2 | 4);
    EXPECT_FLOAT_EQ(fadingOut.fade, 1.0f);
    EXPECT_FLOAT_EQ(frame(35).fade, 0.6f);
    frame(35);
    EXPECT_EQ(frame(35).mask, 4);
}

TEST(LODGroupManager, EightLevelGroupFinishesFadingOut)
{
    LODGroupManager manager;
    LODGroupRecord group;
    group.lodCount = 8;
    for (int i = 0; i < 8; ++i)
        group.thresholds[i] = 10.0f * static_cast<float>(i + 1);
    group.cullMeasure = 80.0f;
    group.fadeSettings[7] = kLODFadeAnimated;
    // With eight levels the culled bit is bit 8, value 0x100, which no longer fits in 8 bits. A
    // mask cut to a byte would lose it.
    const uint32_t index = manager.AddGroup(group);

    double now = 1.0;
    EXPECT_EQ(SelectOnce(manager, index, 75.0f, now += 1.0, 0.25f).mask, 0x80);
    uint16_t mask = 0;
    for (int frame = 0; frame < 10; ++frame)
        mask = SelectOnce(manager, index, 90.0f, now += 1.0, 0.25f).mask;
    EXPECT_EQ(mask, 0x100); // the culled bit alone, not the last level fading forever
}

TEST(LODGroupManager, SelectionIsCachedPerCameraAndDroppedWhenStale)
{
    LODGroupManager manager;
    const uint32_t index = manager.AddGroup(TwoLevelGroup());
    EXPECT_EQ(SelectOnce(manager, index, 5.0f, 1.0).mask, 1);
    EXPECT_EQ(SelectOnce(manager, index, 15.0f, 1.0005).mask, 1); // within 1 ms: cached
    EXPECT_EQ(SelectOnce(manager, index, 15.0f, 1.01).mask, 2);

    manager.ComputeForCamera(CameraAt(5.0f), 8, 1.2, 0.1f);
    EXPECT_EQ(manager.GetCameraCount(), 2u);
    // Camera 7 is 0.59 s old here and goes; camera 8, selected at 1.2, is 0.4 s old and stays.
    manager.DropStaleCameras(1.6); // camera 7 last selected at 1.01, more than 0.5 s ago
    EXPECT_EQ(manager.GetCameraCount(), 1u);
    manager.RemoveCamera(8);
    EXPECT_EQ(manager.GetCameraCount(), 0u);
}

TEST(LODGroupManager, GroupsAddedLaterReachExistingCameras)
{
    LODGroupManager manager;
    // The count is 1 before any group is added: entry 0 is always there, belongs to no group and
    // keeps mask 0, so the first group gets a later index.
    EXPECT_EQ(manager.ComputeForCamera(CameraAt(5), 7, 1.0, 0.1f).groupCount, 1u);
    const uint32_t index = manager.AddGroup(TwoLevelGroup());
    const LODSelection selection = manager.ComputeForCamera(CameraAt(5), 7, 2.0, 0.1f);
    ASSERT_EQ(selection.groupCount, 2u);
    EXPECT_EQ(selection.masks[index], 1);
    EXPECT_EQ(selection.masks[0], 0);
}

TEST(LODGroupManager, FadeOfARenderer)
{
    struct Case
    {
        uint16_t groupMask;
        float groupFade;
        uint32_t rendererMask;
        float expected;
    };
    const Case cases[] = {
        {3, 0.3f, 2, 0.7f},      // in the coarser of two: 1 - fade
        {3, 0.3f, 1, 0.3f},      // in the finer
        {3, 0.5f, 2, 0.4999f},   // 0.5 stays below the middle
        {3, 0.0f, 1, 0.0001f},   // never exactly 0
        {3, 1.0f, 1, 0.9999f},   // never exactly 1
        {3, 0.3f, 3, 0.0f},      // in both: no fade
        {1, 0.25f, 1, 0.0f},     // one level: -fade, below 0 gives 0
        {1, -0.25f, 1, 0.25f},
        {7, 0.3f, 1, 0.0f},      // three levels
        {3, 0.3f, 0, 0.0f},      // not in the group
    };
    for (const Case& c : cases)
    {
        // Entry 0 is the one without a group, so the case under test sits at index 1.
        const uint16_t masks[2] = {0, c.groupMask};
        const float fades[2] = {0.0f, c.groupFade};
        const LODSelection selection{masks, fades, 2};
        EXPECT_FLOAT_EQ(LODGroupManager::GetFade(1, c.rendererMask, selection), c.expected)
            << "group mask " << c.groupMask << " fade " << c.groupFade << " renderer " << c.rendererMask;
    }
    const uint16_t masks[1] = {0};
    const float fades[1] = {0.0f};
    // Index 5 is past the selection's single entry, so GetFade has to return 0 without reading the
    // arrays.
    EXPECT_FLOAT_EQ(LODGroupManager::GetFade(5, 1, LODSelection{masks, fades, 1}), 0.0f); // unknown group
}
