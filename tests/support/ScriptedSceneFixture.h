#pragma once

// A running object model (HierarchyTest's) with the scripting runtime started,
// every internal call registered and a MonoManager awake over the engine's
// assembly, so native objects get script objects. The test program supplies
// the script classes of image "OrvexEngine".

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "tests/support/HierarchyTestFixture.h"

class ScriptedSceneTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        // Tests raise on purpose; nothing may end the process.
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"bilm"};
        ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
        HierarchyTest::SetUp();
        m_Manager = &Produce<MonoManager>();
        m_Manager->SetAssemblyNames({kEngineAssemblyName});
        // Core classes a test program lacks are reported here, not in tests.
        LogCapture missingClasses;
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }

    void TearDown() override
    {
        HierarchyTest::TearDown();
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
        ScriptExceptionsAreUnhandled = true;
    }

    void RegisterExtraClasses() override
    {
        RegisterEngineClassOf<MonoManager>();
        RegisterScriptedSceneClasses();
    }
    // Native classes of one test file.
    virtual void RegisterScriptedSceneClasses() {}

    MonoManager* m_Manager = nullptr;
};
