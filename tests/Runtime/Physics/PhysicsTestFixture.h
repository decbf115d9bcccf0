#pragma once

// A running object model with the physics classes and a started kit (its
// steps run on the engine's jobs); the physics manager sits at index 9.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "tests/support/HierarchyTestFixture.h"

#include "platform/physicskit/KitPhysics.h"

#include <string>
#include <vector>

class PhysicsTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Manager = &Produce<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, m_Manager);
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }
    void TearDown() override
    {
        HierarchyTest::TearDown();
        SetManagerInTable(kPhysicsManager, nullptr);
    }
    void RegisterExtraClasses() override { RegisterPhysicsClasses(); }

    // Produced, reset and added to the game object, then awoken as a load
    // of an active object does.
    template <class T>
    T& AddComponent(GameObject& gameObject)
    {
        T& component = Produce<T>();
        component.Reset();
        gameObject.AddComponentInternal(&component);
        component.AwakeFromLoad(kDidLoadFromDisk);
        return component;
    }

    PhysicsManager* m_Manager = nullptr;
};
