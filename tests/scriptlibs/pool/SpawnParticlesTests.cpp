// A pool spawns a particle prefab emitting and watches it: once every
// particle of its burst has died it stops the emitter and takes the instance
// back, leaving the prefab as it was.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"
#include "scriptapi/ParticleEmitter.h"
#include "scriptapi/ScriptCast.h"
#include "tests/Runtime/Particles/Legacy/TestEmitter.h"
#include "tests/scriptlibs/pool/PoolFixture.h"

#include <gtest/gtest.h>

namespace PoolTests
{
namespace
{
class SpawnParticlesTest : public PoolFixture
{
protected:
    void SetUp() override
    {
        RegisterParticleClasses();
        RegisterEngineClassOf<TestEmitter>();
        PoolFixture::SetUp();
        RegisterParticlesInternalCalls();
        RunModuleCreationCallbacks();
    }

    // A one-shot prefab of `count` particles living `energy` seconds, with an
    // animator that would destroy it once they died.
    TestEmitter& NewBurstPrefab(float count, float energy)
    {
        Ref<GameObject> root = brisol::New<GameObject>(Text("Sparks"));
        ::GameObject& native = *static_cast<::GameObject*>(root->m_NativeObjectPtr);
        auto& emitter = *static_cast<TestEmitter*>(AddComponent(native, TestEmitter::kClassID));
        emitter.minEmission = emitter.maxEmission = count;
        emitter.maxEnergy = energy;
        emitter.oneShot = true;
        static_cast<ParticleAnimator*>(AddComponent(native, ClassID::ParticleAnimator))
            ->SetAutodestruct(true);
        return emitter;
    }

    static TestEmitter& Native(const Ref<OrvexEngine::ParticleEmitter>& emitter)
    {
        return *static_cast<TestEmitter*>(emitter->m_NativeObjectPtr);
    }
};

TEST_F(SpawnParticlesTest, TheSpawnedEmitterBurstsAndIsStoppedAndDespawnedOnceItsParticlesDied)
{
    TestEmitter& prefabNative = NewBurstPrefab(6.0f, 1.0f);
    auto prefab = OrvexEngine::CastTo<OrvexEngine::ParticleEmitter>(ScriptingWrapperFor(&prefabNative));
    Ref<SpawnPool> pool = NewPool("Effects");

    Ref<OrvexEngine::ParticleEmitter> spawned =
        pool->SpawnParticles(prefab, Vector3(1, 2, 3), Quaternion::identity);
    ASSERT_FALSE(spawned.IsNull());
    ASSERT_NE(spawned.Get(), prefab.Get());
    TestEmitter& instance = Native(spawned);
    EXPECT_TRUE(instance.GetEmit());
    EXPECT_FALSE(prefabNative.GetEmit());
    // The pool keeps the instance for itself: its animator destroys nothing.
    const auto* animator = static_cast<const ParticleAnimator*>(
        instance.GetGameObject().QueryComponentByExactClassID(ClassID::ParticleAnimator));
    EXPECT_EQ(animator->GetAutodestruct(), ParticleAnimator::kAutodestructOff);

    Frame(kFrame);
    EXPECT_EQ(spawned->get_particleCount(), 6);
    EXPECT_TRUE(pool->IsSpawned(spawned->get_transform()));

    Run(2.0);
    EXPECT_EQ(spawned->get_particleCount(), 0);
    EXPECT_FALSE(instance.GetEmit());
    EXPECT_FALSE(pool->IsSpawned(spawned->get_transform()));
    EXPECT_TRUE(Exists(spawned));
    EXPECT_FALSE(instance.GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(instance.calls.size(), 1u);
    EXPECT_EQ(prefabNative.GetParticleCount(), 0u);
}
} // namespace
} // namespace PoolTests
