// A particle system's record as a scene file hands it over. The first byte
// picks the reader (plain, byte-swapped, or the safe reader with the class's
// own tree) and, in bit 7, whether the rest replaces the record or is laid
// over (xor) the bytes of a system whose modules are all switched on, so the
// values of a well-formed record change. The loaded system must hold only
// repaired values; it then plays, emits, collides with a plane and is
// simulated through frames of the manager, then destroyed. With bit 6 the
// bytes go to the system's renderer instead (laid over one in the
// stretched mode with a pivot and every sort), whose loaded settings must be
// in range; either way the renderer's geometry job then sorts, shades and
// writes the quads into a block of exactly their size. The template emits
// from a mesh that lives as long as the process, so mutated shape types,
// placements and mesh settings sample a real triangle cache.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/Rendering/ParticleGeometryJob.h"
#include "Runtime/Particles/Rendering/ParticleGeometryPreparation.h"
#include "Runtime/Particles/Rendering/ParticleSort.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Particles/Rendering/ParticleVertex.h"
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
// Gives the same frame times on each call, so a run depends on the input bytes and not on how fast
// the machine is.
ParticleFrameTime Clock()
{
    return ParticleFrameTime{1.0f / 30.0f, 0.02f, 1.0};
}

// The result has only been allocated and constructed through the class table. Callers cast it to
// the type that matches the ID they passed, and it lives until DeleteObjectUnderLock.
Object* Produce(int32_t classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

// Builds a named object with a Transform as its first component and activates it last. The caller
// owns the result and ends it with Destroy.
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

// Deletes the components from the last index to the first, then the object itself. An emitter
// built below loses its renderer, then its system, then its Transform.
void Destroy(GameObject& gameObject)
{
    // The IDs are collected first so that the component list is not walked while its members are
    // being deleted.
    std::vector<int32_t> ids;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        ids.push_back(gameObject.GetComponentAtIndex(i).GetInstanceID());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        DeleteObjectUnderLock(FindLiveObject(*it));
    DeleteObjectUnderLock(&gameObject);
}

// Serializes the object through its own Transfer, replacing what the buffer held. The record is
// complete only after CompleteWriting.
void Write(Object& object, dynamic_array<uint8_t>& bytes)
{
    bytes.clear();
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    object.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
}

// Reads without a type tree: the bytes are taken in the order in which Transfer visits the fields,
// so a changed length or count early in the record shifts the meaning of what follows.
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
    // The tree is generated from the object itself, so the input can vary the values in the record
    // but not the layout that describes them.
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    SafeReadTransfer transfer;
    // The reader belongs to the transfer, which must be set up with the tree before the reader is
    // given its bytes.
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    // EndTransfer pairs with a BeginTransfer that found the root. When it is not found, the object
    // keeps the values it had.
    if (transfer.BeginTransfer("Base", object.GetClassName(), nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}

// Two triangles, one of them a strip's, with normals and colours.
Mesh& MakeEmissionMesh()
{
    Mesh& mesh = *static_cast<Mesh*>(Produce(ClassID::Mesh));
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 1}, {2, 1, 1}};
    const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}};
    const ColorRGBA32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}, {1, 2, 3, 4}};
    mesh.SetVertices(positions, 5);
    mesh.SetNormals(normals, 5);
    mesh.SetColors32(colors, 5);
    // The submeshes must exist before SetIndices fills numbers 0 and 1.
    mesh.SetSubMeshCount(2, false);
    const uint16_t list[] = {0, 1, 2};
    // Four strip indices describe two triangles: 1, 3, 4 and then 3, 4, 4. The second repeats a
    // corner and has no area, so sampling also meets a degenerate triangle.
    const uint16_t strip[] = {1, 3, 4, 4};
    mesh.SetIndices(list, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    mesh.SetIndices(strip, 4, 1, kPrimitiveTriangleStrip, kMeshIndicesAre16Bit);
    mesh.RecalculateBounds(false);
    return mesh;
}

