#pragma once

// Button components: receivers of the UI camera's event messages that give
// an object its interactive behaviour. The scale button answers hover and
// press by tweening its target's scale on the real-time clock; the message
// button sends a message by name on a chosen trigger; the key button moves
// the keyboard and controller selection between buttons.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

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
