#pragma once

// A toggle that flips on click, fades its check mark in or out, may play an
// animation, and reports each change to a delegate and by message to a
// receiver. Boxes that name one group root act as radio buttons. Two
// receivers switch a component or an object from a box's state.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/Animation.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

class UICheckboxStateHandler : public brisol::DelegateType<void, bool>
{
    BRISOL_CLASS(UICheckboxStateHandler, brisol::MulticastDelegate)
};

class UICheckbox : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UICheckbox, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    bool get_isChecked() const { return currentState; }
    // A radio member that is on cannot be turned off from outside once
    // started (unless the group may be empty): another member is turned on
    // instead.
    void set_isChecked(bool value);
    void Set(bool state);

    void Awake();
    void Start();
    void OnClick();

    // The box whose change message is being sent.
    static brisol::ClassStatic<brisol::Ref<UICheckbox>> current;

    brisol::Ref<UIWidget> checkSprite;
    brisol::Ref<OrvexEngine::Animation> checkAnimation;
    bool startsChecked;
    brisol::Ref<OrvexEngine::Transform> radioButtonRoot;
    bool optionCanBeNone;
    brisol::Ref<OrvexEngine::GameObject> eventReceiver;
    brisol::Ref<brisol::String> functionName;
    brisol::Ref<UICheckboxStateHandler> onStateChange;
    bool parentIsGroup;
    bool currentState;
    bool started;
    brisol::Ref<OrvexEngine::Transform> cachedTransform;
};

class UICheckboxControlledComponent : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UICheckboxControlledComponent, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void OnActivate(bool isActive);
    void Activate(bool isActive);

    brisol::Ref<OrvexEngine::MonoBehaviour> target;
    bool inverse;
    bool usingDelegate;
};

class UICheckboxControlledObject : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UICheckboxControlledObject, OrvexEngine::MonoBehaviour)

public:
    void OnActivate(bool isActive);

    brisol::Ref<OrvexEngine::GameObject> target;
    bool inverse;
};

} // namespace Toolkit
