#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Classes that exist only in these tests, on ids no engine class uses.
class TestGlobalManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(TestGlobalManager, GlobalGameManager, 201, false)
public:
    TestGlobalManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
};

class TestLevelManager : public LevelGameManager
{
    ORVEX_DECLARE_CLASS(TestLevelManager, LevelGameManager, 202, false)
public:
    TestLevelManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
};

// Counts its cleanups, so tests see the destruction order.
class TestTrackedObject : public EditorExtension
{
    ORVEX_DECLARE_CLASS(TestTrackedObject, EditorExtension, 203, false)
public:
    TestTrackedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    void Cleanup() override
    {
        if (onCleanup != nullptr)
            onCleanup(this);
    }
    static inline void (*onCleanup)(Object*) = nullptr;
};

// Records every message the central log dispatches while it lives.
class LogCapture
{
public:
    LogCapture() { GetGlobalCallbacks().logMessage.Register(&Record); }
    ~LogCapture()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Record);
        Messages().clear();
    }
    const std::vector<std::string>& messages() const { return Messages(); }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Record(const std::string& message, const std::string&, LogType, bool)
    {
        Messages().push_back(message);
    }
};

// A fresh run of the object tables with the engine classes and the test
// classes registered and the derivation table built.
class ObjectTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<TestGlobalManager>();
        RegisterEngineClassOf<TestLevelManager>();
        RegisterEngineClassOf<TestTrackedObject>();
        BuildClassDerivationMatrix();
    }

    void TearDown() override
    {
        for (int32_t instanceID : m_Created)
            DeleteObjectUnderLock(FindLiveObject(instanceID));
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        TestTrackedObject::onCleanup = nullptr;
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
