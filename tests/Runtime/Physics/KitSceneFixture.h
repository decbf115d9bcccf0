/*
 * Builds a minimal physics kit world for tests: foundation, physics, one material and one scene
 * under normal gravity. StaticBox and DynamicBox create an actor, give it a shape through Box, add
 * it to the scene and record it in actors. StopKit walks that list first and then releases the
 * scene, the physics object and the foundation, the reverse of the order in which StartKit made
 * them.
 */
#pragma once

#include "Runtime/Physics/PhysicsKitGlue.h"
#include "platform/physicskit/KitPhysics.h"

#include <gtest/gtest.h>

#include <vector>

// The kit started on the engine's glue, with one scene and helpers that put
// boxes in it with the filter words colliders write (layer in query word 0,
// collisions-off bit 16 in simulation word 2).
class KitSceneFixture : public ::testing::Test
{
protected:
    void SetUp() override { StartKit(&GetPhysicsJobDispatcher()); }
    void TearDown() override { StopKit(); }

    // Kept apart from SetUp so that a derived test can choose the dispatcher, which may be null,
    // and the moment of the start. It returns void because ASSERT_NE needs that.
    void StartKit(physicskit::CpuDispatcher* dispatcher)
    {
        foundation = physicskit::CreateFoundation(physicskit::kKitVersion, GetPhysicsKitAllocator(),
                                                  GetPhysicsKitErrorStream());
        ASSERT_NE(foundation, nullptr);
        physics = physicskit::CreatePhysics(physicskit::kKitVersion, *foundation, physicskit::ToleranceScale{});
        material = physics->CreateMaterial(0.6f, 0.6f, 0.0f);
        physicskit::SceneDesc desc;
        desc.gravity = physicskit::Vec3{0, -9.81f, 0};
        desc.dispatcher = dispatcher;
        scene = physics->CreateScene(desc);
    }

    void StopKit()
    {
        for (physicskit::RigidActor* actor : actors)
            actor->Release();
        // Clearing the list lets StartKit and StopKit run more than once in a test without
        // releasing an actor twice.
        actors.clear();
        scene->Release();
        physics->Release();
        foundation->Release();
    }

    static physicskit::Pose At(float x, float y, float z)
    {
        physicskit::Pose pose;
        pose.p = physicskit::Vec3{x, y, z};
        return pose;
    }

    physicskit::Shape* Box(physicskit::RigidActor& actor, physicskit::Vec3 half, uint32_t layer, bool trigger,
                           bool collisionsOff = false)
    {
        // A trigger keeps the scene query flag but gives up the simulation flag, so queries can
        // still find it while it is not simulated as a solid.
        uint32_t flags = trigger ? (physicskit::kShapeSceneQuery | physicskit::kShapeTrigger)
                                 : (physicskit::kShapeSimulation | physicskit::kShapeSceneQuery);
        physicskit::Shape* shape = actor.CreateShape(physicskit::BoxGeometry{half}, *material, flags);
        physicskit::FilterData data;
        data.word0 = layer;
        shape->SetQueryFilterData(data);
        // The same data object serves both filters: the query filter was set before word 2 is
        // written, so the collisions-off bit reaches the simulation filter alone.
        data.word2 = collisionsOff ? 16u : 0u;
        shape->SetSimulationFilterData(data);
        return shape;
    }

    physicskit::Shape* StaticBox(const physicskit::Pose& pose, physicskit::Vec3 half, uint32_t layer = 0,
                                 bool trigger = false)
    {
        physicskit::RigidStatic* actor = physics->CreateRigidStatic(pose);
        physicskit::Shape* shape = Box(*actor, half, layer, trigger);
        scene->AddActor(*actor);
        actors.push_back(actor);
        return shape;
    }

    physicskit::RigidDynamic* DynamicBox(const physicskit::Pose& pose, physicskit::Vec3 half,
                                         bool collisionsOff = false)
    {
        physicskit::RigidDynamic* actor = physics->CreateRigidDynamic(pose);
        Box(*actor, half, 0, false, collisionsOff);
        // The shape is attached before this call, so that the inertia update has a box to work
        // from.
        actor->SetMassAndUpdateInertia(1.0f);
        scene->AddActor(*actor);
        actors.push_back(actor);
        return actor;
    }

    physicskit::Foundation* foundation = nullptr;
    physicskit::Physics* physics = nullptr;
    physicskit::Material* material = nullptr;
    physicskit::Scene* scene = nullptr;
    // Holds the actors that StopKit must release; an actor created without the helpers has to be
    // added here or released by its test.
    std::vector<physicskit::RigidActor*> actors;
};
