#pragma once

// Script classes that stand in for the engine assembly's ("OrvexEngine.dll")
// in the bridge's tests, and a fixture with the object tables and a
// MonoManager awake over them.

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "platform/brisol/Registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MonoBehaviour;

namespace BridgeScripts
{

// OrvexEngine.Object: the link words and nothing else.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};

// OrvexEngine.Component, Behaviour, MonoBehaviour, ScriptableObject and
// StateMachineBehaviour: the script-side bases of components and scripts.
class Component : public EngineObject
{
    BRISOL_CLASS(Component, EngineObject)
};
class Behaviour : public Component
{
    BRISOL_CLASS(Behaviour, Component)
};
class MonoBehaviour : public Behaviour
{
    BRISOL_CLASS(MonoBehaviour, Behaviour)

public:
    // The native behaviour this instance belongs to; null once destroyed.
    ::MonoBehaviour* Native() const { return reinterpret_cast<::MonoBehaviour*>(m_NativeObjectPtr); }
};
class ScriptableObject : public EngineObject
{
    BRISOL_CLASS(ScriptableObject, EngineObject)
};
class StateMachineBehaviour : public ScriptableObject
{
    BRISOL_CLASS(StateMachineBehaviour, ScriptableObject)
};

// OrvexEngine.NamedObject, mirroring the native class of that name.
class NamedEngineObject : public EngineObject
{
    BRISOL_CLASS(NamedEngineObject, EngineObject)
};

// OrvexEngine.Collision and OrvexEngine.Collision2D: no native class.
class Collision : public brisol::Object
{
    BRISOL_CLASS(Collision, brisol::Object)
};
class Collision2D : public brisol::Object
{
    BRISOL_CLASS(Collision2D, brisol::Object)
};

// OrvexEngine.OrvexException.
class OrvexException : public brisol::Exception
{
    BRISOL_CLASS(OrvexException, brisol::Exception)
};

// A class of the same name in two game assemblies and one that shadows a core
// library class.
class SharedInFirst : public brisol::Object
{
    BRISOL_CLASS(SharedInFirst, brisol::Object)
};
class SharedInSecond : public brisol::Object
{
    BRISOL_CLASS(SharedInSecond, brisol::Object)
};
class ShadowInt32 : public brisol::Object
{
    BRISOL_CLASS(ShadowInt32, brisol::Object)
};

} // namespace BridgeScripts

// A native class of the tests with no script class of its own: its nearest
// mirrored base is NamedObject.
class BridgeTestNamedThing : public NamedObject
{
    ORVEX_DECLARE_CLASS(BridgeTestNamedThing, NamedObject, 205, false)
public:
    BridgeTestNamedThing(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

// Every message the central log dispatches while it lives, with its type.
class BridgeLogCapture
{
public:
    struct Entry
    {
        std::string message;
        std::string strippedTrace;
        LogType type;
    };

    BridgeLogCapture();
    ~BridgeLogCapture();
    const std::vector<Entry>& entries() const;
    std::vector<std::string> messages() const;
    size_t Count(const std::string& message) const;
};

// Object tables with the engine classes, MonoManager and the test class; a
// MonoManager in its slot, made but not awake; the runtime started.
class BridgeTest : public ::testing::Test
{
public:
    using EngineObject = BridgeScripts::EngineObject;
    using NamedEngineObject = BridgeScripts::NamedEngineObject;
    using Collision = BridgeScripts::Collision;
    using Collision2D = BridgeScripts::Collision2D;
    using OrvexException = BridgeScripts::OrvexException;

protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the assemblies and awakens the manager.
    void Awake(std::vector<std::string> assemblyNames);

    template <class T>
    T* Make()
    {
        ::Object* object = ::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

    MonoManager* m_Manager = nullptr;

private:
    std::vector<int32_t> m_Created;
};
