#pragma once

// PanelButtonInfo: what a power-up panel button tells the HUD about itself
// (its name keys and item index) and the two animations that draw the eye
// to it.

#include "scriptapi/Behaviour.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PanelButtonInfo : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PanelButtonInfo, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    // Switches the attention animations of the object's info, when it has one.
    static void SetAttentionEnabled(brisol::Ref<OrvexEngine::GameObject> button, bool on);

    brisol::Ref<brisol::String> nameKey;
    brisol::Ref<brisol::String> secondKey;
    int32_t itemIndex = 0;
    brisol::Ref<OrvexEngine::Behaviour> attentionA;
    brisol::Ref<OrvexEngine::Behaviour> attentionB;
};

// RippleSwitch: a panel control's flag that the ripple over all controls
// sets and clears in turn; set, the control shows its pressed look.
class RippleSwitch : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RippleSwitch, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void set_rippleFlag(bool value);

    bool rippleFlag = false;
    // The object shown while the flag is set.
    brisol::Ref<OrvexEngine::GameObject> pressedLook;
};
} // namespace Game
