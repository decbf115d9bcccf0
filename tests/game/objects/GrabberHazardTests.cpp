/*
 * Steps a grabber hazard through its life on short frames: launched, it can hold the runner for a
 * second and kill him, or be fended off, retired, disarmed or switched off first. The fixture
 * hangs the hazard under a group object, and the tests read retirement from that group's active
 * flag. The current hazard, the active count and the held flag are static, so they outlive a
 * single hazard and a run start has to clear them. The reward tests step a BonusFlight by hand or
 * strike a drop target, and look for the pickup on the piece two ahead of the runner's current
 * one.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "game/objects/BonusDropTarget.h"
#include "game/objects/BonusFlight.h"
#include "game/objects/GrabberHazard.h"
#include "game/screens/UIManager.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Random.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Game::GrabberHazard;
using testing::ElementsAre;
using testing::IsEmpty;

class GrabberHazardTest : public PickupFrameTest
{
protected:
    // Builds the least scene a grab needs: a runner model that can be hung elsewhere, a hazard
    // with its three clips and a hold point, and a track long enough for a reward to land on.
    void SetUp() override
    {
        PickupFrameTest::SetUp();
        Ref<OrvexEngine::GameObject> model = Under(m_Runner->get_gameObject(), "RunnerModel");
        // The model carries the grabbed clip itself because the hold moves the model, not the
        // runner's own object, to the hold point.
        m_Runner->ModelAnimation = WithClips(model, {GrabberHazard::kGrabbedClip});
        Ref<OrvexEngine::GameObject> group = Make("Grabbers");
        Ref<OrvexEngine::GameObject> holder = Under(group, "Grabber");
        // The hazard sits on the child and not on the group, since retiring switches off the
        // parent that Retired() looks at.
        hazard = holder->AddComponent<GrabberHazard>();
        hazard->HazardAnimation =
            WithClips(holder, {GrabberHazard::kAppearClip, GrabberHazard::kGrabClip, GrabberHazard::kReactClip});
        hazard->HoldPoint = Under(holder, "HoldPoint")->get_transform();
        hazard->HoldPoint->set_position(Vector3(0.0f, 1.0f, 5.0f));
        // The track two pieces ahead, where a reward lands.
        Ref<Game::TrackPiece> current = NewPiece();
        current->Next = NewPiece();
        current->Next->Next = NewPiece();
        m_Runner->currentPiece = current;
        // One frame lets the new components do their first-frame work before a test launches the
        // hazard.
        Frame(0.02);
    }

    // Looping legacy clips, so an animation plays until the test stops it.
    Ref<OrvexEngine::Animation> WithClips(const Ref<OrvexEngine::GameObject>& holder,
                                          std::initializer_list<const char*> names)
    {
        std::vector<PPtr<AnimationClip>> clips;
        for (const char* name : names)
        {
            AnimationClip* clip = FrameFixture::Make<AnimationClip>();
            clip->SetName(name);
            clip->m_Legacy = true;
            clip->m_WrapMode = 2;
            // Awakened only after the legacy flag and wrap mode are set, so the clip comes up with
            // both in place.
            clip->AwakeFromLoad(kDidLoadFromDisk);
            clips.push_back(clip);
        }
        Ref<OrvexEngine::Animation> animation = holder->AddComponent<OrvexEngine::Animation>();
        // The clip list is set on the native component behind the script object, so the clips need
        // no asset to come from.
        Animation& native = *static_cast<Animation*>(animation->m_NativeObjectPtr);
        native.SetClips(clips);
        return animation;
    }

    Ref<Game::TrackPiece> NewPiece()
    {
        return Make("Piece")->AddComponent<Game::TrackPiece>();
    }

    void Frames(double seconds)
    {
        // Steps of 0.05 s until the sum reaches the given time, so 0.3 is about six frames.
        // Rounding in the sum can add one more, so the tests keep their checks well away from the
        // hold's one-second end.
        for (double t = 0.0; t < seconds; t += 0.05)
            Frame(0.05);
    }

    // Starts the grab without any touch, so no collider or physics is needed. The coroutine runs
    // up to its first yield inside this call, which lets a test see a spent guard before any frame
    // has passed. It belongs to the hazard, so it cannot outlast the hazard's active object.
    void GrabNow() { hazard->StartCoroutine(hazard->Grab(m_Runner->get_gameObject())); }

    // Reads the group's own flag; the hazard's object may still be marked active itself while its
    // group is off.
    bool Retired() { return !hazard->get_transform()->get_parent()->get_gameObject()->get_activeSelf(); }

    Ref<GrabberHazard> hazard;
};

TEST_F(GrabberHazardTest, AnUnguardedRunnerIsHeldForASecondAndThenDiesGrabbed)
{
    GrabberHazard::Launch(hazard);
    EXPECT_TRUE(hazard->Armed);
    EXPECT_EQ(GrabberHazard::get_ActiveCount(), 1);
    GrabNow();
    // Half a second is inside the hold: the runner's component is off and his model hangs from the
    // hold point.
    Frames(0.5);
    EXPECT_TRUE(GrabberHazard::get_RunnerHeld());
    EXPECT_FALSE(m_Runner->get_enabled());
    EXPECT_EQ(m_Runner->ModelAnimation->get_transform()->get_parent().Get(), hazard->HoldPoint.Get());
    // Now 1.3 s after the grab, past the hold's second. The model must be back under the runner
    // and his component on again, and only then does the death count as complete.
    Frames(0.8);
    EXPECT_FALSE(GrabberHazard::get_RunnerHeld());
    EXPECT_TRUE(m_Runner->get_enabled());
    EXPECT_EQ(m_Runner->ModelAnimation->get_transform()->get_parent().Get(), m_Runner->get_transform().Get());
    EXPECT_TRUE(m_Runner->IsDead);
    EXPECT_EQ(m_Runner->DeathCause, GrabberHazard::kGrabbedCause);
}

TEST_F(GrabberHazardTest, AGuardIsUsedUpInsteadAndABoostPassesUnharmed)
{
    GrabberHazard::Launch(hazard);
    m_Runner->HasHitShield = true;
    GrabNow();
    EXPECT_THAT(m_Runner->calls, ElementsAre("EndHitShield"));
    // The boost is set for a second grab. The list of calls must stay at the one EndHitShield, so
    // a boosted pass neither spends a guard nor starts a hold.
    m_Runner->IsBoosted = true;
    GrabNow();
    Frames(1.5);
    EXPECT_THAT(m_Runner->calls, ElementsAre("EndHitShield"));
    EXPECT_FALSE(GrabberHazard::get_RunnerHeld());
    EXPECT_FALSE(m_Runner->IsDead);
}

TEST_F(GrabberHazardTest, AProtectedRunnerNeverSeesTheHazard)
{
    // Protection has to be set before the launch, as the launch itself decides: the group is off
    // and the count is zero without a single frame in between.
    m_Runner->HasProtection = true;
    GrabberHazard::Launch(hazard);
    EXPECT_TRUE(Retired());
    EXPECT_EQ(GrabberHazard::get_ActiveCount(), 0);
}

TEST_F(GrabberHazardTest, AFendOffInTheTutorialReleasesNothingAndOtherwiseAGemOrBagFliesIn)
{
    // The tutorial pass comes first on purpose: it expects no pickup on the landing piece, and the
    // reward of the other pass would still be lying there.
    for (bool tutorial : {true, false})
    {
        m_Controller->tutorial = tutorial;
        // The first pass ends with the group switched off, so it is switched on again before the
        // next launch.
        hazard->get_transform()->get_parent()->get_gameObject()->SetActiveRecursively(true);
        GrabberHazard::Launch(hazard);
        GrabberHazard::FendOffLatest();
        // The count drops at the fend-off itself, while the group goes off only later, within the
        // 0.7 s that follow.
        EXPECT_EQ(GrabberHazard::get_ActiveCount(), 0) << tutorial;
        Frames(0.7);
        // The piece may have no pickup list until something lands on it, so a null list counts as
        // zero.
        const int32_t flying = m_Runner->currentPiece->Next->Next->Pickups.IsNull()
                                   ? 0
                                   : m_Runner->currentPiece->Next->Next->Pickups->get_Count();
        EXPECT_EQ(flying, tutorial ? 0 : 1) << tutorial;
        EXPECT_TRUE(Retired()) << tutorial;
    }
}

// The appear animation ending during the hold used to retire the hazard,
// which stopped the hold: the runner stayed off, held and alive.
TEST_F(GrabberHazardTest, AnAppearEndingDuringTheHoldStillEndsTheHold)
{
    GrabberHazard::Launch(hazard);
    GrabNow();
    Frames(0.3);
    // The clips loop, so the appear animation ends only when it is stopped here, 0.3 s into the
    // hold.
    hazard->HazardAnimation->Stop();
    Frames(0.3);
    EXPECT_FALSE(Retired());
    // About 1.4 s after the grab the hold has run out: the runner dies first held, then freed, and
    // the hazard may retire at last.
    Frames(0.8);
    EXPECT_TRUE(m_Runner->IsDead);
    EXPECT_EQ(m_Runner->DeathCause, GrabberHazard::kGrabbedCause);
    EXPECT_FALSE(GrabberHazard::get_RunnerHeld());
    EXPECT_TRUE(Retired());
}

TEST_F(GrabberHazardTest, AHazardSwitchedOffOrDisarmedWhileHoldingLetsTheRunnerGo)
{
    for (bool disarm : {false, true})
    {
        // Undoes whatever the previous pass switched off, so both passes start from an active,
        // enabled hazard.
        hazard->get_transform()->get_parent()->get_gameObject()->SetActiveRecursively(true);
        hazard->set_enabled(true);
        GrabberHazard::Launch(hazard);
        GrabNow();
        Frames(0.3);
        ASSERT_TRUE(GrabberHazard::get_RunnerHeld()) << disarm;
        if (disarm)
            hazard->Disarm();
        else
            hazard->get_gameObject()->SetActive(false);
        // Checked with no frame in between: the release happens inside Disarm or the switching
        // off, not at the next update.
        EXPECT_FALSE(GrabberHazard::get_RunnerHeld()) << disarm;
        EXPECT_TRUE(m_Runner->get_enabled()) << disarm;
        // Brings the time since the grab to about 1.3 s, when an unbroken hold would have killed
        // the runner.
        Frames(1.0);
        EXPECT_FALSE(m_Runner->IsDead) << disarm;
        hazard->get_gameObject()->SetActive(true);
    }
}

// The hold's second used to end in a death whether or not the hazard still
// held the runner: a new run, or a grabber merely switched off, lost him to
// the hold of the one before.
TEST_F(GrabberHazardTest, AHoldEndedEarlyKillsNobodyWhenItsSecondIsUp)
{
    for (bool runStart : {false, true})
    {
        // The runner is shared by both passes, so a death in the first must not decide the check
        // in the second.
        m_Runner->IsDead = false;
        hazard->set_enabled(true);
        GrabberHazard::Launch(hazard);
        GrabNow();
        Frames(0.3);
        ASSERT_TRUE(GrabberHazard::get_RunnerHeld()) << runStart;
        // The run-start event reaches the hazard code through its own subscription; the hazard
        // object stays active and enabled, unlike in the other pass.
        if (runStart)
            Game::UIManager::RunViewShown.Invoke();
        else
            hazard->set_enabled(false);
        EXPECT_FALSE(GrabberHazard::get_RunnerHeld()) << runStart;
        EXPECT_TRUE(m_Runner->get_enabled()) << runStart;
        // A run start loads the runner's model afresh; otherwise it is hung back.
        if (!runStart)
            EXPECT_EQ(m_Runner->ModelAnimation->get_transform()->get_parent().Get(), m_Runner->get_transform().Get());
        Frames(1.0);
        EXPECT_FALSE(m_Runner->IsDead) << runStart;
    }
}

// A grabber with a touch volume, far from the runner: physics runs.
class GrabberVolumeTest : public GrabberHazardTest
{
protected:
    void SetUp() override
    {
        // The physics classes are registered before the base set-up builds its objects, while the
        // manager is added once the base world stands.
        RegisterPhysicsClasses();
        GrabberHazardTest::SetUp();
        RegisterPhysicsInternalCalls();
        PhysicsManager* physics = FrameFixture::Make<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, physics);
        physics->AwakeFromLoad(kDidLoadFromDisk);
    }

    void TearDown() override
    {
        GrabberHazardTest::TearDown();
        // The manager table is global, so its entry is cleared last; otherwise the next test would
        // find a pointer from this one.
        SetManagerInTable(kPhysicsManager, nullptr);
    }
};

// Retiring or fending off switches the hazard's touch volume off, and
// nothing used to switch it on again: the hazard's next appearance, on its
// piece come back from the pool, could never grab.
TEST_F(GrabberVolumeTest, AHazardLaunchedAgainCanBeTouchedAgain)
{
    const Ref<OrvexEngine::GameObject> reach = Under(hazard->get_gameObject(), "Reach");
    // At (50, 0, 50) the sphere cannot reach the runner, so no real touch starts a grab and only
    // the volume's enabled flag is under test.
    reach->get_transform()->set_position(Vector3(50.0f, 0.0f, 50.0f));
    const Ref<OrvexEngine::Collider> volume = reach->AddComponent<OrvexEngine::SphereCollider>();
    for (bool fendOff : {true, false})
    {
        GrabberHazard::Launch(hazard);
        // The two ways to retire: a fend-off, or the appear animation coming to its end with
        // nobody grabbed.
        if (fendOff)
            GrabberHazard::FendOffLatest();
        else
            hazard->HazardAnimation->Stop();
        Frames(0.7);
        ASSERT_FALSE(GrabberHazard::get_RunnerHeld()) << fendOff;
        ASSERT_TRUE(Retired()) << fendOff;
        ASSERT_FALSE(volume->get_enabled()) << fendOff;
        // Stands in for the piece coming back from the pool: the group is on again, but the volume
        // stays off until Launch enables it.
        hazard->get_transform()->get_parent()->get_gameObject()->SetActiveRecursively(true);
        GrabberHazard::Launch(hazard);
        EXPECT_TRUE(volume->get_enabled()) << fendOff;
        hazard->HazardAnimation->Stop();
        Frames(0.1);
    }
}

TEST_F(GrabberHazardTest, ARunStartForgetsTheHazardsOfTheLastRun)
{
    GrabberHazard::Launch(hazard);
    GrabNow();
    Frames(0.3);
    Game::UIManager::RunViewShown.Invoke();
    EXPECT_FALSE(GrabberHazard::get_RunnerHeld());
    // Both the current hazard and the count are checked, since a stale one would let a new run
    // fend off a hazard of the old.
    EXPECT_TRUE(GrabberHazard::get_Current().IsNull());
    EXPECT_EQ(GrabberHazard::get_ActiveCount(), 0);
}

TEST_F(GrabberHazardTest, ARewardWithNoPieceToHoldItGoesBackAtOnce)
{
    m_Runner->currentPiece->Next->Next = nullptr;
    // The null flight alone would not show a leak; the pool's empty spawned list proves that the
    // pickup was handed back.
    EXPECT_TRUE(Game::BonusFlight::Start(Game::PooledPickup::kGemKind, Vector3()).IsNull());
    EXPECT_EQ(m_Pool->get_Spawned()->get_Count(), 0);
}

// A flight used to steer its pickup for as long as it stayed switched on:
// collected, it dragged the gem off its way to the HUD; sent back with its
// piece and handed out again, it pulled a pickup placed elsewhere.
TEST_F(GrabberHazardTest, AFlightLetsGoOfAPickupCollectedOrSentBackWithItsPiece)
{
    for (bool collected : {true, false})
    {
        // The flight is stepped by hand through MoveNext, so the test can change the pickup
        // between two steps.
        const Ref<brisol::IEnumerator> flight =
            Game::BonusFlight::Start(Game::PooledPickup::kGemKind, Vector3(0.0f, 1.0f, 6.0f));
        ASSERT_FALSE(flight.IsNull()) << collected;
        const Ref<Game::TrackPiece> holder = m_Runner->currentPiece->Next->Next;
        // The flight has just added its pickup, so it is the last in the piece's list.
        const Ref<Game::PooledPickup> gem = holder->Pickups->get_Item(holder->Pickups->get_Count() - 1);
        gem->SetActiveState(true);
        ASSERT_TRUE(flight->MoveNext()) << collected;
        Ref<Game::PooledPickup> moved = gem;
        if (collected)
        {
            gem->get_transform()->set_position(TargetPoint());
            Frame(0.02);
            ASSERT_TRUE(gem->IsCollected);
        }
        else
        {
            holder->DespawnPickups();
            // The pool hands out the very object that was sent back, as the assertion confirms.
            // The flight's reference is therefore still valid, and a null check could not tell it
            // that the pickup has a new place.
            moved = SpawnAt(Game::PooledPickup::kGemKind, 400.0f);
            ASSERT_EQ(moved.Get(), gem.Get());
        }
        const Vector3 before = moved->get_transform()->get_position();
        // False means the flight is over, and this last step must not have moved the pickup
        // either.
        EXPECT_FALSE(flight->MoveNext()) << collected;
        EXPECT_EQ(moved->get_transform()->get_position(), before) << collected;
        Game::PooledPickup::DespawnAll();
    }
}

TEST_F(GrabberHazardTest, ADropDrawBelowTheFirstChanceGivesTheGemThenTheBagThenNothing)
{
    // The first chance is 0.15 and the comparison is strict: 0.149 gives kind 5, 0.15 already kind
    // 6. The second chance is a limit on the same draw, not a width added to the first: 0.5
    // against 0.5 gives -1, although 0.15 + 0.5 would reach 0.65.
    const struct
    {
        float draw;
        float second;
        int32_t kind;
    } cases[] = {{0.0f, 1.0f, 5}, {0.149f, 1.0f, 5}, {0.15f, 1.0f, 6}, {0.99f, 1.0f, 6}, {0.5f, 0.5f, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Game::BonusFlight::KindForDraw(c.draw, 0.15f, c.second), c.kind) << c.draw;
}

TEST_F(GrabberHazardTest, AStruckDropTargetSendsItsPickupFlyingToTheRunner)
{
    Ref<Game::BonusDropTarget> target = Make("Target")->AddComponent<Game::BonusDropTarget>();
    target->get_transform()->set_position(Vector3(0.0f, 0.0f, 6.0f));
    // A first chance of 1 takes luck out of the kind of pickup.
    target->FirstDropChance = 1.0f;
    target->Strike();
    EXPECT_TRUE(target->Triggered);
    Frames(0.5);
    const Ref<Game::PooledPickup> gem = m_Runner->currentPiece->Next->Next->Pickups->get_Item(0);
    EXPECT_EQ(gem->Kind, Game::PooledPickup::kGemKind);
    gem->SetActiveState(true);
    // Only the distance to the runner is compared, before and after 0.1 s, so the test does not
    // depend on the flight's exact path.
    const float before = (gem->get_transform()->get_position() - m_Runner->get_transform()->get_position()).get_magnitude();
    Frames(0.1);
    const float after = (gem->get_transform()->get_position() - m_Runner->get_transform()->get_position()).get_magnitude();
    EXPECT_LT(after, before);
    target->Rearm();
    EXPECT_FALSE(target->Triggered);
}
} // namespace
