/*
 * Checks how wind zones become the vectors that tree shaders read: the zones give a target
 * direction and strength, the state moves towards them over the change times, and the strength
 * reached picks the samples on the parameter curves. Most tests go through the manager and the
 * player loop's WindUpdate slot, with g_GameTime as the clock; those about change times and gusts
 * drive a TreeWindState directly. A wind needs one frame to start a change and a later one to
 * finish it, so frames come in pairs. Phases grow by frequency times the step between frames,
 * which makes the exact frame times part of the expected values.
 */
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/TreeWindManager.h"
#include "Runtime/Meshes/TreeWindProperties.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Transform/WindZones.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Curve n holds 100 n + 10 i at point i: a sample names its curve and where
// on it it was taken (half-way between points 4 and 5 of curve 3 is 345).
TreeWindCurve NumberedCurve(int n)
{
    TreeWindCurve curve;
    for (int i = 0; i < 10; ++i)
        curve[i] = 100.0f * n + 10.0f * i;
    return curve;
}

// Curves 1 to 29 are each used once and the scalars differ within each group, so an output fed
// from the wrong field shows up as a wrong number. Frequency k gets curve 1 + k; a new curve
// should take a number of its own to keep this true.
TreeWindParameters NumberedParameters()
{
    TreeWindParameters p;
    p.strengthChangeTime = 2.0f;
    p.directionChangeTime = 4.0f;
    for (int k = 0; k < 10; ++k)
        p.frequencies[k] = NumberedCurve(1 + k);
    p.global = NumberedCurve(11);
    // Reaches the shader as its reciprocal: 4 is expected as 0.25 in the global vector.
    p.globalHeight = 4.0f;
    p.globalExponent = 1.5f;
    p.branch = {NumberedCurve(12), NumberedCurve(13)};
    p.branchTwitch = {0.1f, 0.2f, 0.3f, 0.4f};
    p.branchWhip = {NumberedCurve(14), NumberedCurve(15)};
    p.adherences = {NumberedCurve(16), NumberedCurve(17), NumberedCurve(18)};
    p.turbulences = {0.6f, 0.7f};
    p.leaves[0] = {NumberedCurve(19),
                   0.8f,
                   {NumberedCurve(20), NumberedCurve(21), NumberedCurve(22)},
                   NumberedCurve(23),
                   2.0f};
    p.leaves[1] = {NumberedCurve(24),
                   0.9f,
                   {NumberedCurve(25), NumberedCurve(26), NumberedCurve(27)},
                   NumberedCurve(28),
                   3.0f};
    p.frond = NumberedCurve(29);
    p.frondScalars = {1.1f, 1.2f};
    p.anchorDistance = 1.0f;
    p.adherenceScale = 2.0f;
    // With this set, the third adherence is multiplied by adherenceScale: 1845 at half strength
    // becomes 3690, while the first two stay as sampled.
    p.scaleThirdAdherence = true;
    return p;
}

double g_GameTime = 0.0;

DelayedCallClock ReadGameTime()
{
    DelayedCallClock clock;
    clock.activeTime = g_GameTime;
    return clock;
}

