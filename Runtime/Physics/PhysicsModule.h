#pragma once

// The physics module's process-wide kit objects: created when the engine
// initialises the physics classes, released at engine shutdown. Every getter
// answers null while the kit is down (never started, or failed to start).

class IRaycast;

namespace physicskit
{
class AllocatorCallback;
class Cooking;
class CpuDispatcher;
class ErrorCallback;
class Material;
class Physics;
class Scene;
} // namespace physicskit

// What the host gives the kit: memory, error reporting and the workers a
// step runs on, plus the scene queries published while the kit runs. The
// kit glue hands its process-wide objects over before the physics classes
// initialise; without an allocator and an error stream the kit stays down.
struct PhysicsKitHost
{
    physicskit::AllocatorCallback* allocator = nullptr;
    physicskit::ErrorCallback* errors = nullptr;
    physicskit::CpuDispatcher* dispatcher = nullptr; // null: a step runs on the calling thread
    IRaycast* sceneQueries = nullptr;
    // Runs one step of dt seconds and fetches its results, blocking; null:
    // the scene simulates on this thread.
    void (*stepScene)(physicskit::Scene& scene, float dt) = nullptr;
};
void SetPhysicsKitHost(const PhysicsKitHost& host);
const PhysicsKitHost& GetPhysicsKitHost();

physicskit::Physics* GetPhysicsSDK();
physicskit::Scene* GetPhysicsScene();
physicskit::Cooking* GetPhysicsCooking();
// The kit's first material: what shapes without a material of their own use.
physicskit::Material* GetDefaultKitMaterial();

// Starts the kit and its scene, publishes the scene queries and installs the
// player-loop hooks; reports "Couldn't load physics" and leaves the kit down
// when the kit refuses to start.
void InitializePhysics();
// Withdraws the scene queries and hooks and releases every kit object.
void CleanupPhysics();
