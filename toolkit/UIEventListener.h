#pragma once

// Adapters of the UI camera's event messages: the listener turns the
// messages that reach its object into calls of delegate fields, so code
// elsewhere can subscribe to a widget's events without a script of its own
// on that object; the forwarder passes chosen messages on to another object.

#include "platform/brisol/Delegate.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector2.h"

namespace Toolkit
{

// Every handler gets the listener's own game object first.
class UIEventVoidHandler : public brisol::DelegateType<void, brisol::Ref<OrvexEngine::GameObject>>
{
    BRISOL_CLASS(UIEventVoidHandler, brisol::MulticastDelegate)
};
class UIEventBoolHandler : public brisol::DelegateType<void, brisol::Ref<OrvexEngine::GameObject>, bool>
{
    BRISOL_CLASS(UIEventBoolHandler, brisol::MulticastDelegate)
};
class UIEventFloatHandler : public brisol::DelegateType<void, brisol::Ref<OrvexEngine::GameObject>, float>
{
    BRISOL_CLASS(UIEventFloatHandler, brisol::MulticastDelegate)
};
class UIEventVectorHandler
    : public brisol::DelegateType<void, brisol::Ref<OrvexEngine::GameObject>, OrvexEngine::Vector2>
{
    BRISOL_CLASS(UIEventVectorHandler, brisol::MulticastDelegate)
};
class UIEventObjectHandler
    : public brisol::DelegateType<void, brisol::Ref<OrvexEngine::GameObject>, brisol::Ref<OrvexEngine::GameObject>>
{
    BRISOL_CLASS(UIEventObjectHandler, brisol::MulticastDelegate)
};
class UIEventStringHandler
    : public brisol::DelegateType<void, brisol::Ref<OrvexEngine::GameObject>, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(UIEventStringHandler, brisol::MulticastDelegate)
};

class UIEventListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIEventListener, OrvexEngine::MonoBehaviour)

public:
    // The object's listener, added when it has none.
    static brisol::Ref<UIEventListener> Get(brisol::Ref<OrvexEngine::GameObject> gameObject);

    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnDrop(brisol::Ref<OrvexEngine::GameObject> other);
    void OnInput(brisol::Ref<brisol::String> text);

    brisol::Ref<UIEventVoidHandler> onSubmit;
    brisol::Ref<UIEventVoidHandler> onClick;
    brisol::Ref<UIEventVoidHandler> onDoubleClick;
    brisol::Ref<UIEventBoolHandler> onHover;
    brisol::Ref<UIEventBoolHandler> onPress;
    brisol::Ref<UIEventBoolHandler> onSelect;
    brisol::Ref<UIEventFloatHandler> onScroll;
    brisol::Ref<UIEventVectorHandler> onDrag;
    brisol::Ref<UIEventObjectHandler> onDrop;
    brisol::Ref<UIEventStringHandler> onInput;
};

class UIForwardEvents : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIForwardEvents, OrvexEngine::MonoBehaviour)

public:
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool selected);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnDrop(brisol::Ref<OrvexEngine::GameObject> other);
    void OnInput(brisol::Ref<brisol::String> text);
    void OnSubmit();

    brisol::Ref<OrvexEngine::GameObject> target;
    bool onHover;
    bool onPress;
    bool onClick;
    bool onDoubleClick;
    bool onSelect;
    bool onDrag;
    bool onDrop;
    bool onInput;
    bool onSubmit;

private:
    void Forward(bool on, const char* message, brisol::Ref<brisol::Object> argument);

    // Set while a message is passed on: a target that leads back here (its
    // own object, or forwarders in a circle) ends the circle.
    bool m_Forwarding = false;
};

} // namespace Toolkit
