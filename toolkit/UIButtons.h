#pragma once

// Button components: receivers of the UI camera's event messages that give
// an object its interactive behaviour. The colour, offset, rotation and
// scale buttons answer hover and press by tweening their target on the
// real-time clock from a rest value captured at first use; the push button
// is a colour button whose collider says whether it is enabled; the message
// button sends a message by name on a chosen trigger; the key button moves
// the keyboard and controller selection between buttons; the tween and
// animation buttons play tweeners or an animation clip on a trigger.

#include "scriptapi/Animation.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/ActiveAnimation.h"
#include "toolkit/UITweener.h"

#include <cstdint>

namespace Toolkit
{

enum class ButtonTrigger : int32_t
{
    Click = 0,
    HoverIn = 1,
    HoverOut = 2,
    Press = 3,
    Release = 4,
    DoubleClick = 5,
};

enum class PlayTrigger : int32_t
{
    Click = 0,
    Hover = 1,
    Press = 2,
    HoverIn = 3,
    HoverOut = 4,
    PressDown = 5,
    PressUp = 6,
    Activate = 7,
    ActivateOn = 8,
    ActivateOff = 9,
    DoubleClick = 10,
    Select = 11,
    SelectOn = 12,
    SelectOff = 13,
};

class UIButtonScale : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonScale, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);

    brisol::Ref<OrvexEngine::Transform> tweenTarget;
    OrvexEngine::Vector3 hover;
    OrvexEngine::Vector3 pressed;
    float duration;
    OrvexEngine::Vector3 restScale;
    bool initialized;
    bool started;
    bool highlighted;

private:
    void Init();
    void TweenTo(OrvexEngine::Vector3 scale);
};

class UIButtonColor : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonColor, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    OrvexEngine::Color get_defaultColor();
    void set_defaultColor(OrvexEngine::Color value);
    void Start();
    virtual void OnEnable();
    void OnDisable();
    virtual void OnPress(bool isPressed);
    virtual void OnHover(bool isOver);

    brisol::Ref<OrvexEngine::GameObject> tweenTarget;
    OrvexEngine::Color hover;
    OrvexEngine::Color pressed;
    float duration;
    OrvexEngine::Color restColor;
    bool initialized;
    bool started;
    bool highlighted;

protected:
    void Init();
    void EnableColor();
    void PressColor(bool isPressed);
    void HoverColor(bool isOver);
};

// A colour button enabled while its own collider is: disabled, it fades to
// `disabledColor` and hears no pointer.
class UIPushButton : public UIButtonColor
{
    BRISOL_CLASS(UIPushButton, UIButtonColor)

public:
    void ctor();
    bool get_isEnabled();
    void set_isEnabled(bool value);
    void OnEnable() override;
    void OnPress(bool isPressed) override;
    void OnHover(bool isOver) override;
    void UpdateColor(bool shouldBeEnabled, bool immediate);

    OrvexEngine::Color disabledColor;
};

class UIButtonOffset : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonOffset, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);

    brisol::Ref<OrvexEngine::Transform> tweenTarget;
    OrvexEngine::Vector3 hover;
    OrvexEngine::Vector3 pressed;
    float duration;
    OrvexEngine::Vector3 restPosition;
    bool initialized;
    bool started;
    bool highlighted;

private:
    void Init();
    void TweenTo(OrvexEngine::Vector3 position);
};

class UIButtonRotation : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonRotation, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);

    brisol::Ref<OrvexEngine::Transform> tweenTarget;
    // Euler angles in degrees.
    OrvexEngine::Vector3 hover;
    OrvexEngine::Vector3 pressed;
    float duration;
    OrvexEngine::Quaternion restRotation;
    bool initialized;
    bool started;
    bool highlighted;

private:
    void Init();
    void TweenTo(OrvexEngine::Quaternion rotation);
};

class UIButtonMessage : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonMessage, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void Send();

    brisol::Ref<OrvexEngine::GameObject> target;
    brisol::Ref<brisol::String> functionName;
    ButtonTrigger trigger;
    bool includeChildren;
    bool started;
    bool highlighted;
};

// The trigger tests the tween and animation buttons share; each calls Play.
class UIButtonPlayer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonPlayer, OrvexEngine::MonoBehaviour)

public:
    virtual void Play(bool) {}
    virtual void Start();
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnActivate(bool isActive);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();

    PlayTrigger trigger;
    PlayDirection playDirection;
    bool resetOnPlay;
    ActivationRule ifDisabledOnPlay;
    DeactivationRule disableWhenFinished;
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;
    brisol::Ref<brisol::String> finishedMessage;
    bool started;
    bool highlighted;

private:
    void PlayBothWays(bool on, PlayTrigger both, PlayTrigger onOnly, PlayTrigger offOnly);
};

class UIButtonPlayAnimation : public UIButtonPlayer
{
    BRISOL_CLASS(UIButtonPlayAnimation, UIButtonPlayer)

public:
    void ctor();
    void Play(bool forward) override;

    brisol::Ref<OrvexEngine::Animation> target;
    brisol::Ref<brisol::String> clipName;
    bool clearSelection;
    brisol::Ref<ActiveAnimationFinishedHandler> finishedHandler;
};

class UIButtonTween : public UIButtonPlayer
{
    BRISOL_CLASS(UIButtonTween, UIButtonPlayer)

public:
    void ctor();
    void Play(bool forward) override;
    void Start() override;
    void Update();

    brisol::Ref<OrvexEngine::GameObject> tweenTarget;
    int32_t tweenGroup;
    bool includeChildren;
    brisol::Ref<UITweenerFinishedHandler> finishedHandler;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<UITweener>>> playing;
};

class UIButtonKeys : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonKeys, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void OnKey(int32_t key);
    void OnClick();

    bool startsSelected;
    brisol::Ref<UIButtonKeys> selectOnClick;
    brisol::Ref<UIButtonKeys> selectOnUp;
    brisol::Ref<UIButtonKeys> selectOnDown;
    brisol::Ref<UIButtonKeys> selectOnLeft;
    brisol::Ref<UIButtonKeys> selectOnRight;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::ButtonTrigger)
BRISOL_ENUM(Toolkit::PlayTrigger)
