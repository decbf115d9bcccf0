/*
 * Checks how particles of one system start births in another, and how such a pair survives
 * destruction in the middle of a frame. A parent with a steady rate gets a sub-emitter in one of
 * its slots; the tests step frames and count what arrives in the child, which they do not play
 * themselves. Several run with and without worker threads and expect equal counts. Others split
 * the frame into BeginUpdateAll and EndUpdateAll to act while the parent's job is running.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Jobs/JobSystem.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"
#include "tests/support/HeldBatchDeleteWorker.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kFrame = 1.0f / 30.0f;

// Builds the two halves of a pair but does not connect them: each test picks the slot, and must do
// so before it plays the parent.
class SubEmitterTest : public ParticleSceneTest
{
protected:
    // A parent emitting `rate` particles a second of `lifetime` seconds.
    ParticleSystem& MakeParent(float rate, float lifetime)
    {
        ParticleSystem& parent = MakeSystem("parent");
        parent.GetEmissionModule().GetRate().scalar = rate;
        parent.GetEmissionModule().GetRate().Rebuild();
        parent.GetInitialModule().startLifetime.scalar = lifetime;
        parent.GetInitialModule().startLifetime.Rebuild();
        parent.GetSubModule().SetEnabled(true);
        return parent;
    }

    // A sub-emitter that emits a burst of `count` at time 0 and nothing else.
    ParticleSystem& MakeBurstChild(const char* name, int count)
    {
        ParticleSystem& child = MakeSystem(name, 77);
        EmissionModule& emission = child.GetEmissionModule();
        emission.GetRate().scalar = 0.0f;
        emission.GetRate().Rebuild();
        emission.SetBurstCount(1);
        // The lowest and highest count are the same, so a burst has no random size and the births
        // can be checked as multiples of it.
        emission.SetBurst(0, 0.0f, uint16_t(count), uint16_t(count));
        // Far longer than the frames stepped with these children, 20 at most or about 0.67
        // seconds, so none dies and the particle count equals the births so far.
        child.GetInitialModule().startLifetime.scalar = 5.0f;
        child.GetInitialModule().startLifetime.Rebuild();
        return child;
    }
};

TEST_F(SubEmitterTest, DyingParticlesStartTheirDeathSubEmitterOnTheMainThread)
{
    ParticleSystem& parent = MakeParent(10.0f, 0.2f);
    ParticleSystem& child = MakeBurstChild("death", 3);
    parent.GetSubModule().SetSubEmitter(4, &child);
    parent.Play();
    // Six frames are 0.2 seconds, the whole lifetime, so even the oldest particle has not outlived
    // it. Six more bring the first deaths.
    Frames(6, kFrame);
    EXPECT_EQ(child.GetParticleCount(), 0u) << "nothing has died yet";
    Frames(6, kFrame);
    ASSERT_GT(child.GetParticleCount(), 0u);
    EXPECT_EQ(child.GetParticleCount() % 3, 0u) << "three for every death";
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_GE(child.m_ManagerIndex, 0) << "its first births put it into the manager";
    EXPECT_TRUE(child.GetState().isSubEmitter);
}

TEST_F(SubEmitterTest, AnEmptySlotIsSkippedAndTheFilledOneTakesIndexZero)
{
    ParticleSystem& parent = MakeParent(10.0f, 0.1f);
    ParticleSystem& child = MakeBurstChild("death", 2);
    // Slots 4 and 5 both belong to the death kind. With 4 left empty, the list must close the gap
    // and return the child at index 0 with a count of 1.
    parent.GetSubModule().SetSubEmitter(5, &child);
    EXPECT_EQ(parent.GetSubModule().GetSubEmitterCount(kSubEmitterDeath), 1);
    ParticleSystem* listed[SubModule::kSlotsPerKind] = {};
    ASSERT_EQ(parent.GetSubModule().GetSubEmitters(kSubEmitterDeath, listed), 1);
    EXPECT_EQ(listed[0], &child);
    parent.Play();
    Frames(12, kFrame);
    EXPECT_GT(child.GetParticleCount(), 0u);
}

TEST_F(SubEmitterTest, ARingOfSubEmittersStillPrewarms)
{
    ParticleSystem& a = MakeParent(10.0f, 1.0f);
    ParticleSystem& b = MakeBurstChild("b", 1);
    b.GetSubModule().SetEnabled(true);
    a.GetSubModule().SetSubEmitter(4, &b);
    // Simulating a with prewarm also reaches its sub-emitters. If the ring were followed without
    // an end, the call to Simulate would not return.
    b.GetSubModule().SetSubEmitter(4, &a); // back to the start
    a.GetSettings().prewarm = true;
    a.Simulate(1.0f, true);
    EXPECT_FALSE(a.IsPlaying()) << "paused after the simulation";
    EXPECT_GT(a.GetParticleCount(), 0u);
}

TEST_F(SubEmitterTest, BirthsIntoOtherSystemsDoNotDependOnTheWorkers)
{
    size_t counts[2];
    for (int run = 0; run < 2; ++run)
    {
        // The first run has no workers and the second has four. Both build their own parent and
        // child with equal settings, so a difference in the counts can only come from the threads.
        JobSystem::Create("particles", "particle worker", run == 0 ? 0 : 4);
        ParticleSystem& parent = MakeParent(30.0f, 0.15f);
        ParticleSystem& child = MakeBurstChild("death", 2);
        parent.GetSubModule().SetSubEmitter(4, &child);
        parent.Play();
        Frames(20, kFrame);
        counts[run] = child.GetParticleCount();
        parent.Clear();
        child.Clear();
        DestroyJobSystem();
    }
    EXPECT_GT(counts[0], 0u);
    EXPECT_EQ(counts[0], counts[1]);
}
TEST_F(SubEmitterTest, ASubEmitterOnAnInactiveObjectDestroyedWhileTheParentSimulatesIsLetGo)
{
    for (int workers : {0, 4})
    {
        JobSystem::Create("particles", "particle worker", workers);
        ParticleSystem& parent = MakeParent(60.0f, 0.1f);
        ParticleSystem& child = MakeBurstChild("death", 2);
        // The child is inactive before it has its first birth, so it enters the manager only
        // through the parent's deaths and not by being active in the scene.
        child.GetGameObject().SetActive(false);
        parent.GetSubModule().SetSubEmitter(4, &child);
        parent.Play();
        Frames(10, kFrame);
        ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
        SteppedParticleClock().deltaTime = kFrame;
        // The frame is stepped by hand here, since Frames would run both halves and leave no point
        // between them for the destruction.
        SteppedParticleClock().currentTime += kFrame;
        manager.BeginUpdateAll();
        // A script between the two halves of the frame: the parent's job
        // still holds the sub-emitter.
        DestroyObjectWithChecks(&child.GetGameObject());
        manager.EndUpdateAll();
        // The parent alone may remain. A leftover entry for the child would make the following
        // frames update a destroyed system.
        ASSERT_EQ(manager.GetSystems().size(), 1u) << workers << " workers";
        EXPECT_EQ(manager.GetSystems()[0], &parent);
        Frames(3, kFrame);
        EXPECT_GT(parent.GetParticleCount(), 0u);
        // The parent goes before the next pass, which again expects a single system in the
        // manager, and before the job system its updates run on.
        DestroyObjectWithChecks(&parent.GetGameObject());
        DestroyJobSystem();
    }
}

// Destroying a game object cleans its components up at once and frees them
// later on the batch-delete worker. The jobs that hold the destroyed
// sub-emitter must be over, and the manager must have let it go, before the
// destruction returns: the worker must find nothing of the frame to finish
// while the main thread goes on with it.
TEST_F(SubEmitterTest, ASubEmitterFreedOnTheBatchDeleteWorkerIsLetGoBeforeTheDestructionReturns)
{
    JobSystem::Create("particles", "particle worker", 4);
    {
        // Keeps the delayed freeing back until LetGo. What the test sees before that call is
        // therefore the work of the destruction itself, not of the worker. The inner scope ends
        // the holder before the job system goes.
        HeldBatchDeleteWorker worker;
        ParticleSystem& parent = MakeParent(60.0f, 0.1f);
        ParticleSystem& child = MakeBurstChild("death", 2);
        child.GetGameObject().SetActive(false);
        parent.GetSubModule().SetSubEmitter(4, &child);
        parent.Play();
        Frames(10, kFrame);
        ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
        SteppedParticleClock().deltaTime = kFrame;
        SteppedParticleClock().currentTime += kFrame;
        manager.BeginUpdateAll();
        ASSERT_TRUE(manager.JobsInFlight());
        DestroyObjectWithChecks(&child.GetGameObject());
        EXPECT_FALSE(manager.JobsInFlight()) << "the parent's job still holds the sub-emitter";
        ASSERT_EQ(manager.GetSystems().size(), 1u);
        EXPECT_EQ(manager.GetSystems()[0], &parent);
        // Released only after the checks on the jobs and the manager's list. From here the child
        // may be freed while EndUpdateAll runs.
        worker.LetGo();
        manager.EndUpdateAll();
        Frames(3, kFrame);
        EXPECT_GT(parent.GetParticleCount(), 0u);
        DestroyObjectWithChecks(&parent.GetGameObject());
    }
    DestroyJobSystem();
}

TEST_F(SubEmitterTest, ParentsSharingASubEmitterCountItsBirthsTheSameWithAndWithoutWorkers)
{
    // Each job counts the shared system's births with a generator of its
    // own; run under the thread checker, the parents' jobs meet nowhere.
    size_t counts[2];
    for (int run = 0; run < 2; ++run)
    {
        JobSystem::Create("particles", "particle worker", run == 0 ? 0 : 4);
        ParticleSystem& first = MakeParent(200.0f, 1.0f);
        ParticleSystem& second = MakeParent(200.0f, 1.0f);
        ParticleSystem& child = MakeSystem("shared", 5);
        child.GetInitialModule().startLifetime.scalar = 5.0f;
        child.GetInitialModule().startLifetime.Rebuild();
        // High enough to stay out of reach. Two parents at 200 a second make about 267 particles
        // in 20 frames, each adding at most 50 * 0.67, about 33 births, so fewer than 9000 in all.
        // A cap that was hit would make the counts equal for the wrong reason.
        child.GetInitialModule().maxNumParticles = 100000;
        // A rate drawn between two values: every count takes a random number.
        MinMaxCurve& rate = child.GetEmissionModule().GetRate();
        // In this mode the rate lies between the two curves, each a single key: 5 and 50, scaled
        // by the scalar of 1.
        rate.minMaxState = kCurveModeTwoScalars;
        rate.scalar = 1.0f;
        rate.minCurve = AnimationCurve();
        rate.minCurve.AddKey(Keyframe(0.0f, 5.0f, 0.0f, 0.0f));
        rate.maxCurve = AnimationCurve();
        rate.maxCurve.AddKey(Keyframe(0.0f, 50.0f, 0.0f, 0.0f));
        rate.Rebuild();
        first.GetSubModule().SetSubEmitter(0, &child);
        second.GetSubModule().SetSubEmitter(0, &child);
        first.Play();
        second.Play();
        Frames(20, kFrame);
        counts[run] = child.GetParticleCount();
        // All three are destroyed so that the second run starts with an empty manager and counts
        // only its own births.
        for (ParticleSystem* system : {&first, &second, &child})
            DestroyObjectWithChecks(&system->GetGameObject());
        DestroyJobSystem();
    }
    EXPECT_GT(counts[0], 0u);
    EXPECT_EQ(counts[0], counts[1]);
}
} // namespace
