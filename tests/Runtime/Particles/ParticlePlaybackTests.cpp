/*
 * Plays whole particle systems frame by frame and checks their clocks, particle counts and place
 * in the manager. A test sets up an emitter, starts it with Play, Emit or Simulate, and lets Frame
 * or Frames move time on. A manager index of -1 means that frames no longer update the system;
 * this is separate from IsPlaying, and the two can disagree. Most expected counts are rate times
 * time, with some slack for births and deaths that fall on a frame's edge. The last test runs the
 * same scene with and without job workers and compares the particles byte by byte.
 */
#include "Runtime/Jobs/JobSystem.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Slightly longer than the 0.03 s step limit tested below, so an ordinary frame here is already
// simulated in more than one step.
constexpr float kFrame = 1.0f / 30.0f;

class ParticlePlaybackTest : public ParticleSceneTest
{
protected:
    // A looping system emitting `rate` particles a second that live `lifetime` seconds.
    ParticleSystem& MakeEmitter(const char* name, float rate, float lifetime, uint32_t seed = 99)
    {
        // Each curve is rebuilt after its scalar is set, and the tests below do the same whenever
        // they change a curve by hand.
        ParticleSystem& system = MakeSystem(name, seed);
        system.GetEmissionModule().GetRate().scalar = rate;
        system.GetEmissionModule().GetRate().Rebuild();
        system.GetInitialModule().startLifetime.scalar = lifetime;
        system.GetInitialModule().startLifetime.Rebuild();
        return system;
    }
};

TEST_F(ParticlePlaybackTest, ALoopingSystemHoldsRateTimesLifetime)
{
    ParticleSystem& system = MakeEmitter("fx", 10.0f, 1.0f);
    system.Play();
    // One second fills the system: from then on as many particles die as are born, and the count
    // stays near 10 * 1.
    Frames(30, kFrame);
    for (int frame = 0; frame <= 30; ++frame)
    {
        EXPECT_GE(system.GetParticleCount(), 9u) << "frame " << frame << " after the first second";
        EXPECT_LE(system.GetParticleCount(), 11u) << "frame " << frame;
        Frame(kFrame);
    }
}

TEST_F(ParticlePlaybackTest, AHugePlaybackSpeedCatchesUpABoundedBacklogInOneFrame)
{
    // A looping one-second cycle counts each second the frame simulates; the
    // backlog past 10 s is taken in one-second steps, so the cycles counted
    // are the steps a frame took.
    for (const float speed : {1e5f, 1e6f, 1e7f})
    {
        // With a rate of 0 there are no particles to simulate, so the test stays quick and
        // measures time steps alone.
        ParticleSystem& system = MakeEmitter("fx", 0.0f, 1.0f);
        system.GetSettings().lengthInSec = 1.0f;
        system.GetSettings().speed = speed;
        system.Play();
        Frame(kFrame);
        // Even the lowest speed asks for 1e5 / 30, about 3333 seconds in one frame, so the bound
        // applies at all three speeds.
        EXPECT_LE(system.GetState().loopCount, 1000) << speed;
        EXPECT_GE(system.GetState().loopCount, 900) << speed << ": the bounded steps are still taken";
        system.Stop();
        system.Clear(true, true);
    }
}

TEST_F(ParticlePlaybackTest, StopLetsTheLastParticlesLiveThenTheManagerDropsTheSystem)
{
    ParticleSystem& system = MakeEmitter("fx", 20.0f, 0.5f);
    system.Play();
    Frames(15, kFrame);
    ASSERT_GT(system.GetParticleCount(), 0u);
    system.Stop();
    // Stop ends emission only. The system stays in the manager and counts as playing until its
    // last particle is gone.
    Frame(kFrame);
    EXPECT_TRUE(system.IsPlaying()) << "particles are still alive";
    EXPECT_GE(system.m_ManagerIndex, 0);
    // 20 frames are 0.67 s, longer than the 0.5 s that the youngest particle can still live.
    Frames(20, kFrame);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.m_ManagerIndex, -1);
}

