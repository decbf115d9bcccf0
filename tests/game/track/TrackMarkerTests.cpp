/*
 * Checks how a marker picks the environment its fork leads to, how it turns the arrow to match its
 * flag, and that the generator's count of live forks stops at zero. A choice draws on state
 * outside the marker: the manager's table and current environment, the last target kept statically
 * by TrackMarker, and a configured override. Tests therefore put these in place before calling
 * ChooseTarget, which also records its result as the new last target.
 */
#include "game/track/TrackMarker.h"
#include "scriptapi/Random.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Game::TrackMarker;

class TrackMarkerTest : public TrackTest
{
protected:
    void KeepEnvironments(std::initializer_list<int32_t> kept)
    {
        // Thins the fixture's table of five down to the kept indices. The manager's current
        // environment is not touched, so UseEnvironment must follow with an index that was kept.
        for (int32_t index = 0; index < 5; ++index)
        {
            if (std::find(kept.begin(), kept.end(), index) == kept.end())
                m_Manager->availableByIndex->Remove(index);
        }
    }

    // The marker sits on a child object, so the sign and arrow objects a test adds under the same
    // piece become its siblings.
    brisol::Ref<TrackMarker> NewMarker()
    {
        brisol::Ref<OrvexEngine::GameObject> piece = brisol::New<OrvexEngine::GameObject>(Text("Piece55"));
        brisol::Ref<OrvexEngine::GameObject> holder = brisol::New<OrvexEngine::GameObject>(Text("Marker"));
        holder->get_transform()->set_parent(piece->get_transform());
        return holder->AddComponent<TrackMarker>();
    }
};

TEST_F(TrackMarkerTest, TheTargetIsNeverTheCurrentOrTheLastWhileAnotherIsLeft)
{
    UseEnvironment(1);
    brisol::Ref<TrackMarker> marker = NewMarker();
    std::set<int32_t> seen;
    int32_t previous = -1;
    for (int round = 0; round < 200; ++round)
    {
        marker->ChooseTarget();
        const int32_t target = marker->TargetEnvironment;
        EXPECT_NE(target, 1);
        EXPECT_NE(target, previous);
        EXPECT_EQ(TrackMarker::GetLastTarget(), target);
        previous = target;
        seen.insert(target);
    }
    // Each round after the first has three candidates, the four others less the previous one, so
    // 200 rounds leave practically no chance of one going unseen.
    EXPECT_EQ(seen, (std::set<int32_t>{0, 2, 3, 4}));
}

// Mended: with one other environment, itself the last target, that one is
// offered again (not the zero-filled slot, which may be the current one);
// a table without the current index chooses among all it holds.
TEST_F(TrackMarkerTest, ChoicesAreSizedByTheTable)
{
    struct Case
    {
        // -1 stands for no last target or no override, and an expected -2 for either 3 or 4.
        std::initializer_list<int32_t> environments;
        int32_t current, last, override, expected;
    };
    // In the third row nothing but the current environment exists, and the target comes out as 1,
    // which the table does not hold. In the fourth the override 3 wins although 3 was also the
    // last target. In the last the override names the current environment 1, so it is passed over
    // and 3 or 4 is chosen.
    const Case cases[] = {
        {{0, 2}, 0, 2, -1, 2},   {{0, 2}, 2, 0, -1, 0},    {{0}, 0, -1, -1, 1},
        {{1, 3, 4}, 1, 3, 3, 4}, {{1, 3, 4}, 1, -1, 3, 3}, {{1, 3, 4}, 1, -1, 1, -2},
    };
    for (const Case& test : cases)
    {
        // Each case needs the full table again, because KeepEnvironments removes entries from it.
        SetUp();
        KeepEnvironments(test.environments);
        UseEnvironment(test.current);
        // Written for each case, -1 included, so that no override from the case before stays in
        // force.
        LoadBaseConfig("track.marker_target = " + std::to_string(test.override) + "\n");
        TrackMarker::SetLastTarget(test.last);
        brisol::Ref<TrackMarker> marker = NewMarker();
        marker->ChooseTarget();
        if (test.expected == -2)
            EXPECT_TRUE(marker->TargetEnvironment == 3 || marker->TargetEnvironment == 4);
        else
            EXPECT_EQ(marker->TargetEnvironment, test.expected) << "current " << test.current;
        TearDown();
    }
    // The framework still runs its own TearDown after the body, and the loop has just taken the
    // world down.
    SetUp();
}

TEST_F(TrackMarkerTest, ApplyShowsTheNamedSignAndTurnsTheArrow)
{
    m_Manager->availableByIndex->get_Item(0)->name = Text("Town");
    m_Manager->availableByIndex->get_Item(2)->name = Text("Coast");
    brisol::Ref<TrackMarker> marker = NewMarker();
    const brisol::Ref<OrvexEngine::Transform> piece = marker->get_transform()->get_parent();
    brisol::Ref<OrvexEngine::GameObject> signs = brisol::New<OrvexEngine::GameObject>(Text("SwitchSigns"));
    signs->get_transform()->set_parent(piece);
    brisol::Ref<OrvexEngine::GameObject> arrow = brisol::New<OrvexEngine::GameObject>(Text("SwitchArrow"));
    arrow->get_transform()->set_parent(piece);
    marker->TargetEnvironment = 2;
    marker->Flag = false;
    marker->Apply();
    EXPECT_NEAR(arrow->get_transform()->get_localEulerAngles().y, 180.0f, 1e-3f);
    marker->Flag = true;
    marker->Apply();
    EXPECT_NEAR(arrow->get_transform()->get_localEulerAngles().y, 0.0f, 1e-3f);
    // Drops earlier messages, so the count below covers just the Apply with index 9, which lies
    // outside the table's 0 to 4.
    m_Log.Take();
    marker->TargetEnvironment = 9;
    marker->Apply();
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_NEAR(arrow->get_transform()->get_localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(TrackMarkerTest, LiveForksNeverFallBelowNone)
{
    Game::TrackGenerator& generator = Build(0);
    generator.LiveForks = 1;
    generator.CountForkDown();
    // The count goes from 1 to 0 with the first call and must stay at 0 with this one, not reach
    // -1.
    generator.CountForkDown();
    EXPECT_EQ(generator.LiveForks, 0);
}

} // namespace
