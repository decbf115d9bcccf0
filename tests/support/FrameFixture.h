#pragma once

// The engine as a stepped, headless player: the scripting runtime with the
// player's internal calls, the object tables with the engine's, the
// scripting bridge's and the player's classes, the message registry, a
// MonoManager awake over the engine assembly and the game's, the time and
// delayed-call managers, and frames of the player loop on the virtual clock
// with the recording device (so end-of-frame passes run). A test's script
// classes are registered before SetUp.

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/MonoClassList.h"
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
        RegisterMonoClasses();
        RegisterPlayerClasses();
        RegisterExtraClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        InitManagerTableClasses();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        foundation::SetClockVirtual(true);
        SetGfxDevice(&m_Device);
        time = Make<TimeManager>();
        SetManagerInTable(kTimeManager, time);
        SetManagerInTable(kDelayedCallManager, Make<DelayedCallManager>());
        auto* manager = Make<MonoManager>();
        manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        time->ResetTime(true);
    }

    void TearDown() override
    {
        if (PreloadManager* preload = GetPreloadManagerPtr())
            preload->Stop();
        DestroyAllOfClass(ClassID::GameObject);
        DestroyAllOfClass(ClassID::MonoBehaviour);
        if (DelayedCallManager* delayedCalls = GetDelayedCallManager())
            delayedCalls->ClearAll();
        GetPlayerLoopHookTable() = PlayerLoopHookTable();
        dynamic_array<int32_t> scripts(kMemTempAlloc);
        FindInstanceIDsOfClassID(ClassID::MonoScript, scripts, true);
        for (int32_t instanceID : scripts)
            DeleteObjectUnderLock(FindLiveObject(instanceID));
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
            DeleteObjectUnderLock(FindLiveObject(*it));
        m_Created.clear();
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        SetGfxDevice(nullptr);
        foundation::SetClockVirtual(false);
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
        ScriptExceptionsAreUnhandled = true;
    }

    // Native classes of libraries the player's list leaves out, registered
    // before the derivation table is built.
    virtual void RegisterExtraClasses() {}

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
    static void DestroyAllOfClass(int32_t classID)
    {
        dynamic_array<int32_t> found(kMemTempAlloc);
        FindInstanceIDsOfClassID(classID, found, true);
        for (int32_t instanceID : found)
            DestroyObjectWithChecks(FindLiveObject(instanceID), true);
    }

    RecordingGfxDevice m_Device;
    std::vector<int32_t> m_Created;
};