TEST_F(ParticlePlaybackTest, APausedClockPreparesAndSimulatesNothing)
{
    ParticleSystem& system = MakeEmitter("fx", 10.0f, 1.0f);
    system.Play();
    Frames(10, kFrame);
    const size_t count = system.GetParticleCount();
    const float time = system.GetState().time;
    const Vector3f first = system.GetParticles().position[0];
    // Frames of zero length must leave the state untouched, so time and position are compared
    // exactly and not within a tolerance.
    Frames(10, 0.0f);
    EXPECT_EQ(system.GetParticleCount(), count);
    EXPECT_EQ(system.GetState().time, time);
    EXPECT_EQ(system.GetParticles().position[0], first);
}

TEST_F(ParticlePlaybackTest, FramesAreCutIntoStepsOfAtMostThirtyMilliseconds)
{
    ParticleSystem& system = MakeEmitter("fx", 10.0f, 1.0f);
    // 0.1 / 0.03 is a little over 3, so the frame is cut into 4 equal steps of 0.025 s. A frame of
    // exactly 0.03 s stays whole, and with the first argument true the clock's fixed step is
    // returned whatever the frame's length.
    EXPECT_FLOAT_EQ(system.GetStepSize(false, 0.1f), 0.025f);
    EXPECT_FLOAT_EQ(system.GetStepSize(false, 0.03f), 0.03f);
    EXPECT_FLOAT_EQ(system.GetStepSize(true, 0.1f), SteppedParticleClock().fixedDeltaTime);
    system.Play();
    Frame(0.1f);
    EXPECT_NEAR(system.GetState().time, 0.1f, 1e-6f) << "four steps of 0.025 s";
    EXPECT_NEAR(system.GetState().pendingTime, 0.0f, 1e-6f);
}

TEST_F(ParticlePlaybackTest, ALongBacklogIsCaughtUpInOneSecondSteps)
{
    // The rate rises from 0 to 100 over the 5 s cycle and is sampled at the
    // end of each step: seven 1 s steps while more than 5 s are pending emit
    // 20+40+60+80+100+20+40 = 360, the last 5 s in short steps about 250.
    // Short steps throughout would emit about 540.
    ParticleSystem& system = MakeEmitter("fx", 100.0f, 100000.0f);
    MinMaxCurve& rate = system.GetEmissionModule().GetRate();
    rate.minMaxState = kCurveModeCurve;
    // Two keys with slope 1 make a straight line from 0 to 1, which the scalar of 100 scales. The
    // keys are written in place, so the curve's caches are invalidated before the rebuild.
    rate.maxCurve.m_Curve[0] = Keyframe(0.0f, 0.0f, 1.0f, 1.0f);
    rate.maxCurve.m_Curve[1] = Keyframe(1.0f, 1.0f, 1.0f, 1.0f);
    rate.maxCurve.InvalidateCaches();
    rate.Rebuild();
    // The particle limit is raised above the expected 610, and the lifetime of 100000 s outlasts
    // the test, so the count equals the number emitted.
    system.GetInitialModule().maxNumParticles = 100000;
    system.Play();
    Frame(12.0f);
    EXPECT_NEAR(double(system.GetParticleCount()), 610.0, 6.0);
}

TEST_F(ParticlePlaybackTest, AStartDelayIsWaitedOutBeforeTimeRuns)
{
    ParticleSystem& system = MakeEmitter("fx", 10.0f, 1.0f);
    system.GetSettings().startDelay.scalar = 1.0f;
    system.GetSettings().startDelay.Rebuild();
    system.Play();
    Frame(1.5f);
    // The half second left after the delay may be partly simulated and partly pending, so only the
    // sum is checked.
    EXPECT_NEAR(system.GetState().time + system.GetState().pendingTime, 0.5f, 1e-5f);
    EXPECT_EQ(system.GetState().delayLeft, 0.0f);
}

