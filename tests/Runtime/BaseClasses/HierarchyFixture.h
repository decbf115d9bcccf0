#pragma once

#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/ComponentRequirements.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <mutex>
#include <string>
#include <vector>

// Stand-ins for engine classes that the component rules name by class id.
// Their names are the engine names, since messages quote them. Every one
// records its clean-up (main thread, at the batch commit) and on which thread
// its destructor ran.
namespace hierarchy_test
{
// The mutex guards destructorThreads alone, because destructors may run on another thread. The two
// string lists are appended without it, so clean-ups and messages have to stay on one thread.
struct Journal
{
    std::vector<std::string> cleanups;
    std::vector<std::string> received;
    // Holds thread ids with repeats and without saying whose destructor ran.
    std::vector<ThreadId> destructorThreads;
    std::mutex destructorMutex;

    static Journal& Get()
    {
        static Journal journal;
        return journal;
    }
    void Clear()
    {
        cleanups.clear();
        received.clear();
        std::lock_guard<std::mutex> lock(destructorMutex);
        destructorThreads.clear();
    }
};

// Builds a new string, so a journal entry stays readable after the object is freed.
inline std::string Describe(const Object& object)
{
    return std::string(object.GetName()) + "." + object.GetClassName();
}

// Layers add up: Renderer is itself Recorded, so a MeshRenderer or SkinnedMeshRenderer passes
// through two of them and leaves two clean-up entries and two thread entries, where a Camera
// leaves one of each.
template <class Base>
class Recorded : public Base
{
public:
    using Base::Base;
    ~Recorded() override
    {
        Journal& journal = Journal::Get();
        std::lock_guard<std::mutex> lock(journal.destructorMutex);
        journal.destructorThreads.push_back(GetCurrentThreadID());
    }
    void Cleanup() override
    {
        // Written before the base class cleans up, so the description reads the object while it is
        // still whole.
        Journal::Get().cleanups.push_back(Describe(*this));
        Base::Cleanup();
    }
};

// The class declaration names BaseClass while the C++ base is Recorded<BaseClass>, so the
// recording layer has no class declaration of its own.
#define HIERARCHY_TEST_COMPONENT(Name, BaseClass, id, abstract)                                              \
    class Name : public Recorded<BaseClass>                                                                  \
    {                                                                                                        \
        ORVEX_DECLARE_CLASS(Name, BaseClass, id, abstract)                                                   \
    public:                                                                                                  \
        Name(MemLabelId label, ObjectCreationMode mode) : Recorded<BaseClass>(label, mode) {}                \
    };

HIERARCHY_TEST_COMPONENT(Camera, Component, ClassID::Camera, false)
HIERARCHY_TEST_COMPONENT(GUILayer, Component, ClassID::GUILayer, false)
HIERARCHY_TEST_COMPONENT(AudioSource, Component, ClassID::AudioSource, false)
HIERARCHY_TEST_COMPONENT(Light, Component, ClassID::Light, false)
HIERARCHY_TEST_COMPONENT(Renderer, Component, ClassID::Renderer, true)
HIERARCHY_TEST_COMPONENT(MeshRenderer, Renderer, ClassID::MeshRenderer, false)
HIERARCHY_TEST_COMPONENT(SkinnedMeshRenderer, Renderer, ClassID::SkinnedMeshRenderer, false)
HIERARCHY_TEST_COMPONENT(Material, NamedObject, ClassID::Material, false)
HIERARCHY_TEST_COMPONENT(AssetBundle, NamedObject, ClassID::AssetBundle, false)
#undef HIERARCHY_TEST_COMPONENT

// Records the component messages its game object receives, and runs a hook
// from its callbacks so tests can act in the middle of a destruction.
class Listener : public Recorded<Component>
{
    ORVEX_DECLARE_CLASS(Listener, Component, 210, false)
public:
    Listener(MemLabelId label, ObjectCreationMode mode) : Recorded<Component>(label, mode) {}

    // The last argument is the parameter type the handler expects. The two component messages pass
    // their data on to the method; the three transform messages are registered with 0 and use the
    // forwarder that drops it.
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnDidAddComponent, &ForwardMessage<Listener, &Listener::DidAdd>,
                               ClassID::Component);
        RegisterMessageHandler(kClassID, kOnDidRemoveComponent,
                               &ForwardMessage<Listener, &Listener::DidRemove>, ClassID::Component);
        RegisterMessageHandler(kClassID, kOnTransformParentChanged,
                               &ForwardMessageWithoutData<Listener, &Listener::ParentChanged>, 0);
        RegisterMessageHandler(kClassID, kOnBeforeTransformParentChanged,
                               &ForwardMessageWithoutData<Listener, &Listener::BeforeParentChanged>, 0);
        RegisterMessageHandler(kClassID, kOnTransformChildrenChanged,
                               &ForwardMessageWithoutData<Listener, &Listener::ChildrenChanged>, 0);
    }

    void WillDestroyComponent() override
    {
        // The line goes in before the hook runs, so whatever the hook sets off appears after it in
        // the journal.
        Journal::Get().received.push_back("WillDestroy " + std::string(GetName()));
        if (onWillDestroy)
            onWillDestroy(*this);
    }
    void Deactivate(DeactivateOperation operation) override
    {
        Journal::Get().received.push_back("Deactivate " + std::string(GetName()) + " " +
                                          std::to_string(static_cast<int>(operation)));
        if (onDeactivate)
            onDeactivate(*this);
    }

    // Hooks are shared by all listeners, so one meant for a single object must check its argument.
    // Being plain function pointers, they accept a lambda only if it captures nothing.
    static inline void (*onWillDestroy)(Listener&) = nullptr;
    static inline void (*onDeactivate)(Listener&) = nullptr;
    static inline void (*onBeforeParentChanged)(Listener&) = nullptr;

