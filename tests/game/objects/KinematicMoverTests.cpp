/*
 * Checks a component that moves its object when stepped by hand, either freely from velocity,
 * acceleration and spin or along a path of timed keys. The fixture's Step lets a frame pass first,
 * so the mover works with that frame's delta time, and the expected values use the same measured
 * time. A playing path takes the place of free motion, and the velocity waits untouched until the
 * path ends.
 */
#include "game/objects/KinematicMover.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::KinematicMover;
using OrvexEngine::Vector3;

constexpr double kFrame = 1.0 / 50.0;

// Each test steps the mover once a frame from its own frame update, as the
// props that own one do.
class KinematicMoverTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        mover = Make("Prop")->AddComponent<KinematicMover>();
        Frame(kFrame);
    }

    // One frame, then one step in it.
    bool Step()
    {
        Frame(kFrame);
        return mover->Step();
    }

    Vector3 Position() { return mover->get_transform()->get_position(); }

    Ref<KinematicMover> mover;
};

TEST_F(KinematicMoverTest, AMoverAtRestDoesNothingUnlessAnAccelerationWasAddedFirst)
{
    EXPECT_FALSE(Step());
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    mover->AddAcceleration(Vector3(0, -250, 0));
    EXPECT_TRUE(Step());
    const float dt = OrvexEngine::Time::get_deltaTime();
    // The velocity changes before the position does. With dt at 0.02 s it becomes -5, and that
    // same step already moves the prop by -0.1.
    EXPECT_FLOAT_EQ(mover->Velocity.y, -250.0f * dt);
    EXPECT_FLOAT_EQ(Position().y, -250.0f * dt * dt) << "the same step moves";
    // An acceleration lasts for one step and has to be added again. Had the first one been kept,
    // this step would add 500 dt and the velocity would be -750 dt.
    mover->AddAcceleration(Vector3(0, -250, 0));
    Step();
    EXPECT_FLOAT_EQ(mover->Velocity.y, -500.0f * dt) << "grows by 250 dt a frame";
}

TEST_F(KinematicMoverTest, TheLimitsClampEachComponentWithItsSignAndTheLength)
{
    // A negative limit is switched off, while 0 is a real limit that stops the mover. In the
    // length case (3, 0, 4) has length 5, so a limit of 2.5 halves it to (1.5, 0, 2).
    const struct
    {
        const char* what;
        Vector3 velocity;
        float maxSpeed;
        float maxY;
        Vector3 clamped;
    } cases[] = {{"down", Vector3(0, -12, 0), -1, 5, Vector3(0, -5, 0)},
                 {"up", Vector3(0, 12, 0), -1, 5, Vector3(0, 5, 0)},
                 {"length", Vector3(3, 0, 4), 2.5f, -1, Vector3(1.5f, 0, 2)},
                 {"no limits", Vector3(3, 0, 4), -1, -1, Vector3(3, 0, 4)},
                 {"stopped", Vector3(3, 0, 4), 0, -1, Vector3(0, 0, 0)}};
    for (const auto& c : cases)
    {
        // The cases share one mover, so motion and place go back to the start; the expected
        // position is exactly one step from the origin.
        mover->ResetMotion();
        mover->get_transform()->set_position(Vector3(0, 0, 0));
        mover->ClampVelocity = true;
        mover->MaxSpeed = c.maxSpeed;
        mover->MaxSpeedY = c.maxY;
        mover->Velocity = c.velocity;
        Step();
        EXPECT_EQ(mover->Velocity, c.clamped) << c.what;
        EXPECT_EQ(Position(), c.clamped * OrvexEngine::Time::get_deltaTime()) << c.what;
    }
}

TEST_F(KinematicMoverTest, APathEasesBetweenKeysSnapsOnEqualTimesAndEndsAtItsLastKey)
{
    // The flag on a key eases the stretch that leads to it. The two keys at 1.0 make the path jump
    // from x = 10 to x = 20.
    mover->AddKey(0.0f, Vector3(0, 0, 0), false);
    mover->AddKey(1.0f, Vector3(10, 0, 0), true);
    mover->AddKey(1.0f, Vector3(20, 0, 0), false);
    mover->AddKey(2.0f, Vector3(30, 0, 0), false);
    // Large enough to show at once in z if a path step applied it.
    mover->Velocity = Vector3(0, 0, 100);
    mover->PlayPath();
    Step();
    // Read after the step, because Step advances the time before it places the prop. At t = 0.02
    // the eased x is 10 * (1 - 0.98^3), about 0.59, where a straight line would give 0.2.
    const float t = mover->PathTime;
    // Only the second key eases: (t - 1)^3 + 1.
    EXPECT_NEAR(Position().x, 10.0f * ((t - 1) * (t - 1) * (t - 1) + 1), 1e-4f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f) << "path steps skip the velocity";
    // Set one step short, so the next step lands on about 1.0, a time shared by several pairs of
    // keys.
    mover->PathTime = 1.0f - OrvexEngine::Time::get_deltaTime();
    Step();
    EXPECT_NEAR(Position().x, 10.0f, 1e-3f) << "the first pair holding the time wins";
    // Past the last key at 2.0. The prop lands exactly on that key, and the step still returns
    // true although it ends the path.
    mover->PathTime = 3.0f;
    EXPECT_TRUE(Step());
    EXPECT_EQ(Position(), Vector3(30, 0, 0));
    EXPECT_FALSE(mover->PathPlaying);
    Step();
    EXPECT_GT(Position().z, 0.0f) << "free motion resumes with the velocity left";
}

TEST_F(KinematicMoverTest, EqualKeyTimesSnapToTheSecondAndALateFirstKeyStopsThePath)
{
    mover->AddKey(0.5f, Vector3(4, 0, 0), false);
    mover->AddKey(0.5f, Vector3(8, 0, 0), false);
    mover->PlayPath();
    // The first pair itself spans no time here, so a fraction of the span would divide by zero.
    // The second key's place, 8, is taken instead.
    mover->PathTime = 0.5f - OrvexEngine::Time::get_deltaTime();
    Step();
    EXPECT_EQ(Position(), Vector3(8, 0, 0));

    // Without this the keys at 0.5 would stay in front and the path would not begin late. The new
    // first key at 5.0 is far ahead of the path time, so the prop goes straight to it and playback
    // stops.
    mover->ClearPath();
    mover->AddKey(5.0f, Vector3(1, 2, 3), false);
    mover->AddKey(6.0f, Vector3(4, 5, 6), false);
    mover->PlayPath();
    EXPECT_TRUE(Step());
    EXPECT_EQ(Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(mover->PathPlaying);
}

TEST_F(KinematicMoverTest, AOneKeyPathIsNotPlayed)
{
    // One key makes no pair to move between, so PlayPath starts nothing and the prop is not even
    // placed on the key.
    mover->AddKey(0.0f, Vector3(5, 5, 5), false);
    mover->PlayPath();
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(Step());
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
}

TEST_F(KinematicMoverTest, ASpinTurnsAboutTheAxisByRadiansASecond)
{
    // Pi radians a second is 180 degrees a second, about 3.6 degrees in a frame of 0.02 s. No axis
    // is set here, so the turn is about the default one, y.
    mover->RotationSpeed = 3.14159265f;
    EXPECT_TRUE(Step());
    const float turned = mover->get_transform()->get_eulerAngles().y;
    EXPECT_NEAR(turned, 180.0f * OrvexEngine::Time::get_deltaTime(), 1e-2f);
    mover->ResetMotion();
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(mover->Age, 0.0f);
}
} // namespace
