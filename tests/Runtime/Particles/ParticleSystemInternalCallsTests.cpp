/*
 * Calls the particle system's script entry points and checks their effect on the native system
 * behind them. Two small script classes provide the wrapper type, and binding a wrapper to a
 * system is what lets a call find its target. The classes are registered before the scene is set
 * up, and a wrapper that is null or was never bound raises a script exception.
 */
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemInternalCalls.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace ParticleScripts
{
// OrvexEngine.Object's link words and OrvexEngine.ParticleSystem, enough to stand for a system.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
// Shares its name with the native class, so the test writes ::ParticleSystem when it means the
// native one.
class ParticleSystem : public EngineObject
{
    BRISOL_CLASS(ParticleSystem, EngineObject)
};

// The named form is needed because scripts know this class as Object, not by its C++ name.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
// Binds no fields of its own, since the link words come with the base class.
BRISOL_REGISTER(ParticleSystem, "OrvexEngine", "OrvexEngine")
void ParticleSystem::Bind(brisol::ClassBuilder<ParticleSystem>&) {}
} // namespace ParticleScripts

namespace
{
class ParticleSystemInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<ParticleScripts::EngineObject, ParticleScripts::ParticleSystem>();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override { RegisterParticleClasses(); }
};

TEST_F(ParticleSystemInternalCallsTest, CallsReachTheSystemAndANullOneRaises)
{
    GameObject& gameObject = MakeObject("fx", Listener::kNone);
    ::ParticleSystem& system = Produce<::ParticleSystem>();
    // Keeps the system idle, so the first playing check is false until the play call.
    system.GetSettings().playOnAwake = false;
    gameObject.AddComponentInternal(&system);
    ScriptingObjectRef script =
        BindScriptingWrapper(ScriptingObjectNew(ParticleScripts::ParticleSystem::StaticClass()), &system);
    ASSERT_FALSE(script.IsNull());

    ParticleSystemSetStartLifetime(script.Get(), 3.0f);
    EXPECT_EQ(system.GetInitialModule().startLifetime.Evaluate(0.5f, 0.5f), 3.0f);
    EXPECT_TRUE(system.GetState().proceduralInvalidated);
    ParticleSystemSetStartDelay(script.Get(), 0.5f);
    EXPECT_EQ(system.GetSettings().startDelay.scalar, 0.5f);
    // The setter stores a negative speed untouched, whereas loading stored data turns one into 0.
    ParticleSystemSetPlaybackSpeed(script.Get(), -1.0f);
    EXPECT_EQ(system.GetSettings().speed, -1.0f) << "kept as given; it simulates as 0";

    EXPECT_FALSE(ParticleSystemGetIsPlaying(script.Get()));
    ParticleSystemInternalPlay(script.Get());
    EXPECT_TRUE(ParticleSystemGetIsPlaying(script.Get()));
    ParticleSystemEmit(script.Get(), 7);
    EXPECT_EQ(system.GetParticleCount(), 7u);
    // Stop comes before clear, because the last check is about clearing a system that has already
    // been stopped.
    ParticleSystemInternalStop(script.Get());
    ParticleSystemInternalClear(script.Get());
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(ParticleSystemGetIsPlaying(script.Get())) << "clearing a stopped system ends it";

    // A valid script object with no system behind it, which is a different case from the null
    // passed below.
    ScriptingObjectRef unbound = ScriptingObjectNew(ParticleScripts::ParticleSystem::StaticClass());
    EXPECT_THROW(ParticleSystemEmit(unbound.Get(), 1), brisol::ScriptException);
    EXPECT_THROW(ParticleSystemGetIsPlaying(nullptr), brisol::ScriptException);
}
} // namespace