TEST_F(ParticlePlaybackTest, EmitOnAStoppedSystemShowsExactlyThoseParticles)
{
    ParticleSystem& system = MakeEmitter("fx", 10.0f, 1.0f);
    // Zero and negative counts must not even start the system, which is why its playing state and
    // manager index are checked as well.
    system.Emit(0);
    system.Emit(-3);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.m_ManagerIndex, -1);

    system.Emit(10);
    EXPECT_EQ(system.GetParticleCount(), 10u);
    EXPECT_TRUE(system.IsPlaying());
    // The emitter's own rate of 10 a second would add at least one particle in these 0.17 s, so an
    // unchanged count shows that Emit did not start it.
    Frames(5, kFrame);
    EXPECT_EQ(system.GetParticleCount(), 10u) << "no further emission";
    // Together with the 5 frames before, this makes 1.5 s, past the lifetime of 1 s.
    Frames(40, kFrame);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticlePlaybackTest, OneSeedGivesTheSameParticlesTwice)
{
    ParticleSystem& a = MakeEmitter("a", 30.0f, 2.0f, 4242);
    ParticleSystem& b = MakeEmitter("b", 30.0f, 2.0f, 4242);
    for (ParticleSystem* system : {&a, &b})
    {
        system->GetShapeModule().type = kShapeSphereVolume;
        // Sizes are drawn between 0.2 and the upper scalar, so equal sizes in both systems show
        // that the random draws agree and not just the settings.
        system->GetInitialModule().startSize.minMaxState = kCurveModeTwoScalars;
        system->GetInitialModule().startSize.minCurve.m_Curve[0].value = 0.2f;
        system->GetInitialModule().startSize.Rebuild();
        system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad); // reseeds
        system->Play();
    }
    Frames(20, kFrame);
    ASSERT_GT(a.GetParticleCount(), 10u);
    ASSERT_EQ(a.GetParticleCount(), b.GetParticleCount());
    const ParticleBuffer& pa = a.GetParticles();
    const ParticleBuffer& pb = b.GetParticles();
    for (size_t i = 0; i < pa.Count(); ++i)
    {
        EXPECT_EQ(pa.randomSeed[i], pb.randomSeed[i]);
        EXPECT_EQ(pa.position[i], pb.position[i]);
        EXPECT_EQ(pa.size[i], pb.size[i]);
    }
    EXPECT_NE(pa.size[0], pa.size[1]) << "the sizes are drawn, not constant";
}

TEST_F(ParticlePlaybackTest, PrewarmFillsALoopingSystemButNotAOneShot)
{
    ParticleSystem& looping = MakeEmitter("looping", 20.0f, 1.0f);
    looping.GetSettings().prewarm = true;
    looping.Play();
    // No frame has run yet: Play itself simulates the cycle, and 20 a second living 1 s leaves
    // about 20.
    EXPECT_GE(looping.GetParticleCount(), 18u) << "as if a whole cycle had run";
    EXPECT_LE(looping.GetParticleCount(), 22u);
    EXPECT_TRUE(looping.IsPlaying());

    ParticleSystem& once = MakeEmitter("once", 20.0f, 1.0f);
    once.GetSettings().prewarm = true;
    once.GetSettings().looping = false;
    once.Play();
    EXPECT_EQ(once.GetParticleCount(), 0u);
}

TEST_F(ParticlePlaybackTest, SimulatingPastTheEndOfAOneShotLeavesItEmptyAndStopped)
{
    ParticleSystem& once = MakeEmitter("once", 20.0f, 1.0f);
    once.GetSettings().looping = false;
    once.GetSettings().lengthInSec = 2.0f;
    // Emission ends at 2 s and the last particle dies by 3 s, so 10 s goes well past the end of
    // the run.
    once.Simulate(10.0f, true);
    EXPECT_EQ(once.GetParticleCount(), 0u);
    EXPECT_EQ(once.m_ManagerIndex, -1);
    EXPECT_TRUE(once.GetState().needRestart);
    EXPECT_TRUE(once.GetState().stopEmitting);

    ParticleSystem& looping = MakeEmitter("looping", 20.0f, 1.0f);
    looping.Simulate(0.5f, true);
    EXPECT_FALSE(looping.IsPlaying()) << "a simulated system ends paused";
    EXPECT_FALSE(looping.GetState().needRestart);
    EXPECT_NEAR(double(looping.GetParticleCount()), 10.0, 1.0);
    looping.Play();
    EXPECT_GE(looping.m_ManagerIndex, 0);
    // A restart would have brought the count back to 0; the 20 * 0.5 = 10 particles show that Play
    // resumed the paused state.
    EXPECT_NEAR(double(looping.GetParticleCount()), 10.0, 1.0) << "playing on from where it paused";
}

