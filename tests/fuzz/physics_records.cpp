// Physics records as a scene file hands them over, and cooked collision bytes
// as a mesh stores them. The first byte picks what is read: the physics
// manager, a rigid body, a box, sphere, capsule or mesh collider, a physic
// material, or (7) cooked bytes for the physics module's mesh loading. The
// second byte's low bits pick the reader (plain, byte-swapped, or the safe
// reader with the class's own tree; for cooked bytes, hull or triangles), bit
// 6 a rigid body beside a collider, and bit 7 whether the rest replaces the
// record or is laid over (xor) the bytes the class writes of itself, so the
// values of a well-formed record change. The object then loads on a game
// object above a static box, the scene steps twice and rays cross it; then
// everything is destroyed. Every input ends in a loaded object or a refusal.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleInterface.h"
#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

namespace
{
RenderingTime FixedStep()
{
    return RenderingTime{0.0, 0.02f, 50.0f};
}

struct World
{
    World()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterPhysicsClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        SetIPhysics(&module);
        SetRenderingTimeSource(&FixedStep);
        manager = static_cast<PhysicsManager*>(Produce(ClassID::PhysicsManager));
        SetManagerInTable(kPhysicsManager, manager);
        manager->AwakeFromLoad(kDidLoadFromDisk);
        // A closed tetrahedron for mesh colliders.
        mesh = static_cast<Mesh*>(Produce(ClassID::Mesh));
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        mesh->SetVertices(positions, 4);
        const uint16_t triangles[12] = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
        mesh->SetIndices(triangles, 12, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        // The manager's own record, to put back after each input.
        Write(*manager, managerRecord);
    }

    static Object* Produce(int32_t classID)
    {
        return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    }

    static void Write(Object& object, dynamic_array<uint8_t>& bytes)
    {
        bytes.clear();
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        object.Transfer(transfer);
        transfer.GetCachedWriter().CompleteWriting();
    }

