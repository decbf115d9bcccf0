/*
 * Runs the life cycle of a particle system component: class registration, loading, transform
 * tracking, deactivation, teardown and serialization. Reading ends in ValidateAfterRead, which
 * settles the modules and decides procedural support. AwakeFromLoad then seeds the random streams,
 * captures the emitter transform, and may start playback and join the manager; Deactivate and
 * Cleanup leave it again. Modules under m_Shared sit in a reference-counted block that can outlive
 * the component, while the others are plain members. Deactivation, cleanup and mesh changes sync
 * jobs before touching data those jobs may read.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticlesHooks.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTypes.h"

#include <string>
#include <type_traits>

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Shared(ParticleSystemSharedData::Create())
{
}

ParticleSystem::~ParticleSystem()
{
    // A geometry job may still read the particles; the last holder frees them.
    m_Shared->Release();
}

void ParticleSystem::InitializeClass()
{
    CreateParticleSystemManager();
    RegisterMessageHandler(ClassID::ParticleSystem, kOnTransformChanged,
                           &ForwardMessage<ParticleSystem, &ParticleSystem::OnTransformChanged>,
                           kMessageDataInt);
    RegisterMessageHandler(ClassID::ParticleSystem, kOnDidModifyMesh,
                           &ForwardMessageWithoutData<ParticleSystem, &ParticleSystem::OnEmissionMeshModified>, 0);
    RegisterMessageHandler(ClassID::ParticleSystem, kOnDidModifyMeshDelete,
                           &ForwardMessageWithoutData<ParticleSystem, &ParticleSystem::OnEmissionMeshDeleted>,
                           ClassID::Mesh);
    InstallParticleHooks();
}

void ParticleSystem::CleanupClass()
{
    // Undoes InitializeClass in reverse, so the hooks are gone before the manager is destroyed.
    RemoveParticleHooks();
    DestroyParticleSystemManager();
}

uint32_t ParticleSystem::GetSupportedMessages()
{
    return Transform::kSupportsTransformChanged;
}

void ParticleSystem::ResetToDefaults()
{
    // Only settings and modules are replaced; m_State and the live particles stay as they are. The
    // shared modules are assigned in place, so other holders of the m_Shared block see the new
    // values.
    m_Settings = ParticleSystemSettings();
    m_Shared->initial = InitialModule();
    m_Shape = ShapeModule();
    m_Emission = EmissionModule();
    m_Shared->rotation = RotationModule();
    m_Velocity = VelocityModule();
    m_InheritVelocity = InheritVelocityModule();
    m_Force = ForceModule();
    m_ExternalForces = ExternalForcesModule();
    m_ClampVelocity = ClampVelocityModule();
    m_Shared->rotationBySpeed = RotationBySpeedModule();
    m_Shared->color = ColorModule();
    m_Shared->uv = UVModule();
    m_Shared->size = SizeModule();
    m_Shared->sizeBySpeed = SizeBySpeedModule();
    m_Shared->colorBySpeed = ColorBySpeedModule();
    m_Collision = CollisionModule();
    m_Sub = SubModule();
}

void ParticleSystem::Reset()
{
    Super::Reset();
    // A particle system draws through the renderer beside it.
    if (GameObject* gameObject = GetGameObjectPtr())
    {
        if (gameObject->QueryComponentByExactClassID(ClassID::ParticleSystemRenderer) == nullptr)
        {
            std::string error;
            AddComponent(*gameObject, ClassID::ParticleSystemRenderer, &error);
            // A renderer that can't be added is only logged, and the reset carries on without it.
            if (!error.empty())
                ReportLogMessage(error.c_str(), 0, "", 0, kLogModeLog);
        }
    }
    ResetToDefaults();
}

void ParticleSystem::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Jobs must finish before the state changes and Clear empties the buffers they may be working
    // on.
    SyncJobs();
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    m_State.cullTime = 0.0;
    Clear(false);
    // The manager may already be gone, hence the null check.
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->Remove(*this);
}

void ParticleSystem::Cleanup()
{
    // Destruction cleans up on the destroying thread, and the destructor may
    // run later on the batch-delete worker, while the main thread is inside
    // a frame: the frame's jobs and the manager are let go of here. A system
    // on an inactive object is never deactivated on its way out, yet another
    // system's job may hold it as a sub-emitter.
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
    {
        if (manager->JobsInFlight())
            manager->SyncJobs();
        manager->Remove(*this);
    }
    Super::Cleanup();
    // Comes after the job sync above, so no job of the frame is still sampling the shape when it
    // lets go of its links.
    m_Shape.Unlink();
}

void ParticleSystem::OnEmissionMeshModified()
{
    // A running job may be sampling the triangle cache that is about to be rebuilt.
    SyncJobs();
    m_Shape.BuildTriangleCache();
}

void ParticleSystem::OnEmissionMeshDeleted()
{
    SyncJobs();
    m_Shape.OnMeshDeleted();
}

// Restarts the modules' random streams from the settings, so an unchanged randomSeed gives the
// same sequences again. AwakeFromLoad does the same seeding but hands the shape's part to the
// shape's own AwakeFromLoad; a module that gains a random stream needs seeding in both places.
void ParticleSystem::SeedModules()
{
    m_Shared->initial.SeedRandom(m_Settings);
    m_Emission.SeedRandom(m_Settings.randomSeed);
    m_Shape.SeedRandom(m_Settings);
    m_Collision.SeedRandom(m_Settings);
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Shared->initial.SeedRandom(m_Settings);
    m_Emission.SeedRandom(m_Settings.randomSeed);
    // Also resolves the emission mesh and joins its user list.
    m_Shape.AwakeFromLoad(GetInstanceID(), m_Settings);
    m_Collision.SeedRandom(m_Settings);
    // Seeds and the emission mesh are ready even for an inactive system; the transform capture,
    // playback and manager entry below are for active ones.
    if (GetGameObjectPtr() == nullptr || mode == kAwakeFromLoadInactive || !IsActiveInHierarchy())
        return;
    // Must come before Play, so that playback starts from the current matrices and not from stale
    // ones.
    UpdateTransformState();
    // ValidateAfterRead raises this flag on reading. It is lowered only on this path; a load that
    // returned above keeps it.
    m_State.proceduralInvalidated = false;
    // Playback starts only in a running game; mode 16 never starts it.
    if (IsWorldPlaying() && int32_t(mode) != 16 && m_Settings.playOnAwake)
        Play(true);
    // Particles that are still alive need updating even when the system isn't playing, so either
    // condition is enough to join.
    if (GetParticleCount() > 0 || m_State.playing)
        if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
            manager->Add(*this);
}

// With an enabled mesh-renderer shape, the system emits from that renderer's object instead of its
// own. For a skinned renderer the root bone is preferred over the object. A missing renderer or
// owner falls through to the system's own transform, and the result is null without a game object.
Transform* ParticleSystem::GetEmitterTransform() const
{
    if (m_Shape.GetEnabled())
    {
        if (m_Shape.type == kShapeMeshRenderer)
            if (MeshRenderer* renderer = m_Shape.m_MeshRenderer.Dereference())
                if (GameObject* owner = renderer->GetGameObjectPtr())
                    return owner->QueryTransform();
        if (m_Shape.type == kShapeSkinnedMeshRenderer)
            if (SkinnedMeshRenderer* renderer = m_Shape.m_SkinnedMeshRenderer.Dereference())
            {
                if (Transform* root = renderer->GetActualRootBone())
                    return root;
                if (GameObject* owner = renderer->GetGameObjectPtr())
                    return owner->QueryTransform();
            }
    }
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

void ParticleSystem::UpdateTransformState()
{
    Transform* transform = GetEmitterTransform();
    // Without a transform the previous matrices and scales stay in force.
    if (transform == nullptr)
        return;
    switch (m_Settings.scalingMode)
    {
    // The full hierarchy scale is part of the matrix here, so shapeScale stays at one to keep it
    // from counting twice.
    case kHierarchyScale:
        m_State.emitterScale = transform->GetLossyScale();
        m_State.shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
        transform->GetLocalToWorldMatrix(m_State.localToWorld);
        break;
    // Scale reaches only the emission shape: the matrix carries none, and emitterScale is one.
    case kShapeScale:
        m_State.emitterScale = Vector3f(1.0f, 1.0f, 1.0f);
        m_State.shapeScale = transform->GetLossyScale();
        m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        break;
    default:
    {
        // Only the object's own scale counts, not its parents'. Each axis column of the unscaled
        // matrix is multiplied by its component: a local x scale of 2 under a parent scaled by 3
        // gives a first column of length 2, where kHierarchyScale would give 6. Column 3, the
        // translation, is left alone.
        const Vector3f scale = transform->GetLocalScale();
        m_State.emitterScale = scale;
        m_State.shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
        m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m_State.localToWorld.Get(row, column) *= scale[column];
        break;
    }
    }
    // Must follow the switch, since the inverse has to match the matrix just chosen.
    InvertMatrix4x4Affine(m_State.localToWorld, m_State.worldToLocal);
}

void ParticleSystem::OnTransformChanged(MessageData& data)
{
    const uint32_t mask = uint32_t(data.GetInt());
    if ((mask & kParentChanged) != 0 && (mask & kInheritedChanged) == 0)
    {
        // After a parent change, climbs while each direct parent also has a particle system, and
        // takes the playOnAwake of the topmost one. The first ancestor without one ends the climb:
        // a system placed under a plain object below another system counts as its own root.
        ParticleSystem* root = this;
        for (Transform* parent = GetGameObject().GetTransform().GetParent(); parent != nullptr;
             parent = parent->GetParent())
        {
            ParticleSystem* above = parent->GetGameObject().QueryComponent<ParticleSystem>();
            if (above == nullptr)
                break;
            root = above;
        }
        SetPlayOnAwakeRecursive(root->m_Settings.playOnAwake);
    }
    if (m_State.culled)
    {
        // A culled system's bounds must follow the move, but its stored transform must not. The
        // new matrices are used just for the bounds and then put back. These four fields are the
        // ones UpdateTransformState writes, so a field added there has to be saved and restored
        // here too.
        const Matrix4x4f localToWorld = m_State.localToWorld;
        const Matrix4x4f worldToLocal = m_State.worldToLocal;
        const Vector3f shapeScale = m_State.shapeScale;
        const Vector3f emitterScale = m_State.emitterScale;
        UpdateTransformState();
        UpdateBounds();
        FinishUpdate();
        m_State.localToWorld = localToWorld;
        m_State.worldToLocal = worldToLocal;
        m_State.shapeScale = shapeScale;
        m_State.emitterScale = emitterScale;
    }
}

// Decides whether particles can be computed directly from their age instead of step by step.
// Features whose effect depends on the path so far, such as collisions or speed limits, rule it
// out, and so do curves without a closed-form integral. Curves of a disabled module are not
// examined.
bool ParticleSystem::SupportsProcedural() const
{
    if (!m_Settings.moveWithTransform || m_Emission.GetType() == EmissionModule::kRateOverDistance ||
        m_ExternalForces.GetEnabled() || m_ClampVelocity.GetEnabled() ||
        m_Shared->rotationBySpeed.GetEnabled() || m_Collision.GetEnabled() || m_Sub.GetEnabled())
        return false;
    const RotationModule& rotation = m_Shared->rotation;
    if (rotation.GetEnabled())
    {
        if (!rotation.curve.CanIntegrate())
            return false;
        // The x and y curves matter only with separate axes; the main curve is needed either way.
        if (rotation.separateAxes && (!rotation.x.CanIntegrate() || !rotation.y.CanIntegrate()))
            return false;
    }
    if (m_Velocity.GetEnabled() &&
        (!m_Velocity.x.CanIntegrate() || !m_Velocity.y.CanIntegrate() || !m_Velocity.z.CanIntegrate()))
        return false;
    // A force drawn anew per frame has no fixed integral over age, even if its curves do.
    if (m_Force.GetEnabled() && (!m_Force.x.CanIntegrate() || !m_Force.y.CanIntegrate() ||
                                 !m_Force.z.CanIntegrate() || m_Force.randomizePerFrame))
        return false;
    return true;
}

void ParticleSystem::ValidateAfterRead()
{
    m_Settings.Validate();
    m_Shared->initial.Validate();
    m_Shape.Validate();
    m_Emission.Validate();
    m_Shared->uv.CheckConsistency();
    m_ClampVelocity.Validate();
    m_Shared->sizeBySpeed.CheckConsistency();
    m_Shared->rotationBySpeed.Validate();
    m_Shared->colorBySpeed.Validate();
    m_Collision.CheckConsistency();
    // Data from before the inherit-velocity module kept a constant share in the initial module.
    InitialModule& initial = m_Shared->initial;
    // A share of 0.5 becomes an enabled module with a constant curve of 0.5. In kInitial mode
    // AppliesAtBirth() is then true, so the share is added once at birth. Zeroing the old field
    // stops a later read from converting it again and overriding newer edits.
    if (initial.inheritVelocity > 0.0f)
    {
        m_InheritVelocity.SetEnabled(true);
        m_InheritVelocity.m_Curve.minMaxState = kCurveModeScalar;
        m_InheritVelocity.m_Curve.scalar = initial.inheritVelocity;
        // The curve's fields were written directly, so its derived data has to be rebuilt.
        m_InheritVelocity.m_Curve.Rebuild();
        initial.inheritVelocity = 0.0f;
    }
    // Comes last because the answer depends on the validated modules and their curves.
    m_State.supportsProcedural = SupportsProcedural();
    m_State.proceduralInvalidated = true;
}

// One function serves reading, writing and type description, so the order and names of the calls
// define the stored format. A change to them needs a new version number and a branch for the older
// layout.
template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    constexpr bool kSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
    bool oldVersion = false;
    // Only the safe reader can meet an older layout; for the other transfers oldVersion stays
    // false and the current layout is assumed.
    if constexpr (kSafeRead)
        oldVersion = transfer.IsStoredVersionAtMost(1);

    transfer.Transfer(m_Settings.lengthInSec, "lengthInSec");
    if (oldVersion)
    {
        // The start delay was a plain number, and scaling followed the shape only.
        transfer.Transfer(m_Settings.startDelay.scalar, "startDelay");
        m_Settings.startDelay.Rebuild();
        m_Settings.scalingMode = kShapeScale;
    }
    else
    {
        transfer.Transfer(m_Settings.startDelay, "startDelay");
    }
    transfer.Transfer(m_Settings.speed, "speed");
    transfer.Transfer(m_Settings.randomSeed, "randomSeed");
    transfer.Transfer(m_Settings.looping, "looping");
    transfer.Transfer(m_Settings.prewarm, "prewarm");
    transfer.Transfer(m_Settings.playOnAwake, "playOnAwake");
    transfer.Transfer(m_Settings.moveWithTransform, "moveWithTransform");
    // Version 1 data has no scaling mode, so the kShapeScale set above stands.
    if (!oldVersion)
        transfer.Transfer(m_Settings.scalingMode, "scalingMode");

    transfer.Transfer(m_Shared->initial, "InitialModule");
    transfer.Transfer(m_Shape, "ShapeModule");
    transfer.Transfer(m_Emission, "EmissionModule");
    transfer.Transfer(m_Shared->size, "SizeModule");
    transfer.Transfer(m_Shared->rotation, "RotationModule");
    transfer.Transfer(m_Shared->color, "ColorModule");
    transfer.Transfer(m_Shared->uv, "UVModule");
    transfer.Transfer(m_Velocity, "VelocityModule");
    transfer.Transfer(m_InheritVelocity, "InheritVelocityModule");
    transfer.Transfer(m_Force, "ForceModule");
    transfer.Transfer(m_ExternalForces, "ExternalForcesModule");
    transfer.Transfer(m_ClampVelocity, "ClampVelocityModule");
    transfer.Transfer(m_Shared->sizeBySpeed, "SizeBySpeedModule");
    transfer.Transfer(m_Shared->rotationBySpeed, "RotationBySpeedModule");
    transfer.Transfer(m_Shared->colorBySpeed, "ColorBySpeedModule");
    transfer.Transfer(m_Collision, "CollisionModule");
    transfer.Transfer(m_Sub, "SubModule");

    // Validation changes values, so it runs only after a read; writing leaves the live settings
    // untouched.
    if constexpr (TransferFunction::IsReading())
        ValidateAfterRead();
}

ORVEX_IMPLEMENT_SERIALIZE(ParticleSystem)