TEST_F(ParticlePlaybackTest, ACulledSystemRestsAndCatchesUpWhenSeenAgain)
{
    ParticleSystem& system = MakeEmitter("fx", 10.0f, 1.0f);
    system.Play();
    Frames(10, kFrame);
    ASSERT_TRUE(system.CanUseProcedural());
    system.Cull();
    EXPECT_EQ(system.m_ManagerIndex, -1);
    const float time = system.GetState().time;
    // These 15 frames are the half second that Uncull has to make up. Until then the system's own
    // time stands still.
    Frames(15, kFrame);
    EXPECT_EQ(system.GetState().time, time) << "not updated while invisible";
    system.Uncull();
    EXPECT_GE(system.m_ManagerIndex, 0);
    EXPECT_NEAR(system.GetState().time, time + 0.5f, 0.03f) << "the invisible half second simulated at once";

    ParticleSystem& once = MakeEmitter("once", 10.0f, 1.0f);
    once.GetSettings().looping = false;
    once.GetSettings().lengthInSec = 1.0f;
    once.Play();
    Frames(3, kFrame);
    once.Cull();
    // 3 s unseen is more than the 1 s run and the 1 s lifetime of its last particles together, so
    // nothing is left to show on return.
    Frames(90, kFrame);
    once.Uncull();
    EXPECT_EQ(once.GetParticleCount(), 0u) << "its run ended while invisible";
    EXPECT_EQ(once.m_ManagerIndex, -1);
    EXPECT_TRUE(once.GetState().needRestart);
    // Here the two states part: the system has left the manager and needs a restart, yet still
    // reports that it is playing.
    EXPECT_TRUE(once.IsPlaying());
}

// The particles of several systems after the same frames, as bytes.
std::vector<uint8_t> Snapshot(const std::vector<ParticleSystem*>& systems)
{
    // Takes 12 bytes of position and 4 of seed for each particle, system after system. Counts are
    // covered too, since one particle more or less changes the length.
    std::vector<uint8_t> bytes;
    for (const ParticleSystem* system : systems)
    {
        const ParticleBuffer& p = system->GetParticles();
        const auto* begin = reinterpret_cast<const uint8_t*>(p.position.data());
        bytes.insert(bytes.end(), begin, begin + p.Count() * sizeof(Vector3f));
        const auto* seeds = reinterpret_cast<const uint8_t*>(p.randomSeed.data());
        bytes.insert(bytes.end(), seeds, seeds + p.Count() * sizeof(uint32_t));
    }
    return bytes;
}

TEST_F(ParticlePlaybackTest, AFrameIsTheSameWithAndWithoutWorkers)
{
    std::vector<uint8_t> results[2];
    for (int run = 0; run < 2; ++run)
    {
        JobSystem::Create("particles", "particle worker", run == 0 ? 0 : 4);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 6; ++i)
        {
            ParticleSystem& system = MakeEmitter("fx", 40.0f + 10.0f * float(i), 1.5f, 100 + uint32_t(i));
            system.GetShapeModule().type = kShapeConeBase;
            system.GetInitialModule().gravityModifier = 0.5f;
            // Every other system gets collision and external forces, so both kinds of system are
            // updated in the same frame.
            if (i % 2 == 1)
            {
                system.GetCollisionModule().SetEnabled(true); // the priority group
                system.GetForceModule().SetEnabled(true);
            }
            system.Play();
            systems.push_back(&system);
        }
        // 45 frames are 1.5 s, the full lifetime, so the systems are compared when they are about
        // as full as they get.
        Frames(45, kFrame);
        results[run] = Snapshot(systems);
        for (ParticleSystem* system : systems)
            system->Clear();
        DestroyJobSystem();
    }
    // Guards the comparison below, which two runs without particles would also pass.
    ASSERT_FALSE(results[0].empty());
    EXPECT_TRUE(results[0] == results[1]);
}
} // namespace
