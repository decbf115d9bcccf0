// A particle system's record as a scene file hands it over. The first byte
// picks the reader (plain, byte-swapped, or the safe reader with the class's
// own tree) and, in bit 7, whether the rest replaces the record or is laid
// over (xor) the bytes of a system whose modules are all switched on, so the
// values of a well-formed record change. The loaded system must hold only
// repaired values; it then plays, emits, collides with a plane and is
// simulated through frames of the manager, then destroyed.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
ParticleFrameTime Clock()
{
    return ParticleFrameTime{1.0f / 30.0f, 0.02f, 1.0};
}

Object* Produce(int32_t classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

GameObject& MakeObject(const char* name)
{
    GameObject& gameObject = *static_cast<GameObject*>(Produce(ClassID::GameObject));
    gameObject.Reset();
    gameObject.SetName(name);
    Transform& transform = *static_cast<Transform*>(Produce(ClassID::Transform));
    transform.Reset();
    gameObject.AddComponentInternal(&transform);
    gameObject.Activate();
    return gameObject;
}

void Destroy(GameObject& gameObject)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        ids.push_back(gameObject.GetComponentAtIndex(i).GetInstanceID());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        DeleteObjectUnderLock(FindLiveObject(*it));
    DeleteObjectUnderLock(&gameObject);
}

void Write(Object& object, dynamic_array<uint8_t>& bytes)
{
    bytes.clear();
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    object.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
}

template <class Kind>
void StreamRead(Object& object, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(0, kMemBaseObject);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    object.Transfer(transfer);
    transfer.GetCachedReader().End();
}

void SafeRead(Object& object, const dynamic_array<uint8_t>& bytes)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    if (transfer.BeginTransfer("Base", object.GetClassName(), nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}

struct World
{
    World()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterParticleClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        SetParticleFrameTimeSource(&Clock);
        // A system with every module on, whose bytes inputs are laid over.
        GameObject& holder = MakeObject("template");
        ParticleSystem& system = *static_cast<ParticleSystem*>(Produce(ClassID::ParticleSystem));
        holder.AddComponentInternal(&system);
        system.GetRotationModule().SetEnabled(true);
        system.GetRotationBySpeedModule().SetEnabled(true);
        system.GetVelocityModule().SetEnabled(true);
        system.GetInheritVelocityModule().SetEnabled(true);
        system.GetForceModule().SetEnabled(true);
        system.GetExternalForcesModule().SetEnabled(true);
        system.GetClampVelocityModule().SetEnabled(true);
        system.GetCollisionModule().SetEnabled(true);
        system.GetSubModule().SetEnabled(true);
        system.GetEmissionModule().SetBurstCount(2);
        Write(system, fullRecord);
        Destroy(holder);
    }

    dynamic_array<uint8_t> fullRecord;
};

World& TheWorld()
{
    static World world;
    return world;
}

// What every load must leave, whatever the bytes said.
void CheckRepaired(ParticleSystem& system)
{
    const ParticleSystemSettings& settings = system.GetSettings();
    bool repaired = settings.lengthInSec >= 0.1f && settings.lengthInSec <= 100000.0f &&
                    settings.speed >= 0.0f && settings.startDelay.scalar >= 0.0f;
    const InitialModule& initial = system.GetInitialModule();
    repaired &= initial.startLifetime.scalar >= 0.05f && initial.startLifetime.scalar <= 100000.0f;
    repaired &= initial.startSize.scalar >= 0.0f && initial.maxNumParticles >= 0;
    repaired &= system.GetEmissionModule().GetBurstCount() <= EmissionModule::kMaxBursts;
    repaired &= system.GetEmissionModule().GetRate().scalar >= 0.0f;
    const ShapeModule& shape = system.GetShapeModule();
    repaired &= shape.type >= 0 && shape.type <= kShapeSkinnedMeshRenderer && shape.radius >= 0.01f &&
                shape.angle >= 0.0f && shape.angle <= 90.0f && shape.arc >= 0.0f && shape.arc <= 360.0f;
    const CollisionModule& collision = system.GetCollisionModule();
    repaired &= collision.m_Bounce.scalar >= 0.0f && collision.m_Bounce.scalar <= 2.0f &&
                collision.m_Dampen.scalar >= 0.0f && collision.m_Dampen.scalar <= 1.0f &&
                collision.radiusScale >= 0.01f;
    const ClampVelocityModule& clamp = system.GetClampVelocityModule();
    repaired &= clamp.dampen >= 0.0f && clamp.dampen <= 1.0f;
    const RotationBySpeedModule& bySpeed = system.GetRotationBySpeedModule();
    repaired &= !(bySpeed.range.y < bySpeed.range.x + 0.001f);
    if (!repaired)
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    World& world = TheWorld();
    fuzz::InputBytes input(data, size);
    const uint8_t how = input.TakeByte();

    dynamic_array<uint8_t> bytes;
    if ((how & 0x80) != 0)
    {
        bytes = world.fullRecord;
        for (size_t i = 0; i < bytes.size() && i < input.RestSize(); ++i)
            bytes[i] ^= input.Rest()[i];
    }
    else
    {
        bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    }

    GameObject& floor = MakeObject("floor");
    GameObject& emitter = MakeObject("emitter");
    emitter.GetTransform().SetPosition(Vector3f(0.0f, 1.0f, 0.0f));
    ParticleSystem& system = *static_cast<ParticleSystem*>(Produce(ClassID::ParticleSystem));
    system.GetSettings().playOnAwake = false;
    emitter.AddComponentInternal(&system);
    switch ((how & 3) % 3)
    {
    case 0:
        StreamRead<StreamReadTransfer>(system, bytes);
        break;
    case 1:
        StreamRead<SwappedStreamReadTransfer>(system, bytes);
        break;
    default:
        SafeRead(system, bytes);
        break;
    }
    CheckRepaired(system);

    // Keeps each input's work small: the loaded values may ask for millions
    // of particles over days of simulated time.
    InitialModule& initial = system.GetInitialModule();
    initial.maxNumParticles = std::min(initial.maxNumParticles, 300);
    system.GetSettings().speed = std::min(system.GetSettings().speed, 4.0f);
    system.GetCollisionModule().planes[0] = &floor.GetTransform();

    system.AwakeFromLoad(kDidLoadFromDisk);
    system.Play(true);
    system.Emit(int(how >> 2) + 1);
    ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
    for (int frame = 0; frame < 6; ++frame)
    {
        manager.BeginUpdateAll();
        manager.EndUpdateAll();
    }
    system.Simulate(0.5f, (how & 4) != 0);
    system.Stop();
    system.Clear();
    Destroy(emitter);
    Destroy(floor);
    return 0;
}