// Built once per process. It registers the classes, then keeps two serialized templates as plain
// bytes; the objects they were written from are gone when the constructor ends, except the
// emission mesh.
struct World
{
    World()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterMeshClasses();
        RegisterParticleClasses();
        // Comes after the class registrations, because the matrix covers the classes known at this
        // point.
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
        // Two bursts put burst entries into the record, so that laid-over bytes can reach them.
        system.GetEmissionModule().SetBurstCount(2);
        ParticleSystemSharedData& shared = system.GetSharedData();
        shared.color.SetEnabled(true);
        shared.colorBySpeed.SetEnabled(true);
        shared.size.SetEnabled(true);
        shared.sizeBySpeed.SetEnabled(true);
        shared.uv.SetEnabled(true);
        shared.uv.tilesX = 4;
        shared.uv.tilesY = 2;
        ShapeModule& shape = system.GetShapeModule();
        shape.type = kShapeMeshAsset;
        shape.placementMode = kPlaceOnTriangles;
        shape.m_MeshNormalOffset = 0.25f;
        // The reference is made from the instance ID. The mesh is not a component of the holder,
        // so Destroy leaves it alive and later loads can still find it.
        shape.m_Mesh = PPtr<Mesh>(MakeEmissionMesh().GetInstanceID());
        // Must follow all the settings above: a change made to the system after this is not in the
        // template.
        Write(system, fullRecord);
        ParticleSystemRenderer& renderer =
            *static_cast<ParticleSystemRenderer*>(Produce(ClassID::ParticleSystemRenderer));
        holder.AddComponentInternal(&renderer);
        renderer.GetSettings().renderMode = kParticleRenderStretchedBillboard;
        renderer.GetSettings().sortMode = kParticleSortFarthestFirst;
        renderer.GetSettings().pivot = Vector3f(0.5f, 0.25f, 0.1f);
        Write(renderer, rendererRecord);
        Destroy(holder);
    }

    dynamic_array<uint8_t> fullRecord;
    dynamic_array<uint8_t> rendererRecord;
};

// The static is built on the first call, which TestOneInput makes after SetUpProcess; later inputs
// share it and only read the two records.
World& TheWorld()
{
    static World world;
    return world;
}

// What every load must leave, whatever the bytes said.
void CheckRepaired(ParticleSystem& system)
{
    const ParticleSystemSettings& settings = system.GetSettings();
    // The limits are written as comparisons that must hold, so a NaN fails them too. A speed of
    // NaN is not >= 0 and ends in the abort.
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
    // The upper bound must be at least 0.001 above the lower one: 2 to 3 passes, 2 to 2 does not,
    // since 2 < 2.001. In this negated form a NaN bound passes, unlike in the checks above.
    repaired &= !(bySpeed.range.y < bySpeed.range.x + 0.001f);
    const ParticleSystemSharedData& shared = system.GetSharedData();
    // The row is checked against the loaded tile count and not a constant: with tilesY at 2, only
    // rows 0 and 1 are accepted.
    repaired &= shared.uv.tilesX >= 1 && shared.uv.tilesY >= 1 && shared.uv.cycles >= 1.0f &&
                shared.uv.rowIndex >= 0 && shared.uv.rowIndex < shared.uv.tilesY &&
                shared.uv.animationType >= 0 && shared.uv.animationType <= 1;
    repaired &= !(shared.sizeBySpeed.range.y < shared.sizeBySpeed.range.x + 0.001f);
    repaired &= !(shared.colorBySpeed.range.y < shared.colorBySpeed.range.x + 0.001f);
    if (!repaired)
        std::abort();
}

void CheckRepaired(const ParticleSystemRenderer& renderer)
{
    // The float limits are negated as a whole, so a NaN size or direction aborts as well. The
    // maximum size is held against the loaded minimum.
    const ParticleRendererSettings& s = renderer.GetSettings();
    if (s.renderMode >= kParticleRenderModeCount || s.sortMode >= kParticleSortModeCount ||
        !(s.minParticleSize >= 0.0f) || !(s.maxParticleSize >= s.minParticleSize) ||
        !(s.normalDirection >= 0.0f && s.normalDirection <= 1.0f))
        std::abort();
}

