#pragma once

// Plays a clip through the toolkit's UI sound when its object is hovered,
// pressed, released or clicked, as its trigger says.

#include "scriptapi/AudioClip.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIButtons.h"

namespace Toolkit
{

class UIButtonSound : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIButtonSound, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();

    brisol::Ref<OrvexEngine::AudioClip> audioClip;
    // A double click plays nothing.
    ButtonTrigger trigger;
    float volume;
    float pitch;
};

} // namespace Toolkit