private:
    void Record(const char* what, MessageData& data)
    {
        // The data carries the component's address as an integer. The cast fits DidAdd and
        // DidRemove because both are registered with ClassID::Component, and the component must
        // still be alive for its class name to be read.
        Object* component = reinterpret_cast<Object*>(data.value);
        Journal::Get().received.push_back(std::string(what) + " " + GetName() + " " +
                                          component->GetClassName());
    }
    void DidAdd(MessageData& data) { Record("Added", data); }
    void DidRemove(MessageData& data) { Record("Removed", data); }
    void ParentChanged() { Journal::Get().received.push_back("ParentChanged " + std::string(GetName())); }
    void BeforeParentChanged()
    {
        Journal::Get().received.push_back("BeforeParentChanged " + std::string(GetName()));
        if (onBeforeParentChanged)
            onBeforeParentChanged(*this);
    }
    void ChildrenChanged() { Journal::Get().received.push_back("ChildrenChanged " + std::string(GetName())); }
};

// The object tables, the engine classes with the stand-ins, the message
// registry built in its start-up order, an active scene and the batch-delete
// worker, as engine start-up leaves them.
class HierarchyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectTables();
        InitializeMessageHandlers();
        // Registration comes before the derivation matrix and the init callbacks, and the
        // callbacks come before the table build, since InitializeClass is where Listener registers
        // the handlers that go into the table.
        RegisterEngineClasses();
        RegisterEngineClassOf<Camera>();
        RegisterEngineClassOf<GUILayer>();
        RegisterEngineClassOf<AudioSource>();
        RegisterEngineClassOf<Light>();
        RegisterEngineClassOf<Renderer>();
        RegisterEngineClassOf<MeshRenderer>();
        RegisterEngineClassOf<SkinnedMeshRenderer>();
        RegisterEngineClassOf<Material>();
        RegisterEngineClassOf<AssetBundle>();
        RegisterEngineClassOf<Listener>();
        BuildClassDerivationMatrix();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        // Tables an earlier test of this program built may lack the stand-ins.
        CleanupComponentRequirementTables();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        StartBatchDeleteThread();
        // Emptied last, so nothing recorded during start-up counts towards the test.
        Journal::Get().Clear();
    }

    void TearDown() override
    {
        // Hooks are dropped first, because destroying the remaining objects below can still call
        // into listeners.
        Listener::onWillDestroy = nullptr;
        Listener::onDeactivate = nullptr;
        Listener::onBeforeParentChanged = nullptr;
        SetImmediateDestroyForbidden(0);
        // A game object the test destroyed, or one that went with its parent, is found as null
        // here and skipped.
        for (int32_t instanceID : m_Created)
        {
            Object* object = FindLiveObject(instanceID);
            if (object != nullptr && object->IsDerivedFrom(ClassID::GameObject))
                DestroyObjectWithChecks(object);
        }
        // Takes what the first pass left, such as materials and asset bundles, which do not derive
        // from GameObject.
        for (int32_t instanceID : m_Created)
            DeleteObjectUnderLock(FindLiveObject(instanceID));
        // From here on the order of SetUp is reversed: worker, scene, classes, then the object
        // tables they rest on.
        StopBatchDeleteThread();
        GetRuntimeSceneManager().UnloadAllScenes();
        RunClassCleanupCallbacks();
        CleanupComponentRequirementTables();
        CleanupObjectTables();
        Journal::Get().Clear();
    }

    // An active game object with a transform, a Listener and the named
    // components; deleted at the end of the test unless the test destroyed it.
    GameObject& Make(const char* name, std::initializer_list<const char*> components = {},
                     GameObject* parent = nullptr)
    {
        // The listener is in place before the named components and the parent are set, so building
        // an object can itself fill the journal. A test that wants just its own messages clears
        // the lists after its last Make.
        GameObject* gameObject = CreateGameObject(name, {"Transform", "Listener"});
        AddComponentsByName(*gameObject, components);
        if (parent != nullptr)
            gameObject->GetTransform().SetParent(&parent->GetTransform(), 0);
        // Game objects and transforms are not stand-ins: their clean-up is
        // seen through the event every object sends before it is freed.
        Object::AddEvent(gameObject, &RecordWillDestroy, nullptr);
        Object::AddEvent(&gameObject->GetTransform(), &RecordWillDestroy, nullptr);
        m_Created.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }

    // T has to be a registered class that is not abstract. The cast holds because the object is
    // produced from T's own class id.
    template <class T>
    T* MakeObject()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

    static void RecordWillDestroy(void*, Object* sender, int32_t eventID)
    {
        if (eventID == kWillDestroyEvent)
            Journal::Get().cleanups.push_back(Describe(*sender));
    }

    // Returns the live list, so a test can also clear it between steps.
    static std::vector<std::string>& Cleanups() { return Journal::Get().cleanups; }
    static std::vector<std::string>& Received() { return Journal::Get().received; }

private:
    // Ids stay listed after their object is destroyed; teardown sorts that out.
    std::vector<int32_t> m_Created;
};
} // namespace hierarchy_test
