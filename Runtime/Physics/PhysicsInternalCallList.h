/*
 * Pairs the scripting name of each physics internal call with the native function that serves it,
 * in one X-macro list. Whoever expands the list supplies X and so decides what an entry becomes;
 * RegisterPhysicsInternalCalls turns each into a table registration. The list itself generates no
 * code until it is expanded.
 */
#pragma once

// The internal calls of the physics library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Physics/PhysicsInternalCalls.h"

// X receives a string literal and a function name. The list puts no separator between entries, so
// X must bring its own semicolon or comma. With the registering X, the get_enabled entry becomes
// RegisterInternalCall("OrvexEngine.Collider::get_enabled",
// PhysicsInternalCalls::Collider_get_enabled);. The string need not match the native name:
// INTERNAL_get_bounds is served by Collider_get_bounds. Every line but the last needs its trailing
// backslash, or the macro ends early.
#define ORVEX_PHYSICS_INTERNAL_CALLS(X)                                                                      \
    X("OrvexEngine.Physics::INTERNAL_CALL_RaycastAll", PhysicsInternalCalls::Physics_RaycastAll)             \
    X("OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast", PhysicsInternalCalls::Physics_Internal_Raycast) \
    X("OrvexEngine.Rigidbody::INTERNAL_CALL_MovePosition", PhysicsInternalCalls::Rigidbody_MovePosition)     \
    X("OrvexEngine.Rigidbody::INTERNAL_CALL_MoveRotation", PhysicsInternalCalls::Rigidbody_MoveRotation)     \
    X("OrvexEngine.Collider::get_enabled", PhysicsInternalCalls::Collider_get_enabled)                       \
    X("OrvexEngine.Collider::set_enabled", PhysicsInternalCalls::Collider_set_enabled)                       \
    X("OrvexEngine.Collider::get_attachedRigidbody", PhysicsInternalCalls::Collider_get_attachedRigidbody)   \
    X("OrvexEngine.Collider::set_isTrigger", PhysicsInternalCalls::Collider_set_isTrigger)                   \
    X("OrvexEngine.Collider::get_material", PhysicsInternalCalls::Collider_get_material)                     \
    X("OrvexEngine.Collider::set_material", PhysicsInternalCalls::Collider_set_material)                     \
    X("OrvexEngine.Collider::INTERNAL_get_bounds", PhysicsInternalCalls::Collider_get_bounds)                \
    X("OrvexEngine.BoxCollider::INTERNAL_get_center", PhysicsInternalCalls::BoxCollider_get_center)          \
    X("OrvexEngine.BoxCollider::INTERNAL_set_center", PhysicsInternalCalls::BoxCollider_set_center)          \
    X("OrvexEngine.BoxCollider::INTERNAL_get_size", PhysicsInternalCalls::BoxCollider_get_size)              \
    X("OrvexEngine.BoxCollider::INTERNAL_set_size", PhysicsInternalCalls::BoxCollider_set_size)              \
    X("OrvexEngine.SphereCollider::INTERNAL_get_center", PhysicsInternalCalls::SphereCollider_get_center)    \
    X("OrvexEngine.SphereCollider::INTERNAL_set_center", PhysicsInternalCalls::SphereCollider_set_center)    \
    X("OrvexEngine.SphereCollider::set_radius", PhysicsInternalCalls::SphereCollider_set_radius)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterPhysicsInternalCalls();
