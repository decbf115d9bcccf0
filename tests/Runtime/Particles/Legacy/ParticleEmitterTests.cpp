#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Particles/Legacy/LegacyParticleFixture.h"
#include "tests/support/HeldBatchDeleteWorker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using ParticleEmitterTest = LegacyParticleTest;

TEST_F(ParticleEmitterTest, ARateCarriesItsFractionSoQuarterSecondsOfTenPerSecondAlternateTwoAndThree)
{
    TestEmitter& emitter = MakeEmitter("emitter", 10.0f, 2.0f);
    emitter.SetEmit(true);
    std::vector<size_t> births;
    for (int frame = 0; frame < 4; ++frame)
    {
        const size_t before = emitter.GetParticleCount();
        Frame(0.25f);
        births.push_back(emitter.GetParticleCount() - before);
    }
    EXPECT_EQ(births, (std::vector<size_t>{2, 3, 2, 3}));
    // 10 × 2 + 0.99999994 is 21 in float arithmetic: one more than lives at once.
    EXPECT_EQ(emitter.GetParticles().capacity(), 21u);

    // Too short a frame is no frame at all: no draw, no birth, no carry.
    const uint32_t wordBefore = ParticleEmitter::GetRandom().w;
    Frame(0.00009f);
    EXPECT_EQ(emitter.GetParticleCount(), 10u);
    EXPECT_EQ(ParticleEmitter::GetRandom().w, wordBefore);
    Frame(0.25f);
    EXPECT_EQ(emitter.GetParticleCount(), 12u);
}

TEST_F(ParticleEmitterTest, CapacityFollowsTheRatesAndCountsNothingNegativeOrNaN)
{
    const struct
    {
        float emission;
        float energy;
        bool oneShot;
        size_t capacity;
    } cases[] = {
        {20.0f, 1.0f, false, 21},       // 20 + 0.99999994 rounds up to 21
        {5.4f, 3.0f, true, 5},          // a burst holds its rate, rounded
        {20000.0f, 1.0f, false, 16251}, // beyond the limit, one over it
        {20000.0f, 1.0f, true, 16250},  // a burst at the limit
        {-3.0f, 2.0f, false, 0},        // a negative rate holds nothing
        {-3.0f, 2.0f, true, 0},         // nor does a negative burst
        {kNaN, 2.0f, false, 0},         // nor a rate that is no number
        {10.0f, kNaN, false, 0},        // nor a life that is none
    };
    for (const auto& c : cases)
    {
        TestEmitter& emitter = MakeEmitter("emitter", c.emission, c.energy);
        emitter.oneShot = c.oneShot;
        emitter.SetEmit(true);
        Frame(0.5f);
        Frame(0.5f);
        EXPECT_EQ(emitter.GetParticles().capacity(), c.capacity)
            << c.emission << " " << c.energy << " " << c.oneShot;
        EXPECT_LE(emitter.GetParticleCount(), c.capacity);
        emitter.SetEmit(false);
    }

    // A rate that could not emit leaves nothing owed: mended, it emits at once.
    TestEmitter& mended = MakeEmitter("mended", kNaN, 2.0f);
    mended.SetEmit(true);
    Frame(0.25f);
    mended.minEmission = mended.maxEmission = 10.0f;
    Frame(0.25f);
    EXPECT_EQ(mended.GetParticleCount(), 2u);
}

TEST_F(ParticleEmitterTest, AOneShotBurstsOnceAndAgainOnlyAfterAllItsParticlesDied)
{
    TestEmitter& emitter = MakeEmitter("burst", 5.4f, 1.0f);
    emitter.oneShot = true;
    AddAnimator(emitter);
    emitter.SetEmit(true);
    Frame(0.25f);
    EXPECT_EQ(emitter.GetParticleCount(), 5u);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(emitter.GetParticleCount(), 5u);
    ASSERT_EQ(emitter.calls.size(), 1u);
    // The fourth frame takes the last of their energy; the next bursts again.
    Frame(0.25f);
    EXPECT_EQ(emitter.GetParticleCount(), 0u);
    Frame(0.25f);
    EXPECT_EQ(emitter.GetParticleCount(), 5u);
    EXPECT_EQ(emitter.calls.size(), 2u);
}