    PhysicsModuleInterface module;
    PhysicsManager* manager = nullptr;
    Mesh* mesh = nullptr;
    dynamic_array<uint8_t> managerRecord;
};

World& TheWorld()
{
    static World world;
    return world;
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

// The record `object` gets: the input, or the input laid over its own bytes.
dynamic_array<uint8_t> RecordFor(Object& object, bool overlay, const fuzz::InputBytes& input)
{
    dynamic_array<uint8_t> bytes;
    if (overlay)
    {
        World::Write(object, bytes);
        for (size_t i = 0; i < bytes.size() && i < input.RestSize(); ++i)
            bytes[i] ^= input.Rest()[i];
    }
    else
    {
        bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    }
    return bytes;
}

void Read(Object& object, uint8_t reader, const dynamic_array<uint8_t>& bytes)
{
    switch ((reader & 3) % 3)
    {
    case 0:
        StreamRead<StreamReadTransfer>(object, bytes);
        break;
    case 1:
        StreamRead<SwappedStreamReadTransfer>(object, bytes);
        break;
    default:
        SafeRead(object, bytes);
        break;
    }
}

GameObject& MakeObject(const char* name, const Vector3f& position)
{
    GameObject& gameObject = *static_cast<GameObject*>(World::Produce(ClassID::GameObject));
    gameObject.Reset();
    gameObject.SetName(name);
    Transform& transform = *static_cast<Transform*>(World::Produce(ClassID::Transform));
    transform.Reset();
    gameObject.AddComponentInternal(&transform);
    gameObject.Activate();
    transform.SetPosition(position);
    return gameObject;
}

void Destroy(GameObject& gameObject)
{
    // Components before their game object, the transform last.
    std::vector<int32_t> ids;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        ids.push_back(gameObject.GetComponentAtIndex(i).GetInstanceID());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        DeleteObjectUnderLock(FindLiveObject(*it));
    DeleteObjectUnderLock(&gameObject);
}

void StepAndCast()
{
    for (int step = 0; step < 2; ++step)
        FixedUpdatePhysics();
    if (IRaycast* raycast = GetIRaycast())
        for (float x : {-0.25f, 0.0f, 0.25f})
        {
            RaycastHit hit;
            raycast->Raycast(Ray{Vector3f(x, 10.0f, 0.1f), Vector3f(0.0f, -1.0f, 0.0f)}, 100.0f, ~0u,
                             kQueryTriggerCollide, hit);
        }
}

void LoadCookedBytes(World& world, uint8_t kind, const fuzz::InputBytes& input)
{
    const IPhysics::MeshShapeKind shapeKind =
        (kind & 1) != 0 ? IPhysics::kConvexMeshShape : IPhysics::kTriangleMeshShape;
    PhysicsMeshShape* shape = world.module.CreateMeshFromCookedData(shapeKind, input.Rest(), input.RestSize());
    if (shape == nullptr)
        return;
    if (shapeKind == IPhysics::kConvexMeshShape)
        world.module.ReleaseConvexMeshShape(shape);
    else
        world.module.ReleaseTriangleMeshShape(shape);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    World& world = TheWorld();
    fuzz::InputBytes input(data, size);
    const uint8_t what = input.TakeByte();
    const uint8_t how = input.TakeByte();
    const bool overlay = (how & 0x80) != 0;
    constexpr int32_t kComponents[] = {ClassID::Rigidbody, ClassID::BoxCollider, ClassID::SphereCollider,
                                       ClassID::CapsuleCollider, ClassID::MeshCollider};

    GameObject& ground = MakeObject("ground", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider& floor = *static_cast<BoxCollider*>(World::Produce(ClassID::BoxCollider));
    floor.Reset();
    ground.AddComponentInternal(&floor);
    floor.AwakeFromLoad(kDidLoadFromDisk);
    GameObject& subject = MakeObject("subject", Vector3f(0.0f, 1.0f, 0.0f));

    switch (what % 8)
    {
    case 0:
        Read(*world.manager, how, RecordFor(*world.manager, overlay, input));
        world.manager->AwakeFromLoad(kDidLoadFromDisk);
        StepAndCast();
        StreamRead<StreamReadTransfer>(*world.manager, world.managerRecord);
        world.manager->AwakeFromLoad(kDidLoadFromDisk);
        break;
    case 6:
    {
        // A material under a box that falls onto the ground.
        PhysicMaterial& material = *static_cast<PhysicMaterial*>(World::Produce(ClassID::PhysicMaterial));
        material.Reset();
        Read(material, how, RecordFor(material, overlay, input));
        material.AwakeFromLoad(kDidLoadFromDisk);
        BoxCollider& box = *static_cast<BoxCollider*>(World::Produce(ClassID::BoxCollider));
        box.Reset();
        subject.AddComponentInternal(&box);
        box.SetMaterial(PPtr<PhysicMaterial>(material.GetInstanceID()));
        box.AwakeFromLoad(kDidLoadFromDisk);
        Component& body = *static_cast<Component*>(World::Produce(ClassID::Rigidbody));
        body.Reset();
        subject.AddComponentInternal(&body);
        body.AwakeFromLoad(kDidLoadFromDisk);
        StepAndCast();
        Destroy(subject);
        DeleteObjectUnderLock(&material);
        Destroy(ground);
        return 0;
    }
    case 7:
        LoadCookedBytes(world, how, input);
        break;
    default:
    {
        const int32_t classID = kComponents[(what % 8) - 1];
        // Read before it joins the game object, which then sets the
        // component's own link: the physics fields are what is fuzzed.
        Component& component = *static_cast<Component*>(World::Produce(classID));
        component.Reset();
        Read(component, how, RecordFor(component, overlay, input));
        subject.AddComponentInternal(&component);
        if (classID == ClassID::MeshCollider)
            static_cast<MeshCollider&>(component).SetMesh(PPtr<Mesh>(world.mesh->GetInstanceID()));
        component.AwakeFromLoad(kDidLoadFromDisk);
        // A body gets a box to carry; a collider a body above it half the time.
        Component& partner =
            *static_cast<Component*>(World::Produce(classID == ClassID::Rigidbody ? ClassID::BoxCollider
                                                                                   : ClassID::Rigidbody));
        if (classID == ClassID::Rigidbody || (how & 0x40) != 0)
        {
            partner.Reset();
            subject.AddComponentInternal(&partner);
            partner.AwakeFromLoad(kDidLoadFromDisk);
        }
        else
        {
            DeleteObjectUnderLock(&partner);
        }
        StepAndCast();
        break;
    }
    }
    Destroy(subject);
    Destroy(ground);
    return 0;
}
