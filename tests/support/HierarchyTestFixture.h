/*
 * Builds the object model afresh for each test and takes it down afterwards, so that tests can
 * shape transform hierarchies and check which game object received which message. The recorder
 * components register one shared handler, which appends to a single log that tests drain through
 * TakeMessages. Objects come from Produce, which notes their instance IDs so that TearDown can
 * delete them. The calls in SetUp depend on order: classes are registered before the derivation
 * matrix is built, and message identifiers before the handlers.
 */
#pragma once

// Game objects with transforms in a running object model: the class registry,
// the message registry built in start-up order, an active scene, and
// components that record the hierarchy messages they receive.

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every message a recorder receives, as "<message> <game object>" with the
// integer argument in hex for "OnTransformChanged".
inline std::vector<std::string>& HierarchyMessageLog()
{
    // The local static of an inline function is one object across all translation units, so
    // recorders and fixture share this log.
    static std::vector<std::string> log;
    return log;
}

namespace hierarchy_test_detail
{
inline void RecordMessage(Object* receiver, int messageID, MessageData& data)
{
    // The cast is unchecked, so this handler may be registered only for classes derived from
    // Component.
    Component& component = *static_cast<Component*>(receiver);
    std::string entry = GetMessageHandler().GetMessageName(messageID);
    entry += ' ';
    entry += component.GetGameObject().GetName();
    if (messageID == kOnTransformChanged.messageID)
    {
        // A space, "0x", eight digits and the terminator take 12 bytes, so any 32-bit value fits.
        // A mask of 5 on object "A" ends the entry as "A 0x5"; 0 prints as plain "0", since "#"
        // adds no prefix to zero.
        char mask[16];
        std::snprintf(mask, sizeof(mask), " %#x", static_cast<unsigned>(data.GetInt()));
        entry += mask;
    }
    HierarchyMessageLog().push_back(entry);
}

// One handler serves every message in the list and tells them apart by the ID it receives.
inline void RegisterRecording(int32_t classID, std::initializer_list<const MessageIdentifier*> messages)
{
    for (const MessageIdentifier* message : messages)
        RegisterMessageHandler(classID, *message, &RecordMessage, message->parameterType);
}
} // namespace hierarchy_test_detail

// Listens to every hierarchy message, "OnTransformChanged" included.
class TransformMessageRecorder : public Component
{
    ORVEX_DECLARE_CLASS(TransformMessageRecorder, Component, 240, false)
public:
    TransformMessageRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        hierarchy_test_detail::RegisterRecording(
            kClassID,
            {&kOnTransformChanged, &kOnBeforeTransformParentChanged, &kOnTransformParentChanged,
             &kOnTransformChildrenChanged, &kOnRectTransformDimensionsChange, &kOnRectTransformRemoved});
    }
};

// Listens to the hierarchy messages but not to "OnTransformChanged".
class ParentMessageRecorder : public Component
{
    ORVEX_DECLARE_CLASS(ParentMessageRecorder, Component, 241, false)
public:
    ParentMessageRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        hierarchy_test_detail::RegisterRecording(
            kClassID,
            {&kOnBeforeTransformParentChanged, &kOnTransformParentChanged, &kOnTransformChildrenChanged});
    }
};

enum class Listener
{
    kAll,        // TransformMessageRecorder
    kParentOnly, // ParentMessageRecorder
    kNone,
};

class HierarchyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<TransformMessageRecorder>();
        RegisterEngineClassOf<ParentMessageRecorder>();
        RegisterExtraClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        m_Scene = GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        // Cleared last, so that nothing recorded during start-up shows up among the test's own
        // messages.
        HierarchyMessageLog().clear();
    }

    void TearDown() override
    {
        // Components before their game objects, children before parents.
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
            DeleteObjectUnderLock(FindLiveObject(*it));
        GetRuntimeSceneManager().UnloadAllScenes();
        // A callback installed by a test must not carry over into the next one.
        SetReapplyDrivenPropertiesCallback(nullptr);
        HierarchyMessageLog().clear();
        // From here SetUp is undone in reverse: class state, message identifiers, then the object
        // tables it began with.
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
    }

    // Classes of a single test file, registered before the tables are built.
    virtual void RegisterExtraClasses() {}

    // T must be the class registered under T::kClassID, as the result is cast without a check. The
    // fixture deletes the object in TearDown, so the reference must not outlive the test.
    template <class T>
    T& Produce()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return *static_cast<T*>(object);
    }

    // An active game object with a transform (first) and the listener.
    GameObject& MakeObject(const char* name, Listener listener = Listener::kAll,
                           int32_t transformClass = ClassID::Transform)
    {
        GameObject& gameObject = Produce<GameObject>();
        gameObject.Reset();
        gameObject.SetName(name);
        // Any class ID other than RectTransform gives a plain Transform.
        Transform& transform =
            transformClass == ClassID::RectTransform ? Produce<RectTransform>() : Produce<Transform>();
        transform.Reset();
        gameObject.AddComponentInternal(&transform);
        transform.Reset();
        if (listener == Listener::kAll)
            gameObject.AddComponentInternal(&Produce<TransformMessageRecorder>());
        else if (listener == Listener::kParentOnly)
            gameObject.AddComponentInternal(&Produce<ParentMessageRecorder>());
        gameObject.Activate();
        return gameObject;
    }

    Transform& MakeTransform(const char* name, Transform* parent = nullptr,
                             Listener listener = Listener::kAll)
    {
        Transform& transform = MakeObject(name, listener).GetTransform();
        // The listener is already attached, so messages sent while parenting land in the log; call
        // TakeMessages before the step under test to drop them.
        if (parent != nullptr)
            transform.SetParent(parent, Transform::kDisableTransformMessage);
        return transform;
    }

    RectTransform& MakeRectTransform(const char* name, RectTransform* parent = nullptr)
    {
        // The downcast holds because MakeObject is asked for ClassID::RectTransform here.
        RectTransform& transform = static_cast<RectTransform&>(
            MakeObject(name, Listener::kAll, ClassID::RectTransform).GetTransform());
        if (parent != nullptr)
            transform.SetParent(parent, 0);
        return transform;
    }

    // Game objects with transforms, each the child of the one before (root
    // first), inactive. Linked directly: reparenting one by one would walk
    // the growing chain each time.
    std::vector<GameObject*> MakeChain(int depth)
    {
        // No recorder is attached, so the chain itself logs nothing. A depth of 0 returns an empty
        // vector; a negative one would turn into a huge size for reserve.
        std::vector<GameObject*> chain;
        chain.reserve(static_cast<size_t>(depth));
        for (int level = 0; level < depth; ++level)
        {
            GameObject& gameObject = Produce<GameObject>();
            gameObject.Reset();
            Transform& transform = Produce<Transform>();
            transform.Reset();
            gameObject.AddComponentInternal(&transform);
            if (!chain.empty())
            {
                // Taken off the scene's roots before it is linked, or it would count as both a
                // root and a child. With depth 3 this runs for levels 1 and 2, leaving only the
                // first transform a root.
                Scene::RemoveRootTransform(transform);
                chain.back()->GetTransform().AppendClonedChild(transform);
            }
            chain.push_back(&gameObject);
        }
        return chain;
    }

    static std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> messages;
        // Swapping empties the log, so each call returns only what arrived since the one before.
        messages.swap(HierarchyMessageLog());
        return messages;
    }

    Scene* m_Scene = nullptr;

private:
    // Instance IDs in creation order; TearDown walks them backwards and looks each object up again
    // instead of keeping pointers.
    std::vector<int32_t> m_Created;
};
