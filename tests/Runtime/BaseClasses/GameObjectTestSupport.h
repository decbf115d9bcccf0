#pragma once

#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Transform/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the test components saw, in order, as short lines ("awake a 8").
inline std::vector<std::string>& ComponentEventLog()
{
    static std::vector<std::string> log;
    return log;
}

// A component that logs its awakes, deactivations, mask changes and the
// messages it handles, under a label the test gives it.
class LoggingComponent : public Component
{
    ORVEX_DECLARE_CLASS(LoggingComponent, Component, 240, false)
public:
    LoggingComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnLayersChanged, &LogMessage, 0);
        RegisterMessageHandler(kClassID, kOnDidRemoveComponent, &LogRemoved, ClassID::Component);
        RegisterMessageHandler(kClassID, kOnDidAddComponent, &LogMessage, 0);
    }

    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Log("awake " + std::to_string(mode));
        if (onAwake != nullptr)
            onAwake(*this);
    }
    void Deactivate(DeactivateOperation operation) override
    {
        Log("deactivate " + std::to_string(operation));
        if (onDeactivate != nullptr)
            onDeactivate(*this);
    }
    uint32_t GetSupportedMessages() override { return supportedMessages; }
    void SupportedMessagesDidChange(uint32_t mask) override { Log("mask " + std::to_string(mask)); }
    void WillDestroyComponent() override { Log("will destroy"); }

    void Log(const std::string& event)
    {
        ComponentEventLog().push_back(event.empty() ? label : label + " " + event);
    }

    std::string label = "?";
    uint32_t supportedMessages = 0;
    // Each runs after the event is logged.
    void (*onAwake)(LoggingComponent&) = nullptr;
    void (*onDeactivate)(LoggingComponent&) = nullptr;
    void (*onMessage)(LoggingComponent&) = nullptr;

private:
    static void LogMessage(Object* receiver, int messageID, MessageData&)
    {
        auto* self = static_cast<LoggingComponent*>(receiver);
        self->Log(GetMessageHandler().GetMessageName(messageID));
        if (self->onMessage != nullptr)
            self->onMessage(*self);
    }
    static void LogRemoved(Object* receiver, int, MessageData& data)
    {
        const Object* removed = data.GetObject();
        const std::string name = removed->GetCachedClassID() == kClassID
                                     ? static_cast<const LoggingComponent*>(removed)->label
                                     : std::string(removed->GetClassName());
        static_cast<LoggingComponent*>(receiver)->Log("saw removal of " + name);
    }
};

// The engine's start-up as far as game objects need it: object tables, the
// class registry with the test classes, the message registry's states in
// order, the classes' init callbacks (active-object lists, handlers) and the
// handler table.
class GameObjectTest : public ::testing::Test
{
protected:
    // Test classes to register besides the engine's; called before the
    // derivation table is built.
    virtual void RegisterTestClasses() {}

    void SetUp() override
    {
        ComponentEventLog().clear();
        s_Current = this;
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<LoggingComponent>();
        RegisterTestClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
    }

    void TearDown() override
    {
        // Newest first: components before their game object, children before
        // their parents.
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
        {
            if (Object* object = FindLiveObject(*it))
            {
                if (object->IsDerivedFrom(ClassID::Component))
                    DetachFromGameObject(*static_cast<Component*>(object));
                DeleteObjectUnderLock(object);
            }
        }
        m_Created.clear();
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
        ComponentEventLog().clear();
        s_Current = nullptr;
    }

public:
    // The running test, for hooks that must create objects.
    static inline GameObjectTest* s_Current = nullptr;

    template <class T>
    T* Make()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

    // A game object with a transform, active unless asked otherwise, under
    // the parent when one is given.
    GameObject* MakeGameObject(const char* name, bool active = true, GameObject* parent = nullptr)
    {
        GameObject* gameObject = Make<GameObject>();
        gameObject->SetName(name);
        gameObject->AddComponentInternal(Make<Transform>());
        if (parent != nullptr)
            gameObject->GetTransform().SetParent(&parent->GetTransform(), 0);
        gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        if (active)
            gameObject->Activate();
        return gameObject;
    }

    LoggingComponent* AddLogging(GameObject& gameObject, const char* label, uint32_t supportedMessages = 0)
    {
        LoggingComponent* component = Make<LoggingComponent>();
        component->label = label;
        component->supportedMessages = supportedMessages;
        gameObject.AddComponentInternal(component);
        return component;
    }

    static void DetachFromGameObject(Component& component)
    {
        GameObject* gameObject = component.GetGameObjectPtr();
        if (gameObject == nullptr)
            return;
        const int index = gameObject->GetComponentIndex(&component);
        if (index >= 0)
            gameObject->RemoveComponentAtIndex(index);
        component.SetGameObjectInternal(nullptr);
    }

    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> events;
        events.swap(ComponentEventLog());
        return events;
    }

    // Deleted at the end of the test with its components.
    void Track(GameObject& gameObject)
    {
        m_Created.push_back(gameObject.GetInstanceID());
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            m_Created.push_back(gameObject.GetComponentAtIndex(i).GetInstanceID());
    }

private:
    std::vector<int32_t> m_Created;
};
