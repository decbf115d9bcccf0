#pragma once

// The engine as a stepped, headless player: the scripting runtime with the
// player's internal calls, the object tables with the engine's and the
// player's classes, a MonoManager awake over the engine assembly, the time
// and delayed-call managers, and frames of the player loop on the virtual
// clock with the recording device (so end-of-frame passes run).

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/support/RecordingGfxDevice.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"bilm"};
        ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
        RegisterPlayerInternalCalls();
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterPlayerClasses();
        RegisterEngineClassOf<MonoManager>();
        BuildClassDerivationMatrix();
        RunClassInitCallbacks();
        foundation::SetClockVirtual(true);
        SetGfxDevice(&m_Device);
        time = Make<TimeManager>();
        SetManagerInTable(kTimeManager, time);
        SetManagerInTable(kDelayedCallManager, Make<DelayedCallManager>());
        auto* manager = Make<MonoManager>();
        manager->SetAssemblyNames({"OrvexEngine.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        time->ResetTime(true);
    }

    void TearDown() override
    {
        GetPlayerLoopHookTable() = PlayerLoopHookTable();
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
            DeleteObjectUnderLock(FindLiveObject(*it));
        m_Created.clear();
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        SetGfxDevice(nullptr);
        foundation::SetClockVirtual(false);
        RunClassCleanupCallbacks();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
        ScriptExceptionsAreUnhandled = true;
    }

    // One frame of the loop after `seconds` of real time.
    void Frame(double seconds)
    {
        foundation::AdvanceVirtualClock(seconds);
        PlayerLoop(false, true);
    }

    template <class T>
    T* Make()
    {
        ::Object* object = ::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

    TimeManager* time = nullptr;

private:
    RecordingGfxDevice m_Device;
    std::vector<int32_t> m_Created;
};
