// Scripts drive legacy emitters through their three internal calls, and the
// player loop drives the emitters through the legacy module's slot: a
// one-shot emitter whose animator autodestructs takes its game object with it
// once its burst has died.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ParticleAnimator.h"
#include "scriptapi/ParticleEmitter.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/ScriptCast.h"
#include "tests/Runtime/Particles/Legacy/TestEmitter.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using brisol::Ref;

// Thirty frames to the second, so the 0.2 s burst in the last test spans six frames.
constexpr double kFrameSeconds = 1.0 / 30.0;

// Puts native emitters behind script objects. Tests configure the native side, drive it through
// the script wrapper and step frames to see the effect.
class LegacyParticleScriptTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The script, particle and test emitter classes are registered before the base SetUp
        // builds the class derivation matrix, so that the matrix covers them.
        OrvexEngine::RegisterScriptAPIClasses();
        RegisterParticleClasses();
        RegisterEngineClassOf<TestEmitter>();
        FrameFixture::SetUp();
        // These two steps follow the base SetUp because they build on the scripting runtime and
        // the object tables it creates.
        RegisterParticlesInternalCalls();
        RunModuleCreationCallbacks();
    }

    // A game object with a test emitter and, when asked, an animator.
    TestEmitter& MakeEmitter(const char* name, float emission, float energy, bool animated)
    {
        Ref<OrvexEngine::GameObject> made =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
        // The script constructor has already made the native game object, and the wrapper's
        // pointer leads to it. Components are then added on the native side.
        GameObject& gameObject = *static_cast<GameObject*>(made->m_NativeObjectPtr);
        auto& emitter = *static_cast<TestEmitter*>(AddComponent(gameObject, TestEmitter::kClassID));
        // Equal bounds leave no spread in the emission, so the number asked for is the number
        // used.
        emitter.minEmission = emitter.maxEmission = emission;
        emitter.maxEnergy = energy;
        if (animated)
            AddComponent(gameObject, ClassID::ParticleAnimator);
        return emitter;
    }

    // Gives the script view of a native emitter. The cast yields a null reference if the wrapper
    // is not a ParticleEmitter, which is why the first caller asserts on the result.
    static Ref<OrvexEngine::ParticleEmitter> ScriptEmitter(TestEmitter& emitter)
    {
        return OrvexEngine::CastTo<OrvexEngine::ParticleEmitter>(ScriptingWrapperFor(&emitter));
    }
};

TEST_F(LegacyParticleScriptTest, EachCallOnAScriptObjectWithoutItsComponentRaisesNullReference)
{
    Ref<OrvexEngine::ParticleEmitter> emitter = brisol::New<OrvexEngine::ParticleEmitter>();
    Ref<OrvexEngine::ParticleAnimator> animator = brisol::New<OrvexEngine::ParticleAnimator>();
    // Each call sits in its own lambda so that one raising does not keep the others from being
    // tried. Both objects were created directly from script, with no native component attached.
    const std::function<void()> calls[] = {
        [&] { emitter->set_emit(true); },
        [&] { emitter->get_particleCount(); },
        [&] { animator->set_autodestruct(true); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(CatchRaised(call).exceptionClass, brisol::NullReferenceException::StaticClass());
}

TEST_F(LegacyParticleScriptTest, TheLoopEmitsForAScriptThatStartedTheEmitterUntilItStopsIt)
{
    TestEmitter& native = MakeEmitter("emitter", 30.0f, 10.0f, false);
    Ref<OrvexEngine::ParticleEmitter> emitter = ScriptEmitter(native);
    ASSERT_FALSE(emitter.IsNull());
    // A frame before set_emit shows that an emitter does not start by itself, so the later count
    // is due to the script's call.
    Frame(kFrameSeconds);
    EXPECT_EQ(emitter->get_particleCount(), 0);

    emitter->set_emit(true);
    // Ten frames are a third of a second, far below the maximum energy of 10.
    for (int frame = 0; frame < 10; ++frame)
        Frame(kFrameSeconds);
    EXPECT_GT(emitter->get_particleCount(), 0);
    EXPECT_EQ(emitter->get_particleCount(), int32_t(native.GetParticleCount()));

    emitter->set_emit(false);
    // Taken after emission stops and before the next frame. An equal count afterwards means that
    // the frame neither emitted nor aged out a particle.
    const int32_t stopped = emitter->get_particleCount();
    Frame(kFrameSeconds);
    EXPECT_EQ(emitter->get_particleCount(), stopped);
}

TEST_F(LegacyParticleScriptTest, AnAutodestructingOneShotTakesItsGameObjectOnceItsBurstDied)
{
    TestEmitter& native = MakeEmitter("burst", 4.0f, 0.2f, true);
    native.oneShot = true;
    // The id is kept because the game object is going to be destroyed. Looking the id up tells
    // whether it still lives without touching a pointer that may dangle.
    const int32_t gameObjectID = native.GetGameObject().GetInstanceID();
    Ref<OrvexEngine::ParticleEmitter> emitter = ScriptEmitter(native);
    OrvexEngine::CastTo<OrvexEngine::ParticleAnimator>(
        ScriptingWrapperFor(native.GetGameObject().QueryComponentByExactClassID(ClassID::ParticleAnimator)))
        ->set_autodestruct(true);
    emitter->set_emit(true);

    int frames = 0;
    size_t bursts = 0;
    while (FindLiveObject(gameObjectID) != nullptr && frames < 100)
    {
        // Read before the frame, since that frame may destroy the emitter and native must not be
        // used after it. The last value kept is therefore from just before the object went. The
        // limit of 100 frames ends the loop if it never goes.
        bursts = native.calls.size();
        Frame(kFrameSeconds);
        ++frames;
    }
    EXPECT_EQ(bursts, 1u);
    // 0.2 s at 30 frames a second is 6 frames, so the object has to outlast the sixth.
    EXPECT_GT(frames, 6) << "the burst lives 0.2 s";
    EXPECT_EQ(FindLiveObject(gameObjectID), nullptr) << "still alive after " << frames << " frames";
    // The script reference may outlive the component. Either it is null or it tests false, as a
    // wrapper whose native object has gone does.
    EXPECT_TRUE(emitter.IsNull() || !emitter);
}
} // namespace
