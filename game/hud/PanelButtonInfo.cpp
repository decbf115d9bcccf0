/*
 * Switches the two small pieces of state that panel buttons carry: the attention animations of a
 * button and the pressed look of a control. Both go through Alive before touching an engine
 * object, so a part that is not set is passed over.
 */
#include "game/hud/PanelButtonInfo.h"

#include "scriptapi/Object.h"

namespace Game
{
namespace
{
bool Alive(const brisol::Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(PanelButtonInfo, "Bilm", "Game")
void PanelButtonInfo::Bind(brisol::ClassBuilder<PanelButtonInfo>& c)
{
    c.Field("nameKey", &PanelButtonInfo::nameKey);
    c.Field("secondKey", &PanelButtonInfo::secondKey);
    c.Field("itemIndex", &PanelButtonInfo::itemIndex);
    c.Field("attentionA", &PanelButtonInfo::attentionA);
    c.Field("attentionB", &PanelButtonInfo::attentionB);
}

void PanelButtonInfo::SetAttentionEnabled(brisol::Ref<OrvexEngine::GameObject> button, bool on)
{
    if (!Alive(brisol::Ref<OrvexEngine::Object>(button.Get())))
        return;
    const brisol::Ref<PanelButtonInfo> info = button->GetComponent<PanelButtonInfo>();
    if (!info)
        return;
    // The two animations are tested one by one, so a button with just one of them still has it
    // switched.
    if (Alive(brisol::Ref<OrvexEngine::Object>(info->attentionA.Get())))
        info->attentionA->set_enabled(on);
    if (Alive(brisol::Ref<OrvexEngine::Object>(info->attentionB.Get())))
        info->attentionB->set_enabled(on);
}

BRISOL_REGISTER(RippleSwitch, "Bilm", "Game")
void RippleSwitch::Bind(brisol::ClassBuilder<RippleSwitch>& c)
{
    c.Field("rippleFlag", &RippleSwitch::rippleFlag);
    c.Field("pressedLook", &RippleSwitch::pressedLook);
    c.Method<&RippleSwitch::set_rippleFlag>("set_rippleFlag");
}

void RippleSwitch::set_rippleFlag(bool value)
{
    // The flag is stored even when there is no pressedLook to show it.
    rippleFlag = value;
    if (Alive(brisol::Ref<OrvexEngine::Object>(pressedLook.Get())))
        pressedLook->SetActive(value);
}
} // namespace Game