TEST_F(ParticleEmitterTest, SetEmitResetsPositionsOnlyWhenItTurnsEmissionOn)
{
    TestEmitter& emitter = MakeEmitter("emitter", 10.0f, 2.0f);
    emitter.useWorldSpace = true;
    Transform& transform = emitter.GetGameObject().GetTransform();
    transform.SetPosition(Vector3f(1, 2, 3));
    emitter.SetEmit(true);
    EXPECT_EQ(emitter.GetEmitterPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(emitter.GetPreviousEmitterPosition(), Vector3f(1, 2, 3));
    EXPECT_TRUE(emitter.IsListed());

    transform.SetPosition(Vector3f(4, 5, 6));
    emitter.SetEmit(true);
    EXPECT_EQ(emitter.GetEmitterPosition(), Vector3f(1, 2, 3));

    // Stopped, it stays listed: its particles go on ageing.
    emitter.SetEmit(false);
    EXPECT_TRUE(emitter.IsListed());
    emitter.SetEmit(true);
    EXPECT_EQ(emitter.GetEmitterPosition(), Vector3f(4, 5, 6));

    // An inactive emitter is not listed, whatever it is told.
    emitter.SetEmit(false);
    emitter.GetGameObject().Deactivate(kNormalDeactivate);
    emitter.SetEmit(true);
    EXPECT_FALSE(emitter.IsListed());
}

TEST_F(ParticleEmitterTest, AWorldSpaceEmitterStartsParticlesWithItsRotatedAndItsOwnVelocity)
{
    TestEmitter& emitter = MakeEmitter("emitter", 40.0f, 2.0f);
    emitter.useWorldSpace = true;
    emitter.localVelocity = Vector3f(0, 0, 1);
    emitter.worldVelocity = Vector3f(0, 1, 0);
    emitter.emitterVelocityScale = 0.5f;
    Transform& transform = emitter.GetGameObject().GetTransform();
    // A quarter turn about y takes local z to world x.
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    emitter.SetEmit(true);
    Frame(0.25f);
    ASSERT_EQ(emitter.calls.size(), 1u);
    EXPECT_NEAR(emitter.calls[0].startVelocity.x, 1.0f, 1e-6f);
    EXPECT_NEAR(emitter.calls[0].startVelocity.y, 1.0f, 1e-6f);
    EXPECT_NEAR(emitter.calls[0].startVelocity.z, 0.0f, 1e-6f);

    // Moved by 2 along x in a quarter second: 8 units a second, half of it inherited.
    transform.SetPosition(Vector3f(2, 0, 0));
    Frame(0.25f);
    ASSERT_EQ(emitter.calls.size(), 2u);
    EXPECT_NEAR(emitter.calls[1].startVelocity.x, 1.0f + 4.0f, 1e-5f);
    EXPECT_EQ(emitter.calls[1].firstNew, 10u);
    EXPECT_EQ(emitter.GetParticles()[10].position, Vector3f(2, 0, 0));

    // In local space the world velocity is turned into the emitter's frame.
    TestEmitter& local = MakeEmitter("local", 40.0f, 2.0f);
    local.worldVelocity = Vector3f(1, 0, 0);
    local.GetGameObject().GetTransform().SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    local.SetEmit(true);
    Frame(0.25f);
    ASSERT_EQ(local.calls.size(), 1u);
    EXPECT_NEAR(local.calls[0].startVelocity.z, 1.0f, 1e-6f);
    EXPECT_EQ(local.calls[0].rotation.Get(0, 0), 1.0f);
}

// Destroying a game object cleans its components up at once and frees them
// later on the batch-delete worker: the list must not keep the freed emitter
// for the frames after.
TEST_F(ParticleEmitterTest, AnEmitterFreedOnTheBatchDeleteWorkerIsOffTheListForTheNextFrames)
{
    TestEmitter& doomed = MakeEmitter("doomed", 10.0f, 2.0f);
    TestEmitter& kept = MakeEmitter("kept", 10.0f, 2.0f);
    doomed.SetEmit(true);
    kept.SetEmit(true);
    Frame(0.25f);
    {
        HeldBatchDeleteWorker worker;
        DestroyObjectWithChecks(&doomed.GetGameObject());
        Frame(0.25f);
        worker.LetGo();
    }
    Frame(0.25f);
    EXPECT_EQ(kept.GetParticleCount(), 7u);
}
} // namespace