// The library started as the engine starts it: through the mesh class.
class TreeWind : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterMeshClasses(); }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        // From here on the winds see g_GameTime instead of real time, so a step between frames is
        // exactly what a test sets.
        SetDelayedCallClockReader(&ReadGameTime);
        g_GameTime = 0.0;
    }
    void TearDown() override
    {
        // The zone entries point at Transforms of objects the test made, so the list is emptied
        // before the base class tears down.
        GetWindZones().clear();
        SetDelayedCallClockReader(nullptr);
        HierarchyTest::TearDown();
    }

    // A directional zone blowing along its forward axis, +z.
    void AddDirectionalZone(float strength)
    {
        Transform& transform = MakeObject("zone", Listener::kNone).GetTransform();
        // The second field tells the zone kinds apart, 0 for directional and 1 for spherical; a
        // directional zone has no use for the radius and gets 0.
        GetWindZones().push_back(WindZoneEntry{&transform, 0, 0.0f, strength, 0.0f, 0.0f});
    }
    void AddSphericalZone(const Vector3f& centre, float radius, float strength)
    {
        Transform& transform = MakeObject("sphere", Listener::kNone).GetTransform();
        transform.SetPosition(centre);
        GetWindZones().push_back(WindZoneEntry{&transform, 1, radius, strength, 0.0f, 0.0f});
    }

    // One frame of the player loop's wind slot at game time t.
    static void FrameAt(double time, SharedTreeWind& wind)
    {
        g_GameTime = time;
        // Without the request the update would only move this wind's clock and leave its outputs
        // as they were.
        wind.updateRequested = true;
        GetPlayerLoopHookTable().WindUpdate();
    }

    static TreeWindManager& Manager()
    {
        EXPECT_NE(GetTreeWindManager(), nullptr);
        return *GetTreeWindManager();
    }
};

