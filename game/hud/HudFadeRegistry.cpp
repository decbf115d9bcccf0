/*
 * Fades registered HUD objects out and back in as one group. Instances join a shared list on
 * waking and leave it on destruction, while a shared count of open hide requests decides when the
 * group's tweens start, so a begin must be matched by one end or cleared by a reset.
 */
#include "game/hud/HudFadeRegistry.h"

#include "scriptapi/Object.h"
#include "toolkit/TweenAlpha.h"

namespace Game
{
BRISOL_REGISTER(HudFadeRegistry, "Bilm", "Game")
void HudFadeRegistry::Bind(brisol::ClassBuilder<HudFadeRegistry>& c)
{
    c.Method<&HudFadeRegistry::Awake>("Awake");
    c.Method<&HudFadeRegistry::OnDestroy>("OnDestroy");
    c.Method<&HudFadeRegistry::BeginHideAll>("BeginHideAll");
    c.Method<&HudFadeRegistry::EndHideAll>("EndHideAll");
    c.Method<&HudFadeRegistry::ResetAll>("ResetAll");
}

void HudFadeRegistry::Awake()
{
    const brisol::Ref<HudFadeRegistry> self(this);
    if (!(*members)->Contains(self))
        (*members)->Add(self);
}

void HudFadeRegistry::OnDestroy()
{
    (*members)->Remove(brisol::Ref<HudFadeRegistry>(this));
}

void HudFadeRegistry::BeginHideAll()
{
    // Two overlapping requests count 1, then 2, and the second starts no new fade.
    if (++*activeCount == 1)
        FadeAll(kFadeSeconds, 0.0f);
}

void HudFadeRegistry::EndHideAll()
{
    // An end without its begin changes nothing: the members are shown.
    if (*activeCount <= 0)
        return;
    if (--*activeCount == 0)
        FadeAll(kFadeSeconds, 1.0f);
}

void HudFadeRegistry::ResetAll()
{
    *activeCount = 0;
    // The count is already 0 here, so a late end from before the reset returns early and starts no
    // fade.
    FadeAll(0.0f, 1.0f);
}

void HudFadeRegistry::FadeAll(float seconds, float alpha)
{
    // A snapshot: a tween's side effects may not change whom we walk.
    const brisol::Ref<Members> snapshot = brisol::New<Members>();
    for (int32_t i = 0; i < (*members)->get_Count(); ++i)
        snapshot->Add((*members)->get_Item(i));
    for (int32_t i = 0; i < snapshot->get_Count(); ++i)
    {
        const brisol::Ref<HudFadeRegistry> member = snapshot->get_Item(i);
        if (OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(member.Get())))
            Toolkit::TweenAlpha::Begin(member->get_gameObject(), seconds, alpha);
    }
}
} // namespace Game
