#pragma once

// Particle systems on game objects in a running object model, with a
// stepped clock the test advances and the serialized forms as bytes.

#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "tests/support/HierarchyTestFixture.h"

#include <vector>

// What the stepped clock answers.
inline ParticleFrameTime& SteppedParticleClock()
{
    static ParticleFrameTime clock;
    return clock;
}

inline int32_t& SteppedRaycastBudget()
{
    static int32_t budget = 0;
    return budget;
}

// The object as the file stream holds it.
template <class T>
struct ObjectRoot
{
    T* object;
    static const char* GetTypeString() { return T::GetClassStringStatic(); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        object->Transfer(transfer);
    }
};

template <class T>
dynamic_array<uint8_t> WriteObject(T& object)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter cache(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(cache);
    ObjectRoot<T> root{&object};
    transfer.Transfer(root, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

template <class T>
void ReadObject(const dynamic_array<uint8_t>& bytes, T& object)
{
    MemoryCacheReader cache(bytes);
    StreamReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cache, 0, bytes.size());
    ObjectRoot<T> root{&object};
    transfer.Transfer(root, "Base");
    transfer.GetCachedReader().End();
}

class ParticleSceneTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterParticleClasses(); }

    void SetUp() override
    {
        HierarchyTest::SetUp();
        SteppedParticleClock() = ParticleFrameTime{0.0f, 0.02f, 0.0};
        SteppedRaycastBudget() = 0;
        SetParticleFrameTimeSource([] { return SteppedParticleClock(); });
        SetParticleRaycastBudgetSource([] { return SteppedRaycastBudget(); });
    }

    void TearDown() override
    {
        HierarchyTest::TearDown();
        SetParticleFrameTimeSource(nullptr);
        SetParticleRaycastBudgetSource(nullptr);
    }

    // A system with default settings on an active game object of its own;
    // it does not play until the test says so.
    ParticleSystem& MakeSystem(const char* name, uint32_t seed = 1234, Transform* parent = nullptr)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        if (parent != nullptr)
            gameObject.GetTransform().SetParent(parent, Transform::kDisableTransformMessage);
        ParticleSystem& system = Produce<ParticleSystem>();
        system.GetSettings().randomSeed = seed;
        system.GetSettings().playOnAwake = false;
        gameObject.AddComponentInternal(&system);
        system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return system;
    }

    // One frame of dt seconds through the manager, as the player loop runs it.
    static void Frame(float dt)
    {
        SteppedParticleClock().deltaTime = dt;
        SteppedParticleClock().currentTime += dt;
        ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
        manager.BeginUpdateAll();
        manager.EndUpdateAll();
    }

    static void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
};
