#pragma once

// The physics module's process-wide kit objects: created when the engine
// initialises the physics classes, released at engine shutdown. Every getter
// answers null while the kit is down (never started, or failed to start).

namespace physicskit
{
class Cooking;
class Material;
class Physics;
class Scene;
} // namespace physicskit


physicskit::Physics* GetPhysicsSDK();
physicskit::Scene* GetPhysicsScene();
physicskit::Cooking* GetPhysicsCooking();
// The kit's first material: what shapes without a material of their own use.
physicskit::Material* GetDefaultKitMaterial();

// Starts the kit and its scene, publishes the scene queries and installs the
// player-loop hooks; reports "Couldn't load physics" and leaves the kit down
// when the kit refuses to start.
void InitializePhysics();
// One step of dt seconds on the engine's jobs, results fetched on this thread.
void StepPhysicsScene(physicskit::Scene& scene, float dt);
// Withdraws the scene queries and hooks and releases every kit object.
void CleanupPhysics();