template <class Target>
void Load(Target& object, const dynamic_array<uint8_t>& bytes, uint8_t how)
{
    // Two bits give four values for three readers: 0 and 3 take the plain reader, 1 the swapped
    // one and 2 the safe one.
    switch ((how & 3) % 3)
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

// The renderer's job for one camera 10 units behind the emitter, writing
// into a block of exactly the particles' quads.
void BuildGeometry(ParticleSystem& system, ParticleSystemRenderer& renderer)
{
    ParticleSystemSharedData& shared = system.GetSharedData();
    const size_t count = shared.particles.Count();
    // Mesh mode draws no quads, and with no particles there would be nothing to write.
    if (count == 0 || renderer.GetSettings().renderMode == kParticleRenderMesh)
        return;
    ParticleGeometryJob* job = CreateParticleGeometryJob(shared.particles, shared.uv.GetEnabled());
    job->settings = renderer.GetSettings();
    // These point into the system's own data, so the system must stay alive and unchanged until
    // the job has run.
    job->modules = {&shared.color, &shared.colorBySpeed, &shared.size, &shared.sizeBySpeed, &shared.uv, false};
    // The emitter stands at (0, 1, 0), which this moves to (0, 0, -10) in camera space.
    job->params.worldToCamera.SetTranslate(Vector3f(0.0f, -1.0f, -10.0f));
    job->params.maxSizeSlope = -1.0f;
    FillSheetTiles(shared.uv, job->params);
    const size_t bytes = count * kParticleQuadVertexBytes;
    void* vertices = std::malloc(bytes);
    job->outputs.data[0] = vertices;
    // This size counts vertices, four per particle, while the allocation above counts bytes: 300
    // particles give 1200 here.
    job->outputs.size[0] = static_cast<int32_t>(4 * count);
    RunParticleGeometryJob(job);
    std::free(vertices);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    World& world = TheWorld();
    fuzz::InputBytes input(data, size);
    // The bits are shared between choices. 0xC5 picks the swapped reader, the renderer and the
    // overlay, passes true to Simulate and emits 50 particles.
    const uint8_t how = input.TakeByte();

    dynamic_array<uint8_t> bytes;
    if ((how & 0x80) != 0)
    {
        bytes = world.fullRecord;
        // A zero input byte leaves the template's byte as it is. Input shorter than the record
        // keeps the template's tail, and input beyond the record's end is ignored.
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
    ParticleSystemRenderer& renderer =
        *static_cast<ParticleSystemRenderer*>(Produce(ClassID::ParticleSystemRenderer));
    emitter.AddComponentInternal(&renderer);
    const bool rendererBytes = (how & 0x40) != 0;
    if (rendererBytes)
    {
        if ((how & 0x80) != 0)
        {
            // Drops the system overlay made above and lays the same input over the renderer's
            // record instead. Without bit 7, the raw bytes are used as they are.
            bytes = world.rendererRecord;
            for (size_t i = 0; i < bytes.size() && i < input.RestSize(); ++i)
                bytes[i] ^= input.Rest()[i];
        }
        // The system gets the untouched template, read plainly as it was written, so only the
        // renderer varies and it has every module's data to draw.
        Load(system, world.fullRecord, 0);
        Load(renderer, bytes, how);
        renderer.CheckConsistency();
    }
    else
        Load(system, bytes, how);
    // Runs before AwakeFromLoad, so reading the record must by itself have repaired the system's
    // values.
    CheckRepaired(system);
    CheckRepaired(renderer);

    // Keeps each input's work small: the loaded values may ask for millions
    // of particles over days of simulated time.
    InitialModule& initial = system.GetInitialModule();
    // Lowered only after the checks, which therefore see the loaded value: 1000000 becomes 300,
    // while 50 stays.
    initial.maxNumParticles = std::min(initial.maxNumParticles, 300);
    system.GetSettings().speed = std::min(system.GetSettings().speed, 4.0f);
    // Set after the load, so that the record cannot replace it. The floor has to outlive the
    // system that now points at its Transform.
    system.GetCollisionModule().planes[0] = &floor.GetTransform();

    system.AwakeFromLoad(kDidLoadFromDisk);
    system.Play(true);
    // Asks for 1 to 64 particles, so there is a request even when the loaded emission settings
    // give none.
    system.Emit(int(how >> 2) + 1);
    ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
    for (int frame = 0; frame < 6; ++frame)
    {
        // Begin and End are paired within each frame, so no update is left open when Simulate
        // runs.
        manager.BeginUpdateAll();
        manager.EndUpdateAll();
    }
    system.Simulate(0.5f, (how & 4) != 0);
    // Has to come before Stop and Clear, while the particles are still there to draw.
    BuildGeometry(system, renderer);
    system.Stop();
    system.Clear();
    // The emitter goes first because its collision plane refers to the floor. The shared world
    // stays for the next input.
    Destroy(emitter);
    Destroy(floor);
    return 0;
}
