#pragma once

// A running object model with the physics classes and a started kit: the
// host gives the kit plain aligned memory, records its errors and runs every
// step on the calling thread. The physics manager sits at index 9.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "tests/support/HierarchyTestFixture.h"

#include "platform/physicskit/KitPhysics.h"

#include <cstdlib>
#include <string>
#include <vector>

class TestKitAllocator : public physicskit::AllocatorCallback
{
public:
    void* Allocate(size_t size, const char*, const char*, int) override
    {
        return std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    void Deallocate(void* pointer) override { std::free(pointer); }
};

class TestKitErrors : public physicskit::ErrorCallback
{
public:
    void ReportError(physicskit::ErrorCode, const char* message, const char*, int) override
    {
        messages.push_back(message);
    }
    std::vector<std::string> messages;
};

class PhysicsTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        PhysicsKitHost host;
        host.allocator = &m_Allocator;
        host.errors = &m_Errors;
        SetPhysicsKitHost(host);
        HierarchyTest::SetUp();
        m_Manager = &Produce<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, m_Manager);
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }
    void TearDown() override
    {
        HierarchyTest::TearDown();
        SetManagerInTable(kPhysicsManager, nullptr);
        SetPhysicsKitHost(PhysicsKitHost{});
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
    TestKitAllocator m_Allocator;
    TestKitErrors m_Errors;
};
