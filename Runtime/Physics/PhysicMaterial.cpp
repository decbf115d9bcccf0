/*
 * Keeps a kit material in line with the serialized friction and bounce values. The first awake
 * that finds a physics SDK creates it, and later awakes write the current values to the same
 * object. A material that is the manager's default also writes them to the kit's default material.
 * Cleanup releases the kit material.
 */
#include "Runtime/Physics/PhysicMaterial.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include "platform/physicskit/KitActors.h"
#include "platform/physicskit/KitPhysics.h"

#include <algorithm>

namespace
{
// The kit takes restitution in [0, 1]; NaN counts as no bounce.
float KitRestitution(float bounciness)
{
    // NaN fails the comparison and so gives 0, as negatives do; 1.5 gives 1.
    return bounciness > 0.0f ? std::min(bounciness, 1.0f) : 0.0f;
}
} // namespace

// Repeats the header's initialisers, so change both together. The kit material keeps its old
// values until the next awake.
void PhysicMaterial::Reset()
{
    NamedObject::Reset();
    frictionCombine = 0;
    bounceCombine = 0;
    dynamicFriction = 0.6f;
    staticFriction = 0.6f;
    bounciness = 0.0f;
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    physicskit::Physics* physics = GetPhysicsSDK();
    if (m_KitMaterial == nullptr && physics != nullptr)
    {
        m_KitMaterial = physics->CreateMaterial(staticFriction, dynamicFriction, KitRestitution(bounciness));
        if (m_KitMaterial == nullptr)
            ReportLogMessage("Could not create Material. Maybe you have too many materials in your scene. Only "
                             "65535 are allowed.",
                             0, "", 0, kLogModeError, GetInstanceID());
    }
    // Needed even right after creation, which takes no combine modes. If creation failed, this
    // does nothing.
    ApplyToKitMaterial(nullptr);
    const PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && manager->GetDefaultMaterial() == this)
        ApplyToDefaultKitMaterial();
}

void PhysicMaterial::Cleanup()
{
    ReleaseKitMaterial();
    NamedObject::Cleanup();
}

void PhysicMaterial::ApplyToKitMaterial(physicskit::Material* target) const
{
    if (target == nullptr)
        target = m_KitMaterial;
    if (target == nullptr)
        return;
    target->SetDynamicFriction(dynamicFriction);
    target->SetStaticFriction(staticFriction);
    target->SetRestitution(KitRestitution(bounciness));
    // The stored number is already the kit's own enum value, so a cast is enough.
    target->SetFrictionCombineMode(static_cast<physicskit::CombineMode>(frictionCombine));
    target->SetRestitutionCombineMode(static_cast<physicskit::CombineMode>(bounceCombine));
}

void PhysicMaterial::ApplyToDefaultKitMaterial() const
{
    if (physicskit::Material* kitDefault = GetDefaultKitMaterial())
        ApplyToKitMaterial(kitDefault);
}

// Clearing the pointer makes a second call harmless and lets a later awake create a new kit
// material.
void PhysicMaterial::ReleaseKitMaterial()
{
    if (m_KitMaterial == nullptr)
        return;
    m_KitMaterial->Release();
    m_KitMaterial = nullptr;
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(dynamicFriction, kMetaSimpleEditor);
    TRANSFER_WITH_FLAGS(staticFriction, kMetaSimpleEditor);
    TRANSFER_WITH_FLAGS(bounciness, kMetaSimpleEditor);
    TRANSFER(frictionCombine);
    TRANSFER(bounceCombine);
}

ORVEX_IMPLEMENT_SERIALIZE(PhysicMaterial)
