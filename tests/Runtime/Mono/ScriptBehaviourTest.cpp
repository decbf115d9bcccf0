/*
 * Builds a small engine around each test and takes it down again. SetUp starts the scripting
 * runtime, fills the object, class and message tables, and creates the managers; TearDown removes
 * the objects first and the tables and runtime after them. Time comes from g_Clock, which RunFrame
 * steps before it runs the behaviour and delayed-call passes. Recorder scripts write each message
 * to the one CallLog, which TakeCalls reads and empties.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Mono/AddComponentWithType.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

namespace ScriptTest
{

BRISOL_REGISTER(Recorder, "Bilm", "Game")
void Recorder::Bind(brisol::ClassBuilder<Recorder>&) {}

BRISOL_REGISTER(RecorderA, "Bilm", "Game")
void RecorderA::Bind(brisol::ClassBuilder<RecorderA>&) {}

BRISOL_REGISTER(RecorderB, "Bilm", "Game")
void RecorderB::Bind(brisol::ClassBuilder<RecorderB>&) {}

std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

// Swapping with an empty vector hands over the log and clears it in one step, so each call returns
// what was recorded since the previous one.
std::vector<std::string> TakeCalls()
{
    std::vector<std::string> taken;
    taken.swap(CallLog());
    return taken;
}

// The name comes from the object's runtime class, so a RecorderA logs "RecorderA.Awake". The hook
// runs last because it may destroy this script; nothing here touches the object afterwards.
void Recorder::Record(const char* message)
{
    CallLog().push_back(std::string(GetClass()->GetName()) + "." + message);
    if (s_Hook)
        s_Hook(*this, message);
}

} // namespace ScriptTest

namespace
{

constexpr double kFrameSeconds = 1.0 / 60.0;
// Kept at file scope because the clock reader is a plain function with no object to read from.
DelayedCallClock g_Clock;

DelayedCallClock ReadTestClock()
{
    return g_Clock;
}

} // namespace

void ScriptBehaviourTest::SetUp()
{
    // Holds for the length of a test; TearDown sets it back to true.
    ScriptExceptionsAreUnhandled = false;
    ScriptTest::CallLog().clear();
    ScriptTest::Recorder::s_Hook = nullptr;
    g_Clock = DelayedCallClock();
    SetDelayedCallClockReader(&ReadTestClock);

    const char* arguments[] = {"bilm"};
    ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
    InitializeObjectTables();
    // Both sets of classes are registered before the derivation matrix is built over them, and the
    // message identifiers before the handler table. Keep new registrations ahead of the step that
    // builds from them.
    RegisterEngineClasses();
    RegisterMonoClasses();
    BuildClassDerivationMatrix();
    RegisterMessageIdentifiers();
    InitializeMessageHandlers();
    InitManagerTableClasses();
    RunClassInitCallbacks();
    BuildMessageHandlerTable();
    RunClassPostInitCallbacks();

    auto* manager = static_cast<MonoManager*>(
        Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
    // Instance IDs are kept instead of pointers, and TearDown looks each object up again before
    // deleting it.
    m_Created.push_back(manager->GetInstanceID());
    // The assembly names have to be set before the manager awakes over them.
    manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
    manager->AwakeFromLoad(kDidLoadFromDisk);

    Object* delayedCalls =
        Object::Produce(ClassID::DelayedCallManager, 0, kMemBaseObject, kCreateObjectDefault);
    m_Created.push_back(delayedCalls->GetInstanceID());
    SetManagerInTable(kDelayedCallManager, delayedCalls);
}

void ScriptBehaviourTest::TearDown()
{
    // Destroying scripts below sends more messages, and a hook may refer to locals of a test body
    // that has already ended.
    ScriptTest::Recorder::s_Hook = nullptr;
    dynamic_array<int32_t> gameObjects(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::GameObject, gameObjects, true);
    for (int32_t instanceID : gameObjects)
        DestroyObjectWithChecks(FindLiveObject(instanceID), true);
    // Searched for after the game objects are gone, so this finds the behaviours that did not go
    // with one, such as those a test produced directly.
    dynamic_array<int32_t> behaviours(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::MonoBehaviour, behaviours, true);
    for (int32_t instanceID : behaviours)
        DestroyObjectWithChecks(FindLiveObject(instanceID), true);
    if (DelayedCallManager* delayedCalls = GetDelayedCallManager())
        delayedCalls->ClearAll();
    // Scripts go after the behaviours that refer to them.
    dynamic_array<int32_t> scripts(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::MonoScript, scripts, true);
    for (int32_t instanceID : scripts)
        DeleteObjectUnderLock(FindLiveObject(instanceID));
    // The slots are emptied before the managers are deleted, so no slot points at a deleted
    // manager.
    for (int32_t index = 0; index < kManagerCount; ++index)
        SetManagerInTable(index, nullptr);
    for (int32_t instanceID : m_Created)
        DeleteObjectUnderLock(FindLiveObject(instanceID));
    RunClassCleanupCallbacks();
    CleanupMessageIdentifiers();
    CleanupObjectTables();
    CleanupScriptingRuntime();
    ClearScriptingModuleCallbacks();
    SetDelayedCallClockReader(nullptr);
    ScriptExceptionsAreUnhandled = true;
}

// Passing false for active lets a test add components before it calls Activate itself.
GameObject& ScriptBehaviourTest::MakeGameObject(const char* name, bool active)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (active)
        gameObject->Activate();
    return *gameObject;
}

// Looks for an existing script first, so repeated calls for a class give the same asset.
MonoScript& ScriptBehaviourTest::ScriptFor(ScriptingClassPtr klass)
{
    MonoScript* script = GetMonoManager()->FindScriptByClass(klass);
    return script != nullptr ? *script : *CreateMonoScriptForClass(klass);
}

MonoBehaviour* ScriptBehaviourTest::AddScript(GameObject& gameObject, ScriptingClassPtr klass)
{
    ScriptingObjectRef added = AddComponentWithType(gameObject, ScriptingClassGetTypeObject(klass).Get());
    return static_cast<MonoBehaviour*>(ScriptingObjectGetNativePtr(added.Get()));
}

void ScriptBehaviourTest::RunFrame()
{
    // The clock moves before any pass, so the whole frame sees one time. Fixed time follows
    // dynamic time, with one fixed step per frame: three frames add 3 to frameCount and about 0.05
    // seconds to each time.
    g_Clock.frameCount += 1;
    g_Clock.dynamicTime += kFrameSeconds;
    g_Clock.fixedTime = g_Clock.dynamicTime;
    g_Clock.activeTime = g_Clock.dynamicTime;
    DelayedCallManager& delayedCalls = *GetDelayedCallManager();
    delayedCalls.Update(kRunStartupFrame);
    GetFixedBehaviourManager().Tick();
    delayedCalls.Update(kRunFixedFrameRate);
    GetBehaviourManager().Tick();
    delayedCalls.Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Tick();
    delayedCalls.Update(kRunDynamicFrameRate);
}

double ScriptBehaviourTest::Now() const
{
    return g_Clock.dynamicTime;
}