// Compares within gtest's float tolerance of 4 ULPs, so expected values can be written as the
// arithmetic that yields them. A failure is reported at a line in this helper, and only the text
// in what tells which output was wrong.
void ExpectVector(const Vector4f& actual, const Vector4f& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

// Ten points span strengths 0 to 1, so strength 0.5 falls at 0.5 * 9 = 4.5, half-way between
// points 4 and 5. Curve n then gives 100 n + 45, for example 1145 for curve 11.
TEST_F(TreeWind, HalfStrengthSamplesEveryCurveBetweenPointsFourAndFive)
{
    AddDirectionalZone(0.5f);
    SharedTreeWind& wind = Manager().AddSharedWind(NumberedParameters());
    FrameAt(10.0, wind); // sets the change going from the first time: dt 0
    FrameAt(20.0, wind); // past the change's end (at most 2 s): settled, dt 10

    const TreeWindOutputs& out = wind.state.GetOutputs();
    // Oscillator k's phase: 10 s at its frequency curve's half-way value.
    const auto phase = [](int k) { return 10.0f * (100.0f * (1 + k) + 45.0f); };
    ExpectVector(out[kTreeWindVector], {0.0f, 0.0f, 1.0f, 0.5f}, "vector");
    // Along the wind, as long as the adherence scale makes it.
    ExpectVector(out[kTreeWindBranchAnchor], {0.0f, 0.0f, 1.0f, 2.0f}, "anchor");
    // phase(0) is 10 s at 145, the half-way value of curve 1, so 1450; it is compared unwrapped.
    ExpectVector(out[kTreeWindGlobal], {phase(0), 1145.0f, 0.25f, 1.5f}, "global");
    ExpectVector(out[kTreeWindBranch], {phase(1), 1245.0f, phase(2), 1345.0f}, "branch");
    ExpectVector(out[kTreeWindBranchTwitch], {0.1f, 0.2f, 0.3f, 0.4f}, "branch twitch");
    ExpectVector(out[kTreeWindBranchWhip], {1445.0f, 1545.0f, 0.0f, 0.0f}, "whip");
    ExpectVector(out[kTreeWindBranchAdherences], {1645.0f, 1745.0f, 2.0f * 1845.0f, 0.0f}, "adherences");
    ExpectVector(out[kTreeWindTurbulences], {0.6f, 0.7f, 0.0f, 0.0f}, "turbulences");
    ExpectVector(out[kTreeWindLeaf1Ripple], {phase(3), 1945.0f, 0.8f, 0.0f}, "leaf 1 ripple");
    ExpectVector(out[kTreeWindLeaf1Tumble], {phase(4), 2045.0f, 2145.0f, 2245.0f}, "leaf 1 tumble");
    // The second component is ten times the leaf's last scalar over the frequency of the
    // oscillator in the third: 10 * 2 / 645, where 645 is curve 6 half-way, the frequency of
    // oscillator 5.
    ExpectVector(out[kTreeWindLeaf1Twitch], {2345.0f, 10.0f * 2.0f / 645.0f, phase(5), 0.0f},
                 "leaf 1 twitch");
    ExpectVector(out[kTreeWindLeaf2Ripple], {phase(6), 2445.0f, 0.9f, 0.0f}, "leaf 2 ripple");
    ExpectVector(out[kTreeWindLeaf2Tumble], {phase(7), 2545.0f, 2645.0f, 2745.0f}, "leaf 2 tumble");
    ExpectVector(out[kTreeWindLeaf2Twitch], {2845.0f, 10.0f * 3.0f / 945.0f, phase(8), 0.0f},
                 "leaf 2 twitch");
    ExpectVector(out[kTreeWindFrondRipple], {phase(9), 2945.0f, 1.1f, 1.2f}, "frond");
}

TEST_F(TreeWind, StrengthSamplesTheEndPointsAndIsClampedToOne)
{
    struct Case
    {
        float zoneStrength;
        float expectedS;
        float expectedGlobalCurve;
    };
    // Strength 1 reads the last point, 1100 + 90 = 1190, and strength 3 must read the same one
    // instead of running off the curve. A third lands on point 3 (9 / 3), giving 1130.
    for (const Case c :
         {Case{1.0f, 1.0f, 1190.0f}, Case{3.0f, 1.0f, 1190.0f}, Case{1.0f / 3.0f, 1.0f / 3.0f, 1130.0f}})
    {
        GetWindZones().clear();
        AddDirectionalZone(c.zoneStrength);
        SharedTreeWind& wind = Manager().AddSharedWind(NumberedParameters());
        FrameAt(1.0, wind);
        FrameAt(100.0, wind);
        EXPECT_FLOAT_EQ(wind.state.GetOutputs()[kTreeWindVector].w, c.expectedS) << c.zoneStrength;
        // A wider tolerance than for the strength, as rounding in a third times nine is magnified
        // by the curve's slope.
        EXPECT_NEAR(wind.state.GetOutputs()[kTreeWindGlobal].y, c.expectedGlobalCurve, 1e-3f)
            << c.zoneStrength;
        Manager().RemoveSharedWind(wind);
    }
}

// A disabled wind is still updated when requested, and the update writes neutral values instead of
// skipping. They are not all zero: the reciprocal height and the exponent in the global vector
// become 1, and so do the third leaf ripple component and the last frond component.
TEST_F(TreeWind, DisabledWindGivesTheCalmValuesAndLeavesTheRestAlone)
{
    AddDirectionalZone(0.5f);
    SharedTreeWind& wind = Manager().AddSharedWind(NumberedParameters());
    FrameAt(10.0, wind);
    FrameAt(20.0, wind);
    wind.enabled = false;
    FrameAt(21.0, wind);

    const TreeWindOutputs& out = wind.state.GetOutputs();
    ExpectVector(out[kTreeWindVector], {1.0f, 0.0f, 0.0f, 0.0f}, "vector");
    ExpectVector(out[kTreeWindGlobal], {0.0f, 0.0f, 1.0f, 1.0f}, "global");
    ExpectVector(out[kTreeWindBranch], {}, "branch");
    ExpectVector(out[kTreeWindBranchTwitch], {}, "branch twitch");
    ExpectVector(out[kTreeWindBranchWhip], {}, "whip");
    ExpectVector(out[kTreeWindTurbulences], {}, "turbulences");
    ExpectVector(out[kTreeWindBranchAdherences], {}, "adherences");
    ExpectVector(out[kTreeWindLeaf1Ripple], {0.0f, 0.0f, 1.0f, 0.0f}, "leaf 1 ripple");
    ExpectVector(out[kTreeWindLeaf2Ripple], {0.0f, 0.0f, 1.0f, 0.0f}, "leaf 2 ripple");
    ExpectVector(out[kTreeWindLeaf1Tumble], {}, "leaf 1 tumble");
    ExpectVector(out[kTreeWindLeaf2Tumble], {}, "leaf 2 tumble");
    ExpectVector(out[kTreeWindLeaf1Twitch], {}, "leaf 1 twitch");
    ExpectVector(out[kTreeWindLeaf2Twitch], {}, "leaf 2 twitch");
    ExpectVector(out[kTreeWindFrondRipple], {0.0f, 0.0f, 0.0f, 1.0f}, "frond");
    // The anchor's length is no calm value: it stays as the last enabled frame left it.
    ExpectVector(out[kTreeWindBranchAnchor], {0.0f, 0.0f, 0.0f, 2.0f}, "anchor");
}

// With no zone there is no direction to aim for, so the last one is kept and only the strength
// falls. The frame at 11 starts that change and the one at 20, past its 2 s, finds it done: z is
// still 1 and w is 0.
TEST_F(TreeWind, NoZonesGiveStrengthZeroAndKeepTheTargetDirection)
{
    AddDirectionalZone(0.5f);
    SharedTreeWind& wind = Manager().AddSharedWind(NumberedParameters());
    FrameAt(1.0, wind);
    FrameAt(10.0, wind);
    GetWindZones().clear();
    FrameAt(11.0, wind);
    FrameAt(20.0, wind);

    EXPECT_EQ(wind.state.GetTargetStrength(), 0.0f);
    EXPECT_EQ(wind.state.GetTargetDirection(), Vector3f(0.0f, 0.0f, 1.0f));
    ExpectVector(wind.state.GetOutputs()[kTreeWindVector], {0.0f, 0.0f, 1.0f, 0.0f}, "vector");
}

// Reversing runs the whole change time, through a direction of zero at its
// middle; the same direction again starts no change.
TEST_F(TreeWind, ReversingTakesTheDirectionChangeTime)
{
    TreeWindParameters parameters = NumberedParameters();
    TreeWindState state(parameters);
    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    // The change starts at the time of this frame; the next one, 100 s on, only has to be past its
    // end.
    state.Advance(0.0, true);
    state.Advance(100.0, true);
    ASSERT_FLOAT_EQ(state.GetOutputs()[kTreeWindVector].x, 1.0f);

    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(100.5, true);
    EXPECT_FLOAT_EQ(state.GetOutputs()[kTreeWindVector].x, 1.0f);

    // The change counts from the last frame, 100.5, so with a change time of 4 s its middle is at
    // 102.5 and its end at 104.5.
    state.SetDirectionAndStrength(Vector3f(-1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(100.5 + 0.5 * parameters.directionChangeTime, true);
    EXPECT_FLOAT_EQ(state.GetOutputs()[kTreeWindVector].x, 0.0f);
    // The clock steps back here, from 102.5 to 101.5, so the direction has to follow from the time
    // since the change began, not from summed steps. A quarter of the way the vector still has its
    // full length along +x.
    state.Advance(100.5 + 0.25 * parameters.directionChangeTime, true);
    EXPECT_FLOAT_EQ(state.GetOutputs()[kTreeWindVector].x, 1.0f);
    state.Advance(100.5 + parameters.directionChangeTime, true);
    EXPECT_FLOAT_EQ(state.GetOutputs()[kTreeWindVector].x, -1.0f);
}

// A quarter turn is three quarters of the change time: at 0.7 of the full
// time it is still on its way, at 0.75 arrived.
TEST_F(TreeWind, AQuarterTurnTakesThreeQuartersOfTheChangeTime)
{
    TreeWindParameters parameters = NumberedParameters();
    TreeWindState state(parameters);
    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(0.0, true);
    state.SetDirectionAndStrength(Vector3f(0.0f, 0.0f, 1.0f), 0.5f);
    // With a change time of 4 s this is 2.8 s, just short of the 3 s the quarter turn takes.
    state.Advance(0.7 * parameters.directionChangeTime, true);
    // The bound sits this close to 1 because z flattens out near the end of a turn: 0.7 / 0.75 is
    // 93% of the way, where a straight blend brought back to unit length has z at about 0.997.
    EXPECT_LT(state.GetOutputs()[kTreeWindVector].z, 0.999f);
    state.Advance(0.75 * parameters.directionChangeTime, true);
    EXPECT_FLOAT_EQ(state.GetOutputs()[kTreeWindVector].z, 1.0f);
}

// Gusts add to the strength only up to 1: a gust's target is cut to what the
// current strength leaves. Frequent gusts at 0.5 over a wind of 0.8 stay at
// 0.2 or less, yet do blow.
TEST_F(TreeWind, GustsNeverPushTheStrengthPastOne)
{
    TreeWindParameters parameters = NumberedParameters();
    parameters.gustFrequency = 100.0f;
    // Equal limits leave no spread, so a gust aims at 0.5 and is cut to 1 - 0.8 = 0.2.
    parameters.gustStrengthMin = parameters.gustStrengthMax = 0.5f;
    parameters.gustHoldMin = 0.5f;
    parameters.gustHoldMax = 1.0f;
    TreeWindState state(parameters);
    state.SetDirectionAndStrength(Vector3f(0.0f, 0.0f, 1.0f), 0.8f);
    state.Advance(0.0, true);
    state.Advance(10.0, true);
    // The base wind has to be settled before gusting starts, or the room left for a gust would not
    // be 0.2 yet.
    ASSERT_FLOAT_EQ(state.GetCurrentStrength(), 0.8f);

    state.SetGustingEnabled(true);
    float largest = 0.0f;
    // 600 frames at 30 per second give the gusts 20 s to rise, hold and fall, and the largest one
    // seen is kept because the value of a single frame says little.
    for (int frame = 1; frame <= 600; ++frame)
    {
        state.Advance(10.0 + frame / 30.0, true);
        largest = std::max(largest, state.GetGust());
        ASSERT_LE(state.GetOutputs()[kTreeWindVector].w, 1.0f) << frame;
    }
    EXPECT_LE(largest, 0.2f + 1e-6f);
    // The lower bound makes sure the limit was not met simply by gusts that hardly blow.
    EXPECT_GT(largest, 0.15f);
}

// A change time of zero does not mean an instant jump: 5 s after a target of 0.5 was set the
// strength is still the 0 it started from. Parameters that should react to the zones need a change
// time above zero.
TEST_F(TreeWind, ZeroLengthStrengthChangeKeepsTheStartingStrength)
{
    TreeWindParameters parameters = NumberedParameters();
    parameters.strengthChangeTime = 0.0f;
    TreeWindState state(parameters);
    state.Advance(0.0, true);
    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(5.0, true);
    EXPECT_EQ(state.GetCurrentStrength(), 0.0f);
}

TEST_F(TreeWind, LocalWindAddsOnlyTheSphericalZonesThatHoldTheTree)
{
    struct Case
    {
        const char* what;
        Vector3f treePosition;
        Vector3f expectedDirection;
        float expectedStrength;
    };
    // A directional zone of 0.5 along +z and a sphere of radius 5 at the
    // origin with 0.5: a tree at (3, -2, 0) of height 4 is pushed along the
    // vector to (3, 0, 0) (its middle), +x; on the rim it is outside.
    const float diagonal = std::sqrt(0.5f);
    // Inside, both zones push with 0.5, and (0.5, 0, 0.5) has length 0.707, which is 2 * 0.5 *
    // diagonal. The sphere pushes with its full 0.5 at distance 3 of 5, so strength does not fall
    // off towards the rim. In the other two cases only the directional zone is left.
    for (const Case c : {Case{"inside", Vector3f(3.0f, -2.0f, 0.0f), Vector3f(diagonal, 0.0f, diagonal),
                              2.0f * 0.5f * diagonal},
                         Case{"outside", Vector3f(6.0f, -2.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), 0.5f},
                         Case{"on the rim", Vector3f(5.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), 0.5f}})
    {
        GetWindZones().clear();
        AddDirectionalZone(0.5f);
        AddSphericalZone(Vector3f(0.0f, 0.0f, 0.0f), 5.0f, 0.5f);
        LocalTreeWind& tree = Manager().AddLocalWind(NumberedParameters(), c.treePosition, 4.0f);
        g_GameTime = 1.0;
        tree.updateRequested = true;
        GetPlayerLoopHookTable().WindUpdate();

        // The targets are set by the update itself, so one frame is enough here; the current
        // direction and strength would need a second one.
        EXPECT_NEAR(tree.state.GetTargetDirection().x, c.expectedDirection.x, 1e-6f) << c.what;
        EXPECT_NEAR(tree.state.GetTargetDirection().y, c.expectedDirection.y, 1e-6f) << c.what;
        EXPECT_NEAR(tree.state.GetTargetDirection().z, c.expectedDirection.z, 1e-6f) << c.what;
        EXPECT_NEAR(tree.state.GetTargetStrength(), c.expectedStrength, 1e-6f) << c.what;
        // The update uses up the request, so a tree has to ask again for each frame it wants to
        // move in.
        EXPECT_FALSE(tree.updateRequested) << c.what;
        Manager().RemoveLocalWind(tree);
    }
}

// A wind nobody asked to update this frame does not advance; its clock
// moves, so the next update has the frame's step, not the whole gap.
TEST_F(TreeWind, UnrequestedWindsOnlyMoveTheirClock)
{
    AddDirectionalZone(0.5f);
    SharedTreeWind& wind = Manager().AddSharedWind(NumberedParameters());
    FrameAt(1.0, wind);
    FrameAt(10.0, wind);
    const float phaseBefore = wind.state.GetOutputs()[kTreeWindGlobal].x;

    g_GameTime = 50.0;
    // Called directly instead of through FrameAt, which would set the request.
    GetPlayerLoopHookTable().WindUpdate();
    EXPECT_FLOAT_EQ(wind.state.GetOutputs()[kTreeWindGlobal].x, phaseBefore);

    FrameAt(51.0, wind);
    // One second at 145. Had the clock stayed at 10, the step would be 41 s and the phase would
    // jump by 5945.
    EXPECT_FLOAT_EQ(wind.state.GetOutputs()[kTreeWindGlobal].x, phaseBefore + 145.0f);
}

TEST_F(TreeWind, ShutdownEmptiesTheLoopSlot)
{
    EXPECT_NE(GetPlayerLoopHookTable().WindUpdate, nullptr);
    StopTreeWind();
    EXPECT_EQ(GetPlayerLoopHookTable().WindUpdate, nullptr);
    EXPECT_EQ(GetTreeWindManager(), nullptr);
    // Brings back the running library that SetUp left, so teardown does not meet a stopped one.
    StartTreeWind();
}

// The lists are compared as a whole, so a missing, extra or moved name fails as well as a misspelt
// one. The short layout keeps four of the sixteen names, in the same relative order but at other
// positions: the adherences are at index 7 in the full layout and 3 in the short one, so an index
// is valid for one layout only.
TEST_F(TreeWind, LayoutsNameTheShaderPropertiesInBindingOrder)
{
    std::vector<std::string> full;
    for (const FastPropertyName& name : GetTreeWindPropertyLayout(TreeWindLayout::kFull))
        full.push_back(name.GetName());
    std::vector<std::string> brief;
    for (const FastPropertyName& name : GetTreeWindPropertyLayout(TreeWindLayout::kShort))
        brief.push_back(name.GetName());

    EXPECT_EQ(full, (std::vector<std::string>{
                        "_WindEnabled", "_ST_WindVector", "_ST_WindGlobal", "_ST_WindBranch",
                        "_ST_WindBranchTwitch", "_ST_WindBranchWhip", "_ST_WindBranchAnchor",
                        "_ST_WindBranchAdherences", "_ST_WindTurbulences", "_ST_WindLeaf1Ripple",
                        "_ST_WindLeaf1Tumble", "_ST_WindLeaf1Twitch", "_ST_WindLeaf2Ripple",
                        "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch", "_ST_WindFrondRipple"}));
    EXPECT_EQ(brief, (std::vector<std::string>{"_WindEnabled", "_ST_WindVector", "_ST_WindGlobal",
                                               "_ST_WindBranchAdherences"}));
}
} // namespace
