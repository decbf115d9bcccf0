/*
 * Checks what a particle system stores, what loading does to those values, and how long its shared
 * data lives. Most tests change a source system, turn it into bytes with WriteObject, read them
 * into a second system and inspect that one, so a value left over in the source cannot hide a
 * loading error. The others cover the defaults after a reset, an older record layout, and a
 * reference held past the system's destruction.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Serialize/TransferBase.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using ParticleSystemDataTest = ParticleSceneTest;

// A system's settings as the first version of the class stored them: the
// start delay a plain number, no scaling mode.
struct StoredVersion1System
{
    float lengthInSec = 5.0f;
    float startDelay = 2.5f;
    float speed = 1.0f;
    // The record carries the particle system's type name, since it is read into a live system.
    static const char* GetTypeString() { return "ParticleSystem"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version marks the record as old, which is what lets reading upgrade the start delay
        // and choose a scaling mode.
        transfer.SetVersion(1);
        TRANSFER(lengthInSec);
        TRANSFER(startDelay);
        TRANSFER(speed);
    }
};

TEST_F(ParticleSystemDataTest, DefaultsOfANewSystem)
{
    ParticleSystem& system = MakeSystem("fx");
    LogCapture log; // without the renderer class, adding the renderer is reported
    // MakeSystem switched playOnAwake off, so the check below that it is on holds only because
    // Reset restores the defaults.
    system.Reset();
    const ParticleSystemSettings& settings = system.GetSettings();
    EXPECT_EQ(settings.lengthInSec, 5.0f);
    EXPECT_TRUE(settings.looping);
    EXPECT_EQ(settings.speed, 1.0f);
    EXPECT_TRUE(settings.playOnAwake);
    EXPECT_TRUE(settings.moveWithTransform);
    EXPECT_EQ(settings.scalingMode, kLocalScale);
    EXPECT_TRUE(system.GetInitialModule().GetEnabled());
    EXPECT_TRUE(system.GetShapeModule().GetEnabled());
    EXPECT_TRUE(system.GetEmissionModule().GetEnabled());
    EXPECT_FALSE(system.GetVelocityModule().GetEnabled());
    EXPECT_FALSE(system.GetCollisionModule().GetEnabled());
    EXPECT_EQ(system.m_ManagerIndex, -1);
}

TEST_F(ParticleSystemDataTest, WrittenDataReadsBackAndWritesTheSameBytes)
{
    ParticleSystem& source = MakeSystem("source");
    source.GetSettings().lengthInSec = 3.5f;
    source.GetSettings().randomSeed = 77;
    source.GetEmissionModule().GetRate().scalar = 12.0f;
    // The count is set first, so that index 1 lies within the two bursts when it is filled in. Its
    // upper particle count, 20, is checked after reading.
    source.GetEmissionModule().SetBurstCount(2);
    source.GetEmissionModule().SetBurst(1, 0.5f, 10, 20);
    source.GetShapeModule().type = kShapeSphereSurface;
    source.GetCollisionModule().SetEnabled(true);
    source.GetCollisionModule().quality = CollisionModule::kMedium;
    source.GetInitialModule().startColor.minMaxState = kGradientModeTwoColors;
    // Four different channel values, so swapped or dropped channels would show.
    source.GetInitialModule().startColor.minColor = ColorRGBA32(1, 2, 3, 4);
    const dynamic_array<uint8_t> first = WriteObject(source);

    ParticleSystem& copy = MakeSystem("copy");
    ReadObject(first, copy);
    EXPECT_EQ(copy.GetSettings().lengthInSec, 3.5f);
    EXPECT_EQ(copy.GetEmissionModule().GetBurstMaxCount(1), 20);
    EXPECT_EQ(copy.GetShapeModule().type, kShapeSphereSurface);
    EXPECT_EQ(copy.GetInitialModule().startColor.minColor, ColorRGBA32(1, 2, 3, 4));
    EXPECT_TRUE(copy.GetEmissionModule().GetRate().fastFormValid) << "reading rebuilds the fast forms";
    const dynamic_array<uint8_t> second = WriteObject(copy);
    // Asserted, not just expected: memcmp below reads first.size() bytes from both arrays.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);
}

TEST_F(ParticleSystemDataTest, OutOfRangeValuesAreRepairedOnLoad)
{
    ParticleSystem& source = MakeSystem("source");
    source.GetSettings().lengthInSec = 0.0f;
    source.GetSettings().speed = -2.0f;
    InitialModule& initial = source.GetInitialModule();
    initial.startLifetime.scalar = 0.01f;
    initial.maxNumParticles = -5;
    ShapeModule& shape = source.GetShapeModule();
    shape.radius = 0.001f;
    shape.angle = 120.0f;
    shape.arc = -10.0f;
    // An unknown shape type ends up as kShapeSkinnedMeshRenderer, not as the first shape.
    shape.type = 20;
    source.GetCollisionModule().m_Bounce.scalar = 5.0f;
    // Both ends are equal, which leaves a range of no width. Loading moves the upper end to 5.001
    // so that the two differ.
    source.GetRotationBySpeedModule().range = Vector2f(5.0f, 5.0f);
    source.GetClampVelocityModule().dampen = 3.0f;

    ParticleSystem& copy = MakeSystem("copy");
    ReadObject(WriteObject(source), copy);
    // Values move to the nearest limit they broke: a length of 0 becomes 0.1, an angle of 120
    // becomes 90, an arc of -10 becomes 0 and a bounce of 5 becomes 2.
    EXPECT_EQ(copy.GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(copy.GetSettings().speed, 0.0f);
    EXPECT_EQ(copy.GetInitialModule().startLifetime.scalar, 0.05f);
    EXPECT_EQ(copy.GetInitialModule().maxNumParticles, 0);
    EXPECT_EQ(copy.GetShapeModule().radius, 0.01f);
    EXPECT_EQ(copy.GetShapeModule().angle, 90.0f);
    EXPECT_EQ(copy.GetShapeModule().arc, 0.0f);
    EXPECT_EQ(copy.GetShapeModule().type, kShapeSkinnedMeshRenderer);
    EXPECT_EQ(copy.GetCollisionModule().m_Bounce.scalar, 2.0f);
    EXPECT_FLOAT_EQ(copy.GetRotationBySpeedModule().range.y, 5.001f);
    EXPECT_EQ(copy.GetClampVelocityModule().dampen, 1.0f);

    source.GetSettings().lengthInSec = 1e9f;
    // NaN compares false with every limit, so a plain range test can let it through. Both the
    // speed and the emission rate must come back as 0.
    source.GetSettings().speed = std::nanf("");
    source.GetEmissionModule().GetRate().scalar = std::nanf("");
    // The same copy is read into again, so the new values must replace those repaired the first
    // time.
    ReadObject(WriteObject(source), copy);
    EXPECT_EQ(copy.GetSettings().lengthInSec, 100000.0f);
    EXPECT_EQ(copy.GetSettings().speed, 0.0f) << "a speed that is not a number counts as 0";
    EXPECT_EQ(copy.GetEmissionModule().GetRate().scalar, 0.0f);
}

TEST_F(ParticleSystemDataTest, AStoredBurstCountAboveFourReadsAsFour)
{
    ParticleSystem& source = MakeSystem("source");
    dynamic_array<uint8_t> bytes = WriteObject(source);
    // The burst count is the last byte of the emission module before its padding:
    // find it by writing a known count first.
    source.GetEmissionModule().SetBurstCount(3);
    const dynamic_array<uint8_t> withThree = WriteObject(source);
    // Starts one past the end as a "not found" mark. The loop looks for a byte that is 0 in the
    // first write and 3 in the second, and the assertion stops the test if there is none.
    size_t at = bytes.size();
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0 && withThree[i] == 3)
            at = i;
    ASSERT_LT(at, bytes.size());
    // Nine goes straight into the bytes, bypassing SetBurstCount, so the limit of four has to come
    // from reading.
    bytes[at] = 9;

    ParticleSystem& copy = MakeSystem("copy");
    ReadObject(bytes, copy);
    EXPECT_EQ(copy.GetEmissionModule().GetBurstCount(), 4);
}

TEST_F(ParticleSystemDataTest, AGeometryJobsReferenceOutlivesTheSystem)
{
    ParticleSystem& system = MakeSystem("fx");
    system.Emit(5);
    // Taken before the system is destroyed, because the system must not be touched afterwards.
    ParticleSystemSharedData& shared = system.GetSharedData();
    shared.AddRef(); // as a geometry job holds it
    DestroyObjectWithChecks(&system);
    // Two references existed, the system's own and the one added above. Destroying the system gave
    // up the first, so one is left.
    EXPECT_EQ(shared.GetRefCount(), 1);
    EXPECT_TRUE(shared.initial.GetEnabled()) << "still readable by the job";
    EXPECT_EQ(shared.particles.Count(), 0u) << "leaving cleared the particles";
    shared.Release(); // the last holder frees it
}

TEST_F(ParticleSystemDataTest, Version1StartDelayBecomesAConstantWithShapeScaling)
{
    ParticleSystem& system = MakeSystem("old");
    StoredVersion1System stored;
    SafeReadOlderRecord(stored, system);
    const MinMaxCurve& delay = system.GetSettings().startDelay;
    EXPECT_EQ(delay.minMaxState, kCurveModeScalar);
    // A constant curve gives 2.5 whatever time and random factor are passed in; 0 and 0.7 are
    // arbitrary here.
    EXPECT_EQ(delay.Evaluate(0.0f, 0.7f), 2.5f);
    // The old record holds no scaling mode and gets kShapeScale, whereas a new system starts with
    // kLocalScale.
    EXPECT_EQ(system.GetSettings().scalingMode, kShapeScale);
    EXPECT_TRUE(system.GetState().proceduralInvalidated);
}
} // namespace
