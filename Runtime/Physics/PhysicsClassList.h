/*
 * Names the physics classes once, as a macro that applies the macro it is given to each name in
 * turn. Collider stands ahead of MeshCollider, which derives from it.
 */
#pragma once

// The classes of the physics library, registered beside the lighting
// library's, before start-up builds the derivation table.
#define ORVEX_REGISTERED_PHYSICS_CLASSES(X)                                                                  \
    X(PhysicsManager)                                                                                        \
    X(PhysicMaterial)                                                                                        \
    X(Collider)                                                                                              \
    X(BoxCollider)                                                                                           \
    X(SphereCollider)                                                                                        \
    X(CapsuleCollider)                                                                                       \
    X(MeshCollider)                                                                                          \
    X(Rigidbody)

// Follows the list's written order, so PhysicsManager is registered first and Rigidbody last.
void RegisterPhysicsClasses();
