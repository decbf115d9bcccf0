#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/MessageData.h"

class GameObject;
struct MessageIdentifier;

// How a component leaves the active state.
enum DeactivateOperation : int32_t
{
    kNormalDeactivate = 0,
    kRemoveComponentDeactivate = 1,   // the component itself is being removed
    kDestroyGameObjectDeactivate = 2, // its game object is being destroyed
};

// Anything that lives on a game object.
class Component : public EditorExtension
{
    ORVEX_DECLARE_CLASS(Component, EditorExtension, ClassID::Component, false)
    ORVEX_DECLARE_SERIALIZE(Component)
public:
    Component(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // Null while detached.
    GameObject* GetGameObjectPtr() const { return m_GameObject; }
    GameObject& GetGameObject() const { return *m_GameObject; }
    int32_t GetGameObjectInstanceID() const;

    // Re-attaches the component to the game object it names when that game
    // object's list lost it.
    void CheckConsistency() override;
    // The game object's name when attached, else the class name.
    const char* GetName() const override;
    void SetName(const char* name) override;

    // The message categories this component wants to receive.
    virtual uint32_t GetSupportedMessages() { return 0; }
    // Receives the game object's combined mask whenever it changes.
    virtual void SupportedMessagesDidChange(uint32_t) {}
    // Its game object is about to be destroyed.
    virtual void WillDestroyComponent() {}
    // Its game object leaves the active state.
    virtual void Deactivate(DeactivateOperation) {}

    // Sends to the game object; nothing while detached.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    void SendMessage(const MessageIdentifier& message);

    bool IsActiveInHierarchy() const;

    // Only the game object attaches and detaches its components.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

private:
    GameObject* m_GameObject = nullptr;
};

// When the object's class has a handler for the message, its forwarder
// handles it for this object alone.
void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data);
