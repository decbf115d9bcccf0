/*
 * Registers the script classes shared by the bridge tests, captures log messages, and sets up and
 * tears down the runtime under BridgeTest. SetUp starts the runtime, then the object tables, then
 * the native classes, and produces a MonoManager last, since each step builds on those before it.
 * The manager stays asleep until a test calls Awake with its assembly names. Log entries live in
 * one static list that all BridgeLogCapture objects share.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Logging/LogAssert.h"

namespace BridgeScripts
{

// The NAMED form is for classes whose script name differs from the C++ one: this is "Object" to
// scripts.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // These fields are inherited from EngineScriptObject and bound once here; the classes derived
    // from EngineObject bind none of their own.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}

BRISOL_REGISTER(Component, "OrvexEngine", "OrvexEngine")
void Component::Bind(brisol::ClassBuilder<Component>&) {}

BRISOL_REGISTER(Behaviour, "OrvexEngine", "OrvexEngine")
void Behaviour::Bind(brisol::ClassBuilder<Behaviour>&) {}

BRISOL_REGISTER(MonoBehaviour, "OrvexEngine", "OrvexEngine")
void MonoBehaviour::Bind(brisol::ClassBuilder<MonoBehaviour>&) {}

BRISOL_REGISTER(ScriptableObject, "OrvexEngine", "OrvexEngine")
void ScriptableObject::Bind(brisol::ClassBuilder<ScriptableObject>&) {}

BRISOL_REGISTER(StateMachineBehaviour, "OrvexEngine", "OrvexEngine")
void StateMachineBehaviour::Bind(brisol::ClassBuilder<StateMachineBehaviour>&) {}

BRISOL_REGISTER_NAMED(NamedEngineObject, "OrvexEngine", "OrvexEngine", "NamedObject")
void NamedEngineObject::Bind(brisol::ClassBuilder<NamedEngineObject>&) {}

BRISOL_REGISTER(Collision, "OrvexEngine", "OrvexEngine")
void Collision::Bind(brisol::ClassBuilder<Collision>&) {}

BRISOL_REGISTER(Collision2D, "OrvexEngine", "OrvexEngine")
void Collision2D::Bind(brisol::ClassBuilder<Collision2D>&) {}

BRISOL_REGISTER(OrvexException, "OrvexEngine", "OrvexEngine")
void OrvexException::Bind(brisol::ClassBuilder<OrvexException>&) {}

// This and SharedInSecond are both Game.Shared, so only the assembly name tells them apart.
BRISOL_REGISTER_NAMED(SharedInFirst, "BilmPlugins", "Game", "Shared")
void SharedInFirst::Bind(brisol::ClassBuilder<SharedInFirst>&) {}

BRISOL_REGISTER_NAMED(SharedInSecond, "Bilm", "Game", "Shared")
void SharedInSecond::Bind(brisol::ClassBuilder<SharedInSecond>&) {}

BRISOL_REGISTER_NAMED(ShadowInt32, "Bilm", "System", "Int32")
void ShadowInt32::Bind(brisol::ClassBuilder<ShadowInt32>&) {}

} // namespace BridgeScripts

namespace
{

// RecordLog is a plain function with no object to write to, hence the static list. Keep one
// capture alive at a time: a second one clears the entries of the first.
std::vector<BridgeLogCapture::Entry>& CapturedEntries()
{
    static std::vector<BridgeLogCapture::Entry> entries;
    return entries;
}

void RecordLog(const std::string& message, const std::string& strippedTrace, LogType type, bool)
{
    CapturedEntries().push_back({message, strippedTrace, type});
}

} // namespace

BridgeLogCapture::BridgeLogCapture()
{
    CapturedEntries().clear();
    GetGlobalCallbacks().logMessage.Register(&RecordLog);
}

BridgeLogCapture::~BridgeLogCapture()
{
    // Unregistering comes first, so no message can be added once the list is cleared.
    GetGlobalCallbacks().logMessage.Unregister(&RecordLog);
    CapturedEntries().clear();
}

const std::vector<BridgeLogCapture::Entry>& BridgeLogCapture::entries() const
{
    // Refers to the shared list, which is emptied when the capture ends; copy entries that must
    // last longer.
    return CapturedEntries();
}

std::vector<std::string> BridgeLogCapture::messages() const
{
    std::vector<std::string> messages;
    for (const Entry& entry : CapturedEntries())
        messages.push_back(entry.message);
    return messages;
}

size_t BridgeLogCapture::Count(const std::string& message) const
{
    size_t count = 0;
    for (const Entry& entry : CapturedEntries())
        count += entry.message == message ? 1 : 0;
    return count;
}

void BridgeTest::SetUp()
{
    ScriptExceptionsAreUnhandled = false;
    const char* arguments[] = {"bilm"};
    // If this fails, SetUp returns at once with m_Manager still null. GoogleTest then skips the
    // test body but still calls TearDown.
    ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterEngineClassOf<MonoManager>();
    RegisterEngineClassOf<BridgeTestNamedThing>();
    // Built after the last registration, so that it covers the two classes the tests add to the
    // engine's own.
    BuildClassDerivationMatrix();
    m_Manager = static_cast<MonoManager*>(
        ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(m_Manager, nullptr);
    m_Created.push_back(m_Manager->GetInstanceID());
}

void BridgeTest::TearDown()
{
    // Objects are remembered by id and looked up again here, so a pointer to one that a test
    // already deleted is never followed.
    for (int32_t instanceID : m_Created)
        DeleteObjectUnderLock(FindLiveObject(instanceID));
    // Empties the manager slots, which would otherwise carry pointers to deleted managers into the
    // next test.
    for (int32_t index = 0; index < kManagerCount; ++index)
        SetManagerInTable(index, nullptr);
    // Undoes SetUp backwards: classes, then object tables, then the runtime.
    RunClassCleanupCallbacks();
    CleanupObjectTables();
    CleanupScriptingRuntime();
    ClearScriptingModuleCallbacks();
    ScriptExceptionsAreUnhandled = true;
}

void BridgeTest::Awake(std::vector<std::string> assemblyNames)
{
    // The names must be in place before AwakeFromLoad, so that the manager wakes with the
    // assemblies the test asked for.
    m_Manager->SetAssemblyNames(std::move(assemblyNames));
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
}
