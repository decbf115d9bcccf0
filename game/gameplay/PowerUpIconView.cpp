/*
 * Puts a power-up's icon name on a child's sprite. The child is looked up by name on each call, so
 * it may be replaced between calls without leaving a stale reference here.
 */
#include "game/gameplay/PowerUpIconView.h"

#include "scriptapi/Transform.h"
#include "toolkit/UISprite.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(PowerUpIconView, "Bilm", "Game")
void PowerUpIconView::Bind(brisol::ClassBuilder<PowerUpIconView>& c)
{
    c.Method<&PowerUpIconView::ShowIcon>("ShowIcon");
}

void PowerUpIconView::ShowIcon(Ref<PowerUp> powerUp)
{
    if (powerUp.IsNull())
        return;
    const Ref<OrvexEngine::Transform> child = get_transform()->Find(brisol::NewStringFromUTF8(kIconChild));
    if (!child)
        return;
    if (const Ref<Toolkit::UISprite> sprite = child->GetComponent<Toolkit::UISprite>())
        sprite->set_spriteName(powerUp->IconName);
}
} // namespace Game
