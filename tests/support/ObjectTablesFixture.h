#pragma once

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A fresh run of the object tables: the engine classes and a test's own
// classes registered, the derivation table built, and every object the test
// made through Make deleted at the end.
class ObjectTablesFixture : public ::testing::Test
{
protected:
    // Test classes to register besides the engine's; called before the
    // derivation table is built.
    virtual void RegisterTestClasses() {}

    void SetUp() override
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterTestClasses();
        BuildClassDerivationMatrix();
    }

    void TearDown() override
    {
        for (int32_t instanceID : m_Created)
            DeleteObjectUnderLock(FindLiveObject(instanceID));
        m_Created.clear();
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        RunClassCleanupCallbacks();
        CleanupObjectTables();
    }

    // Produced with a run-time id; deleted at the end of the test unless the
    // test deleted it.
    template <class T>
    T* Make()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

private:
    std::vector<int32_t> m_Created;
};
