#pragma once

// Switches a sprite between a normal, a hover and a pressed image as the UI
// camera's pointer events arrive by name. A release shows the normal image
// even with the pointer still over the button, until the next hover.

#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISprite.h"

namespace Toolkit
{

class UIImageButton : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIImageButton, OrvexEngine::MonoBehaviour)

public:
    void OnEnable();
    void Start();
    void OnHover(bool isOver);
    void OnPress(bool pressed);

    brisol::Ref<UISprite> target;
    brisol::Ref<brisol::String> normalSprite;
    brisol::Ref<brisol::String> hoverSprite;
    brisol::Ref<brisol::String> pressedSprite;
};

} // namespace Toolkit
